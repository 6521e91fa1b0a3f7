/*
 * Reads the configuration and marker files through the DOS layer and turns their contents into
 * values for the programs. Numbers pass through whole_number, so an unusable one becomes 0. Text
 * entries are kept as read and are interpreted only when a caller asks for a printer sequence or a
 * drive.
 */
#include "common/handover.h"

#include "machine/machine.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace qb::common {
namespace {

// A number read from a file as an int: one that is no number ("nan"), or too large for an
// int ("1e300", "inf"), reads as 0.
int whole_number(double v) { return std::isfinite(v) && std::fabs(v) < 2147483648.0 ? static_cast<int>(v) : 0; }

}  // namespace

std::string HardwareConfig::printer_sequence(int k) const {
  std::string out;
  // Any k other than 0 selects the second block of five.
  int first = k == 0 ? 6 : 11;
  for (int e = first; e < first + 5; ++e) {
    double v = std::atof(entry[static_cast<std::size_t>(e)].c_str());
    // Adding 0.5 before floor rounds to the nearest integer, so 26.5 gives 27. The mask keeps the
    // low byte, so 256 gives code 0.
    out += static_cast<char>(whole_number(std::floor(v + 0.5)) & 0xFF);
  }
  return out;
}

// Leading blanks are skipped and the rest is ignored, so " b:" gives 'B'.
char HardwareConfig::drive_letter(int e) const {
  const std::string& s = entry[static_cast<std::size_t>(e)];
  for (char c : s)
    if (c != ' ') return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return 'A';
}

bool colour_display(const HardwareConfig& config, const machine::Machine& machine) {
  return config.says_colour() &&
         (machine.equipment_byte & machine::equipment::kDisplayMask) != machine::equipment::kMonochrome;
}

HardwareConfig read_hardware_entries(machine::InputFile& file) {
  HardwareConfig config;
  config.first_line = whole_number(file.read_number());
  for (int e = 1; e <= 18; ++e) config.entry[static_cast<std::size_t>(e)] = file.read_text();
  return config;
}

HardwareConfig read_hardware_file(machine::Dos& dos) {
  auto file = dos.open_input("HARDWARE.LDG");
  return read_hardware_entries(*file);
}

int read_program_marker(machine::Dos& dos) {
  auto file = dos.open_input("PROG.LDG");
  return whole_number(file->read_number());
}

std::unique_ptr<machine::InputFile> probe_disk_one(machine::Dos& dos) { return dos.open_input("PROG1.LDG"); }

}  // namespace qb::common
