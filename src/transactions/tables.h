/*
 * Holds the menu texts, number patterns and field positions of the program in one struct reached
 * through tables(), with the constants for menu selections and message numbers. Defaults given
 * here need no filling; the lists without one are filled when tables() builds its object.
 */
#pragma once
// The constant tables of the transactions program.
#include <array>
#include <string>
#include <vector>

#include "common/product_title.h"

namespace qb::transactions {

struct FieldPosition {
  int row = 0;
  int column = 0;
  int width = 0;
};

struct Tables {
  std::string product_title{common::kProductTitle};
  std::string menu_title = "TRANSACTIONS MENU";
  std::string selection_prompt = "ENTER SELECTION (   )";
  std::string date_mask = "__/__/__";
  // A list whose comment counts from 1 is still indexed from 0: selection kReconcile = 4 is
  // menu_items[3].
  std::vector<std::string> menu_items;      // 1..7 at [0..6]
  std::vector<std::string> report_types;    // 1..5
  std::vector<std::string> output_devices;  // 0..2
  std::vector<std::string> search_fields;   // 1..8
  std::vector<std::string> number_patterns; // 1..6
  // Index 0 is an empty string, so a month number from 1 to 12 is the index itself.
  std::array<std::string, 13> month_names;  // 1..12
  std::array<FieldPosition, 25> entry_positions;      // 1..24
  std::array<FieldPosition, 12> selection_positions;  // 0..11
};

const Tables& tables();

// The menu item texts, by selection.
inline constexpr int kEnterTransactions = 1;
inline constexpr int kSearchEdit = 2;
inline constexpr int kReports = 3;
inline constexpr int kReconcile = 4;
inline constexpr int kAutomatic = 5;
inline constexpr int kStartNewMonth = 6;
inline constexpr int kReturnToMainMenu = 7;

// Message numbers of this program's tables.
namespace message {
// Each of the three groups counts from 1, so a number means something only in its own argument
// place of show_message_box.
inline constexpr int kReadingFiles = 1, kWritingFiles = 2, kInsertDataDisk = 3, kRemoveWriteProtect = 4,
                     kInsertProgramDisk = 5, kDiskFull = 6, kEndOfYear = 7, kLoadingMainMenu = 8,
                     kPrinterOnLine = 9, kWorking = 10, kSearching = 11, kPrintingReport = 12,
                     kPrintingChecks = 13;
inline constexpr int kDoNotInterrupt = 1, kPressSpacebar = 2, kUseUtilitiesNewYear = 3, kStopAndStart = 4,
                     kUseUtilitiesExtend = 5;
inline constexpr int kEscToMainMenu = 1, kEscToAbort = 2, kSpacebarToContinue = 3;
}  // namespace message

}  // namespace qb::transactions
