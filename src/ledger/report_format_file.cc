/*
 * Reads and writes a report's format as plain lines in a fixed order: the line count, the
 * settings, then six fields for each report line. Nothing in the file marks where a part begins,
 * so load_format and save_format must keep to the same order and counts.
 */
#include "ledger/report_format_file.h"

#include <cmath>
#include <cstdlib>

#include "machine/dos_error.h"
#include "ledger/files.h"

namespace qb::ledger {
namespace {

// The line count must be a whole number 0..101, written as a number.
int parse_line_count(const std::string& line, const std::string& file) {
  // The count is stored with blanks around it, as in " 5 ", so both ends are trimmed before the
  // characters are checked.
  std::size_t first = line.find_first_not_of(' ');
  std::size_t last = line.find_last_not_of(' ');
  bool numeric = first != std::string::npos;
  for (std::size_t i = first; numeric && i <= last; ++i) {
    char c = line[i];
    numeric = (c >= '0' && c <= '9') || c == '.' || (i == first && (c == '-' || c == '+'));
  }
  // Text that is not numeric, or a blank line, becomes -1 and so falls into the same error as a
  // count out of range.
  double count = numeric ? std::strtod(line.c_str() + first, nullptr) : -1;
  if (count < 0 || count > kMaxReportLines || count != std::floor(count)) {
    throw machine::DosError(kDamagedFormatCode, file, "read format");
  }
  return static_cast<int>(count);
}

}  // namespace

std::string format_file_name(char data_drive, int report) {
  // Reports count from 1 and the table from 0. at() throws std::out_of_range for a number outside
  // 1..6.
  return std::string(1, data_drive) + ":" + kReports.at(static_cast<std::size_t>(report - 1)).letter +
         "FORMAT.LDG";
}

ReportFormat load_format(machine::Dos& dos, char data_drive, int report) {
  std::string name = format_file_name(data_drive, report);
  auto in = dos.open_input(name);
  ReportFormat format;
  int count = parse_line_count(in->read_line(), name);
  for (int s = 1; s <= kSettingCount; ++s) format.setting[s] = in->read_line();
  // The count has been limited to kMaxReportLines by now, so a damaged file cannot ask for a huge
  // allocation.
  format.lines.resize(static_cast<std::size_t>(count));
  for (ReportLine& line : format.lines) {
    for (std::string& field : line.field) field = in->read_line();
  }
  in->close();
  return format;
}

void save_format(machine::Dos& dos, char data_drive, int report, const ReportFormat& format) {
  auto out = dos.open_output(format_file_name(data_drive, report));
  out->write_line(int_line(format.line_count()));
  for (int s = 1; s <= kSettingCount; ++s) out->write_line(format.setting[s]);
  for (const ReportLine& line : format.lines) {
    for (const std::string& field : line.field) out->write_line(field);
  }
  out->close();
}

}  // namespace qb::ledger
