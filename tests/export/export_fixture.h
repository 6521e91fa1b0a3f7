/*
 * Builds a complete book on disk and lets a test add transactions and read the result. The
 * constructor writes two CSV files and creates the book from them; record() opens the book, turns
 * account numbers into indexes and posts; snapshot() reads the files again through a new machine.
 * Nothing but the files is shared between these calls, so a test may damage them in between and
 * the next snapshot sees it.
 */
#pragma once
// A small book for the export tests, made by the book creator and given its transactions
// through the posting path the programs use.
//
//   ExportBook book;                        // fiscal year 2026 ending in December
//   book.record({.source = 1100, .date = "260105", .amount = "-50", .lines = {{6000, "50"}}});
//   ledger::BookSnapshot s = book.snapshot();
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ledger/book_creator.h"
#include "ledger/book_snapshot.h"
#include "machine/machine.h"
#include "support/temp_dir.h"
#include "transactions/offline_book.h"
#include "transactions/posting.h"

namespace qb::exports::test {

// Designated initialisers must follow the order of these fields. Amounts are signed, and the lines
// balance the source: -50 there goes with 50 here.
struct Entry {
  int source = 0;  // account number; 0 = none
  const char* date = "";
  const char* amount = "0";  // the source amount
  std::vector<std::pair<int, const char*>> lines;
  const char* document = "";
  // Position in the list of names, counted from 1; 0 means no name.
  int name = 0;
  const char* memo = "";
  char cleared = 'N';
  char flag = ' ';
};

class ExportBook {
 public:
  // `accounts` and `names` are CSV lines after the header rows.
  explicit ExportBook(const std::vector<std::string>& accounts = kAccounts,
                      const std::vector<std::string>& names = kNames) {
    write("accounts.csv", "number,title,opening_balance", accounts);
    write("names.csv", "name,address1,address2,city,state,zip", names);
    ledger::BookOptions options;
    options.fiscal_year = 26;
    options.open_month = 3;
    options.accounts_csv = dir_ / "accounts.csv";
    options.names_csv = dir_ / "names.csv";
    // Both CSV files must be written and closed by now, which write() ensures by ending its stream
    // on return.
    ledger::create_book(path(), options);
  }

  std::filesystem::path path() const { return dir_ / "book"; }
  const qb::test::TempDir& dir() const { return dir_; }

  int record(const Entry& e) {
    // Opened anew for each entry and destroyed on return, so a later snapshot does not compete
    // with an open book.
    transactions::OfflineBook book(path());
    // 0 stands for no account and is passed on as it is, without a lookup in the chart.
    auto index = [&](int number) { return number == 0 ? 0 : book.account_index(number); };
    transactions::TransactionFields f;
    f.source_account = index(e.source);
    f.date = e.date;
    // Amount texts must be valid decimals, because the result is dereferenced at once.
    f.source_amount = *ledger::Decimal::parse(e.amount);
    // The direction follows the sign: -50 gives -1 and 80 gives 1.
    f.direction = f.source_amount.is_negative() ? -1 : 1;
    f.document = e.document;
    f.name = e.name;
    f.memo = e.memo;
    f.cleared = e.cleared;
    f.flag = e.flag;
    for (const auto& [number, amount] : e.lines) f.lines.push_back({index(number), *ledger::Decimal::parse(amount)});
    // A new entry has no earlier state, hence the null pointer; an edit passes the loaded
    // transaction there.
    return transactions::record_transaction(book.posting(), transactions::PostingMode::kEntry, f, nullptr);
  }

  ledger::BookSnapshot snapshot() const {
    machine::Machine m;
    m.dos.map_drive('A', path());
    return ledger::read_book_snapshot(m.dos, ledger::Drives{});
  }

  // The opening balances add up to zero: 1000 + 500 - 300 - 1200.
  inline static const std::vector<std::string> kAccounts = {
      "1100,CHECKING,1000", "1200,CUSTOMERS,500", "2000,SUPPLIERS,-300", "3000,CAPITAL,-1200",
      "4000,SALES: COUNTER,0", "6000,RENT,0"};
  inline static const std::vector<std::string> kNames = {"HARBOR LANDLORD,1 QUAY ST,,PORT ELLIS,OR,97499",
                                                         "\"SMITH; JONES\",\"2 MAIN, SUITE 4\",,SALEM,OR,97301"};

 private:
  void write(const char* file, const char* header, const std::vector<std::string>& rows) {
    std::ofstream out(dir_ / file, std::ios::binary);
    out << header << "\n";
    for (const auto& r : rows) out << r << "\n";
  }
  qb::test::TempDir dir_;
};

}  // namespace qb::exports::test
