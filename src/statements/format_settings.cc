/*
 * Turns the text settings of a report format and of its lines into the typed values the statements
 * work with. Numbers pass through text_value and one bounded conversion; sources and months are
 * then checked against their ranges, and one outside falls back to a default instead of being
 * reported. The two read functions only gather these conversions into structures and keep no
 * state.
 */
#include "statements/format_settings.h"

#include "statements/text_value.h"

namespace qb::statements {
namespace {

// The bounds come before the cast because converting a double that does not fit an int is
// undefined. The cast drops the fraction toward zero, so 3.9 gives 3 and -0.5 gives 0.
int whole_value(std::string_view text) {
  double v = text_value(text);
  if (v > 1e9) return 1000000000;
  if (v < -1e9) return -1000000000;
  return static_cast<int>(v);
}

}  // namespace

int source_number(std::string_view text) {
  int v = whole_value(text);
  return v >= 1 && v <= 3 ? v : 1;
}

int compare_source_number(std::string_view text) {
  int v = whole_value(text);
  return v >= 0 && v <= 3 ? v : 0;
}

int month_number(std::string_view text) {
  int v = whole_value(text);
  return v >= 0 && v <= 12 ? v : 0;
}

bool flag_set(std::string_view text) { return text == "Y"; }

int account_number(std::string_view text) { return whole_value(text); }

StatementSettings read_settings(const ReportFormat& format) {
  const auto& s = format.setting;
  StatementSettings out;
  // The four heading texts, and likewise the four footing texts, must have consecutive setting
  // indexes.
  for (int i = 0; i < 4; ++i) {
    out.heading[i] = s[setting::kHeading1 + i];
    out.footing[i] = s[setting::kFooting1 + i];
  }
  out.source = source_number(s[setting::kSource]);
  out.from_month = month_number(s[setting::kFromMonth]);
  out.to_month = month_number(s[setting::kToMonth]);
  out.compare_source = compare_source_number(s[setting::kCompareSource]);
  out.compare_from_month = month_number(s[setting::kCompareFromMonth]);
  out.compare_to_month = month_number(s[setting::kCompareToMonth]);
  out.round_dollars = flag_set(s[setting::kRoundDollars]);
  out.range_from = account_number(s[setting::kRangeFrom]);
  out.range_to = account_number(s[setting::kRangeTo]);
  out.year_to_date = flag_set(s[setting::kYearToDate]);
  // Unlike the flags read by flag_set, this one is on unless the text is exactly "N", so a blank
  // shows the numbers.
  out.show_numbers = s[setting::kShowNumbers] != "N";
  return out;
}

LineSettings read_line_settings(const ReportLine& line) {
  LineSettings out;
  out.text = line.field[line_field::kText];
  out.indent = whole_value(line.field[line_field::kIndent]);
  out.first_account = account_number(line.field[line_field::kFirstAccount]);
  out.last_account = account_number(line.field[line_field::kLastAccount]);
  out.sign = text_value(line.field[line_field::kSign]);
  return out;
}

}  // namespace qb::statements
