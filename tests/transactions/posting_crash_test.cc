// The transactions program killed, or the power cut, at every write and sync of three checks
// typed on a fresh demo book (their log entries hold the byte 0x1A, the old end-of-file
// mark) and of the checkpoint that ends the function. After each, the next start of either
// program finishes the posting: the book is byte for byte the book after a whole number of
// the checks — each of those books passes the checks of its journal and balances — and
// holds at least every check the screen had shown as recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/book.h"
#include "app/help_files.h"
#include "app/session.h"
#include "ledger/write_batch.h"
#include "support/system_run.h"
#include "support/temp_dir.h"
#include "transactions/book_checks.h"
#include "transactions/crash_points.h"
#include "transactions/raw_book.h"

namespace qb::transactions {
namespace {

namespace fs = std::filesystem;
using machine::FileOp;
using namespace crash;

// The first check is typed on the empty form the demo book offers (its last transaction is
// a general entry): the memo, no lines, then from the review the source account, the
// amount and one line taking the offered amount. The form keeps the source account, so the
// next two go straight through: amount, the offered check number, memo, and one line.
const std::string kScript =
    "1<ENTER>"
    "<ENTER><ENTER>PAID<ENTER><ENTER><ENTER>A<ESC>1100<ENTER>C250.00-<ENTER>I6000<ENTER><ENTER><F1>"
    "<ENTER>99.50-<ENTER><ENTER><ENTER>PAID<ENTER><ENTER>6100<ENTER><ENTER><F1>"
    "<ENTER>1234.56-<ENTER><ENTER><ENTER>PAID<ENTER><ENTER>6200<ENTER><ENTER><F1>"
    "<F3>7<ENTER>";
constexpr int kChecks = 3;

// The demo book, and the same book as created before its year was recorded (the base its
// balances are checked against), made once.
struct DemoBooks {
  test::TempDir dir;
  fs::path created = dir / "created";
  fs::path demo = dir / "demo";
  DemoBooks() {
    ledger::BookOptions options;
    options.demo = true;
    options.today = std::pair{2026, 12};
    options.extra_files = {{"QBK1.HLP", std::string(app::embedded_help_file(1))},
                           {"QBK2.HLP", std::string(app::embedded_help_file(2))}};
    ledger::create_book(created, options);
    app::create_new_book(demo, options);
  }
};
const DemoBooks& demo_books() {
  static const DemoBooks books;
  return books;
}

// A write or sync of the run, with what the screen had shown as recorded by then.
struct Point {
  FileOp op;
  std::string file;
  int shown;  // transactions the screen had reported recorded
};

// The number of the transaction on the entry screen, or 0.
int number_on_screen(const machine::Screen& screen) {
  std::string row = screen.text_at(3, 1, 80);
  auto at = row.find("TRANS #:");
  return at == std::string::npos ? 0 : std::stoi(row.substr(at + 8));
}

// The typed run once, through to the end, noting every point, every log entry and the book
// after each check.
struct DryRun {
  std::vector<Point> points;
  std::vector<std::string> entries;  // the log after each of its syncs
  std::vector<Files> books;          // books[i]: the book after i checks
};

DryRun dry_run(const fs::path& folder, int first) {
  DryRun out;
  test::SystemRun run(folder);
  int shown = 0;
  out.books.push_back(book_files(folder));
  run.machine.faults.set_trap([&](FileOp op, std::string_view file) {
    if (!is_point(op)) return;
    // A new transaction number on the screen: the check before it is recorded.
    if (int n = number_on_screen(run.machine.screen); n - 1 - first > shown) {
      shown = n - 1 - first;
      out.books.push_back(book_files(folder));
    }
    out.points.push_back(Point{op, std::string(file), shown});
  });
  struct LogWatch : machine::SyncWatcher {
    DryRun& out;
    explicit LogWatch(DryRun& o) : out(o) {}
    void file_synced(const fs::path& file) override {
      if (file.filename() == "POSTING.JRN") out.entries.push_back(bytes_of(file));
    }
    void folder_synced(const fs::path&) override {}
  } watch(out);
  run.machine.sync.set_watcher(&watch);
  run.run(kScript, "ENTRYP.LDG");
  run.machine.sync.set_watcher(nullptr);
  if (static_cast<int>(out.books.size()) == shown + 1) out.books.push_back(book_files(folder));
  return out;
}

// The book as the files hold it, read from the bytes of `files`.
test::RawBook raw_book(const Files& files, const fs::path& scratch) {
  write_files(files, scratch);
  return test::read_raw_book(scratch);
}

TEST(PostingCrash, AKillOrAPowerLossAtAnyWriteOrSyncOfThreeChecksIsFinishedByTheNextStart) {
  const DemoBooks& books = demo_books();
  const test::RawBook created = test::read_raw_book(books.created);
  const int first = static_cast<int>(test::read_raw_book(books.demo).transactions.size()) - 1;
  test::TempDir work;

  fs::copy(books.demo, work / "dry");
  const DryRun dry = dry_run(work / "dry", first);
  ASSERT_EQ(dry.books.size(), static_cast<std::size_t>(kChecks + 1));
  for (int i = 0; i <= kChecks; ++i) {
    SCOPED_TRACE("the book after " + std::to_string(i) + " checks");
    const test::RawBook book = raw_book(dry.books[static_cast<std::size_t>(i)], work / "raw");
    ASSERT_EQ(static_cast<int>(book.transactions.size()) - 1, first + i);
    expect_consistent(created, book);
  }
  int with_eof_mark = 0;
  for (const auto& log : dry.entries) with_eof_mark += log.find('\x1A') != std::string::npos;
  EXPECT_GT(with_eof_mark, 0) << "no log entry holds 0x1A";

  int runs = 0;
  for (std::size_t at = 1; at <= dry.points.size(); ++at) {
    const Point& point = dry.points[at - 1];
    // A power loss keeps what the last sync kept: only the moments before a sync differ.
    for (bool power_loss : {false, true}) {
      if (power_loss && point.op != FileOp::Sync) continue;
      const fs::path book = work / ("run" + std::to_string(++runs));
      fs::copy(books.demo, book);
      const char* program = runs % 2 ? "STMTSP.LDG" : "ENTRYP.LDG";
      SCOPED_TRACE(std::string(power_loss ? "power lost" : "killed") + " before " + machine::file_op_name(point.op) +
                   " of " + point.file + " (point " + std::to_string(at) + "), then " + program);
      ASSERT_TRUE(killed_at(book, kScript, "ENTRYP.LDG", at, power_loss));

      {
        test::SystemRun next(book);
        EXPECT_EQ(next.run("", program), app::kScriptEndedStatus) << next.machine.screen.to_string();
      }
      EXPECT_EQ(bytes_of(book / "POSTING.JRN"), "");
      const Files found = book_files(book);
      int recorded = -1;
      for (int i = 0; i <= kChecks; ++i)
        if (found == dry.books[static_cast<std::size_t>(i)]) recorded = i;
      EXPECT_GE(recorded, point.shown) << "the book after a whole number of checks, every one shown as recorded";
      fs::remove_all(book);
    }
  }
  EXPECT_GT(runs, 3 * kChecks);
}

}  // namespace
}  // namespace qb::transactions
