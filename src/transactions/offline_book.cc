#include "transactions/offline_book.h"

#include <stdexcept>

#include "common/handover.h"
#include "ledger/book_files.h"
#include "transactions/working_files.h"

namespace qb::transactions {

OfflineBook::OfflineBook(const std::filesystem::path& folder) {
  machine::Dos& dos = machine_.dos;
  dos.map_drive('A', folder);
  dos.set_current_drive('A');
  common::HardwareConfig hardware = common::read_hardware_file(dos);
  drives_ = ledger::Drives{hardware.data_drive(), hardware.journal_drive()};
  for (char letter : {drives_.data, drives_.journal})
    if (!dos.drive_mapped(letter)) dos.map_drive(letter, folder);

  auto provide = [this](const std::string& name, int length) -> machine::RecordFile& {
    auto& f = files_[name];
    if (!f) f = machine_.dos.open_record(name, length);
    return *f;
  };
  writer_ = std::make_unique<ledger::BatchWriter>(
      dos, ledger::ledger_path(ledger::kPostingIntentFile, ledger::Disk::Journal, drives_), provide,
      [](const std::function<void()>& write) { write(); });
  writer_->recover();

  company_ = ledger::load_company(dos, drives_);
  chart_ = ledger::load_chart(dos, drives_);
  names_ = ledger::load_names(dos, drives_);
  journal_ = std::make_unique<ledger::Journal>(dos, drives_, company_, chart_.account_count);
  journal_->open();
  balances_ = dos.open_record(ledger::ledger_path(ledger::kCurrentBalanceFile, ledger::Disk::Data, drives_),
                              ledger::kBalanceRecordLength);
  posting_ = std::make_unique<PostingBook>(
      PostingBook{dos, drives_, company_, chart_, *journal_, names_, *balances_, *writer_});
}

OfflineBook::~OfflineBook() {
  posting_.reset();
  writer_.reset();
  files_.clear();
  balances_.reset();
  if (journal_) journal_->close();
}

int OfflineBook::account_index(int number) const {
  for (int k = 1; k <= chart_.account_count; ++k)
    if (chart_.account_number(k) == number) return k;
  throw std::runtime_error("the chart has no account " + std::to_string(number));
}

}  // namespace qb::transactions
