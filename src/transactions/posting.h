#pragma once
// Recording a transaction: its journal records, its month index entry and line slots, and
// its effect on the running balances of every account it touches, written together as one
// batch, with the counts, the month directory and any names added since the last writing.
// A recorded transaction is on file as a whole or not at all.
#include <string>
#include <vector>

#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/company.h"
#include "ledger/decimal.h"
#include "ledger/files.h"
#include "ledger/journal.h"
#include "ledger/names.h"
#include "ledger/write_batch.h"
#include "machine/dos.h"

namespace qb::transactions {

// The function of the transactions menu that records: new transactions (entry, automatic
// copies) or changed ones (search and edit, reconciliation).
enum class PostingMode { kEntry = 1, kEdit = 2, kReconcile = 4, kAutomatic = 5 };

// A transaction as the entry screen holds it.
struct TransactionFields {
  int source_account = 0;  // account index; 0 = no source account
  std::string date;        // YYMMDD
  ledger::Decimal source_amount;  // signed: positive a debit to the source account
  std::string document;    // DOCUMENT #, up to six characters
  int name = 0;            // name number; 0 = none
  std::string memo;
  char flag = ' ';
  char cleared = 'N';
  std::vector<ledger::Pair> lines;  // the distribution lines, in screen order
  int direction = -1;      // +1 debit, -1 credit
};

// A changed transaction as it was when it was loaded.
struct LoadedTransaction {
  int number = 0;
  int slot = 0;
  int entry = 0;
  int first_slot = 0;
  int lines = 0;  // a changed transaction keeps its number of lines (and so its line slots)
  char cleared = 'N';
  std::vector<ledger::Pair> old_amounts;  // per account
};

// The book as the transactions program holds it open.
struct PostingBook {
  machine::Dos& dos;
  ledger::Drives drives;
  const ledger::Company& company;
  const ledger::Chart& chart;
  ledger::Journal& journal;
  ledger::Names& names;
  machine::RecordFile& balances;  // CACBAL.ACT
  ledger::BatchWriter& writer;
};

// Reconciliation's hook: the account being reconciled gets first_uncleared set by the
// first uncleared transaction met during the run.
struct ReconcileRun {
  int account = 0;
  bool first_uncleared_set = false;
};

// Adds to `batch` what the writing of the working state puts on file: the names added
// since the last writing, the two counts and the month directory (counts and directory
// last, so that a reader finds the new records only once everything else is there).
void put_working_state(const PostingBook& book, ledger::WriteBatch& batch, int transaction_count, int slot_count,
                       const ledger::MonthDirectory& directory);
// Writes the working state as it is in memory.
void write_working_state(PostingBook& book);

// The numeric value of a document number ("0123" is 123, "12A" is 12, blank is 0).
long document_value(std::string_view document);

// Records `fields` and returns the transaction number. `loaded` is the transaction as it
// was loaded for the changing modes, null for new ones. The in-memory counts, month
// directory and names are changed only when the batch is on file. A journal without room
// for the transaction (32,767 transactions, line slots or month entries) is DosError disk
// full, with nothing written. REQUIRES: the pairs balance within half a cent
// (std::logic_error otherwise, with nothing written). A program's functions record through
// record_from_screen (recording.h), which reports the failures.
int record_transaction(PostingBook& book, PostingMode mode, const TransactionFields& fields,
                       const LoadedTransaction* loaded, ReconcileRun* reconcile = nullptr);

}  // namespace qb::transactions
