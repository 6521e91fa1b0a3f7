// Every program opens the book the same way: a posting an interrupted run left half done is
// finished before anything is read, and a book that is damaged — a log that cannot be read,
// a file missing or emptied that its partners say holds records — is reported and left as
// it is. Each case runs the transactions and the statements program on the same book.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "common/errors.h"
#include "app/session.h"
#include "ledger/write_batch.h"
#include "support/ledger_book.h"
#include "support/system_run.h"
#include "transactions/offline_book.h"

namespace qb::test {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

transactions::TransactionFields check(transactions::OfflineBook& book, const char* date, long long cents) {
  transactions::TransactionFields f;
  f.source_account = book.account_index(1100);
  f.date = date;
  f.source_amount = ledger::Decimal::from_parts(-cents, -2);
  f.document = std::to_string(100 + cents % 7);
  f.direction = -1;
  f.lines.push_back(ledger::Pair{book.account_index(6000), -f.source_amount});
  return f;
}

void write_files(const fs::path& folder, const Files& files) {
  for (const auto& e : fs::directory_iterator(folder)) fs::remove(e.path());
  for (const auto& [name, bytes] : files) std::ofstream(folder / name, std::ios::binary) << bytes;
}

Files without(Files files, const char* name) {
  files.erase(name);
  return files;
}

class BookOpening : public ::testing::Test {
 protected:
  BookOpening() : book({"1100,CHECKING,1000", "3000,CAPITAL,-1000", "6000,RENT,0"}, 12, 26, 5) {
    {
      transactions::OfflineBook b(book.path());
      transactions::record_transaction(b.posting(), transactions::PostingMode::kEntry, check(b, "260503", 4000), nullptr);
      b.close();
    }
    before = book.snapshot();
    {
      // Recorded, still in the log: the state a kill right after the last write leaves.
      transactions::OfflineBook b(book.path());
      transactions::record_transaction(b.posting(), transactions::PostingMode::kEntry, check(b, "260517", 12345), nullptr);
    }
    posted = book.snapshot();
    done = posted;
    done[ledger::kIntentFile] = "";
  }
  // Runs the program on `files` until it waits for a key or ends.
  int run(const char* program, const Files& files) {
    write_files(book.path(), files);
    SystemRun r(book.path());
    int status = r.run("", program);
    screen = r.machine.screen.to_string();
    return status;
  }
  LedgerBook book;
  Files before, posted, done;
  std::string screen;
};

TEST_F(BookOpening, APostingLeftHalfDoneIsFinishedByEitherProgram) {
  // The run died with the log synced and only the journal records written.
  Files half = before;
  half[ledger::kIntentFile] = posted[ledger::kIntentFile];
  for (const char* file : {"MASTER.JRN", "MSTPNT.JRN", "LINE.JRN"}) half[file] = posted[file];
  for (const char* program : {"ENTRYP.LDG", "STMTSP.LDG"}) {
    SCOPED_TRACE(program);
    EXPECT_EQ(run(program, half), app::kScriptEndedStatus) << screen;
    EXPECT_EQ(book.snapshot(), done);
  }
}

TEST_F(BookOpening, ADamagedBookIsReportedAndLeftAsItIs) {
  std::string garbled = posted[ledger::kIntentFile];
  garbled[garbled.size() / 2] ^= 0x20;
  struct Case {
    const char* what;
    Files files;
    const char* named;  // the file the notice names
    bool statements;    // the statements program reads that file too
  };
  const std::vector<Case> cases{
      {"a log that cannot be read", [&] { Files f = before; f[ledger::kIntentFile] = garbled; return f; }(),
       "POSTING.JRN", true},
      {"a log that names a file the book lacks",
       [&] {
         ledger::WriteBatch b;
         b.put_record("A:NAMES9.ACT", 30, 1, machine::Bytes(30, ' '));
         Files f = done;
         f[ledger::kIntentFile] = b.serialise();
         return f;
       }(),
       "POSTING.JRN", true},
      {"MASTER.JRN empty", [&] { Files f = done; f["MASTER.JRN"].clear(); return f; }(), "MASTER.JRN", false},
      {"LINE.JRN missing", without(done, "LINE.JRN"), "LINE.JRN", false},
      {"NAMES2.ACT missing", without(done, "NAMES2.ACT"), "NAMES2.ACT", false},
      {"CACBAL.ACT missing", without(done, "CACBAL.ACT"), "CACBAL.ACT", true},
  };
  for (const Case& c : cases) {
    for (const char* program : {"ENTRYP.LDG", "STMTSP.LDG"}) {
      if (!c.statements && std::string(program) == "STMTSP.LDG") continue;
      SCOPED_TRACE(std::string(c.what) + ", " + program);
      EXPECT_EQ(run(program, c.files), common::kFatalStatus) << screen;
      EXPECT_NE(screen.find("THE BOOK HOLDS A DAMAGED FILE; NOTHING WAS CHANGED."), std::string::npos) << screen;
      EXPECT_NE(screen.find(c.named), std::string::npos) << screen;
      EXPECT_EQ(book.snapshot(), c.files) << "nothing written, nothing created";
    }
  }
}

}  // namespace
}  // namespace qb::test
