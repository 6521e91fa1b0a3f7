// Every report of one book compared with the text it had when the baselines were written
// (tests/app/report_texts/*.txt, in the form of support/report_baseline.h, with the line
// "program: ..." naming the program the keys run in): the six statements, with budget and
// last-year columns, and the activity reports (JOURNAL, ACCOUNTS, SPECIAL, NAMES) and
// checks, over the whole year and over windows of months, accounts and amounts. A report
// that differs is written beside the build, under report-texts/, for a look at the change.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/program_names.h"
#include "ledger/balances.h"
#include "ledger/book_creator.h"
#include "ledger/company.h"
#include "ledger/write_batch.h"
#include "app/help_files.h"
#include "ledger/report_format_file.h"
#include "support/book_writes.h"
#include "support/report_baseline.h"
#include "support/system_run.h"
#include "support/temp_dir.h"
#include "transactions/posting_fixture.h"

namespace qb::test {
namespace {

namespace fs = std::filesystem;
using ledger::Decimal;
using transactions::TransactionFields;
using transactions::test::OpenBook;

const fs::path kBaselines = fs::path(QB_SOURCE_DIR) / "tests" / "app" / "report_texts";

struct Account {
  int number;
  const char* title;
  const char* opening;
};

// Opening balances that balance; each balance-sheet account with a previous year ending in
// its opening balance, each income and expense account with a budget.
const std::vector<Account> kAccounts = {
    {1100, "CHECKING", "5000"},       {1110, "PAYROLL ACCOUNT", "1000"}, {1200, "CUSTOMERS", "800"},
    {1400, "PREPAID RENT", "0"},      {1700, "EQUIPMENT", "3000"},       {2000, "SUPPLIERS", "-600"},
    {2200, "BANK LOAN", "-2000"},     {3000, "CAPITAL", "-7200"},        {4000, "SALES", "0"},
    {4100, "SERVICES", "0"},          {5100, "SUPPLIES", "0"},           {6000, "RENT", "0"},
    {6100, "UTILITIES", "0"},         {6200, "INSURANCE", "0"},          {7000, "WAGES", "0"},
    {8000, "INTEREST AND FEES", "0"},
};

const std::vector<std::string> kNames = {
    "ACME SUPPLY,100 FIRST AVE,,PORTLAND,OR,97201",  "BAKER & SONS,22 OAK ST,UNIT 3,SALEM,OR,97301",
    "CITY POWER,PO BOX 9,,EUGENE,OR,97401",         "DELTA INSURANCE,1 MAIN ST,,BEND,OR,97701",
    "EVANS CONSULTING,,,,,",                         "FOX CATERING,5 ELM RD,,MEDFORD,OR,97501",
    "GREEN LANDLORD LLC,77 PARK PL,FLOOR 2,PORTLAND,OR,97205",
    "HARBOR FREIGHT LINES,3 DOCK WAY,,ASTORIA,OR,97103",
};

ledger::Slots running(int start_cents, int monthly_cents) {
  ledger::Slots s{};
  for (int m = 0; m < ledger::kSlots; ++m) s[static_cast<std::size_t>(m)] = Decimal::from_parts(start_cents + m * monthly_cents, -2);
  return s;
}

std::vector<ledger::AccountSpec> chart() {
  std::vector<ledger::AccountSpec> specs;
  int i = 0;
  for (const Account& a : kAccounts) {
    ledger::AccountSpec s;
    s.number = a.number;
    s.title = a.title;
    s.opening = *Decimal::parse(a.opening);
    const long long cents = static_cast<long long>(s.opening.to_double() * 100);
    if (a.number < 4000) {
      s.previous = running(static_cast<int>(cents) - 1200 * (i + 1) * 12, 1200 * (i + 1));
    } else {
      const int sign = a.number < 5000 ? -1 : 1;
      s.budget = running(0, sign * (25000 + 3333 * i));
      s.previous = running(0, sign * (24000 + 2917 * i));
    }
    if (a.number == 1100) s.last_document = Decimal(1000);
    specs.push_back(s);
    ++i;
  }
  return specs;
}

// A small generator, so that the year is the same on every machine.
class Draw {
 public:
  int next(int n) {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) % static_cast<unsigned>(n));
  }
  // An amount of cents, now and then a large one or a single cent.
  Decimal amount() {
    int kind = next(20);
    if (kind == 0) return Decimal::from_parts(1, -2);
    if (kind == 1) return Decimal::from_parts(1234567 + next(100000) * 100LL, -2);
    return Decimal::from_parts(500 + next(250000), -2);
  }

 private:
  unsigned state_ = 2026;
};

std::string date(int month, int day) {
  auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  return "26" + two(month) + two(day);
}

// 180 transactions over the calendar year 2026: checks, deposits, invoices to customers and
// from suppliers, payroll and general entries of two to five lines.
void record_year(const fs::path& book) {
  OpenBook b(book);
  Draw draw;
  long check = 1000;
  long invoice = 500;
  const std::vector<int> expenses = {5100, 6000, 6100, 6200, 8000};
  for (int i = 0; i < 180; ++i) {
    TransactionFields f;
    const int month = 1 + i * 12 / 180;
    f.date = date(month, 1 + (i * 7) % 28);
    f.cleared = i % 3 == 0 && month < 11 ? 'Y' : 'N';
    f.flag = i % 17 == 0 ? '@' : ' ';
    const int lines = 1 + draw.next(4);
    auto spread = [&](const std::vector<int>& accounts, int sign) {
      Decimal total;
      for (int l = 0; l < lines; ++l) {
        Decimal a = draw.amount();
        f.lines.push_back(ledger::Pair{b.index(accounts[static_cast<std::size_t>(draw.next(static_cast<int>(accounts.size())))]),
                                       sign > 0 ? a : -a});
        total += a;
      }
      return total;
    };
    switch (i % 6) {
      case 0:  // a check
        f.source_account = b.index(1100);
        f.direction = -1;
        f.source_amount = -spread(expenses, 1);
        f.document = std::to_string(++check);
        f.name = 1 + draw.next(static_cast<int>(kNames.size()));
        f.memo = "CHECK FOR " + std::to_string(month) + "/26";
        break;
      case 1:  // a deposit
        f.source_account = b.index(1100);
        f.direction = 1;
        f.source_amount = spread({4000, 4100}, -1);
        f.memo = "DEPOSIT";
        break;
      case 2:  // an invoice to a customer
        f.source_account = b.index(1200);
        f.direction = 1;
        f.source_amount = spread({4000, 4100}, -1);
        f.document = std::to_string(++invoice);
        f.name = 5 + draw.next(2);
        f.memo = "INVOICE";
        break;
      case 3:  // an invoice from a supplier
        f.source_account = b.index(2000);
        f.direction = -1;
        f.source_amount = -spread({5100, 6100, 1400, 1700}, 1);
        f.document = "S" + std::to_string(i);
        f.name = 1;
        f.memo = "SUPPLIER INVOICE";
        break;
      case 4:  // payroll
        f.source_account = b.index(1110);
        f.direction = -1;
        f.source_amount = -spread({7000}, 1);
        f.document = std::to_string(7000 + i);
        f.memo = "PAYROLL";
        break;
      default: {  // a general entry: rent prepaid, the loan's interest
        f.direction = 1;
        Decimal a = draw.amount();
        f.lines = {{b.index(6000), a}, {b.index(1400), -a}, {b.index(8000), Decimal::from_parts(1500 + i, -2)},
                   {b.index(2200), -Decimal::from_parts(1500 + i, -2)}};
        f.memo = "MONTH END";
        break;
      }
    }
    b.record(f);
  }
  b.writer->checkpoint();
}

// Budget in use, as the accounts program turns it on.
void use_budget(const fs::path& book) {
  std::string company = file_text(book / ledger::kCompanyFile);
  const std::string off = "\"N\"\r\n";
  ASSERT_EQ(company.rfind(off), company.size() - off.size());
  ledger::WriteBatch batch;
  batch.put_text("A:COMPINF.ACT", company.substr(0, company.size() - off.size()) + "\"Y\"\r\n");
  commit_to_book(book, batch);
}

// The balance sheet beside last year, the income statement beside the budget with the
// year to date, the summary balance sheet in whole dollars.
void compare_in_formats(const fs::path& book) {
  machine::Machine m;
  m.dos.map_drive('A', book);
  auto change = [&](int report, auto&& edit) {
    ledger::ReportFormat f = ledger::load_format(m.dos, 'A', report);
    edit(f);
    ledger::save_format(m.dos, 'A', report, f);
  };
  change(1, [](ledger::ReportFormat& f) { f.setting[ledger::setting::kCompareSource] = " 3"; });
  change(2, [](ledger::ReportFormat& f) {
    f.setting[ledger::setting::kCompareSource] = " 2";
    f.setting[ledger::setting::kYearToDate] = "Y";
    f.setting[ledger::setting::kFromMonth] = "6";
    f.setting[ledger::setting::kToMonth] = "9";
  });
  change(3, [](ledger::ReportFormat& f) { f.setting[ledger::setting::kRoundDollars] = "Y"; });
}

class ReportTexts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempDir;
    std::ofstream csv(folder_->path() / "names.csv");
    csv << "name,address1,address2,city,state,zip\n";
    for (const auto& n : kNames) csv << n << "\n";
    csv.close();
    ledger::BookOptions options;
    options.company = "ORCHARD HILL TRADING";
    options.fiscal_year = 26;
    options.open_month = 12;
    options.chart = chart();
    options.names_csv = folder_->path() / "names.csv";
    options.extra_files = {{"QBK1.HLP", std::string(app::embedded_help_file(1))},
                           {"QBK2.HLP", std::string(app::embedded_help_file(2))}};
    ledger::create_book(book(), options);
    record_year(book());
    use_budget(book());
    compare_in_formats(book());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static fs::path book() { return folder_->path() / "book"; }
  static TempDir* folder_;
};

TempDir* ReportTexts::folder_ = nullptr;

// The baselines' runs, each on its own copy of the book, once for every report file it writes.
TEST_F(ReportTexts, EveryReportAsBeforeTheChange) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(kBaselines))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 12u);
  std::map<std::string, std::unique_ptr<TempDir>> runs;  // program and keys -> the copy it ran on
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.filename().string());
    Baseline b = read_baseline(path);
    const std::string program = b.field("program") == "statements" ? common::kStatementsProgram
                                                                   : common::kTransactionsProgram;
    auto& copy = runs[program + " " + b.field("keys")];
    if (!copy) {
      copy = std::make_unique<TempDir>();
      fs::copy(book(), copy->path() / "book", fs::copy_options::recursive);
      SystemRun run(copy->path() / "book");
      run.run(b.field("keys"), program.c_str());
    }
    const fs::path written = copy->path() / "book" / b.field("file");
    ASSERT_TRUE(fs::exists(written)) << b.field("file") << " was not written";
    const std::string text = shown(file_text(written));
    if (text != b.expected) {
      fs::create_directories(fs::path(QB_BINARY_DIR) / "report-texts");
      std::ofstream(fs::path(QB_BINARY_DIR) / "report-texts" / path.filename(), std::ios::binary) << text;
    }
    EXPECT_TRUE(text == b.expected) << "differs; the text written is in " << QB_BINARY_DIR << "/report-texts/"
                                    << path.filename().string();
  }
}

}  // namespace
}  // namespace qb::test
