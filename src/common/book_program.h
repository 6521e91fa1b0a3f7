#pragma once
// What the programs that keep a book's files share (the names, accounts and utilities
// programs): the book opened as every program opens it, the dialogue set up as theirs, the
// title block and menu of the program, the error cases, and the way back to the main menu.
//
// Such a program holds one BookSession in its state struct:
//
//   struct NamesState { common::BookSession book; ledger::Names names; ... };
//
//   start_book_session(st.book, help_page);   // error handler, files, "READING FILES"
//   ...load the program's own tables under book_location::kLoad...
//   for (;;) {
//     try { ...draw_program_menu, choose_menu_item, run the item... }
//     catch (const common::ContinueAtMenu&) { if (st.book.reload) ...read the tables again }
//   }
//
// Every change to the book is one batch through commit(): on a full disk the batch puts
// back what it wrote, the error case says so, sets `reload` and continues at the menu.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "common/handover.h"
#include "common/menus.h"
#include "common/program_names.h"
#include "common/report_output.h"
#include "common/ui.h"
#include "ledger/company.h"
#include "ledger/files.h"
#include "ledger/journal_records.h"
#include "ledger/write_batch.h"

namespace qb::common {

// The guarded operations of these programs, as numbered on their fatal error screen.
namespace book_location {
inline constexpr Location kReadProgramMarker{100};
inline constexpr Location kReadHardware{110};
inline constexpr Location kOpenDataDisk{120};
inline constexpr Location kRecoverBatch{130};
inline constexpr Location kLoadCompany{140};
inline constexpr Location kReadJournal{150};
inline constexpr Location kLoadChart{160};
inline constexpr Location kLoadNames{170};
inline constexpr Location kReadBook{200};  // a record read while working
inline constexpr Location kWriteBatch{300};
inline constexpr Location kProbeProgramDisk{500};
inline constexpr Location kStartMainMenu{600};
}  // namespace book_location

struct BookSession {
  explicit BookSession(helpers::Runtime rt) : ui(rt) {}

  Ui ui;
  std::unique_ptr<ErrorFrame> errors;
  HardwareConfig hardware;
  ledger::Drives drives;
  PrinterCodes printer_codes;
  ledger::Company company;
  ledger::MonthDirectory directory;
  int transaction_count = 0;
  int slot_count = 0;
  // The one writer of the book; reads of records a batch may replace go through its files.
  std::unique_ptr<ledger::BatchWriter> writer;
  bool reload = false;  // a failed batch sent the program to its menu: read the tables again

  machine::Dos& dos() { return ui.rt.machine.dos; }
  std::string data_path(std::string_view name) const;
  std::string journal_path(std::string_view name) const;
  // A ledger file, opened once through the writer (a missing file is damage).
  machine::RecordFile& file(const std::string& path, int record_length);
};

// The start every such program makes, in this order: its error handler (the cases below),
// HARDWARE.LDG, the help file of program disk #2 at `help_page`, the colours and drives,
// "READING FILES", the data disk, a batch an interrupted run left behind, the company
// record, the journal counts and the month directory.
void start_book_session(BookSession& book, int help_page);
// The journal counts and the month directory again (after a batch or a failure).
void read_journal_state(BookSession& book);

// Writes the batch as one change; with `show_writing` under the message box "WRITING
// FILES" (the caller draws its screen again afterwards).
void commit(BookSession& book, const ledger::WriteBatch& batch, bool show_writing = true);

// The company name, the product title and the open month on `row`.
void draw_title_block(BookSession& book, int row);
// The screen cleared, the title block on row 1 and `name` centred on row 2.
void draw_function_heading(BookSession& book, std::string_view name);

// A program menu: the title block on row 2, `title` centred on row 3, the count (" 12 ")
// in the label colour and what it counts ("NAMES ON FILE") in plain colour from column 55
// of `count_row`, the items and the help legend.
struct ProgramMenu {
  std::string title;
  MenuItems items;
  MenuLayout layout;
  int count_row = 5;
};
void draw_program_menu(BookSession& book, const ProgramMenu& menu, long count, std::string_view counted);
// The two-step selection: a digit, then Enter to go or F2 to choose again.
int choose_menu_item(BookSession& book, const ProgramMenu& menu);

// What a program's menu loop needs: the count its menu shows, how to read its tables again
// after a failure, and how to run an item (the last item returns to the main menu).
struct MenuActions {
  std::function<long()> count;
  std::string counted;  // "NAMES ON FILE"
  std::function<void()> reload;
  std::function<void(int selection)> run_item;
};
// The menu loop: the menu, the two-step selection, the item; a failure that continues at
// the menu comes back here (reading the tables again when the book session asks for it).
[[noreturn]] void run_menu_loop(BookSession& book, const ProgramMenu& menu, const MenuActions& actions);

// "LOADING MAIN MENU", every file closed, LDGMENUP.LDG started.
[[noreturn]] void return_to_main_menu(BookSession& book);

// The cases in their order: the data disk at start-up, the start of the main menu, a full
// disk, a write-protected disk, a help page read, the program-disk check, the printer,
// codes above 70, and the fatal end.
ErrorCase book_session_case(BookSession& book, Location where, int code);

}  // namespace qb::common
