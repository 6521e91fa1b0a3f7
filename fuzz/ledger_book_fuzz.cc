// The readers of the book's ledger files, as the programs use them at start and while they
// work: company, chart and its orders, names and addresses, the journal (counts, month
// directory, month index entries, transactions and their line slots) and the three balance
// files. Any input may make the book damaged; a reader then reports LedgerDamage or a DOS
// error. Anything else (another exception, a sanitizer report) is a fault.
#include <cstddef>
#include <cstdint>

#include "fuzz/book_folder.h"
#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/company.h"
#include "ledger/files.h"
#include "ledger/journal.h"
#include "ledger/names.h"

namespace qb::fuzz {
namespace {

using namespace ledger;

BookFolder& book() {
  static BookFolder folder({kCompanyFile, kDataMarkerFile, kAccountFile, kAccountOrderFile, kCurrentBalanceFile,
                            kPreviousBalanceFile, kBudgetFile, kNamesFile, kAddressFile, kNameOrderFile, kMonthFile,
                            kMasterFile, kMarksFile, kLineFile, kLineAccountFile, kJournalMarkerFile, "ADATE.JRN",
                            "BDATE.JRN", "CDATE.JRN", "DDATE.JRN", "EDATE.JRN", "FDATE.JRN", "GDATE.JRN", "HDATE.JRN",
                            "IDATE.JRN", "JDATE.JRN", "KDATE.JRN", "LDATE.JRN", "MDATE.JRN"});
  return folder;
}

void read_balances(machine::Dos& dos, const Drives& drives, int account_count) {
  for (const char* name : {kCurrentBalanceFile, kPreviousBalanceFile}) {
    auto file = dos.open_record(ledger_path(name, Disk::Data, drives), kBalanceRecordLength);
    for (int n = 1; n <= account_count; ++n) read_balance(*file, n);
  }
  auto budget = dos.open_record(ledger_path(kBudgetFile, Disk::Data, drives), kBudgetRecordLength);
  for (int n = 1; n <= account_count; ++n) read_budget(*budget, n);
}

void read_journal(machine::Dos& dos, const Drives& drives, const Company& company, int account_count) {
  Journal journal(dos, drives, company, account_count);
  journal.open();
  for (int s = 0; s < kMonthSlots; ++s)
    for (int d = 1; d <= journal.directory.entry_count[static_cast<std::size_t>(s)]; ++d) journal.read_index_entry(s, d);
  for (int t = 1; t <= journal.transaction_count; ++t) journal.read_transaction(t);
  journal.close();
}

void read_book(machine::Dos& dos) {
  const Drives drives{'A', 'A'};
  dos.open_input(ledger_path(kDataMarkerFile, Disk::Data, drives));
  Company company = load_company(dos, drives);
  Chart chart = load_chart(dos, drives);
  Names names = load_names(dos, drives);
  for (int n = 1; n <= names.name_count; ++n) read_address(dos, drives, names, n);
  read_balances(dos, drives, chart.account_count);
  read_journal(dos, drives, company, chart.account_count);
}

}  // namespace
}  // namespace qb::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qb::fuzz::book().read_edited(data, size, qb::fuzz::read_book);
  return 0;
}
