#include "transactions/demo_year.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/handover.h"
#include "machine/machine.h"
#include "transactions/demo_year_plan.h"
#include "transactions/posting.h"
#include "transactions/working_files.h"

namespace qb::transactions {
namespace {

// The months from the first of the fiscal year up to the open month.
std::vector<DemoMonth> months_to_open(const ledger::Company& company, const ledger::MonthDirectory& directory) {
  std::vector<DemoMonth> months;
  int year = std::stoi(company.fiscal_start.substr(0, 2));
  int month = std::stoi(company.fiscal_start.substr(2, 2));
  for (int p = 1; p <= 12; ++p) {
    if (++month > 12) {
      month = 1;
      year = (year + 1) % 100;
    }
    months.push_back(DemoMonth{year, month});
    if (month == directory.open_month) return months;
  }
  throw std::runtime_error("the open month " + std::to_string(directory.open_month) + " lies outside the fiscal year");
}

int account_index(const ledger::Chart& chart, int number) {
  for (int k = 1; k <= chart.account_count; ++k)
    if (chart.account_number(k) == number) return k;
  throw std::runtime_error("the demo chart has no account " + std::to_string(number));
}

int name_number(const ledger::Names& names, std::string_view text) {
  for (int n = 1; n <= names.name_count; ++n)
    if (names.name_text[static_cast<std::size_t>(n)] == text) return n;
  throw std::runtime_error("the demo names have no \"" + std::string(text) + "\"");
}

long last_document(machine::RecordFile& balances, int k) {
  return static_cast<long>(ledger::read_balance(balances, k).last_document.to_double());
}

}  // namespace

void add_demo_year(const std::filesystem::path& book) {
  machine::Machine machine;
  machine::Dos& dos = machine.dos;
  dos.map_drive('A', book);
  dos.set_current_drive('A');
  common::HardwareConfig hardware = common::read_hardware_file(dos);
  ledger::Drives drives{hardware.data_drive(), hardware.journal_drive()};
  for (char letter : {drives.data, drives.journal})
    if (!dos.drive_mapped(letter)) dos.map_drive(letter, book);

  ledger::Company company = ledger::load_company(dos, drives);
  ledger::Chart chart = ledger::load_chart(dos, drives);
  ledger::Names names = ledger::load_names(dos, drives);
  ledger::Journal journal(dos, drives, company, chart.account_count);
  journal.open();
  if (journal.transaction_count != 0) throw std::runtime_error("the book already holds transactions");
  auto balances = dos.open_record(ledger::ledger_path(ledger::kCurrentBalanceFile, ledger::Disk::Data, drives),
                                  ledger::kBalanceRecordLength);

  std::map<std::string, std::unique_ptr<machine::RecordFile>> files;
  auto provide = [&](const std::string& name, int length) -> machine::RecordFile& {
    auto& f = files[name];
    if (!f) f = dos.open_record(name, length);
    return *f;
  };
  ledger::BatchWriter writer(dos, ledger::ledger_path(kPostingIntentFile, ledger::Disk::Journal, drives), provide,
                             [](const std::function<void()>& write) { write(); });
  PostingBook posting{dos, drives, company, chart, journal, names, *balances, writer};

  DemoSetting setting;
  setting.months = months_to_open(company, journal.directory);
  setting.account = [&](int number) { return account_index(chart, number); };
  setting.name = [&](std::string_view text) { return name_number(names, text); };
  setting.last_check = last_document(*balances, account_index(chart, 1100));
  setting.last_payroll_check = last_document(*balances, account_index(chart, 1110));
  setting.last_invoice = last_document(*balances, account_index(chart, 1200));
  for (const DemoEntry& e : plan_demo_year(setting)) record_transaction(posting, e.mode, e.fields, nullptr);

  for (auto& [name, f] : files) f->close();
  balances->close();
  journal.close();
}

}  // namespace qb::transactions
