/*
 * Opens the files of one folder in the order they depend on each other and ties them together in a
 * PostingBook. That book refers to the members here instead of owning them, so it is built last
 * and dropped first.
 */
#include "transactions/offline_book.h"

#include <stdexcept>

#include "common/handover.h"
#include "ledger/open_book.h"

namespace qb::transactions {

OfflineBook::OfflineBook(const std::filesystem::path& folder, Syncing syncing) {
  machine::Dos& dos = machine_.dos;
  // Set before any file is opened, so that writes made while opening the book follow it too.
  machine_.sync.set_enabled(syncing == Syncing::kOn);
  dos.map_drive('A', folder);
  dos.set_current_drive('A');
  common::HardwareConfig hardware = common::read_hardware_file(dos);
  drives_ = ledger::Drives{hardware.data_drive(), hardware.journal_drive()};
  // Letters already mapped are left alone, so a data and journal drive sharing one letter is
  // mapped once.
  for (char letter : {drives_.data, drives_.journal})
    if (!dos.drive_mapped(letter)) dos.map_drive(letter, folder);

  // Comes before the loading, because finishing an interrupted change can alter the files that are
  // read next.
  writer_ = ledger::open_book(dos, drives_, ledger::unguarded);
  company_ = ledger::load_company(dos, drives_);
  chart_ = ledger::load_chart(dos, drives_);
  names_ = ledger::load_names(dos, drives_);
  journal_ = std::make_unique<ledger::Journal>(dos, drives_, company_, chart_.account_count);
  journal_->open();
  balances_ = ledger::open_ledger_file(
      dos, ledger::ledger_path(ledger::kCurrentBalanceFile, ledger::Disk::Data, drives_), ledger::kBalanceRecordLength);
  posting_ = std::make_unique<PostingBook>(
      PostingBook{dos, drives_, company_, chart_, *journal_, names_, *balances_, *writer_});
}

OfflineBook::~OfflineBook() {
  posting_.reset();
  balances_.reset();
  if (journal_) journal_->close();
}

void OfflineBook::close() { writer_->checkpoint(); }

// Account indexes run from 1 to account_count; the search is linear and returns the first match.
int OfflineBook::account_index(int number) const {
  for (int k = 1; k <= chart_.account_count; ++k)
    if (chart_.account_number(k) == number) return k;
  throw std::runtime_error("the chart has no account " + std::to_string(number));
}

}  // namespace qb::transactions
