// The format edit screen: which settings each letter offers, the checks of the values, and
// when the format file is written.
#include <gtest/gtest.h>

#include <filesystem>

#include "program_fixture.h"
#include "statements/format_fields.h"

namespace qb::statements::test {
namespace {

// From the statements menu to the edit screen of a report.
std::string edit(char report) { return std::string(kToReportList) + report + "<RIGHT><ENTER>"; }

TEST(FormatFields, LettersOfferTheSettingsOfTheirReport) {
  struct Case {
    int report;
    int letter;
    std::vector<int> fields;
  };
  const std::vector<Case> cases = {
      {2, 1, {1}},  {2, 8, {8}},  {2, 9, {9, 10, 11, 12, 13, 14}}, {2, 10, {15}}, {2, 11, {16, 17}},
      {2, 12, {18}}, {2, 13, {19}},
      {1, 9, {9, 11, 12, 14}},  // balance sheets take no from-months
      {3, 9, {9, 11, 12, 14}},
      {5, 9, {9, 11}},          // trial balance: source and to-month
      {6, 9, {9, 10, 11}},      // overview: no comparison
      {6, 11, {16, 17}},
  };
  for (const Case& c : cases) EXPECT_EQ(letter_fields(c.report, c.letter), c.fields) << c.report << "/" << c.letter;
  EXPECT_EQ(last_letter(1), 13);
  EXPECT_EQ(last_letter(4), 12);
  EXPECT_EQ(last_letter(5), 9);
  EXPECT_EQ(last_letter(6), 11);
  EXPECT_EQ(shown_fields(6), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17}));
}

TEST(FormatFields, SourcesCycleAndPassOverTheBudgetWhenItIsNotInUse) {
  struct Case {
    const char* from;
    bool compare;
    bool budget;
    const char* to;
  };
  const std::vector<Case> cases = {{" 1", false, true, " 2"}, {" 1", false, false, " 3"}, {" 3", false, false, " 1"},
                                   {"", false, false, " 3"},  {" 3", true, false, " 0"},  {" 0", true, false, " 1"},
                                   {" 1", true, false, " 3"}, {" 1", true, true, " 2"}};
  for (const Case& c : cases) EXPECT_EQ(next_source(c.from, c.compare, c.budget), c.to) << c.from;
  EXPECT_EQ(toggled("Y"), "N");
  EXPECT_EQ(toggled("N"), "Y");
  EXPECT_EQ(toggled(""), "Y");
}

TEST(FormatFields, ValueChecks) {
  for (const char* ok : {"", "  ", "0", "12", " 5"}) EXPECT_TRUE(month_valid(ok)) << ok;
  for (const char* bad : {"13", "-1", "5x", "1.5"}) EXPECT_FALSE(month_valid(bad)) << bad;
  for (const char* ok : {"", "1000", "8999", "04500"}) EXPECT_TRUE(account_valid(ok)) << ok;
  for (const char* bad : {"999", " 999", "9000", "10a0", "100"}) EXPECT_FALSE(account_valid(bad)) << bad;
  EXPECT_TRUE(account_range_valid("4000", "4000"));
  EXPECT_FALSE(account_range_valid("4000", "3999"));
  EXPECT_FALSE(account_range_valid("4000", ""));
  EXPECT_TRUE(account_range_valid("", "5000"));
  FiscalMaps june(6), december(12);
  EXPECT_TRUE(month_order_valid("11", "2", june));
  EXPECT_FALSE(month_order_valid("11", "2", december));
  EXPECT_FALSE(month_order_valid("3", "", december));
  EXPECT_TRUE(month_order_valid("0", "1", december));
  EXPECT_EQ(current_month_text(5), " 5");
  EXPECT_EQ(current_month_text(11), "11");
}

TEST(FormatEditor, AccountRangeChecks) {
  struct Case {
    const char* keys;  // typed on the income statement's edit screen (range 4000-4999)
    long bells;
    const char* from;  // the range in the file afterwards
    const char* to;
  };
  const std::vector<Case> cases = {
      {"K<ESC>999<ENTER><F3>", 1, "4000", "4999"},                       // refused, then left unsaved
      {"K<ESC>1000<ENTER><ESC>8999<ENTER><F1>", 0, "1000", "8999"},
      {"K<ESC><ENTER><ESC><ENTER><F1>", 0, "", ""},                      // blank is no range
      {"K<ESC>5000<ENTER><ESC>4000<ENTER><F3>", 1, "4000", "4999"},      // the end before the start
      {"K<ENTER><ESC><ENTER><F3>", 1, "4000", "4999"},                   // a blank end after a start
  };
  for (const Case& c : cases) {
    LedgerBook book(kChart, 12, 26, 5);
    SystemRun run(book.path());
    long before = run.beeps();
    run.run(edit('B') + c.keys, kStatements);
    EXPECT_EQ(run.beeps() - before, c.bells) << c.keys;
    ReportFormat f = read_format(book, 2);
    EXPECT_EQ(f.setting[16], c.from) << c.keys;
    EXPECT_EQ(f.setting[17], c.to) << c.keys;
  }
}

TEST(FormatEditor, AMonthRangeAcrossTheYearEndNeedsAFiscalYearAcrossIt) {
  // November to February: periods 5 to 8 of a year ending in June, backwards in a calendar
  // year.
  for (int year_end : {6, 12}) {
    LedgerBook book(kChart, year_end, 26, 5);
    SystemRun run(book.path());
    long before = run.beeps();
    // Accepted, the comparison source comes next (F6 ends the letter, F1 records); refused,
    // the to-month is asked again (F3 leaves without recording).
    run.run(edit('B') + "I<ENTER><ESC>11<ENTER><ESC>2<ENTER>" + (year_end == 6 ? "<F6><F1>" : "<F3>"), kStatements);
    ReportFormat f = read_format(book, 2);
    if (year_end == 6) {
      EXPECT_EQ(run.beeps() - before, 0);
      EXPECT_EQ(f.setting[10], "11");
      EXPECT_EQ(f.setting[11], "2");
    } else {
      EXPECT_EQ(run.beeps() - before, 1);
      EXPECT_EQ(f.setting[10], "1");
      EXPECT_EQ(f.setting[11], "12");
    }
  }
}

TEST(FormatEditor, RecordRewritesTheFileOnlyWhenALetterWasChosen) {
  struct Case {
    const char* keys;
    long f1;  // the number of the F1 key in the whole script
    bool rewritten;
  };
  for (const Case& c : std::vector<Case>{{"<F1>", 6, false}, {"A<ENTER><F1>", 8, true}}) {
    LedgerBook book(kChart, 12, 26, 5);
    const std::string original = book.bytes("AFORMAT.LDG");
    SystemRun run(book.path());
    std::string keys = edit('A') + c.keys;
    // Just before F1 the file is changed behind the program's back.
    run.on_key(c.f1, [&] { std::filesystem::remove(book.path() / "AFORMAT.LDG"); });
    run.run(keys, kStatements);
    EXPECT_EQ(std::filesystem::exists(book.path() / "AFORMAT.LDG"), c.rewritten) << c.keys;
    if (c.rewritten) {
      EXPECT_EQ(book.bytes("AFORMAT.LDG"), original) << "an unchanged format is written back as it was";
    }
    EXPECT_EQ(run.text(22, 30, 23), "ENTER SELECTION (A-F) _") << c.keys;
  }
}

TEST(FormatEditor, ChangesReachTheFileOnlyThroughRecord) {
  struct Case {
    const char* keys;  // on the income statement's edit screen
    int setting;
    const char* value;  // in the file afterwards
  };
  const std::vector<Case> cases = {
      {"A<ESC>NEW<ENTER><F1>", 1, "NEW"},
      {"A<ESC>NEW<ENTER><F2><F1>", 1, "MY COMPANY"},  // F2 drops the changes
      {"A<ESC>NEW<F2><F1>", 1, "MY COMPANY"},         // so does F2 inside the field
      {"A<ESC>NEW<ENTER><F3>", 1, "MY COMPANY"},      // F3 leaves without recording
      {"J<ENTER><F1>", 15, "Y"},                      // a switch changes as it is chosen
      {"J<SPACE><ENTER><F1>", 15, "N"},               // and again on any key
      {"I<SPACE><F6><F1>", 9, " 3"},                  // no budget in use: CURRENT to PREVIOUS
      {"I<ENTER><ENTER><ENTER><SPACE><SPACE><F6><F1>", 12, " 3"},  // compare: none, CURRENT, PREVIOUS
  };
  for (const Case& c : cases) {
    LedgerBook book(kChart, 12, 26, 5);
    SystemRun run(book.path());
    run.run(edit('B') + c.keys, kStatements);
    EXPECT_EQ(read_format(book, 2).setting[static_cast<std::size_t>(c.setting)], c.value) << c.keys;
  }
}

TEST(FormatEditor, UpAndDownMoveBetweenLettersWithWrap) {
  struct Case {
    char report;
    const char* keys;
    int row;  // where the cursor waits afterwards
    int col;
  };
  const std::vector<Case> cases = {
      {'F', "K<ENTER><DOWN>", 8, 3},   // after the last letter: A
      {'E', "I<ENTER><DOWN>", 8, 3},
      {'A', "A<UP>", 23, 17},           // before A: the last letter, M
      {'F', "A<UP>", 21, 32},           // the overview's last letter is K
      {'B', "A<DOWN><DOWN>", 10, 3},    // A to B to C
      {'B', "H<DOWN>", 19, 3},          // H to I
  };
  for (const Case& c : cases) {
    LedgerBook book(kChart, 12, 26, 5);
    SystemRun run(book.path());
    run.run(edit(c.report) + c.keys, kStatements);
    EXPECT_EQ(run.cursor().row, c.row) << c.report << " " << c.keys;
    EXPECT_EQ(run.cursor().col, c.col) << c.report << " " << c.keys;
  }
}

TEST(FormatEditor, TrialBalanceAsksOnlyTheSourceAndTheToMonth) {
  LedgerBook book(kChart, 12, 26, 5);
  SystemRun run(book.path());
  std::vector<std::pair<int, int>> cursors;
  long before = 0;
  // Keys 7 and 8 answer the sub-fields of letter I; key 9 is the J.
  run.on_key(7, [&] { cursors.emplace_back(run.cursor().row, run.cursor().col); });
  run.on_key(8, [&] { cursors.emplace_back(run.cursor().row, run.cursor().col); });
  run.on_key(9, [&] { before = run.beeps(); });
  run.run(edit('E') + "I<ENTER><ENTER>J", kStatements);
  EXPECT_EQ(run.text(23, 22, 38), "LETTER TO EDIT  (A-I) ENTER SELECTION ");
  ASSERT_GE(cursors.size(), 2u);
  EXPECT_EQ(cursors[0], std::make_pair(19, 3));   // the source
  EXPECT_EQ(cursors[1], std::make_pair(19, 27));  // the to-month, not the from-month at 22
  EXPECT_EQ(run.cursor().row, 23);
  EXPECT_EQ(run.cursor().col, 60);
  EXPECT_EQ(run.beeps() - before, 1) << "J is not offered";
  EXPECT_EQ(run.text(20, 3, 23), std::string(23, ' ')) << "no rounding question";
}

TEST(FormatEditor, BlankSourceAndMonthShowAsCurrent) {
  LedgerBook book(kChart, 12, 26, 5);
  ReportFormat f = read_format(book, 1);
  f.setting[9] = "";
  f.setting[11] = "";
  write_format(book, 1, f);
  SystemRun run(book.path());
  run.run(edit('A'), kStatements);
  EXPECT_EQ(run.text(19, 3, 8), "CURRENT ");
  EXPECT_EQ(run.attr(19, 3), 0x0B);
  EXPECT_EQ(run.text(19, 27, 2), " 5") << "May, the open month";
  EXPECT_EQ(run.text(4, 22, 36), "REPORT SELECTED >>> A: BALANCE SHEET");
  EXPECT_EQ(run.text(23, 3, 12), "ACCOUNT #'S?");
}

}  // namespace
}  // namespace qb::statements::test
