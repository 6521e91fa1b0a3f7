#include "ledger/book_folder.h"

#include "ledger/damage.h"
#include "ledger/hardware_file.h"
#include "ledger/open_book.h"
#include "machine/dos_error.h"

namespace qb::ledger {

Drives map_book_drives(machine::Dos& dos, const std::filesystem::path& folder) {
  dos.map_drive('A', folder);
  dos.set_current_drive('A');
  Drives drives;
  try {
    HardwareFile hardware = read_hardware_file(dos);
    drives = Drives{hardware.data_drive(), hardware.journal_drive()};
  } catch (const machine::DosError&) {
  } catch (const LedgerDamage&) {
  }
  for (char letter : {drives.data, drives.journal})
    if (!dos.drive_mapped(letter)) dos.map_drive(letter, folder);
  return drives;
}

BookFolder::BookFolder(machine::Dos& dos, std::filesystem::path folder, BatchWriter::Guard guard)
    : dos_(dos), folder_(std::move(folder)), drives_(map_book_drives(dos_, folder_)) {
  own_writer_ = open_book(dos_, drives_, guard ? std::move(guard) : BatchWriter::Guard(unguarded));
  writer_ = own_writer_.get();
}

BookFolder::BookFolder(machine::Dos& dos, std::filesystem::path folder, const Drives& drives, BatchWriter& writer)
    : dos_(dos), folder_(std::move(folder)), drives_(drives), writer_(&writer) {}

}  // namespace qb::ledger
