#pragma once
// The utilities program's state for one run: the book session, the chart in memory and the
// book's folder, which the backups and a new system are made beside.
#include <filesystem>
#include <string>
#include <string_view>

#include "common/book_program.h"
#include "ledger/book_check.h"
#include "ledger/book_folder.h"
#include "ledger/chart.h"

namespace qb::utilities {

struct UtilitiesState {
  explicit UtilitiesState(helpers::Runtime rt) : book(rt) {}

  common::BookSession book;
  ledger::Chart chart;
  std::filesystem::path folder;  // the book's folder on the host
  int selection = 0;             // the running menu item

  common::Ui& ui() { return book.ui; }
  // The whole book as the ledger's book functions take it, through the program's writer.
  ledger::BookFolder book_folder() { return {book.dos(), folder, book.drives, *book.writer}; }
};

// The menu's title, and where a function's closing notice sends the user back to.
inline constexpr const char* kMenuTitle = "UTILITIES MENU";

// The menu items, by selection.
inline constexpr int kStartNewYear = 1;
inline constexpr int kSettings = 2;
inline constexpr int kCheckBook = 3;
inline constexpr int kBackUp = 4;
inline constexpr int kRepair = 5;
inline constexpr int kNewSystem = 6;

// The help pages of the utilities program.
namespace help_page {
inline constexpr int kMenu = 500;
inline constexpr int kRetainedEarnings = 501;
inline constexpr int kStartYear = 502;
inline constexpr int kSettingsReview = 510;
inline constexpr int kColourDisplay = 511;
inline constexpr int kPrinterCode = 512;
inline constexpr int kCheckOutput = 520;
inline constexpr int kCheckFile = 521;
inline constexpr int kBackups = 530;
inline constexpr int kRepairConfirm = 540;
inline constexpr int kRepairOutput = 541;
inline constexpr int kRepairFile = 542;
inline constexpr int kNewSystemReview = 550;
inline constexpr int kFolderName = 551;
inline constexpr int kCompanyName = 552;
inline constexpr int kFiscalYear = 553;
inline constexpr int kChartTemplate = 554;
}  // namespace help_page

// The guarded operations of this program besides those of every book program.
namespace location {
inline constexpr common::Location kCheckBook{700};
inline constexpr common::Location kCheckpoint{710};
inline constexpr common::Location kReadSettings{720};
}  // namespace location

// The menu item's name (the heading of its screen).
const std::string& item_name(int selection);

// Reads the company record, the journal counts and the chart again.
void load_tables(UtilitiesState& st);

}  // namespace qb::utilities
