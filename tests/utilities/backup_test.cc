/*
 * Checks that a book can be copied beside itself, that the copies are listed, and that one can be
 * put back in the book's place. Folders are compared as maps from relative path to content, so an
 * added, lost or altered file shows as a difference. The times are fixed, which makes the folder
 * names predictable. The refusals are tested together with what they must leave untouched.
 */
#include "ledger/book_backup.h"

#include <gtest/gtest.h>

#include <map>

#include "ledger/book_lock.h"
#include "utilities/tools_fixture.h"

namespace qb::tools::test {
namespace {

const ledger::BackupTime kTime{2026, 12, 23, 10, 15, 0};

// Every file under the folder by its relative path.
std::map<std::string, std::string> tree(const fs::path& folder) {
  // Folders appear only through the files in them, so an empty folder leaves no trace in the
  // comparison.
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[fs::relative(e.path(), folder).string()] = file_bytes(e.path());
  return files;
}

TEST(Backup, CopiesTheWholeBookBesideItUnderItsNameAndTime) {
  PostedBook posted;
  fs::path book = posted.path();
  fs::create_directories(book / "PRINTED");
  std::ofstream(book / "PRINTED" / "report.pdf") << "pages";
  auto lock = ledger::try_lock(book);  // a program has the book open
  ASSERT_TRUE(std::holds_alternative<ledger::BookLock>(lock));
  // Read while the lock is held. The lock file belongs to the running program and not to the
  // book's data, so the backup is expected to lack it.
  auto expected = tree(book);
  expected.erase(ledger::kLockFileName);

  fs::path first = ledger::back_up_book(book, ledger::kBackupLabel, kTime);
  EXPECT_EQ(first, book.parent_path() / "book-backup-20261223-101500");
  EXPECT_EQ(tree(first), expected);
  EXPECT_TRUE(check(first).sound());
  // The same label and second again: the earlier backup is kept and the new one gets the suffix
  // -2.
  fs::path second = ledger::back_up_book(book, ledger::kBackupLabel, kTime);
  EXPECT_EQ(second.filename(), "book-backup-20261223-101500-2");
  fs::path year = ledger::back_up_book(book, "year-2026", ledger::BackupTime{2027, 1, 2, 9, 0, 0});

  // Neither a half-written backup, nor another book's, nor a folder holding no book is listed.
  fs::create_directories(book.parent_path() / ".book-backup-20261224-000000.partial-99");
  fs::copy(first, book.parent_path() / "book-east-backup-20261224-000000", fs::copy_options::recursive);
  fs::create_directories(book.parent_path() / "book-backup-20261225-000000");
  // The newest comes first. Of the two made in the same second, the one with the suffix -2 counts
  // as the later.
  auto listed = ledger::list_backups(book);
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].folder, year);
  EXPECT_EQ(listed[0].label, "year-2026");
  EXPECT_EQ(listed[0].time.year, 2027);
  EXPECT_EQ(listed[1].folder, second);
  EXPECT_EQ(listed[2].folder, first);
  EXPECT_EQ(listed[2].label, "backup");
  EXPECT_EQ(listed[2].time.minute, 15);
}

TEST(Backup, NeverWritesIntoWhatExistsOrIntoTheBookItself) {
  PostedBook posted;
  fs::path book = posted.path();
  fs::path taken = book.parent_path() / "taken";
  fs::create_directories(taken);
  // Even an empty folder counts as taken; the copy must create its target itself.
  EXPECT_THROW(ledger::copy_book(book, taken), ledger::BackupError);
  EXPECT_TRUE(fs::is_empty(taken));
  EXPECT_THROW(ledger::copy_book(book, book / "inside"), ledger::BackupError);
  EXPECT_FALSE(fs::exists(book / "inside"));
  EXPECT_THROW(ledger::copy_book(taken, book.parent_path() / "copy"), ledger::BackupError);  // holds no book
  // A copy in progress has a name that starts with a dot, so such a name here would be a leftover
  // of a refused copy.
  for (const auto& e : fs::directory_iterator(book.parent_path()))
    EXPECT_NE(e.path().filename().string().front(), '.') << e.path();  // no partial copy left behind
}

TEST(Restore, PutsTheBackupInThePlaceOfTheBookAfterBackingItUp) {
  PostedBook posted;
  fs::path book = posted.path();
  fs::path backup = ledger::back_up_book(book, ledger::kBackupLabel, kTime);
  {
    // The block closes the book again before it is compared and replaced.
    OpenBook b(book);
    b.record(b.simple(1100, "-75", 5100, "260520", "1043"));
    b.writer->checkpoint();
  }
  auto changed = tree(book);
  auto restored = ledger::restore_book(backup, book, ledger::BackupTime{2026, 12, 24, 8, 0, 0});
  EXPECT_EQ(tree(book), tree(backup));
  ASSERT_TRUE(restored.former_book);
  EXPECT_EQ(restored.former_book->filename(), "book-before-restore-20261224-080000");
  EXPECT_EQ(tree(*restored.former_book), changed);
  // The posted book has five transactions; the sixth, recorded after the backup, is now only in
  // the former book.
  EXPECT_EQ(check(book).book.journal->transaction_count, 5);
  for (const auto& e : fs::directory_iterator(book.parent_path()))
    EXPECT_NE(e.path().filename().string().front(), '.') << e.path();

  // Refused, the book left as it is: a folder that holds no book, the book itself.
  auto now = tree(book);
  fs::create_directories(book.parent_path() / "empty");
  EXPECT_THROW(ledger::restore_book(book.parent_path() / "empty", book), ledger::BackupError);
  EXPECT_THROW(ledger::restore_book(book, book), ledger::BackupError);
  EXPECT_EQ(tree(book), now);

  // A lost book comes back from its backup.
  fs::remove_all(book);
  // With no book in place there is nothing to set aside, so former_book stays empty.
  EXPECT_FALSE(ledger::restore_book(backup, book).former_book);
  EXPECT_EQ(tree(book), tree(backup));
}

}  // namespace
}  // namespace qb::tools::test
