// The names program as a user meets it: the menu, adding a name with its address (and the
// refusals of the name screen), removing names, and the printed list.
#include <gtest/gtest.h>

#include "ledger/names.h"
#include "machine/dos_error.h"
#include "names/program.h"
#include "support/key_steps.h"
#include "support/system_run.h"
#include "transactions/posting_fixture.h"

namespace qb::names {
namespace {

using qb::test::LedgerBook;
using qb::test::SystemRun;
using transactions::test::kSmallChart;
using transactions::test::OpenBook;

using Script = qb::test::Steps;

// Rows count from 1, but positions in the returned string count from 0, so substr(54, 16) here is
// the same place as run.text(5, 55, 16) on the live screen.
std::string row(const std::string& screen, int r) { return qb::test::screen_row(screen, r); }

// Three names; transaction 1 names ALDER.
class NamesProgramTest : public ::testing::Test {
 protected:
  // The names get the numbers 1 to 3 in the order given. ALDER's second address line is left
  // empty, which the printed list relies on below.
  NamesProgramTest() : book(kSmallChart, 12, 26, 5, false, {"ALDER,1 ELM ST,,SALEM,OR,97301", "BIRCH,,,,,", "CEDAR,,,,,"}) {
    OpenBook b(book.path());
    transactions::TransactionFields f = b.simple(1100, "-10", 6000, "260512");
    // Set before record so that the recorded transaction carries it; this keeps ALDER from being
    // removed while BIRCH can go.
    f.name = 1;
    b.record(f);
  }
  // Opens the book anew on each call, so a test that calls it after run.run checks what the
  // program left in the files, not what it held in memory.
  ledger::Names names() {
    OpenBook b(book.path());
    return b.names;
  }
  LedgerBook book;
};

TEST_F(NamesProgramTest, TheMenuCountsTheNames) {
  SystemRun run(book.path());
  run.run("", common::kNamesProgram);
  EXPECT_EQ(run.text(3, 35, 10), "NAMES MENU");
  EXPECT_EQ(run.text(5, 55, 16), " 3 NAMES ON FILE");
  EXPECT_EQ(run.text(7, 30, 20), "1. LIST/CHANGE NAMES");
  EXPECT_EQ(run.text(15, 30, 22), "5. RETURN TO MAIN MENU");
  EXPECT_EQ(run.text(22, 30, 23), "ENTER SELECTION (1-5) _");
  EXPECT_EQ(run.attr(2, 32), 0x4F);  // the product title
}

TEST_F(NamesProgramTest, ANameIsAddedWithItsAddressAfterTheScreenRefusedWhatDidNotFit) {
  const std::string line(35, 'X');
  Script s;
  s.add("2<ENTER>");
  // at() gives the index in run.screens() of the screen shown once the keys added so far have been
  // taken, so each index is noted between two batches of keys.
  std::size_t empty_form = s.at();
  s.add("alder<ENTER>");  // the name of another entry, in small letters
  std::size_t taken = s.at();
  // Esc empties the refused name before the new one is typed. The city has 18 characters where the
  // field takes 16, so its Enter is refused.
  s.add("<ESC>SMITH, JOHN<ENTER>" + line + "<ENTER>" + line + "<ENTER>SALEM IN OREGON XX<ENTER>");
  std::size_t too_long = s.at();
  s.add("<ESC>SALEM<ENTER>OR<ENTER>97301<ENTER><ENTER><ENTER>");
  std::size_t review = s.at();
  // The letters run through the fields from A, the name, so C is the second address line. Esc and
  // Enter blank it, and F1 records the entry and brings up an empty form.
  s.add("C<ESC><ENTER><F1>");  // no second address line after all
  std::size_t next_form = s.at();
  s.add("<F3>");
  std::size_t menu = s.at();
  s.add("5<ENTER>");
  SystemRun run(book.path());
  run.run(s.text(), common::kNamesProgram);
  const auto& sc = run.screens();
  // The indices grow with the script, so this one check covers all the lookups below.
  ASSERT_GT(sc.size(), menu);
  EXPECT_EQ(row(sc[empty_form], 2).substr(35, 9), "ADD NAMES");
  EXPECT_EQ(row(sc[empty_form], 4).substr(0, 7), "A. NAME");
  EXPECT_EQ(row(sc[empty_form], 11).substr(0, 7), "H. NOTE");
  EXPECT_EQ(row(sc[empty_form], 13).substr(3, 29), "ROOM LEFT IN THE ADDRESS  83 ");
  EXPECT_EQ(row(sc[taken], 19).substr(22, 34), "** THAT NAME IS ALREADY ON FILE **");
  // The message sits one column left of centre: its 42 characters leave 38 of the 80 columns free,
  // and half of that less one is 18.
  EXPECT_EQ(row(sc[too_long], 19).find("** ONLY 16 CHARACTERS FIT IN THIS FIELD **"), 18u);
  EXPECT_EQ(row(sc[review], 22).substr(29, 23), "ENTER SELECTION (A-H) _");
  EXPECT_EQ(row(sc[review], 25).substr(15, 11), "RECORD <F1>");
  EXPECT_EQ(row(sc[next_form], 4).substr(20, 28), std::string(28, '_'));  // a new empty name
  EXPECT_EQ(row(sc[menu], 5).substr(54, 16), " 4 NAMES ON FILE");
  EXPECT_GE(run.beeps(), 2);

  ledger::Names n = names();
  ASSERT_EQ(n.name_count, 4);
  EXPECT_EQ(n.name_text[4], "SMITH, JOHN");
  // Slot 0 is unused, and SMITH, JOHN sorts after CEDAR, so the new number 4 also comes last in
  // the order.
  EXPECT_EQ(n.name_order, (std::vector<int>{0, 1, 2, 3, 4}));
  OpenBook b(book.path());
  EXPECT_EQ(ledger::read_address(b.m.dos, b.drives, n, 4),
            (ledger::Address{line, "", "SALEM", "OR", "97301", "", ""}));
}

TEST_F(NamesProgramTest, ANameInUseStaysAndAnUnusedOneGoes) {
  Script s;
  s.add("3<ENTER>");
  std::size_t list = s.at();
  s.add("<ENTER>");  // ALDER: named by transaction 1
  std::size_t refused = s.at();
  s.add("<DOWN><ENTER>");
  std::size_t confirm = s.at();
  s.add("Y");
  std::size_t after = s.at();
  s.add("<F3>");
  SystemRun run(book.path());
  run.run(s.text(), common::kNamesProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), after);
  EXPECT_EQ(row(sc[list], 6), "   1  ALDER                         1 ELM ST" + std::string(36, ' '));
  EXPECT_NE(row(sc[refused], 20).find("** ALDER IS NAMED BY 1 TRANSACTION; IT STAYS **"), std::string::npos);
  EXPECT_EQ(row(sc[refused], 6).substr(6, 5), "ALDER");  // still on file
  EXPECT_EQ(row(sc[confirm], 22).substr(11, 22), "REMOVE BIRCH? (Y/N) _ ");
  EXPECT_EQ(row(sc[after], 7).substr(0, 11), "   2  CEDAR");  // CEDAR took number 2
  ledger::Names n = names();
  // Numbers stay without gaps: removing entry 2 moves the later one down, and slot 0 stays empty.
  EXPECT_EQ(n.name_text, (std::vector<std::string>{"", "ALDER", "CEDAR"}));
  EXPECT_EQ(book.bytes("NAMES1.ACT").size(), 3u * ledger::kNameRecordLength);
}

// The refusal names the name in full and fits its row with the longest name: the box
// below stays whole.
TEST(NameRemoval, TheRefusalOfTheLongestNameFitsItsRow) {
  const std::string name = "NORTHWEST MARINE HARDWARE CO";  // 28 characters
  LedgerBook book(kSmallChart, 12, 26, 5, false, {name + ",,,,,"});
  {
    OpenBook b(book.path());
    for (int i = 0; i < 10; ++i) {
      transactions::TransactionFields f = b.simple(1100, "-10", 6000, "260512");
      f.name = 1;
      b.record(f);
    }
  }
  Script s;
  s.add("3<ENTER><ENTER>");
  std::size_t refused = s.at();
  s.add("<F3>");
  SystemRun run(book.path());
  run.run(s.text(), common::kNamesProgram);
  ASSERT_GT(run.screens().size(), refused);
  const std::string message = "** " + name + " IS NAMED BY 10 TRANSACTIONS; IT STAYS **";
  // The message is 72 characters long, so 8 of the 80 columns stay blank, split 3 and 5 by the
  // same placing as the refusals of the name screen.
  EXPECT_EQ(row(run.screens()[refused], 20), std::string(3, ' ') + message + std::string(5, ' '));  // centred
  EXPECT_EQ(row(run.screens()[refused], 21).substr(0, 9), std::string(9, ' '));  // the box's edge
}

TEST_F(NamesProgramTest, TheListIsPrintedToADiskFileWithTheAddresses) {
  SystemRun run(book.path());
  // Right picks the disk file, and the second Enter after it takes the offered file name,
  // NAMES.RPT, as it stands.
  run.run("4<ENTER><RIGHT><ENTER><ENTER><SPACE>", common::kNamesProgram);
  std::string list = book.bytes("NAMES.RPT");
  EXPECT_EQ(list.find("NAMES LIST"), 34u);
  EXPECT_NE(list.find("PAGE # 1 \r\n"), std::string::npos);
  // ALDER's empty second address line takes no row: the city follows the street directly, indented
  // to the address column.
  EXPECT_NE(list.find("   1  ALDER                         1 ELM ST\r\n" + std::string(36, ' ') + "SALEM, OR 97301\r\n"),
            std::string::npos);
  EXPECT_NE(list.find("   3  CEDAR"), std::string::npos);
  EXPECT_EQ(list.back(), '\f');
}

TEST_F(NamesProgramTest, AListFileMayNotBeOneOfTheBooksFiles) {
  SystemRun run(book.path());
  const std::string journal = book.bytes("MASTER.JRN");
  run.run("4<ENTER><RIGHT><ENTER><ESC>MASTER.JRN<ENTER>", common::kNamesProgram);
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_EQ(run.text(7, 31, 10), "FILENAME: ");
  EXPECT_EQ(book.bytes("MASTER.JRN"), journal);
}

TEST_F(NamesProgramTest, AFullDiskWhileANameIsAddedLeavesTheFilesAsTheyWere) {
  const auto files = book.snapshot();
  Script s;
  s.add("2<ENTER>SMITH<F1>");
  std::size_t full = s.at();
  s.add("<SPACE>");
  std::size_t menu = s.at();
  SystemRun run(book.path());
  // The fault hits the write to NAMSORT.ACT, so whatever the addition had already written
  // elsewhere must be taken back for the snapshots to match.
  run.machine.faults.fail_on("NAMSORT.ACT", machine::FileOp::Write, machine::dos_code::kDiskFull, 1);
  run.run(s.text(), common::kNamesProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), menu);
  EXPECT_NE(sc[full].find("DISK FULL"), std::string::npos);
  EXPECT_NE(sc[full].find("USE UTILITIES TO EXTEND DATA"), std::string::npos);
  EXPECT_EQ(row(sc[menu], 5).substr(54, 16), " 3 NAMES ON FILE");
  EXPECT_EQ(book.snapshot(), files);
}

}  // namespace
}  // namespace qb::names
