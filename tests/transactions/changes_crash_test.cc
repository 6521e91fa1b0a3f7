// The transactions program killed, or the power cut, at every write and sync while it
// changes recorded transactions: a month move in SEARCH/EDIT, checks cleared in RECONCILE,
// and the copies of START NEW MONTH. After each, the next start of either program finishes
// what the log holds: the book is byte for byte the book after a whole number of the run's
// batches — each of those books passes the book check — and holds every batch whose log
// entry had reached the disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/session.h"
#include "ledger/book_check.h"
#include "ledger/book_folder.h"
#include "support/system_run.h"
#include "support/temp_dir.h"
#include "transactions/crash_points.h"
#include "transactions/search_fixture.h"

namespace qb::transactions {
namespace {

namespace fs = std::filesystem;
using machine::FileOp;
using namespace crash;

// The functions that change recorded transactions, on the small book of the search tests
// (May open): transaction 4 moved from April to May in SEARCH/EDIT, two checks cleared in
// RECONCILE, then START NEW MONTH with every automatic transaction recorded in June.
const std::string kChangesScript =
    "2<ENTER>J04<ENTER><ENTER><F4>B051026<ENTER><F1><F3>"
    "4<ENTER><ESC>1100<ENTER>1000<ENTER><F4><F1><F1><F9><ENTER><F3>"
    "6<ENTER><F6>A<SPACE>7<ENTER>";

// The book after each batch of a run, in order: a batch is known by its log entry, whose
// sync comes before the batch reaches the files.
struct BatchBooks : machine::SyncWatcher {
  explicit BatchBooks(const fs::path& book) : book(book) { books.push_back(book_files(book)); }
  void file_synced(const fs::path& file) override {
    if (file.filename() != ledger::kIntentFile) return;
    std::string log = bytes_of(file);
    if (!log.empty() && log != last_log) {
      if (books.back() != book_files(book)) books.push_back(book_files(book));  // the previous batch's book
      ++logged;
    }
    last_log = log;
  }
  void folder_synced(const fs::path&) override {}
  fs::path book;
  std::vector<Files> books;
  std::string last_log;
  int logged = 0;  // batches whose log entry is on disk
};

bool book_is_sound(const fs::path& book) {
  machine::Machine m;
  ledger::BookFolder folder(m.dos, book);
  const ledger::BookCheck check = ledger::check_book(m.dos, folder.drives());
  for (const auto& f : check.findings) ADD_FAILURE() << f.text();
  return check.sound();
}

TEST(ChangesCrash, AKillOrAPowerLossWhileAMonthMoveAReconciliationAndANewMonthAreRecordedLeavesAWholeBatch) {
  test::SearchBook fixture;
  qb::test::TempDir work;
  fs::copy(fixture.book.path(), work / "dry");
  std::vector<int> logged_before;  // at each write or sync point of the run
  std::vector<FileOp> ops;
  std::vector<Files> books;
  {
    qb::test::SystemRun run(work / "dry");
    BatchBooks batches(work / "dry");
    run.machine.sync.set_watcher(&batches);
    run.machine.faults.set_trap([&](FileOp op, std::string_view) {
      if (!is_point(op)) return;
      logged_before.push_back(batches.logged);
      ops.push_back(op);
    });
    run.run(kChangesScript, "ENTRYP.LDG");
    run.machine.sync.set_watcher(nullptr);
    run.machine.faults.set_trap({});
    if (batches.books.back() != book_files(work / "dry")) batches.books.push_back(book_files(work / "dry"));
    books = batches.books;
  }
  {
    // The run did what it says: the month move, the two checks cleared, the copy in June.
    test::OpenBook b(work / "dry");
    EXPECT_EQ(b.journal->read_transaction(4).header.date, "260510");
    EXPECT_EQ(b.journal->read_transaction(1).marks.cleared, 'Y');
    EXPECT_EQ(b.journal->transaction_count, 8);
    EXPECT_EQ(b.journal->directory.open_month, 6);
  }
  ASSERT_GE(books.size(), 5u) << "a book before, and after the move, two clearings and the copy";
  for (std::size_t i = 0; i < books.size(); ++i) {
    SCOPED_TRACE("the book after " + std::to_string(i) + " batches");
    write_files(books[i], work / "raw");
    EXPECT_TRUE(book_is_sound(work / "raw"));
  }

  int runs = 0;
  for (std::size_t at = 1; at <= ops.size(); ++at) {
    for (bool power_loss : {false, true}) {
      if (power_loss && ops[at - 1] != FileOp::Sync) continue;
      const fs::path book = work / ("run" + std::to_string(++runs));
      fs::copy(fixture.book.path(), book);
      SCOPED_TRACE(std::string(power_loss ? "power lost" : "killed") + " at point " + std::to_string(at));
      ASSERT_TRUE(killed_at(book, kChangesScript, "ENTRYP.LDG", at, power_loss));
      {
        qb::test::SystemRun next(book);
        EXPECT_EQ(next.run("", runs % 2 ? "STMTSP.LDG" : "ENTRYP.LDG"), app::kScriptEndedStatus)
            << next.machine.screen.to_string();
      }
      EXPECT_EQ(bytes_of(book / "POSTING.JRN"), "");
      const Files found = book_files(book);
      int whole = -1;
      for (std::size_t i = 0; i < books.size(); ++i)
        if (found == books[i]) whole = static_cast<int>(i);
      EXPECT_GE(whole, logged_before[at - 1]) << "the book after a whole number of batches, each logged one among them";
      fs::remove_all(book);
    }
  }
  EXPECT_GT(runs, 50);
}

}  // namespace
}  // namespace qb::transactions
