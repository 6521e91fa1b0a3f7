/*
 * Opens a book folder in one of two ways. The first constructor maps the drives and creates a
 * batch writer of its own; the second takes over the drives and writer of a running program and
 * maps nothing. Either way writer_ points at the writer to use.
 */
#include "ledger/book_folder.h"

#include "ledger/damage.h"
#include "ledger/hardware_file.h"
#include "ledger/open_book.h"
#include "machine/dos_error.h"

namespace qb::ledger {

BookFolder::BookFolder(machine::Dos& dos, std::filesystem::path folder, BatchWriter::Guard guard)
    : dos_(dos), folder_(std::move(folder)) {
  dos_.map_drive('A', folder_);
  dos_.set_current_drive('A');
  // A hardware file that is missing or damaged leaves drives_ at its defaults, so the book can
  // still be opened.
  try {
    HardwareFile hardware = read_hardware_file(dos_);
    drives_ = Drives{hardware.data_drive(), hardware.journal_drive()};
  } catch (const machine::DosError&) {
  } catch (const LedgerDamage&) {
  }
  for (char letter : {drives_.data, drives_.journal})
    if (!dos_.drive_mapped(letter)) dos_.map_drive(letter, folder_);
  own_writer_ = open_book(dos_, drives_, guard ? std::move(guard) : BatchWriter::Guard(unguarded));
  writer_ = own_writer_.get();
}

BookFolder::BookFolder(machine::Dos& dos, std::filesystem::path folder, const Drives& drives, BatchWriter& writer)
    : dos_(dos), folder_(std::move(folder)), drives_(drives), writer_(&writer) {}

}  // namespace qb::ledger
