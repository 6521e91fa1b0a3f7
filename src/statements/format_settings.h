#pragma once
// The typed values of a report format, as the statement computation reads them.
#include <array>
#include <string>
#include <string_view>

#include "statements/report_format.h"

namespace qb::statements {

// A source 1 CURRENT, 2 BUDGET, 3 PREVIOUS; blank, 0 or anything else reads as 1.
int source_number(std::string_view text);
// A comparison source 0 (none) or 1..3; anything else reads as 0.
int compare_source_number(std::string_view text);
// A month 0..12 (blank is 0); a value outside 0..12 reads as 0.
int month_number(std::string_view text);
// True when the text is exactly "Y".
bool flag_set(std::string_view text);
// An account number; blank is 0.
int account_number(std::string_view text);

struct StatementSettings {
  std::array<std::string, 4> heading;
  std::array<std::string, 4> footing;
  int source = 1;
  int from_month = 0;
  int to_month = 0;
  int compare_source = 0;
  int compare_from_month = 0;
  int compare_to_month = 0;
  bool round_dollars = false;
  int range_from = 0;
  int range_to = 0;
  bool year_to_date = false;
  bool show_numbers = true;  // false when the setting is "N"
};

StatementSettings read_settings(const ReportFormat& format);

struct LineSettings {
  std::string text;
  int indent = 0;
  int first_account = 0;
  int last_account = 0;
  double sign = 0;  // a blank sign is 0
};

LineSettings read_line_settings(const ReportLine& line);

}  // namespace qb::statements
