/*
 * Creates books in a temporary folder from the demo, CSV and starter options and checks the files
 * they consist of. read_book decodes the files from their byte layouts instead of through the
 * ledger's loaders, so a mistake shared by writer and loader still shows; it checks the structure
 * and returns the contents for the tests to compare. The demo test then opens the same book with
 * the ledger's loaders as well. The refusal tests look at the error and at what is left on disk.
 */
#include "ledger/book_creator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>

#include "book_reader.h"
#include "ledger/account_classes.h"
#include "ledger/chart.h"
#include "ledger/company.h"
#include "ledger/journal.h"
#include "ledger/names.h"
#include "machine/machine.h"
#include "support/temp_dir.h"

namespace qb::ledger {
namespace {

namespace fs = std::filesystem;
using test::cents_at;
using test::file_bytes;
using test::file_lines;
using test::int16_at;
using test::int_of_line;

// The cast matters because tolower is undefined for a negative char, which a high character can
// be.
std::string lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The account vectors run in parallel in file order, as do names and addresses. Stored indexes
// count from 1, so index k is element k - 1. Balances are in cents, slot 0 first, and the company
// lines have lost their quotes.
struct ReadBook {
  std::vector<int> numbers;          // by account index - 1
  std::vector<std::string> titles;
  std::vector<std::array<long long, 13>> current, previous, budget;
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> addresses;
  std::vector<std::string> company;
};

// The size, the absence of repeats, and the ends 1 and count together prove that the order names
// each index once. Neighbours are then tested only for being reversed, so equal keys may stand in
// either order. A wrong size ends this helper but not its caller.
void expect_order(const std::vector<int>& order, int count, const std::function<bool(int, int)>& before,
                  const char* what) {
  ASSERT_EQ(order.size(), static_cast<std::size_t>(count)) << what;
  std::set<int> seen(order.begin(), order.end());
  EXPECT_EQ(seen.size(), order.size()) << what << " repeats an index";
  if (count > 0) {
    EXPECT_EQ(*seen.begin(), 1) << what;
    EXPECT_EQ(*seen.rbegin(), count) << what;
  }
  for (std::size_t i = 1; i < order.size(); ++i) EXPECT_FALSE(before(order[i], order[i - 1])) << what << " at " << i;
}

// Everything checked from the byte layouts alone.
ReadBook read_book(const fs::path& book) {
  ReadBook r;
  r.company = file_lines(book / "COMPINF.ACT");
  EXPECT_EQ(r.company.size(), 13u);
  for (auto& line : r.company) {
    EXPECT_TRUE(line.size() >= 2 && line.front() == '"' && line.back() == '"') << line;
    line = line.substr(1, line.size() - 2);
  }

  // Records are 45 bytes and record 0 holds the count, so account n starts at n * 45 and a file of
  // 3 accounts has 180 bytes.
  auto acname = file_bytes(book / "ACNAME.ACT");
  int count = int16_at(acname, 0);
  EXPECT_EQ(acname.size(), static_cast<std::size_t>(count + 1) * 45);
  for (int n = 1; n <= count; ++n) {
    std::size_t at = static_cast<std::size_t>(n) * 45;
    // The last two decimal digits of this number are the title's length. The four digits of the
    // account number follow at offset 2, a space at 6 and the title at 7, which leaves it at most
    // 38 characters.
    int length = int16_at(acname, at) % 100;
    std::string number(acname.begin() + static_cast<long>(at) + 2, acname.begin() + static_cast<long>(at) + 6);
    EXPECT_EQ(acname[at + 6], ' ');
    r.numbers.push_back(std::stoi(number));
    r.titles.emplace_back(acname.begin() + static_cast<long>(at) + 7, acname.begin() + static_cast<long>(at) + 7 + length);
  }

  // The file holds two orders one behind the other: the first `count` lines sort the accounts by
  // title without regard to case, the next `count` by number. The resize keeps both slices inside
  // the vector when the file is too short.
  std::vector<int> orders;
  for (const auto& line : file_lines(book / "ACSORT.ACT")) orders.push_back(int_of_line(line));
  EXPECT_EQ(orders.size(), static_cast<std::size_t>(2 * count));
  orders.resize(static_cast<std::size_t>(2 * count));
  auto title_of = [&](int k) { return lower(r.titles[static_cast<std::size_t>(k - 1)]); };
  auto number_of = [&](int k) { return r.numbers[static_cast<std::size_t>(k - 1)]; };
  expect_order({orders.begin(), orders.begin() + count}, count, [&](int a, int b) { return title_of(a) < title_of(b); },
               "title order");
  expect_order({orders.begin() + count, orders.end()}, count, [&](int a, int b) { return number_of(a) < number_of(b); },
               "number order");

  // Both record lengths begin with the same 13 slots of 8 bytes, which is all of a 104-byte budget
  // record; the other 14 bytes of a balance record are not looked at here. There is no header
  // record, so account 1 is at offset 0. The size is tested again in the loop because EXPECT_EQ
  // does not stop a short file from being read.
  auto balances = [&](const char* file, std::size_t length, std::vector<std::array<long long, 13>>& out) {
    auto bytes = file_bytes(book / file);
    EXPECT_EQ(bytes.size(), static_cast<std::size_t>(count) * length) << file;
    for (int n = 0; n < count && bytes.size() >= static_cast<std::size_t>(count) * length; ++n) {
      std::array<long long, 13> slots{};
      for (std::size_t m = 0; m < 13; ++m) slots[m] = cents_at(bytes, static_cast<std::size_t>(n) * length + 8 * m);
      out.push_back(slots);
    }
  };
  balances("CACBAL.ACT", 118, r.current);
  balances("PACBAL.ACT", 118, r.previous);
  balances("BACBAL.ACT", 104, r.budget);

  auto names1 = file_bytes(book / "NAMES1.ACT");
  auto names2 = file_bytes(book / "NAMES2.ACT");
  auto namsort = file_bytes(book / "NAMSORT.ACT");
  // The name count stands in record 0 of NAMES2. NAMES1 has a record 0 too, while NAMSORT starts
  // directly with its first 2-byte index, hence the differing sizes.
  int name_count = int16_at(names2, 0);
  EXPECT_EQ(names1.size(), static_cast<std::size_t>(name_count + 1) * 30);
  EXPECT_EQ(names2.size(), static_cast<std::size_t>(name_count + 1) * 104);
  EXPECT_EQ(namsort.size(), static_cast<std::size_t>(name_count) * 2);
  for (int n = 1; n <= name_count; ++n) {
    std::size_t at = static_cast<std::size_t>(n) * 30;
    int length = int16_at(names1, at);
    // A 30-byte record less its 2-byte length leaves 28 for the name.
    EXPECT_LE(length, 28);
    r.names.emplace_back(names1.begin() + static_cast<long>(at) + 2, names1.begin() + static_cast<long>(at) + 2 + length);
    // Seven 2-byte lengths take the first 14 bytes, and the texts follow without gaps, so a field
    // is found only by adding up the lengths before it.
    std::size_t rec = static_cast<std::size_t>(n) * 104, text = rec + 14;
    std::vector<std::string> fields;
    for (std::size_t f = 0; f < 7; ++f) {
      auto len = static_cast<std::size_t>(int16_at(names2, rec + 2 * f));
      // An empty field is stored as one space, so no length is 0; the space is turned back into an
      // empty string below.
      EXPECT_GE(len, 1u);
      std::string v(names2.begin() + static_cast<long>(text), names2.begin() + static_cast<long>(text + len));
      fields.push_back(v == " " ? "" : v);
      text += len;
    }
    EXPECT_LE(text, rec + 104);
    r.addresses.push_back(fields);
  }
  std::vector<int> name_order;
  for (int i = 0; i < name_count; ++i) name_order.push_back(int16_at(namsort, static_cast<std::size_t>(2 * i)));
  expect_order(name_order, name_count,
               [&](int a, int b) { return lower(r.names[static_cast<std::size_t>(a - 1)]) < lower(r.names[static_cast<std::size_t>(b - 1)]); },
               "name order");

  // The journal: empty, counts 0, the month directory 41 integer lines.
  auto month = file_lines(book / "MONTH.JRN");
  EXPECT_EQ(month.size(), 41u);
  // The first two lines are the current month and year, which differ from book to book, so the
  // zeros are expected from the third line on.
  for (std::size_t i = 2; i < month.size(); ++i) EXPECT_EQ(int_of_line(month[i]), 0) << "MONTH.JRN line " << i + 1;
  EXPECT_EQ(file_bytes(book / "MASTER.JRN"), std::vector<std::uint8_t>(49, 0));
  EXPECT_EQ(file_bytes(book / "LINE.JRN"), std::vector<std::uint8_t>(8, 0));
  EXPECT_EQ(file_bytes(book / "MSTPNT.JRN").size(), 4u);
  for (const char* f : {"LINEPNT.JRN", "ADATE.JRN", "GDATE.JRN", "MDATE.JRN"}) EXPECT_TRUE(file_bytes(book / f).empty()) << f;
  for (const char* f : {"DATA.ACT", "DATA.JRN", "PROG.LDG", "PROG1.LDG"}) EXPECT_TRUE(fs::exists(book / f)) << f;

  auto hardware = file_lines(book / "HARDWARE.LDG");
  EXPECT_EQ(hardware.size(), 19u);
  // EXPECT_EQ lets the test go on after a wrong count, so the fixed indexes up to 18 need this
  // guard.
  if (hardware.size() == 19) {
    EXPECT_EQ(hardware[16], "A");
    EXPECT_EQ(hardware[17], "A");
    EXPECT_EQ(hardware[18], "Y");
    EXPECT_EQ(int_of_line(hardware[6]), 15);
    EXPECT_EQ(int_of_line(hardware[11]), 18);
  }

  // Format files: the count, 19 settings, six lines per report line.
  for (char letter = 'A'; letter <= 'F'; ++letter) {
    auto lines = file_lines(book / (std::string(1, letter) + "FORMAT.LDG"));
    EXPECT_FALSE(lines.empty()) << letter;
    if (lines.empty()) continue;
    int report_lines = int_of_line(lines[0]);
    EXPECT_LE(report_lines, 101);
    // A report of 10 lines, for example, takes 1 + 19 + 60 = 80 lines of text.
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(1 + 19 + 6 * report_lines)) << letter;
    if (lines.size() != static_cast<std::size_t>(1 + 19 + 6 * report_lines)) continue;
    EXPECT_EQ(lines[9], " 1") << letter;  // source CURRENT
    for (int i = 0; i < report_lines; ++i) {
      // Report line i starts after the count and the settings, at 20 + 6 * i. Its fields 3 and 4
      // bound an account range and field 5 is the sign; a first bound of 0 means that the line has
      // no range to check.
      const std::string* f = &lines[static_cast<std::size_t>(20 + 6 * i)];
      int from = int_of_line(f[3]), to = int_of_line(f[4]);
      if (from != 0) {
        EXPECT_TRUE(is_account_number(from)) << letter;
        EXPECT_TRUE(is_account_number(to)) << letter;
        EXPECT_LE(from, to) << letter;
        int sign = int_of_line(f[5]);
        EXPECT_TRUE(sign == 1 || sign == -1) << letter;
      }
      // A "##" line with a range must match at least one account of this chart, both ends
      // included.
      if (f[1] == "##" && from != 0) {
        EXPECT_TRUE(std::any_of(r.numbers.begin(), r.numbers.end(), [&](int n) { return n >= from && n <= to; }))
            << letter << " lists an empty range " << from;
      }
    }
  }
  return r;
}

// Debits and credits are stored with opposite signs, so the accounts of a balanced book add up to
// 0 in each slot taken by itself.
void expect_slots_balance(const std::vector<std::array<long long, 13>>& records, const char* what) {
  for (std::size_t m = 0; m < 13; ++m) {
    long long total = 0;
    for (const auto& r : records) total += r[m];
    EXPECT_EQ(total, 0) << what << " slot " << m;
  }
}

class BookCreator : public ::testing::Test {
 protected:
  fs::path write(const std::string& name, const std::string& text) {
    // Binary mode keeps the line ends as given, which the CRLF case depends on. The stream is a
    // temporary, so the file is closed before the path is returned and can be read at once.
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }
  test::TempDir dir;
  // The folder is only named here, not created. It is built from `dir`, which therefore has to be
  // declared first.
  fs::path book = dir / "book";
};

TEST_F(BookCreator, DemoBookReadsBackConsistently) {
  BookOptions options;
  options.demo = true;
  options.year_end_month = 6;
  options.today = {2026, 3};
  create_book(book, options);
  ReadBook r = read_book(book);

  EXPECT_GE(r.numbers.size(), 50u);
  EXPECT_LE(r.numbers.size(), 70u);
  for (AccountRange range : {kCashAccounts, kReceivablesAccounts, kOtherSourceAssets, AccountRange{1600, 1999},
                             kPayablesAccounts, kOtherSourceLiabilities, AccountRange{3000, 3999},
                             AccountRange{4000, 4999}, AccountRange{5000, 5999}, AccountRange{6000, 6999},
                             AccountRange{7000, 7999}, AccountRange{8000, 8999}})
    EXPECT_TRUE(std::any_of(r.numbers.begin(), r.numbers.end(), [&](int n) { return range.contains(n); }))
        << range.from;
  EXPECT_EQ(r.names.size(), 40u);
  for (const auto& a : r.addresses) EXPECT_FALSE(a[0].empty());
  expect_slots_balance(r.current, "current year");
  expect_slots_balance(r.previous, "previous year");
  // Nothing is posted in the new year yet, so the opening amount must stand unchanged in all 13
  // slots.
  for (const auto& c : r.current) EXPECT_TRUE(std::all_of(c.begin(), c.end(), [&](long long v) { return v == c[0]; }));
  bool any_budget = false, any_previous_activity = false;
  // Slot 6 is the June year end, the last slot that a posting reaches. In the previous year, a
  // value there that differs from slot 0 therefore shows activity.
  for (std::size_t i = 0; i < r.numbers.size(); ++i) {
    any_budget |= r.budget[i][6] != 0;
    any_previous_activity |= r.previous[i][6] != r.previous[i][0];
    if (is_income_or_expense_account(r.numbers[i])) {
      EXPECT_EQ(r.current[i][0], 0) << r.numbers[i];
    }
  }
  EXPECT_TRUE(any_budget);
  EXPECT_TRUE(any_previous_activity);
  EXPECT_EQ(r.company[10], "06");
  EXPECT_EQ(r.company[11], "25");  // March 2026 lies in the year that began July 2025
  EXPECT_EQ(r.company[12], "Y");
  auto month = file_lines(book / "MONTH.JRN");
  EXPECT_EQ(int_of_line(month[0]), 3);
  EXPECT_EQ(int_of_line(month[1]), 26);

  // The ledger's own readers agree.
  machine::Machine m;
  m.dos.map_drive('A', book);
  Company company = load_company(m.dos, Drives{});
  Chart chart = load_chart(m.dos, Drives{});
  Names names = load_names(m.dos, Drives{});
  // This is the year "25" followed by the year-end month "06", the two company lines checked
  // above, and so names the month before the year's first, July 2025.
  EXPECT_EQ(company.fiscal_start, "2506");
  EXPECT_EQ(chart.account_count, static_cast<int>(r.numbers.size()));
  EXPECT_EQ(names.name_count, 40);
  // The journal is constructed from the company and the account count, so those are loaded first.
  Journal journal(m.dos, Drives{}, company, chart.account_count);
  EXPECT_NO_THROW(journal.open());
}

TEST_F(BookCreator, CsvBookKeepsTheGivenAccountsAndNames) {
  BookOptions options;
  options.company = "SMALL SHOP";
  options.fiscal_year = 99;
  // The rows are out of number order on purpose: the book must keep them as given and sort only
  // through its index file. The input also has CRLF line ends, a comma inside quotes, a blank line
  // to skip and an empty opening balance that counts as 0.
  options.accounts_csv = write("accounts.csv",
                               "number,title,opening_balance\r\n4000,Sales,-100.50\r\n1100,\"Checking, main\",100.50\r\n"
                               "\r\n2000,Payables,\r\n");
  // The second name stops after its first column; missing columns are accepted.
  options.names_csv = write("names.csv",
                            "name,address1,address2,city,state,zip\nZED SUPPLY,1 A ST,,TOWN,OR,97000\nALPHA CO\n");
  options.extra_files = {{"QBK1.HLP", std::string("\x01\x02help", 6)}};
  create_book(book, options);
  ReadBook r = read_book(book);
  EXPECT_EQ(r.numbers, (std::vector<int>{4000, 1100, 2000}));
  EXPECT_EQ(r.titles[1], "Checking, main");
  // Amounts are in cents, so -100.50 reads as -10050. Looking at slot 12 here and slot 0 below
  // shows the opening balance at both ends of the record.
  EXPECT_EQ(r.current[0][12], -10050);
  EXPECT_EQ(r.current[1][0], 10050);
  expect_slots_balance(r.current, "current year");
  EXPECT_EQ(r.names, (std::vector<std::string>{"ZED SUPPLY", "ALPHA CO"}));
  EXPECT_EQ(r.addresses[0], (std::vector<std::string>{"1 A ST", "", "TOWN", "OR", "97000", "", ""}));
  EXPECT_EQ(r.company[0], "SMALL SHOP");
  EXPECT_EQ(r.company[11], "99");
  EXPECT_EQ(r.company[12], "N");
  // With a fiscal year given and `today` left alone, the current month is the first.
  EXPECT_EQ(int_of_line(file_lines(book / "MONTH.JRN")[0]), 1);
  EXPECT_EQ(file_bytes(book / "QBK1.HLP").size(), 6u);
}

TEST_F(BookCreator, StarterChartWithoutAccounts) {
  BookOptions options;
  options.today = {2026, 11};
  create_book(book, options);
  ReadBook r = read_book(book);
  EXPECT_GE(r.numbers.size(), 10u);
  EXPECT_EQ(r.company[0], "MY COMPANY");
  EXPECT_EQ(r.company[11], "26");
}

TEST_F(BookCreator, BadInputLeavesNoBook) {
  struct Case {
    const char* accounts;
    const char* names;
    const char* expected;  // part of the message
  };
  std::string many = "number,title\n";
  for (int i = 0; i < 251; ++i) many += std::to_string(1000 + i) + ",A\n";
  std::string many_names = "name\n";
  for (int i = 0; i < 501; ++i) many_names += "N" + std::to_string(i) + "\n";
  // Some cases miss by the least amount: the title has 39 characters where 38 fit, and 10 - 9.99
  // leaves 0.01. A null pointer means that the file is not supplied, so the other one alone causes
  // the error.
  const std::vector<Case> cases{
      {"number,title\n999,SHORT\n", nullptr, "accounts.csv line 2: account number \"999\" is not four digits"},
      {"number,title\n0999,LOW\n", nullptr, "accounts.csv line 2: account number 0999 is outside 1000-8999"},
      {"number,title\n9000,HIGH\n", nullptr, "accounts.csv line 2: account number 9000 is outside"},
      {"number,title\n1100,A\n1200,B\n1100,C\n", nullptr, "accounts.csv line 4: account number 1100 already appears on line 2"},
      {"number,title\n1100,ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLM\n", nullptr, "accounts.csv line 2: the title"},
      {"number,title,opening_balance\n1100,A,10\n2000,B,-9.99\n", nullptr, "opening balances sum to 0.01"},
      {"number,title,opening_balance\n1100,A,1.005\n", nullptr, "accounts.csv line 2: opening balance"},
      {many.c_str(), nullptr, "accounts.csv line 252: more than 250 accounts"},
      {"num,title\n1100,A\n", nullptr, "accounts.csv line 1: expected the header"},
      {"number,title\n1100,\"OPEN\n", nullptr, "accounts.csv line 2: a quote is not closed"},
      {nullptr, many_names.c_str(), "names.csv line 502: more than 500 names"},
      {nullptr, "name\nTHIS NAME IS MUCH TOO LONG FOR ITS FIELD\n", "names.csv line 2: the name"},
  };
  for (const auto& c : cases) {
    BookOptions options;
    if (c.accounts) options.accounts_csv = write("accounts.csv", c.accounts);
    if (c.names) options.names_csv = write("names.csv", c.names);
    try {
      create_book(book, options);
      ADD_FAILURE() << "accepted: " << c.expected;
    } catch (const BookError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(book)) << c.expected;
    // The parent folder is searched as well, so that a partly built book under another name would
    // also be noticed.
    for (const auto& entry : fs::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().extension(), ".csv") << "left behind: " << entry.path();
  }
}

TEST_F(BookCreator, RefusesAFolderThatIsNotEmpty) {
  // The folder must exist before the file is written into it, since an output stream does not
  // create directories.
  fs::create_directories(book);
  write("book/KEEP.TXT", "mine");
  EXPECT_THROW(create_book(book, BookOptions{}), BookError);
  EXPECT_EQ(test::file_bytes(book / "KEEP.TXT").size(), 4u);
  EXPECT_FALSE(fs::exists(book / "COMPINF.ACT"));
  fs::remove(book / "KEEP.TXT");
  EXPECT_NO_THROW(create_book(book, BookOptions{}));  // an empty folder is used
  EXPECT_TRUE(fs::exists(book / "COMPINF.ACT"));
}

}  // namespace
}  // namespace qb::ledger
