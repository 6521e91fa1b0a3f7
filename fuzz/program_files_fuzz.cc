// The readers of the files beside the ledger: HARDWARE.LDG, PROG.LDG and PROG1.LDG (the
// hand-over and configuration files) and the six report format files, with the values the
// statements program takes from a format. A damaged file is reported as a DOS error; anything
// else (another exception, a sanitizer report) is a fault.
#include <cstddef>
#include <cstdint>

#include "common/handover.h"
#include "fuzz/book_folder.h"
#include "ledger/book_writer.h"
#include "ledger/report_format_file.h"
#include "machine/dos_error.h"
#include "statements/format_settings.h"

namespace qb::fuzz {
namespace {

BookFolder& book() {
  static BookFolder folder({ledger::kHardwareFile, ledger::kProgramMarkerFile, ledger::kProgramDiskOneFile,
                            "AFORMAT.LDG", "BFORMAT.LDG", "CFORMAT.LDG", "DFORMAT.LDG", "EFORMAT.LDG", "FFORMAT.LDG"});
  return folder;
}

void read_hand_over_files(machine::Dos& dos) {
  common::read_program_marker(dos);
  common::probe_disk_one(dos);
  common::HardwareConfig hardware = common::read_hardware_file(dos);
  hardware.says_colour();
  hardware.data_drive();
  hardware.journal_drive();
  hardware.printer_sequence(0);
  hardware.printer_sequence(1);
}

void read_formats(machine::Dos& dos) {
  for (int report = 1; report <= ledger::kReportCount; ++report) {
    try {
      ledger::ReportFormat format = ledger::load_format(dos, 'A', report);
      statements::read_settings(format);
      for (const auto& line : format.lines) statements::read_line_settings(line);
    } catch (const machine::DosError&) {
    }
  }
}

}  // namespace
}  // namespace qb::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qb::fuzz::book().read_edited(data, size, [](qb::machine::Dos& dos) {
    qb::fuzz::read_formats(dos);
    qb::fuzz::read_hand_over_files(dos);
  });
  return 0;
}
