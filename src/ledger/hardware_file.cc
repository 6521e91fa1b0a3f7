/*
 * Reads, edits and rewrites printer and display settings held at fixed places in a list of text
 * lines, leaving the other lines as they were read. Parsing checks the number of lines and the
 * first one; values are then extracted from the stored lines on demand, and set changes them in
 * memory only. To reach the disk, the current file is read afresh, the settings are applied, and
 * the whole text goes into a batch that is committed and then checkpointed.
 */
#include "ledger/hardware_file.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "ledger/damage.h"
#include "ledger/files.h"

namespace qb::ledger {
namespace {

// Entry e is line e + 1 of the file and index e of lines_, so a line number less one serves both
// as entry number and as index.
constexpr int kFirstSequenceLine = 7;  // entry 6
constexpr int kColourLine = 19;        // entry 18

struct NamedCode {
  int code;
  const char* name;
};
constexpr NamedCode kNamedCodes[] = {
    {0, "NUL  NOTHING"},
    {12, "FF   FORM FEED"},
    {14, "SO   DOUBLE WIDTH ON"},
    {15, "SI   CONDENSED PRINT ON"},
    {18, "DC2  CONDENSED PRINT OFF"},
    {20, "DC4  DOUBLE WIDTH OFF"},
    {27, "ESC  START OF AN ESCAPE SEQUENCE"},
};

// A value as the value reader takes it from the start of a line.
std::string line_value(std::string_view line) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string_view::npos) return "";
  line.remove_prefix(at);
  if (line.front() == '"') {
    // A quoted value may hold commas and runs to the next quote or, without one, to the line end.
    // An unquoted value keeps its trailing blanks: " 15 ,x" gives "15 ".
    std::size_t close = line.find('"', 1);
    return std::string(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
  }
  return std::string(line.substr(0, line.find(',')));
}

int code_of(const std::string& value) {
  double v = std::atof(value.c_str());
  // Rounds to the nearest integer, halves upwards, and keeps the low eight bits: 14.5 gives 15,
  // 271 also gives 15, and -1 gives 255. Text without a number gives 0, because atof does.
  return static_cast<int>(std::floor(v + 0.5)) & 0xFF;
}

}  // namespace

HardwareFile HardwareFile::parse(const std::vector<std::string>& lines) {
  // Lines after the nineteenth are accepted and kept, so text() writes them back.
  if (lines.size() < static_cast<std::size_t>(kHardwareLines))
    throw LedgerDamage(kHardwareFile, 0, "holds " + std::to_string(lines.size()) + " lines instead of 19");
  if (!parse_int_line(line_value(lines[0])))
    throw LedgerDamage(kHardwareFile, 0, "line 1 \"" + lines[0] + "\" is no integer");
  HardwareFile file;
  file.lines_ = lines;
  return file;
}

HardwareFile HardwareFile::for_new_book() {
  std::vector<std::string> lines{int_line(1), "QUILLBOOK", "0", "0", "0", "0"};
  // The 6 lines above, these 10 codes and the 3 lines below make up the 19 that parse demands.
  for (int i = 0; i < 2 * kSequenceCodes; ++i) lines.push_back(int_line(0));
  lines.insert(lines.end(), {"A", "A", "Y"});
  HardwareFile file = parse(lines);
  HardwareSettings settings;
  settings.printer_sequence[0][0] = 15;
  settings.printer_sequence[1][0] = 18;
  file.set(settings);
  return file;
}

std::string HardwareFile::entry(int e) const {
  if (e < 1 || e >= kHardwareLines) throw std::out_of_range("HARDWARE.LDG has no entry " + std::to_string(e));
  return line_value(lines_[static_cast<std::size_t>(e)]);
}

char HardwareFile::drive_letter(int e) const {
  for (char c : entry(e))
    if (c != ' ') return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return 'A';
}

HardwareSettings HardwareFile::settings() const {
  HardwareSettings s;
  // The match is exact: "y", or a Y with a blank after it, reads as monochrome.
  s.colour_display = entry(kColourLine - 1) == "Y";
  // Sequence 1 starts five entries after sequence 0: k = 1 and i = 2 read entry 6 + 5 + 2 = 13.
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < kSequenceCodes; ++i)
      s.printer_sequence[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] =
          code_of(entry(kFirstSequenceLine - 1 + k * kSequenceCodes + i));
  return s;
}

void HardwareFile::set(const HardwareSettings& s) {
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < kSequenceCodes; ++i) {
      int code = s.printer_sequence[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
      // Codes are checked one by one as they are stored, so after a throw the earlier ones are
      // already in lines_. In hardware_settings_batch the changed object is a local one, and no
      // batch comes of it.
      if (code < 0 || code > 255) throw std::invalid_argument("printer code " + std::to_string(code) + " is outside 0..255");
      lines_[static_cast<std::size_t>(kFirstSequenceLine - 1 + k * kSequenceCodes + i)] = int_line(code);
    }
  lines_[kColourLine - 1] = s.colour_display ? "Y" : "N";
}

std::string HardwareFile::text() const {
  std::string out;
  for (const auto& line : lines_) out += line + "\r\n";
  return out;
}

HardwareFile read_hardware_file(machine::Dos& dos) { return HardwareFile::parse(read_text_lines(dos, kHardwareFile)); }

WriteBatch hardware_settings_batch(machine::Dos& dos, const Drives& drives, const HardwareSettings& settings) {
  HardwareFile file = read_hardware_file(dos);
  file.set(settings);
  WriteBatch batch;
  batch.put_text(ledger_path(kHardwareFile, Disk::Data, drives), file.text());
  return batch;
}

void write_hardware_settings(machine::Dos& dos, const Drives& drives, BatchWriter& writer,
                             const HardwareSettings& settings) {
  writer.commit(hardware_settings_batch(dos, drives, settings));
  writer.checkpoint();
}

// The result views a string literal, so it stays valid as long as the program runs.
std::string_view printer_code_name(int code) {
  for (const auto& named : kNamedCodes)
    if (named.code == code) return named.name;
  return {};
}

}  // namespace qb::ledger
