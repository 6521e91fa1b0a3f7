/*
 * Checks adding, changing and removing names in a ledger book, down to the bytes of the files.
 * Each operation takes the book and the current names and returns a NameChange, which holds a
 * batch of writes and the resulting names; the files change when commit passes the batch to the
 * writer. A name's number is also its record position, so a removal may have to renumber another
 * name and the transactions that use it.
 */
#include "names/name_changes.h"

#include <gtest/gtest.h>

#include "machine/dos_error.h"
#include "transactions/posting_fixture.h"

namespace qb::names {
namespace {

using qb::test::LedgerBook;
using transactions::test::kSmallChart;
using transactions::test::OpenBook;

// Two bytes, low byte first, for values from 0 to 65535: 5 becomes 05 00.
std::string int16(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// A length, then the text padded with blanks: acme at width 28 gives 04 00, four letters and 24
// blanks, 30 bytes. The text must not be longer than width, or the subtraction wraps round.
std::string counted(const std::string& text, std::size_t width) {
  return int16(static_cast<int>(text.size())) + text + std::string(width - text.size(), ' ');
}

// Four names; transactions 1 and 3 name the last one, transaction 2 the first.
class NameChangesTest : public ::testing::Test {
 protected:
  NameChangesTest()
      : book(kSmallChart, 12, 26, 5, false,
             {"ALDER,1 ELM ST,,SALEM,OR,97301", "BIRCH,,,,,", "CEDAR,,,,,", "DOGWOOD,9 PINE RD,SUITE 2,BEND,OR,97701"}),
        b(book.path()) {
    for (int name : {4, 1, 4, 0}) {
      transactions::TransactionFields f = b.simple(1100, "-10", 6000, "260512");
      f.name = name;
      b.record(f);
    }
    b.writer->checkpoint();  // the book as a program leaves it: the log retired
  }
  NamesBook names_book() { return NamesBook{*b.writer, b.drives, b.journal->transaction_count}; }
  // As the programs commit a change: logged, then made durable and the log retired (a
  // checkpoint that fails leaves the change in the log, on file all the same).
  void commit(const NameChange& change) {
    // An error here goes on to the caller; an error in the checkpoint below is dropped.
    b.writer->commit(change.batch);
    try {
      b.writer->checkpoint();
    } catch (const machine::DosError&) {
    }
  }
  // The name number transaction t names, read from its MSTPNT.JRN bytes.
  int name_of(int t) {
    // Each transaction has four bytes, the first two being the name number: transaction 3 has it
    // at bytes 12 and 13.
    const std::string marks = book.bytes("MSTPNT.JRN");
    return static_cast<unsigned char>(marks.at(4 * t)) | static_cast<unsigned char>(marks.at(4 * t + 1)) << 8;
  }

  // Declared before b, which is opened on this book's path and so has to be built second.
  LedgerBook book;
  OpenBook b;
};

TEST_F(NameChangesTest, AnAddedNameGoesAfterTheOthersAndTheOrderIsWrittenWhole) {
  NameRecord acme{"acme", {"12 DOCK ST", "", "NEWPORT", "OR", "97365", "555-0100", ""}};
  NameChange change = add_name(names_book(), b.names, acme);
  commit(change);
  EXPECT_EQ(change.names.name_count, 5);
  EXPECT_EQ(change.names.names_at_start, 5);
  EXPECT_EQ(book.bytes("NAMES1.ACT").substr(5 * 30, 30), counted("acme", 28));
  std::string address = book.bytes("NAMES2.ACT").substr(5 * 104, 104);
  // Seven lengths fill 14 of the 104 bytes and leave 90 for the text. An empty field is stored as
  // one blank, so the lengths add up to 34, the part of the text in use.
  EXPECT_EQ(address.substr(0, 14), int16(10) + int16(1) + int16(7) + int16(2) + int16(5) + int16(8) + int16(1));
  EXPECT_EQ(address.substr(14), "12 DOCK ST NEWPORTOR97365555-0100 " + std::string(90 - 34, ' '));
  EXPECT_EQ(book.bytes("NAMES2.ACT").substr(0, 2), int16(5));
  // Small letters sort with the capitals: acme before ALDER.
  EXPECT_EQ(book.bytes("NAMSORT.ACT"), int16(5) + int16(1) + int16(2) + int16(3) + int16(4));
  EXPECT_EQ(ledger::load_names(b.m.dos, b.drives).name_text[5], "acme");
}

TEST_F(NameChangesTest, AChangedNameMovesInTheOrderAndKeepsItsNumber) {
  NameRecord record{"ZINNIA", read_addresses(names_book(), 4)[2]};
  commit(change_name(names_book(), b.names, 2, record));
  EXPECT_EQ(book.bytes("NAMES1.ACT").substr(2 * 30, 30), counted("ZINNIA", 28));
  // The entries are name numbers in alphabetical order: ALDER, CEDAR, DOGWOOD, ZINNIA.
  EXPECT_EQ(book.bytes("NAMSORT.ACT"), int16(1) + int16(3) + int16(4) + int16(2));
  EXPECT_EQ(read_addresses(names_book(), 4)[1][0], "1 ELM ST");
}

TEST_F(NameChangesTest, RemovingANameGivesItsNumberToTheLastNameEverywhere) {
  const std::string dogwood_name = book.bytes("NAMES1.ACT").substr(4 * 30, 30);
  const std::string dogwood_address = book.bytes("NAMES2.ACT").substr(4 * 104, 104);
  // A name in use cannot be removed, so the one chosen here must have no transactions.
  ASSERT_EQ(name_references(names_book(), 2), 0);
  NameChange change = remove_name(names_book(), b.names, 2);
  commit(change);
  // Record 0 holds no name, so three names take 4 * 30 = 120 bytes.
  EXPECT_EQ(book.bytes("NAMES1.ACT").size(), 4u * 30);  // cut to the new count
  EXPECT_EQ(book.bytes("NAMES2.ACT").size(), 4u * 104);
  EXPECT_EQ(book.bytes("NAMSORT.ACT"), int16(1) + int16(3) + int16(2));
  EXPECT_EQ(book.bytes("NAMES1.ACT").substr(2 * 30, 30), dogwood_name);
  EXPECT_EQ(book.bytes("NAMES2.ACT").substr(2 * 104, 104), dogwood_address);
  EXPECT_EQ(book.bytes("NAMES2.ACT").substr(0, 2), int16(3));
  EXPECT_EQ(name_of(1), 2);  // named DOGWOOD, which is now number 2
  EXPECT_EQ(name_of(2), 1);
  EXPECT_EQ(name_of(3), 2);
  EXPECT_EQ(name_of(4), 0);
  ledger::Names names = ledger::load_names(b.m.dos, b.drives);
  EXPECT_EQ(names.name_text, (std::vector<std::string>{"", "ALDER", "DOGWOOD", "CEDAR"}));
  EXPECT_EQ(change.names.name_text, names.name_text);
  EXPECT_EQ(change.names.name_order, names.name_order);
}

TEST_F(NameChangesTest, RemovingTheLastNameOnlyCutsTheFiles) {
  const auto before = book.snapshot();
  NameChange added = add_name(names_book(), b.names, NameRecord{"ELM", {}});
  commit(added);
  // The removal starts from added.names, which includes ELM. As 5 is the highest number, no name
  // has to move into the gap.
  commit(remove_name(names_book(), added.names, 5));
  EXPECT_EQ(book.snapshot(), before);
}

TEST_F(NameChangesTest, ANameInUseIsCountedAndCannotBeRemoved) {
  EXPECT_EQ(name_references(names_book(), 4), 2);
  EXPECT_EQ(name_references(names_book(), 1), 1);
  EXPECT_EQ(name_references(names_book(), 3), 0);
  EXPECT_THROW(remove_name(names_book(), b.names, 1), std::logic_error);
}

TEST_F(NameChangesTest, AFullDiskAtAnyStepOfARemovalLeavesTheFilesAsTheyWere) {
  const auto files = book.snapshot();
  int failures = 0;
  // Each round makes a later operation fail, until a removal gets through. An error in the
  // checkpoint is swallowed by commit, so it counts as getting through.
  for (long n = 1; n < 200; ++n) {
    b.m.faults.fail_nth(n, machine::dos_code::kDiskFull);
    bool failed = false;
    try {
      commit(remove_name(names_book(), b.names, 2));
    } catch (const machine::DosError&) {
      failed = true;
    }
    b.m.faults.clear();
    if (!failed) break;
    ++failures;
    ASSERT_EQ(book.snapshot(), files) << "failure at step " << n;
  }
  // Guards against a loop that ends early and so tests hardly any failing step.
  EXPECT_GT(failures, 10);
  EXPECT_EQ(book.bytes("NAMES1.ACT").size(), 4u * 30);
}

}  // namespace
}  // namespace qb::names
