/*
 * Runs the check, backup, restore and --keys commands on a posted book and compares their exit
 * status, output and error text, and the book's files, with what each case should leave. Each test
 * makes one book and changes it step by step, so a later command meets the damage, logs and
 * backups of the earlier ones and the order of the blocks matters. A lock taken in an inner block
 * stands for another program using the book.
 */
#include "app/tool_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/command.h"
#include "app/command_outcome.h"
#include "ledger/book_backup.h"
#include "ledger/book_lock.h"
#include "utilities/tools_fixture.h"

namespace qb::app {
namespace {

namespace fs = std::filesystem;
using tools::test::file_bytes;
using tools::test::PostedBook;

using test::command;
using test::Outcome;

TEST(CheckCommand, ExitsZeroForASoundBookOneForADamagedOneTwoWhenItCannotRead) {
  PostedBook posted;
  std::string book = posted.path().string();
  Outcome sound = command({"check", book});
  EXPECT_EQ(sound.status, 0) << sound.out;
  EXPECT_NE(sound.out.find("No damage found."), std::string::npos);

  {
    // Held only to the end of this block; a lock still there at the next check would end it with
    // kCannotStartStatus before any damage was reported.
    auto lock = ledger::try_lock(posted.path());
    Outcome busy = command({"check", book});
    EXPECT_EQ(busy.status, kCannotStartStatus);
    EXPECT_NE(busy.err.find("in use"), std::string::npos) << busy.err;
  }
  // Puts 30, low byte first, into the first two bytes, which check reads as the transaction count
  // of record 1. This single patch accounts for both problems in the total below.
  tools::test::patch(posted.path() / "MASTER.JRN", 0, tools::test::le16(30));
  Outcome damaged = command({"check", book});
  EXPECT_EQ(damaged.status, kDamagedBookStatus);
  EXPECT_NE(damaged.out.find("MASTER.JRN record 1: counts 30 transactions"), std::string::npos) << damaged.out;
  EXPECT_NE(damaged.out.find("2 problems found."), std::string::npos) << damaged.out;

  // A log that cannot be finished is damage too: named, and the files checked as they are.
  std::ofstream(posted.path() / "POSTING.JRN", std::ios::binary) << "not a batch";
  Outcome unfinished = command({"check", book});
  EXPECT_EQ(unfinished.status, kDamagedBookStatus) << unfinished.err;
  EXPECT_NE(unfinished.out.find("POSTING.JRN: the change an interrupted run left here cannot be finished"),
            std::string::npos)
      << unfinished.out;
  EXPECT_NE(unfinished.out.find("MASTER.JRN record 1: counts 30 transactions"), std::string::npos);
  // Check reports the log but leaves its bytes alone, neither removing nor rewriting it.
  EXPECT_EQ(tools::test::file_bytes(posted.path() / "POSTING.JRN"), "not a batch");

  // A folder that does not exist, no book and one argument too many end alike, with the message on
  // the error stream and nothing on the output.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"check", (posted.path().parent_path() / "nowhere").string()}, {"check"}, {"check", book, book}}) {
    Outcome o = command(args);
    EXPECT_EQ(o.status, kCannotStartStatus) << args.size();
    EXPECT_TRUE(o.out.empty());
    EXPECT_FALSE(o.err.empty());
  }
}

TEST(BackupCommands, BackUpAndRestoreABookThatIsNotInUse) {
  PostedBook posted;
  fs::path book = posted.path();
  Outcome made = command({"backup", book.string()});
  ASSERT_EQ(made.status, 0) << made.err;
  auto backups = ledger::list_backups(book);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_NE(made.out.find(backups[0].folder.string()), std::string::npos);

  fs::path dest = book.parent_path() / "copies" / "saturday";
  EXPECT_EQ(command({"backup", book.string(), dest.string()}).status, 0);
  EXPECT_EQ(file_bytes(dest / "MASTER.JRN"), file_bytes(book / "MASTER.JRN"));
  EXPECT_EQ(command({"backup", book.string(), dest.string()}).status, kNotMadeStatus);  // DEST exists

  // The backup opens as a book: the system starts on it and leaves it through EXIT.
  test::TempDir dir;
  std::ofstream(dir / "keys.txt") << "<F10> 6<ENTER>";
  Outcome run = command({"--keys", (dir / "keys.txt").string(), dest.string()});
  EXPECT_EQ(run.status, 0) << run.err;

  // Read before the patch changes the count, so the comparison after the restore shows the
  // backup's bytes in place of the patched ones. The backup has had a program run on it by then,
  // which must not have altered its MASTER.JRN.
  std::string before = file_bytes(book / "MASTER.JRN");
  tools::test::patch(book / "MASTER.JRN", 0, tools::test::le16(1));
  {
    auto lock = ledger::try_lock(book);
    Outcome refused = command({"restore", dest.string(), book.string()});
    EXPECT_EQ(refused.status, kCannotStartStatus);
    EXPECT_NE(refused.err.find("in use"), std::string::npos) << refused.err;
  }
  Outcome restored = command({"restore", dest.string(), book.string()});
  EXPECT_EQ(restored.status, 0) << restored.err;
  EXPECT_EQ(file_bytes(book / "MASTER.JRN"), before);
  // Restoring first backs up the book it replaces, and that backup is listed ahead of the one made
  // at the start.
  EXPECT_EQ(ledger::list_backups(book).front().label, "before-restore");
}

}  // namespace
}  // namespace qb::app
