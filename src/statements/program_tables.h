#pragma once
// The constant tables of the statements program's screens: titles, menu items, message
// numbers and legends.
#include <string>
#include <string_view>

#include "common/menus.h"

namespace qb::statements {

inline constexpr std::string_view kProgramTitle = "FINANCIAL STATEMENTS AND GRAPHS";

// Menu items 1..4.
inline constexpr int kPrintEditReports = 1;
inline constexpr int kPieChart = 2;
inline constexpr int kBarTrendGraph = 3;
inline constexpr int kReturnToMainMenu = 4;
const common::MenuItems& statements_menu_items();

// Message numbers of this program's tables.
namespace message {
inline constexpr int kInsertProgramDisk = 1, kInsertDataDisk = 2, kPreparingGraph = 3, kPrinterReady = 4,
                     kRemoveWriteProtect = 5, kDiskFull = 6, kLoadingMainMenu = 7, kReadingFiles = 8,
                     kWritingFiles = 9, kWorking = 10, kGraphingNeedsAdapter = 11;
inline constexpr int kPressSpacebar = 1, kDoNotInterrupt = 2, kSystemLacksIt = 3, kStopAndStart = 4,
                     kUseUtilitiesExtend = 5;
inline constexpr int kEscForMenu = 1, kSpacebarToContinue = 2;
}  // namespace message

// Help pages of this program's inputs.
namespace help_page {
inline constexpr int kMenu = 200;
inline constexpr int kReportList = 211;
inline constexpr int kOutputChoice = 212;
inline constexpr int kTextFields = 213;
inline constexpr int kAmountFields = 214;
inline constexpr int kLetterPrompt = 215;
inline constexpr int kPieLetter = 220;
inline constexpr int kPieSlice = 221;
inline constexpr int kPieSourceAndMonths = 222;
inline constexpr int kGraphAccount = 230;
inline constexpr int kFileName = 620;
}  // namespace help_page

// The key legends of row 25.
enum class Legend { kHelp, kRecord, kMenu, kPrint, kGraph };

// The legend entries whose keys the screens answer; keys are compared with the entry's
// scan code, never with a literal.
namespace legend_entry {
inline constexpr int kRecord = 1, kCancel = 2, kMenu = 3, kPrint = 5, kGraph = 6;
}
inline bool is_legend_key(const common::Ui& ui, int scan_code, int entry) {
  return scan_code != 0 && scan_code == ui.legend.key_code(entry);
}

}  // namespace qb::statements
