#pragma once
// DOS file names: a drive letter, a colon and an 8.3 name, or a device.
#include <string>
#include <string_view>

namespace qb::machine {

struct DosName {
  char drive = 'A';
  std::string name;    // "MASTER.JRN", upper case; empty for a device
  std::string device;  // "LPT1" or "SCRN"; empty for a file
  bool is_device() const { return !device.empty(); }
  // "B:MASTER.JRN" or "LPT1:".
  std::string full() const;
  // The name as fault rules see it: "MASTER.JRN" or "LPT1".
  const std::string& key() const { return is_device() ? device : name; }
};

// Parses a name; anything that is not a valid DOS name is error 64 (bad file name).
DosName parse_dos_name(std::string_view text, char current_drive);
// True when `name` (no drive) is a valid 8.3 file name.
bool valid_8_3(std::string_view name);

}  // namespace qb::machine
