#include "ledger/book_files.h"

#include <algorithm>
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

namespace qb::ledger {
namespace {

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string> book_file_names() {
  std::vector<std::string> names = {
      kCompanyFile,     kDataMarkerFile,  kAccountFile,     kAccountOrderFile,    kCurrentBalanceFile,
      kPreviousBalanceFile, kBudgetFile,  kNamesFile,       kAddressFile,         kNameOrderFile,
      kMasterFile,      kMarksFile,       kLineFile,        kLineAccountFile,     kMonthFile,
      kJournalMarkerFile, kHardwareFile,  kProgramMarkerFile, kProgramDiskOneFile, kPostingIntentFile,
      kLockFileName};
  for (const char* help : kHelpFiles) names.emplace_back(help);
  for (int s = 0; s < kMonthSlots; ++s) names.push_back(month_index_file(s));
  // "A:AFORMAT.LDG" without its drive.
  for (int r = 1; r <= kReportCount; ++r) names.push_back(format_file_name('A', r).substr(2));
  for (std::string& name : names) name = upper(name);
  return names;
}

}  // namespace

bool is_book_file(std::string_view name) {
  static const std::vector<std::string> kNames = book_file_names();
  return std::find(kNames.begin(), kNames.end(), upper(name)) != kNames.end();
}

}  // namespace qb::ledger
