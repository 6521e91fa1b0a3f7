#include "ledger/book_files.h"

#include <array>

#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/company.h"
#include "ledger/journal_records.h"
#include "ledger/names.h"

namespace qb::ledger {
namespace {

constexpr long kMaxText = 64 * 1024;
// A counted file keeps its count in record 1, so entity n lies in record n + 1.
constexpr long kCounted = 1;

constexpr std::array<BookFile, 14> kBookFiles{{
    {kMasterFile, Disk::Journal, kMasterRecordLength, kMaxJournalRecord + kCounted},
    {kMarksFile, Disk::Journal, kMarksRecordLength, kMaxJournalRecord + kCounted},
    {kLineFile, Disk::Journal, kLineRecordLength, kMaxJournalRecord + kCounted},
    {kLineAccountFile, Disk::Journal, kLineAccountRecordLength, kMaxJournalRecord},
    {kMonthFile, Disk::Journal, 0, kMaxText},
    {kCurrentBalanceFile, Disk::Data, kBalanceRecordLength, kMaxAccounts},
    {kPreviousBalanceFile, Disk::Data, kBalanceRecordLength, kMaxAccounts},
    {kBudgetFile, Disk::Data, kBudgetRecordLength, kMaxAccounts},
    {kAccountFile, Disk::Data, kAccountRecordLength, kMaxAccounts + kCounted},
    {kAccountOrderFile, Disk::Data, 0, kMaxText},
    {kCompanyFile, Disk::Data, 0, kMaxText},
    {kNamesFile, Disk::Data, kNameRecordLength, kMaxNames + kCounted},
    {kAddressFile, Disk::Data, kAddressRecordLength, kMaxNames + kCounted},
    {kNameOrderFile, Disk::Data, kNameOrderRecordLength, kMaxNames},
}};

// The thirteen month index files, ADATE.JRN .. MDATE.JRN, share one entry.
constexpr BookFile kMonthIndexFile{"", Disk::Journal, kIndexRecordLength, kMaxJournalRecord};

}  // namespace

const BookFile* book_file(std::string_view name) {
  for (const auto& f : kBookFiles)
    if (f.name == name) return &f;
  for (int s = 0; s < kMonthSlots; ++s)
    if (month_index_file(s) == name) return &kMonthIndexFile;
  return nullptr;
}

}  // namespace qb::ledger
