/*
 * Answers two separate questions about a file name. is_book_file tells whether the name belongs to
 * the book at all, ignoring case, while book_file returns the limits a batch must keep for that
 * file and matches the name exactly. The first list is wider than the table: the lock, the batch
 * log, the markers, the help files and the report formats belong to the book but have no entry for
 * a batch.
 */
#include "ledger/book_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "ledger/balances.h"
#include "ledger/book_lock.h"
#include "ledger/book_writer.h"
#include "ledger/chart.h"
#include "ledger/company.h"
#include "ledger/journal_records.h"
#include "ledger/names.h"
#include "ledger/report_format_file.h"
#include "ledger/write_batch.h"

namespace qb::ledger {
namespace {

constexpr long kMaxText = 64 * 1024;
// A counted file keeps its count in record 1, so entity n lies in record n + 1.
constexpr long kCounted = 1;

// Counted files are allowed one record more than they have entities: with 250 accounts the account
// file ends at record 251, the balance files at record 250. A new file without a count record must
// leave kCounted out, or a batch could write one record too far.
constexpr std::array<BookFile, 15> kBookFiles{{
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
    // On the program disk, which is the book's folder as well: written through the data drive.
    {kHardwareFile, Disk::Data, 0, kMaxText},
}};

// The thirteen month index files, ADATE.JRN .. MDATE.JRN, share one entry.
constexpr BookFile kMonthIndexFile{"", Disk::Journal, kIndexRecordLength, kMaxJournalRecord};

std::string upper(std::string_view text) {
  std::string out(text);
  // toupper is undefined for negative values, which a plain char above 7Fh can be, hence the cast.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string> book_file_names() {
  std::vector<std::string> names = {
      kCompanyFile,     kDataMarkerFile,  kAccountFile,     kAccountOrderFile,    kCurrentBalanceFile,
      kPreviousBalanceFile, kBudgetFile,  kNamesFile,       kAddressFile,         kNameOrderFile,
      kMasterFile,      kMarksFile,       kLineFile,        kLineAccountFile,     kMonthFile,
      kJournalMarkerFile, kHardwareFile,  kProgramMarkerFile, kProgramDiskOneFile, kIntentFile,
      kLockFileName};
  for (const char* help : kHelpFiles) names.emplace_back(help);
  for (int s = 0; s < kMonthSlots; ++s) names.push_back(month_index_file(s));
  // "A:AFORMAT.LDG" without its drive.
  for (int r = 1; r <= kReportCount; ++r) names.push_back(format_file_name('A', r).substr(2));
  // The lookup compares in upper case, so each stored name must be raised too; the lock file's
  // lower-case name would otherwise never match.
  for (std::string& name : names) name = upper(name);
  return names;
}

}  // namespace

// The month index files are tried after the table and share one entry whose name is empty, so a
// caller must not take the file name from the result.
const BookFile* book_file(std::string_view name) {
  for (const auto& f : kBookFiles)
    if (f.name == name) return &f;
  for (int s = 0; s < kMonthSlots; ++s)
    if (month_index_file(s) == name) return &kMonthIndexFile;
  return nullptr;
}

bool is_book_file(std::string_view name) {
  // The list is built on the first call and kept for the later ones.
  static const std::vector<std::string> kNames = book_file_names();
  return std::find(kNames.begin(), kNames.end(), upper(name)) != kNames.end();
}

}  // namespace qb::ledger
