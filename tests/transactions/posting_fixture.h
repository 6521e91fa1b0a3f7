/*
 * Opens a test book on drive A through the ledger's own loaders and lets a test post to it. A test
 * fills in the fields with simple() or by hand, hands them to record(), and reads the result back
 * through balance(), load() or the journal. These share one machine, chart, journal and writer, so
 * a posting builds on what the one before it left.
 */
#pragma once
// A book opened as the transactions program opens it, for posting tests.
#include <map>
#include <memory>
#include <string>

#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/company.h"
#include "ledger/journal.h"
#include "ledger/names.h"
#include "ledger/open_book.h"
#include "machine/dos_error.h"
#include "machine/machine.h"
#include "support/ledger_book.h"
#include "transactions/posting.h"
#include "transactions/search_edit.h"

namespace qb::transactions::test {

using ledger::Decimal;

inline Decimal dec(const char* text) { return *Decimal::parse(text); }

class OpenBook {
 public:
  // The tables are loaded after open_book so that they come from files a recovery has already
  // completed. The journal needs the company and the account count, so it follows them.
  explicit OpenBook(const std::filesystem::path& path, ledger::BatchWriter::Guard guard = ledger::unguarded) {
    m.dos.map_drive('A', path);
    writer = ledger::open_book(m.dos, drives, std::move(guard));  // finishes an interrupted posting
    company = ledger::load_company(m.dos, drives);
    chart = ledger::load_chart(m.dos, drives);
    names = ledger::load_names(m.dos, drives);
    journal = std::make_unique<ledger::Journal>(m.dos, drives, company, chart.account_count);
    journal->open();
    balances = ledger::open_ledger_file(m.dos, "A:CACBAL.ACT", ledger::kBalanceRecordLength);
  }
  // A program's end: what it recorded made durable and the log retired.
  ~OpenBook() {
    // An exception that leaves a destructor ends the whole test run, so a disk error here is
    // dropped.
    try {
      if (writer) writer->checkpoint();
    } catch (const machine::DosError&) {
    }
  }
  OpenBook(const OpenBook&) = delete;
  OpenBook& operator=(const OpenBook&) = delete;
  PostingBook book() { return PostingBook{m.dos, drives, company, chart, *journal, names, *balances, *writer}; }
  // Chart positions count from 1, which leaves 0 to mean that the number is not in the chart.
  int index(int number) const {
    for (int k = 1; k <= chart.account_count; ++k)
      if (chart.account_number(k) == number) return k;
    return 0;
  }
  ledger::BalanceRecord balance(int number) { return ledger::read_balance(*balances, index(number)); }
  int record(const TransactionFields& fields, PostingMode mode = PostingMode::kEntry,
             const LoadedTransaction* loaded = nullptr) {
    PostingBook b = book();
    return record_transaction(b, mode, fields, loaded);
  }
  // A transaction as search and edit loads it, ready to be changed.
  LoadedTransaction load(int t) { return loaded_from(journal->read_transaction(t)); }
  // A source transaction with one distribution line.
  TransactionFields simple(int source, const char* amount, int line, const char* date, const char* document = "") {
    TransactionFields f;
    f.source_account = index(source);
    f.date = date;
    f.source_amount = dec(amount);
    f.document = document;
    f.direction = f.source_amount.is_negative() ? -1 : 1;
    // The line takes the opposite amount, so the two sides sum to zero: "-100" gives direction -1
    // and a line of 100.
    f.lines.push_back(ledger::Pair{index(line), -f.source_amount});
    return f;
  }

  // Declared first and so destroyed last: the writer, the journal and the balance file are all
  // opened on its DOS.
  machine::Machine m;
  ledger::Drives drives;
  ledger::Company company;
  ledger::Chart chart;
  ledger::Names names;
  std::unique_ptr<ledger::BatchWriter> writer;
  std::unique_ptr<ledger::Journal> journal;
  std::unique_ptr<machine::RecordFile> balances;
};

// The opening balances sum to zero: 1000 in checking against -1000 in capital.
inline const std::vector<std::string> kSmallChart = {
    "1100,CHECKING,1000", "1250,CUSTOMERS,0", "2000,SUPPLIERS,0", "3000,CAPITAL,-1000",
    "4000,SALES,0",       "5100,SUPPLIES,0",  "6000,RENT,0"};

}  // namespace qb::transactions::test
