#pragma once
// Every transaction of the journal at once, for work that walks the whole year (exports):
// each journal file is read in one block instead of record by record, and the transactions
// are found through the month index files, as the searches find them (empty entries are
// passed over). The records get the checks of Journal::read_transaction.
#include <vector>

#include "ledger/company.h"
#include "ledger/files.h"
#include "ledger/journal.h"
#include "machine/dos.h"

namespace qb::ledger {

struct JournalTransaction {
  int number = 0;
  TransactionHeader header;
  TransactionMarks marks;
  int slot = 0;             // month slot of the date
  std::vector<Pair> pairs;  // pairs[0]: the source account and amount; then the lines
};

// The transactions on file in transaction-number order. LedgerDamage for a journal file
// that is missing or short, a count or entry that does not fit, a transaction met through
// two entries or whose MASTER.JRN record points elsewhere, and a bad amount.
std::vector<JournalTransaction> scan_journal(machine::Dos& dos, const Drives& drives, const Company& company,
                                             int account_count);

}  // namespace qb::ledger
