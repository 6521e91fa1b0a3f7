#pragma once
// HARDWARE.LDG, the hardware configuration on the program disk: 19 text lines ended by
// CR LF, a number written with a blank before and after it (" 15 ").
//
//   line 1       an integer                  kept as it is
//   lines 2-6    entries 1-5                 kept as they are
//   lines 7-11   entries 6-10                printer sequence 0, sent before 132-column reports
//   lines 12-16  entries 11-15               printer sequence 1, sent before 80-column reports
//   lines 17-18  entries 16-17               drive letters of the .ACT and the .JRN files
//   line 19      entry 18                    "Y" = colour display, anything else monochrome
//
// An entry is read as a value: leading blanks skipped, ended by a comma or the line end.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/files.h"
#include "ledger/write_batch.h"
#include "machine/dos.h"

namespace qb::ledger {

inline constexpr const char* kHardwareFile = "HARDWARE.LDG";
inline constexpr int kHardwareLines = 19;
inline constexpr int kSequenceCodes = 5;

// What the settings screen changes.
struct HardwareSettings {
  bool colour_display = true;
  // The character codes 0..255 of printer sequences 0 and 1; code 0 sends a NUL.
  std::array<std::array<int, kSequenceCodes>, 2> printer_sequence{};
  bool operator==(const HardwareSettings&) const = default;
};

class HardwareFile {
 public:
  // LedgerDamage for fewer than 19 lines or a line 1 that holds no integer.
  static HardwareFile parse(const std::vector<std::string>& lines);
  // The file a new book gets: condensed print (SI, 15) before wide reports, normal print
  // (DC2, 18) before the others, drive A for everything, a colour display.
  static HardwareFile for_new_book();

  // Entry 1..18 as the programs read it.
  std::string entry(int e) const;
  HardwareSettings settings() const;
  // Entries 16 and 17: the first letter given, in upper case; A when none is.
  char data_drive() const { return drive_letter(16); }
  char journal_drive() const { return drive_letter(17); }
  // Rewrites lines 7-16 and 19; line 1, entries 1-5 and the drive letters stay as they
  // were. std::invalid_argument for a code outside 0..255.
  void set(const HardwareSettings& settings);
  const std::vector<std::string>& lines() const { return lines_; }
  // The whole file, each line ended by CR LF.
  std::string text() const;

 private:
  char drive_letter(int e) const;
  std::vector<std::string> lines_;
};

HardwareFile read_hardware_file(machine::Dos& dos);
// The batch that puts the new settings into HARDWARE.LDG, the file's other lines kept.
WriteBatch hardware_settings_batch(machine::Dos& dos, const Drives& drives, const HardwareSettings& settings);
// Puts the new settings into HARDWARE.LDG as one batch of the writer of the book on
// `drives`, and makes it durable.
void write_hardware_settings(machine::Dos& dos, const Drives& drives, BatchWriter& writer,
                             const HardwareSettings& settings);

// The printer control codes a settings screen names ("SI  CONDENSED PRINT ON"), or an
// empty text for a code without a common meaning.
std::string_view printer_code_name(int code);

}  // namespace qb::ledger
