/*
 * Carries a program from start-up to its return to the main menu, around one BookSession.
 * start_book_session installs the error handler, reads the hardware settings, opens the book's
 * single writer and loads the company and journal state. These steps run under guarded with a
 * location, from which, with the error code, book_session_case chooses a retry, a way back to the
 * menu or a fatal end. run_menu_loop then draws, asks and runs items, while changes go through
 * commit. A full disk sets reload, and the loop reads the tables again before it next draws the
 * menu.
 */
#include "common/book_program.h"

#include <algorithm>

#include "common/help.h"
#include "common/keys.h"
#include "common/message_box.h"
#include "common/screen.h"
#include "common/title_block.h"
#include "helpers/screen_helpers.h"
#include "ledger/damage.h"
#include "ledger/encoding.h"
#include "ledger/open_book.h"
#include "machine/dos_error.h"
#include "machine/loader.h"

namespace qb::common {
namespace {

namespace m = book_message;
constexpr const char* kProgramDiskTwoHelp = "QBK2.HLP";

// The handler and the escape actions hold a reference to the session, so it must stay at one
// address for as long as errors lives.
void install_error_handler(BookSession& book) {
  Ui& ui = book.ui;
  ui.legend = book_program_key_legend();
  ui.messages = book_program_messages();
  book.errors = std::make_unique<ErrorFrame>(
      ui, kBookProgramWording, [&book](Location where, int code) { return book_session_case(book, where, code); });
}

// Does nothing without a writer, which is the case when Esc at the data disk prompt leaves before
// the book is open. A DosError is dropped because the log still holds the change; other exceptions
// pass through.
void checkpoint(BookSession& book) {
  try {
    if (book.writer) book.writer->checkpoint();
  } catch (const machine::DosError&) {
  }
}

// Opens the book through its one writer, which first finishes what an interrupted run left
// in the log.
void open_book(BookSession& book) {
  // Gives the writer's own writes their error handling, so a failure in the middle of a batch
  // reaches book_session_case as kWriteBatch.
  auto guard = [&book](const std::function<void()>& write) { guarded(book.ui, book_location::kWriteBatch, write); };
  // The old writer goes before the new one opens, as the book has one writer at a time.
  book.writer.reset();
  guarded(book.ui, book_location::kRecoverBatch, [&] { book.writer = ledger::open_book(book.dos(), book.drives, guard); });
}

int checked_count(BookSession& book, const char* name, int record_length, const char* counted) {
  const std::string path = book.journal_path(name);
  machine::RecordFile& file = book.file(path, record_length);
  int count = ledger::read_count(file);
  // Refused before the count is used as a size below.
  if (count < 0) throw ledger::LedgerDamage(name, 1, std::string(counted) + " count " + std::to_string(count) + " is negative");
  // The record holding the count comes on top of those counted: 12 transactions need 13 records,
  // and a count of 0 still needs one.
  ledger::require_records(file, count + 1, std::string(name) + " counts " + std::to_string(count) + " " + counted);
  return count;
}

}  // namespace

std::string BookSession::data_path(std::string_view name) const {
  return ledger::ledger_path(name, ledger::Disk::Data, drives);
}

std::string BookSession::journal_path(std::string_view name) const {
  return ledger::ledger_path(name, ledger::Disk::Journal, drives);
}

machine::RecordFile& BookSession::file(const std::string& path, int record_length) {
  return writer->file(path, record_length);
}

void read_journal_state(BookSession& book) {
  // The counts are read through the writer's files, so the book must be open by now; the month
  // directory is read straight from DOS.
  guarded(book.ui, book_location::kReadJournal, [&] {
    book.transaction_count = checked_count(book, ledger::kMasterFile, ledger::kMasterRecordLength, "transactions");
    book.slot_count = checked_count(book, ledger::kLineFile, ledger::kLineRecordLength, "line slots");
    book.directory = ledger::parse_month_directory(ledger::read_text_lines(book.dos(), book.journal_path(ledger::kMonthFile)));
  });
}

void start_book_session(BookSession& book, int help_page) {
  Ui& ui = book.ui;
  // Comes first, since each guarded step below relies on these cases.
  install_error_handler(book);
  guarded(ui, book_location::kReadHardware, [&] { book.hardware = read_hardware_file(book.dos()); });
  ui.help.help_file = kProgramDiskTwoHelp;
  ui.help.help_page = help_page;
  ui.help.disk_check = [&book] { read_program_marker(book.dos()); };
  ui.help.disk_check_location = book_location::kProbeProgramDisk;
  open_help_file(ui);
  ui.colour_display = colour_display(book.hardware, ui.rt.machine);
  ui.colours = colour_roles(ui.colour_display);
  // data_path and journal_path depend on these drives, so they are set before the first ledger
  // file is opened.
  book.drives = ledger::Drives{book.hardware.data_drive(), book.hardware.journal_drive()};
  book.printer_codes = {book.hardware.printer_sequence(0), book.hardware.printer_sequence(1)};

  show_message_box(ui, m::kReadingFiles, m::kDoNotInterrupt, 0);
  // Only the success of the open matters, and the result is not kept. It shows that the data disk
  // is in place before the writer looks for its log, and a failure here can still be answered with
  // Esc.
  guarded(ui, book_location::kOpenDataDisk, [&] { book.dos().open_input(book.data_path(ledger::kDataMarkerFile)); });
  open_book(book);
  guarded(ui, book_location::kLoadCompany, [&] { book.company = ledger::load_company(book.dos(), book.drives); });
  read_journal_state(book);
}

void commit(BookSession& book, const ledger::WriteBatch& batch, bool show_writing) {
  if (show_writing) show_message_box(book.ui, m::kWritingFiles, m::kDoNotInterrupt, 0);
  // Needs no guarded around it, because the writer already carries the guard it was given in
  // open_book.
  book.writer->commit(batch);
  // Each change is a function of its own: made durable in the data files and the log
  // retired. The change is on file whatever happens here (the log holds it), so a failure
  // is not reported as the change's: the next checkpoint, or the next start, tries again.
  checkpoint(book);
}

void draw_title_block(BookSession& book, int row) {
  draw_title_block(book.ui, row, book.company.name(), book.directory.open_month, book.directory.open_year);
}

void draw_function_heading(BookSession& book, std::string_view name) {
  Ui& ui = book.ui;
  clear_screen(ui);
  draw_title_block(book, 1);
  plain_colour(ui);
  print_at(ui, 2, centre_column(name), name);
}

void draw_program_menu(BookSession& book, const ProgramMenu& menu, long count, std::string_view counted) {
  Ui& ui = book.ui;
  plain_colour(ui);
  clear_screen(ui);
  print_at(ui, 3, centre_column(menu.title), menu.title);
  draw_title_block(book, 2);
  // From column 55, or further left when a long count would run past the last column.
  const std::string number = number_text(count);
  // A text of 17 characters could start at 64, so it stays at 55; one of 30 starts at 81 - 30 = 51
  // and ends in column 80.
  const int column = std::min(55, 81 - static_cast<int>(number.size() + counted.size()));
  apply_colour(ui, ui.colours.label);
  print_at(ui, menu.count_row, column, number);
  plain_colour(ui);
  print(ui, counted);
  draw_menu_items(ui, menu.layout, menu.items);
  draw_legend(ui, 36, {});
}

int choose_menu_item(BookSession& book, const ProgramMenu& menu) {
  const int n = static_cast<int>(menu.items.size());
  for (;;) {
    int selection = ask_selection(book.ui, menu.layout, n);
    // A choice that is not confirmed goes round again, with the legend redrawn before the next
    // question.
    if (confirm_selection(book.ui, menu.layout, menu.items, selection)) return selection;
    draw_legend(book.ui, 36, {});
  }
}

void run_menu_loop(BookSession& book, const ProgramMenu& menu, const MenuActions& actions) {
  for (;;) {
    try {
      // Stands inside the try block, so a failure while reading the tables again also comes back
      // to the menu. The journal state is read first, so the program's own reload can rely on the
      // new counts.
      if (book.reload) {
        book.reload = false;
        read_journal_state(book);
        actions.reload();
      }
      draw_program_menu(book, menu, actions.count(), actions.counted);
      const int selection = choose_menu_item(book, menu);
      // The last item does not reach run_item: in a menu of five, 5 leaves the program and 1 to 4
      // are run.
      if (selection == static_cast<int>(menu.items.size())) return_to_main_menu(book);
      actions.run_item(selection);
    } catch (const ContinueAtMenu&) {
      // A failure sent the program back to its menu.
    }
  }
}

void return_to_main_menu(BookSession& book) {
  Ui& ui = book.ui;
  show_message_box(ui, m::kLoadingMainMenu, m::kDoNotInterrupt, 0);
  locate(ui, 23, 1, false);
  // The checkpoint needs the writer, so it comes before the reset; both come before the next
  // program starts and opens the book for itself.
  checkpoint(book);
  book.writer.reset();
  ui.help.file.reset();
  // guarded can come back without the menu having started, so the loop tries again and the
  // function keeps its promise not to return.
  for (;;) guarded(ui, book_location::kStartMainMenu, [&] { ui.rt.machine.loader.start(kMainMenuProgram); });
}

// The first test that matches decides, so the order matters. A printer code met while opening the
// data disk asks for that disk, because the location is tested before the code.
ErrorCase book_session_case(BookSession& book, Location where, int code) {
  namespace c = machine::dos_code;
  if (where == book_location::kOpenDataDisk)
    return ErrorCase::retry()
        .with_prompt(m::kInsertDataDisk, m::kPressSpacebar, m::kEscToMainMenu)
        .with_escape(Outcome::kMenu, [&book] { return_to_main_menu(book); });
  // Offers no Esc: the writer and the help file are already closed, and starting the main menu is
  // the only way on.
  if (where == book_location::kStartMainMenu) return ErrorCase::retry().with_prompt(m::kInsertProgramDisk, m::kPressSpacebar);
  // Tested after the two locations above, which therefore keep their own prompts even when the
  // disk is full.
  if (code == c::kDiskFull)
    // The batch has put back what it wrote; the menu reads the tables again.
    return ErrorCase::of(Outcome::kMenu)
        .with_bell()
        .with_prompt(m::kDiskFull, m::kUseUtilitiesExtend, m::kSpacebarToContinue)
        .then([&book] { book.reload = true; });
  if (code == c::kWriteProtected) return ErrorCase::retry().with_prompt(m::kRemoveWriteProtect, m::kPressSpacebar);
  if (where == location::kReadHelpPage) return ErrorCase::of(Outcome::kHelpRecovery);
  if (where == book_location::kProbeProgramDisk)
    return ErrorCase::retry().with_prompt(m::kInsertProgramDisk, m::kPressSpacebar);
  const bool printer = code == c::kDeviceTimeout || code == c::kDeviceFault || code == c::kOutOfPaper ||
                       code == c::kDeviceUnavailable;
  // Esc gives the list up: the guarded write returns false and the printing stops.
  if (where == location::kListPrinterSetup || printer)
    return ErrorCase::retry()
        .with_prompt(m::kPrinterOnLine, m::kPressSpacebar, m::kEscToAbort)
        .with_escape(Outcome::kSkip);
  // The codes named above are already dealt with, so this takes only the remaining high ones; a
  // lower code that nothing matched ends the program.
  if (code > c::kWriteProtected) return ErrorCase::retry().with_bell();
  return ErrorCase::fatal();
}

}  // namespace qb::common
