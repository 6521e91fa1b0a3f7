#pragma once
// The changes the accounts program makes to the chart, each as one batch: an account added,
// an account removed, a title changed. ACNAME.ACT keeps its accounts in ascending number
// order, so a new account takes the index its number gives it and every account after it
// moves up one; removing an account moves every one after it down.
//
// Every file that refers to accounts by index follows in the same batch:
//   CACBAL.ACT, PACBAL.ACT, BACBAL.ACT   account n in record n: the records move with it
//   LINEPNT.JRN                         the account of each line slot
//   month index files                   the lowest and highest account of each entry
//                                       (an entry standing for all accounts stays)
//   ACSORT.ACT                          both orders, written whole (titles in compare_text
//                                       order, as the lookups search them)
// A removal cuts ACNAME.ACT and the three balance files to the new count.
//
// REQUIRES: the caller has checked the number (1000-8999, not on file, at most 250
// accounts) and, for a removal, that removal_check allows it. Anything on file that breaks
// its layout (an account index past the chart, a file shorter than its count) is
// LedgerDamage and nothing is written.
#include <string>
#include <string_view>

#include "ledger/chart.h"
#include "ledger/files.h"
#include "ledger/journal_records.h"
#include "ledger/write_batch.h"

namespace qb::accounts {

// What the changes read (through the batch writer's files) and where they write.
struct ChartBook {
  ledger::BatchWriter& writer;
  ledger::Drives drives;
  int slot_count = 0;
  ledger::MonthDirectory directory;
};

// The batch and the chart as it is once the batch is on file.
struct ChartChange {
  ledger::WriteBatch batch;
  ledger::Chart chart;
};

// The index a new account with this number takes: after every account with a lower
// number.
int insert_position(const ledger::Chart& chart, int number);
// The index of an account number, 0 when the chart has none.
int index_of_number(const ledger::Chart& chart, int number);

enum class Removal { kAllowed, kHasBalance, kHasPostings };
// An account may go only when every slot of its three balance records is 0 and no line
// slot posts to it.
Removal removal_check(const ChartBook& book, const ledger::Chart& chart, int k);

ChartChange insert_account(const ChartBook& book, const ledger::Chart& chart, int number, std::string_view title);
ChartChange remove_account(const ChartBook& book, const ledger::Chart& chart, int k);
// The title of account k, its number and the hundreds of its title code kept.
ChartChange retitle_account(const ChartBook& book, const ledger::Chart& chart, int k, std::string_view title);

}  // namespace qb::accounts
