/*
 * Opens the book for the run, saves its working state and leaves for the main menu, all through
 * the one TransactionsState. The writer comes first, because opening it completes an unfinished
 * batch; the journal, the balances and the default date follow. Saving needs the journal, balances
 * and writer open, and leaving closes them all.
 */
#include "transactions/working_files.h"

#include "common/message_box.h"
#include "common/program_names.h"
#include "common/screen.h"
#include "ledger/balances.h"
#include "ledger/open_book.h"
#include "machine/dos_error.h"
#include "transactions/locations.h"
#include "transactions/tables.h"

namespace qb::transactions {
namespace {

void open_book(TransactionsState& st) {
  auto guard = [&st](const std::function<void()>& write) { common::guarded(st.ui, location::kPosting, write); };
  // The old writer is let go before the book is opened again, so that two writers never hold it at
  // once.
  st.writer.reset();
  common::guarded(st.ui, location::kRecoverPosting, [&] { st.writer = ledger::open_book(st.dos(), st.drives, guard); });
}

}  // namespace

bool no_transaction_of_the_year(const ledger::MonthDirectory& directory) {
  // Slot 0 is left out of the count: entries there alone still make the answer true.
  for (int slot = 1; slot < ledger::kMonthSlots; ++slot)
    if (directory.entry_count[static_cast<std::size_t>(slot)] > 0) return false;
  return true;
}

void finish_pending_batch(TransactionsState& st) { open_book(st); }

void open_working_files(TransactionsState& st) {
  finish_pending_batch(st);
  // The journal is given the chart's account count here, so the chart must be loaded before this
  // call.
  st.journal = std::make_unique<ledger::Journal>(st.dos(), st.drives, st.company, st.chart.account_count);
  common::guarded(st.ui, location::kOpenJournal, [&] { st.journal->open(); });
  common::guarded(st.ui, location::kOpenBalances, [&] {
    st.balances = ledger::open_ledger_file(
        st.dos(), ledger::ledger_path(ledger::kCurrentBalanceFile, ledger::Disk::Data, st.drives),
        ledger::kBalanceRecordLength);
  });
  const ledger::MonthDirectory& dir = st.journal->directory;
  if (st.journal->transaction_count == 0 || no_transaction_of_the_year(dir)) {
    char date[16];
    // Open year 2026 and open month 3 give "260301", in the YYMMDD form of default_date.
    std::snprintf(date, sizeof date, "%02d%02d01", dir.open_year % 100, dir.open_month % 100);
    st.default_date = date;
  } else {
    common::guarded(st.ui, location::kReadTransaction, [&] {
      st.default_date = st.journal->read_transaction(st.journal->transaction_count).header.date;
    });
  }
}

void save_working_state(TransactionsState& st) {
  common::show_message_box(st.ui, message::kWritingFiles, message::kDoNotInterrupt, 0);
  PostingBook book = st.posting_book();
  write_working_state(book);
  // The checkpoint comes after the state is written, so that it covers those writes too.
  common::guarded(st.ui, location::kWriteWorkingState, [&] { st.writer->checkpoint(); });
}

void return_to_main_menu(TransactionsState& st) {
  common::Ui& ui = st.ui;
  common::show_message_box(ui, message::kLoadingMainMenu, message::kDoNotInterrupt, 0);
  common::locate(ui, 23, 1, false);
  st.writer.reset();
  if (st.journal) st.journal->close();
  st.balances.reset();
  st.data_disk.reset();
  st.ui.help.file.reset();
  // Whenever guarded comes back, the start is tried again; the endless loop is what keeps the
  // [[noreturn]] promise.
  for (;;) common::guarded(ui, location::kStartMainMenu, [&] { ui.rt.machine.loader.start(common::kMainMenuProgram); });
}

}  // namespace qb::transactions
