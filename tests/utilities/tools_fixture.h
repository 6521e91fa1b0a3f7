#pragma once
// Books for the tests of the whole-book functions: a small book with a few transactions
// posted, changed and reconciled through the posting of the transactions program, the
// demo books with their sample year, and a way to plant damage by writing bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "app/book.h"
#include "ledger/book_check.h"
#include "ledger/book_folder.h"
#include "machine/machine.h"
#include "support/ledger_book.h"
#include "support/temp_dir.h"
#include "transactions/posting_fixture.h"

namespace qb::tools::test {

namespace fs = std::filesystem;
using qb::test::LedgerBook;
using qb::transactions::PostingMode;
using qb::transactions::test::dec;
using qb::transactions::test::kSmallChart;
using qb::transactions::test::OpenBook;

// A book opened as a command opens it.
struct Opened {
  explicit Opened(const fs::path& path, ledger::BatchWriter::Guard guard = {}) : book(m.dos, path, std::move(guard)) {}
  ledger::BookCheck check() { return ledger::check_book(m.dos, book.drives()); }
  machine::Machine m;
  ledger::BookFolder book;
};

inline ledger::BookCheck check(const fs::path& path) { return Opened(path).check(); }

// Every finding's text, one a line, for failure messages.
inline std::string findings_text(const ledger::BookCheck& c) {
  std::string out;
  for (const auto& f : c.findings) out += f.text() + "\n";
  for (const auto& n : c.notes) out += n + "\n";
  return out;
}

inline std::string file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes `bytes` into the file at `offset`, the file's length otherwise unchanged.
inline void patch(const fs::path& file, long offset, const std::string& bytes) {
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(offset);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
inline std::string le16(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// The small chart's book (fiscal year 2026 unless told), its open month 5, with:
//   1 check 1041 of 100.00 for supplies, 12 May, cleared since in a reconciliation
//   2 deposit of 250.00 of sales, entered for 3 May and moved to 2 April
//   3 invoice 345 of 300.00 to a customer, 20 April
//   4 check of 50.00 for rent, 20 December 2025 (before the fiscal year)
//   5 check 1042 of 400.00 for rent, 1 May, an automatic transaction (flag "@")
struct PostedBook {
  explicit PostedBook(int year_end = 12, int fiscal_year = 26, int open_month = 5)
      : book(kSmallChart, year_end, fiscal_year, open_month) {
    OpenBook b(book.path());
    b.record(b.simple(1100, "-100", 5100, "260512", "1041"));
    b.record(b.simple(1100, "250", 4000, "260503"));
    b.record(b.simple(1250, "300", 4000, "260420", "345"));
    b.record(b.simple(1100, "-50", 6000, "251220"));
    auto rent = b.simple(1100, "-400", 6000, "260501", "1042");
    rent.flag = '@';
    b.record(rent);
    auto moved = b.load(2);
    auto fields = b.simple(1100, "250", 4000, "260402");
    b.record(fields, PostingMode::kEdit, &moved);
    auto cleared = b.load(1);
    auto again = b.simple(1100, "-100", 5100, "260512", "1041");
    again.cleared = 'Y';
    b.record(again, PostingMode::kReconcile, &cleared);
    b.writer->checkpoint();  // as the program does when it ends: the log retired
  }
  fs::path path() const { return book.path(); }
  LedgerBook book;
};

// The demo books with their sample year: one year to December open at its last month, one
// to June open in its sixth month.
class DemoBooks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new qb::test::TempDir;
    for (auto [name, year_end, fiscal_year, open_month] :
         {std::tuple{"december", 12, 25, 12}, std::tuple{"june", 6, 25, 6}}) {
      ledger::BookOptions o;
      o.demo = true;
      o.year_end_month = year_end;
      o.fiscal_year = fiscal_year;
      o.open_month = open_month;
      app::create_new_book(*dir_ / name, o);
    }
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static inline qb::test::TempDir* dir_ = nullptr;
};

}  // namespace qb::tools::test
