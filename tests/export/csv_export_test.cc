// The CSV files of a small book: quoting, the files compared with text written out here,
// and a new book made from the exported chart and names.
#include "export/csv_export.h"

#include <gtest/gtest.h>

#include <map>

#include "export/csv_writer.h"
#include "export_fixture.h"
#include "ledger/book_creator.h"

namespace qb::exports::test {
namespace {

// A comma, a quote, a line break or a blank at either end puts the field in quotes, and inner
// quotes are doubled. A semicolon does not.
TEST(CsvWriter, QuotesWhatRfc4180AndTrimmingReadersNeedQuoted) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"PLAIN TEXT", "PLAIN TEXT"},
      {"", ""},
      {"2 MAIN, SUITE 4", "\"2 MAIN, SUITE 4\""},
      {"THE \"BEST\" CAFE", "\"THE \"\"BEST\"\" CAFE\""},
      {"TWO\r\nLINES", "\"TWO\r\nLINES\""},
      {" LEADING", "\" LEADING\""},
      {"TRAILING ", "\"TRAILING \""},
      {"SMITH; JONES", "SMITH; JONES"},
  };
  for (const auto& [text, field] : cases) EXPECT_EQ(csv_field(text), field) << text;
  // The empty last field still leaves its comma, so a reader counts three fields.
  EXPECT_EQ(csv_record({"1", "A,B", ""}), "1,\"A,B\",\r\n");
}

// Keyed by file name, so the tests do not depend on the order in which the files are produced. A
// name that is not there reads as empty text and fails the comparison.
std::map<std::string, std::string> files_of(const ExportBook& book) {
  std::map<std::string, std::string> files;
  for (auto& f : csv_files(book.snapshot())) files[f.name] = f.content;
  return files;
}

TEST(CsvExport, ChartNamesTransactionsLinesAndMonthlyBalances) {
  ExportBook book;
  // The first transaction is dated before fiscal year 2026 and the second inside it, so the two
  // take different ways into the balances. The second also carries a code page 437 letter, a comma
  // and quotes in its memo.
  book.record({.source = 1100, .date = "251220", .amount = "-150", .lines = {{6000, "150"}}, .document = "1001",
               .name = 1, .memo = "DECEMBER RENT", .cleared = 'Y'});
  book.record({.source = 1200, .date = "260215", .amount = "400.5", .lines = {{4000, "-400.5"}}, .name = 2,
               .memo = "CAF\x82, \"BEST\"", .flag = '@'});
  auto files = files_of(book);
  // Opening balances as the ledger export has them: slot 0 less the December check.
  EXPECT_EQ(files["chart.csv"],
            "number,title,opening_balance\r\n"
            "1100,CHECKING,1000.00\r\n"
            "1200,CUSTOMERS,500.00\r\n"
            "2000,SUPPLIERS,-300.00\r\n"
            "3000,CAPITAL,-1200.00\r\n"
            "4000,SALES: COUNTER,0.00\r\n"
            "6000,RENT,0.00\r\n");
  EXPECT_EQ(files["names.csv"],
            "name,address1,address2,city,state,zip,detail1,detail2\r\n"
            "HARBOR LANDLORD,1 QUAY ST,,PORT ELLIS,OR,97499,,\r\n"
            "SMITH; JONES,\"2 MAIN, SUITE 4\",,SALEM,OR,97301,,\r\n");
  // Byte 0x82 is e acute in code page 437 and becomes the two UTF-8 bytes C3 A9. A blank flag and
  // a missing document come out as empty fields.
  EXPECT_EQ(files["transactions.csv"],
            "number,date,document,name,memo,cleared,flag\r\n"
            "1,2025-12-20,1001,HARBOR LANDLORD,DECEMBER RENT,Y,\r\n"
            "2,2026-02-15,,SMITH; JONES,\"CAF\xC3\xA9, \"\"BEST\"\"\",N,@\r\n");
  EXPECT_EQ(files["lines.csv"],
            "transaction,line,account,title,amount\r\n"
            "1,0,1100,CHECKING,-150.00\r\n"
            "1,1,6000,RENT,150.00\r\n"
            "2,0,1200,CUSTOMERS,400.50\r\n"
            "2,1,4000,SALES: COUNTER,-400.50\r\n");
  const std::string months = "2026-01,2026-02,2026-03,2026-04,2026-05,2026-06,2026-07,2026-08,2026-09,2026-10,2026-11,2026-12";
  std::string balances = files["balances.csv"];
  EXPECT_EQ(balances.substr(0, balances.find("\r\n")), "number,title,beginning," + months);
  // The beginning balance includes the December check: 1000 - 150 = 850, while the chart gives
  // 1000. The leading line break ties the match to the start of a row.
  EXPECT_NE(balances.find("\r\n1100,CHECKING,850.00,850.00,850.00,"), std::string::npos) << balances;
  // Beginning and January are 500.00; February adds 400.50, and the 900.50 carries on into March.
  EXPECT_NE(balances.find("\r\n1200,CUSTOMERS,500.00,500.00,900.50,900.50,"), std::string::npos) << balances;
}

TEST(CsvExport, TheChartAndNamesMakeANewBookWithTheSameAccountsAndNames) {
  // Accented letters, a comma inside a name and blanks around an address are the texts a careless
  // round trip would change.
  ExportBook book({"1100,CAF\xC3\xA9 CHECKING,1000", "3000,CAPITAL,-1000", "6000,RENT,0"},
                  {"\"M\xC3\x9CLLER, J\xC3\x9CRGEN\",\" 2 MAIN \",,SALEM,OR,97301"});
  // The December check makes the stored beginning balance differ from the opening one. Exporting
  // 850 instead of 1000 would give the new book, which has no such check, a wrong start.
  book.record({.source = 1100, .date = "251220", .amount = "-150", .lines = {{6000, "150"}}});
  write_csv_files(book.snapshot(), book.dir() / "csv");
  // The partial file must be gone once the finished one is in place.
  EXPECT_FALSE(std::filesystem::exists(book.dir() / "csv" / ".chart.csv.partial"));

  ledger::BookOptions options;
  options.fiscal_year = 26;
  options.accounts_csv = book.dir() / "csv" / "chart.csv";
  options.names_csv = book.dir() / "csv" / "names.csv";
  ledger::create_book(book.dir() / "again", options);
  machine::Machine m;
  m.dos.map_drive('A', book.dir() / "again");
  ledger::BookSnapshot again = ledger::read_book_snapshot(m.dos, ledger::Drives{});
  ledger::BookSnapshot first = book.snapshot();
  // The comparison is on the stored texts, so the conversion to UTF-8 and back must restore the
  // same bytes.
  EXPECT_EQ(again.chart.account_text, first.chart.account_text);
  EXPECT_EQ(again.names.name_text, first.names.name_text);
  EXPECT_EQ(again.addresses, first.addresses);
  EXPECT_EQ(again.opening_balances(), first.opening_balances());
}

}  // namespace
}  // namespace qb::exports::test
