#pragma once
// The hand-over and configuration files on the program disk: HARDWARE.LDG (display, data
// and journal drives, printer sequences), PROG.LDG (program-disk marker) and PROG1.LDG
// (marker of program disk #1).
#include <array>
#include <memory>
#include <string>

#include "machine/dos.h"

namespace qb::machine {
class Machine;
}

namespace qb::common {

struct HardwareConfig {
  int first_line = 0;
  std::array<std::string, 19> entry{};  // entries 1..18; [0] unused

  // Entry 18 is exactly "Y": the file says the display shows colour (whether the
  // programs use colours is colour_display below).
  bool says_colour() const { return entry[18] == "Y"; }
  char data_drive() const { return drive_letter(16); }
  char journal_drive() const { return drive_letter(17); }
  // Printer sequence 0 (entries 6..10) or 1 (entries 11..15): five characters whose codes
  // are the rounded values of the entries; an empty entry gives code 0.
  std::string printer_sequence(int k) const;

 private:
  char drive_letter(int e) const;
};

// Whether a program uses the colour table: the file says colour and the machine's display
// is not a monochrome one (a terminal without colours, NO_COLOR, --mono).
bool colour_display(const HardwareConfig& config, const machine::Machine& machine);

// Reads HARDWARE.LDG from the current drive: one integer, then 18 text entries.
HardwareConfig read_hardware_file(machine::Dos& dos);
// The same entries from a file already open.
HardwareConfig read_hardware_entries(machine::InputFile& file);
// Reads the integer of PROG.LDG; the read proves that a program disk is in the drive.
int read_program_marker(machine::Dos& dos);
// Opens PROG1.LDG; failing means program disk #1 is not in the drive (raises DosError).
std::unique_ptr<machine::InputFile> probe_disk_one(machine::Dos& dos);

}  // namespace qb::common
