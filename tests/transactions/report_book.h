#pragma once
// The small book the activity reports are tested on, and their baselines: data files in
// tests/transactions/baselines/*.txt that name the keys typed on the report screen and
// the disk file they write, then hold the expected text. In the expected text a line end
// (CR LF) is shown as "|" at the end of the line, so that trailing blanks can be seen, and
// any other control character as <hex>, e.g. <0C> for a form feed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/program_names.h"
#include "posting_fixture.h"
#include "support/system_run.h"

namespace qb::transactions::test {

// A calendar year 2026 with May open: six transactions in May, one in April, two names
// (JONES & CO with an address). With `unused_name`, a third name that no transaction
// names sorts first and stands between the two in number: SMITH HARDWARE 1, ALDER 2,
// JONES & CO 3. No report prints ALDER, so every baseline holds for both books.
class ReportBook {
 public:
  explicit ReportBook(bool unused_name = false)
      : book(kSmallChart, 12, 26, 5, false, names(unused_name)) {
    OpenBook b(book.path());
    auto add = [&](TransactionFields f, const char* memo, int name, char flag = ' ', char cleared = 'N') {
      f.memo = memo;
      f.name = name;
      f.flag = flag;
      f.cleared = cleared;
      b.record(f);
    };
    const int smith = 1, jones = unused_name ? 3 : 2;
    add(b.simple(1100, "-100", 5100, "260512", "98"), "OFFICE PAPER", smith);            // 1
    add(b.simple(1100, "-50", 6000, "260513", "100"), "RENT MAY", jones, ' ', 'Y');      // 2
    add(b.simple(1100, "80", 4000, "260514"), "CASH SALES", 0, '@');                     // 3
    add(b.simple(1100, "-50", 5100, "260415", "1000"), "OFFICE CHAIR", smith);           // 4
    TransactionFields general;                                                          // 5
    general.date = "260516";
    general.direction = 1;
    general.lines = {{b.index(5100), dec("30")}, {b.index(6000), dec("-30")}};
    add(general, "RECLASS", 0);
    TransactionFields split = b.simple(1100, "-60", 5100, "260518", "101");  // 6: twice on 1100
    split.lines = {{b.index(5100), dec("70")}, {b.index(1100), dec("-10")}};
    add(split, "SUPPLIES LESS REFUND", jones);
    add(b.simple(1250, "200", 4000, "260520", "501"), "INVOICE 501", jones);  // 7
    b.writer->checkpoint();  // every record in its file, the log retired
  }
  qb::test::LedgerBook book;

 private:
  static std::vector<std::string> names(bool unused_name) {
    std::vector<std::string> rows = {"SMITH HARDWARE,,,,,", "JONES & CO,12 HIGH STREET,SUITE 4,SPRINGFIELD,OR,97001"};
    if (unused_name) rows.insert(rows.begin() + 1, "ALDER,1 ELM ST,,SALEM,OR,97301");
    return rows;
  }
};

inline std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// CR LF as "|" and a line end, other control characters as <hex>.
inline std::string shown(const std::string& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += "|\n";
      ++i;
    } else if (c < 32) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

struct Baseline {
  std::string keys;
  std::string file;
  std::string expected;
};

inline Baseline read_baseline(const std::string& name) {
  std::ifstream in(std::filesystem::path(QB_SOURCE_DIR) / "tests" / "transactions" / "baselines" / name);
  EXPECT_TRUE(in.good()) << name;
  Baseline b;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind('#', 0) == 0) continue;
    if (line.rfind("keys: ", 0) == 0) b.keys = line.substr(6);
    else if (line.rfind("file: ", 0) == 0) b.file = line.substr(6);
    else if (line == "----") break;
  }
  std::ostringstream rest;
  rest << in.rdbuf();
  b.expected = rest.str();
  return b;
}

inline const std::vector<std::string> kReportBaselines = {"journal.txt", "accounts.txt", "special.txt", "names.txt",
                                                          "checks.txt"};

// Runs the report screen with `keys` (after "3<ENTER>") on the book and returns what the
// disk file `file` holds.
inline std::string report_file(const std::filesystem::path& book, const std::string& keys, const std::string& file) {
  qb::test::SystemRun run(book);
  run.run("3<ENTER>" + keys + "<F3>7<ENTER>", common::kTransactionsProgram);
  return file_text(book / file);
}

// Every report type printed to its disk file says what its baseline says.
inline void expect_baselines(const std::filesystem::path& book) {
  for (const std::string& name : kReportBaselines) {
    SCOPED_TRACE(name);
    Baseline b = read_baseline(name);
    std::filesystem::remove(book / b.file);
    EXPECT_EQ(shown(report_file(book, b.keys, b.file)), b.expected);
  }
}

}  // namespace qb::transactions::test
