#pragma once
// The small book the activity reports are tested on, and their baselines: data files in
// tests/transactions/baselines/*.txt (in the form of support/report_baseline.h) that name
// the keys typed on the report screen and the disk file they write, then hold the
// expected text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/program_names.h"
#include "posting_fixture.h"
#include "support/report_baseline.h"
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

using qb::test::file_text;
using qb::test::shown;

struct Baseline {
  std::string keys;
  std::string file;
  std::string expected;
};

inline Baseline read_baseline(const std::string& name) {
  qb::test::Baseline b =
      qb::test::read_baseline(std::filesystem::path(QB_SOURCE_DIR) / "tests" / "transactions" / "baselines" / name);
  EXPECT_TRUE(b.found) << name;
  return Baseline{b.field("keys"), b.field("file"), b.expected};
}

inline const std::vector<std::string> kReportBaselines = {"journal.txt", "accounts.txt", "source_amounts.txt", "names.txt",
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
