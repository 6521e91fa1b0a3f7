#pragma once
// The report formats of the statements: the six reports, and the format file of each one.
//
// Format file: report letter x + "FORMAT.LDG" on the data drive, a text file of lines
// ended by CR LF:
//   line 1          the number of report lines, in number-to-text form (" 5 "), at most 101
//   lines 2..20     settings 1..19, each the whole line, kept exactly as read
//   then, for each report line, six lines: its fields 0..5, each the whole line
#include <array>
#include <string>
#include <vector>

#include "machine/dos.h"

namespace qb::ledger {

constexpr int kReportCount = 6;
constexpr int kMaxReportLines = 101;
constexpr int kSettingCount = 19;
// The error code raised for a format file that cannot be one (a line count that is not a
// whole number 0..101).
constexpr int kDamagedFormatCode = 9;

struct ReportInfo {
  char letter;
  const char* report_name;
  const char* report_file;
};

// Reports 1..6 are kReports[0..5]: A balance sheet .. F overview.
constexpr std::array<ReportInfo, kReportCount> kReports = {{
    {'A', "BALANCE SHEET", "BALSHEET"},
    {'B', "INCOME & EXPENSE", "INCEXP"},
    {'C', "SUMMARY BALANCE SHEET", "BALSUM"},
    {'D', "SUMMARY INCOME & EXPENSE", "INCSUM"},
    {'E', "TRIAL BALANCE", "TRIALBAL"},
    {'F', "OVERVIEW", "OVERVIEW"},
}};

constexpr int kTrialBalance = 5;
constexpr int kOverview = 6;

// Setting numbers 1..19.
namespace setting {
constexpr int kHeading1 = 1;  // headings 1..4
constexpr int kFooting1 = 5;  // footings 5..8
constexpr int kSource = 9;
constexpr int kFromMonth = 10;
constexpr int kToMonth = 11;
constexpr int kCompareSource = 12;
constexpr int kCompareFromMonth = 13;
constexpr int kCompareToMonth = 14;
constexpr int kRoundDollars = 15;
constexpr int kRangeFrom = 16;
constexpr int kRangeTo = 17;
constexpr int kYearToDate = 18;
constexpr int kShowNumbers = 19;
}  // namespace setting

// Report line fields 0..5.
namespace line_field {
constexpr int kSpare = 0;
constexpr int kText = 1;
constexpr int kIndent = 2;
constexpr int kFirstAccount = 3;
constexpr int kLastAccount = 4;
constexpr int kSign = 5;
}  // namespace line_field

struct ReportLine {
  std::array<std::string, 6> field;
};

struct ReportFormat {
  std::array<std::string, kSettingCount + 1> setting;  // 1..19; [0] is not used
  std::vector<ReportLine> lines;                        // report lines 1..line_count
  int line_count() const { return static_cast<int>(lines.size()); }
};

// "A:AFORMAT.LDG" for report 1 on data drive A.
std::string format_file_name(char data_drive, int report);

// Reads the format file of report 1..6. A missing file raises DosError 53, a file that ends
// early 62, a line count that is not a whole number 0..101 kDamagedFormatCode.
ReportFormat load_format(machine::Dos& dos, char data_drive, int report);

// Rewrites the format file of report 1..6 from `format`.
void save_format(machine::Dos& dos, char data_drive, int report, const ReportFormat& format);

}  // namespace qb::ledger
