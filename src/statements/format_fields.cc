/*
 * Holds the rules of the format screen without drawing anything: which settings a report has,
 * which of them a letter covers, where they stand, how they are edited and which values are valid.
 * Settings are numbered 1 to 19, and the letters A to M are mapped onto them, some letters
 * covering several. The editor asks for the lists first, then uses the kind of each setting to
 * choose its input and checks.
 */
#include "statements/format_fields.h"

#include <algorithm>
#include <array>

#include "ledger/account_classes.h"
#include "statements/format_settings.h"
#include "statements/report_format.h"
#include "statements/statement_tables.h"

namespace qb::statements {
namespace {

constexpr int kLetterI = 9;
constexpr int kLetterK = 11;

// Indexed by setting number, each entry being row, column and width; entry 0 is a filler. The
// order must follow the setting numbers.
constexpr std::array<FieldPlace, kSettingCount + 1> kPlaces = {{
    {},
    {8, 3, 60}, {9, 3, 60}, {10, 3, 60}, {11, 3, 60},      // headings
    {14, 3, 60}, {15, 3, 60}, {16, 3, 60}, {17, 3, 60},    // footings
    {19, 3, 8}, {19, 22, 2}, {19, 27, 2},                  // source, months
    {19, 44, 8}, {19, 63, 2}, {19, 68, 2},                 // comparison
    {20, 27, 1}, {21, 32, 4}, {21, 45, 4}, {22, 17, 1}, {23, 17, 1},
}};

int sub_field_count(int letter) {
  if (letter == kLetterI) return 6;
  if (letter == kLetterK) return 2;
  return 1;
}

// Trimmed of blanks on both sides.
std::string_view trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// True for empty text as well, which is what lets a blank month pass.
bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects digits only. The cap at 1,000,000 is applied at each step, so a long row of digits
// cannot overflow and still ends far above a month.
long digits_value(std::string_view text) {
  long v = 0;
  for (char c : text) v = std::min(v * 10 + (c - '0'), 1000000L);
  return v;
}

}  // namespace

// A number outside the table throws std::out_of_range.
FieldPlace field_place(int field) { return kPlaces.at(static_cast<std::size_t>(field)); }

int last_letter(int report) {
  switch (report) {
    case 1: case 2: return 13;                  // M
    case 3: case 4: return 12;                  // L
    case kTrialBalance: return kLetterI;        // I
    default: return kLetterK;                   // the overview: K
  }
}

// The highest setting number in use, not how many are shown: the overview gives 17 but shows 14,
// as shown_fields leaves out the comparison.
int field_count(int report) {
  switch (report) {
    case 1: case 2: return 19;
    case 3: case 4: return 18;
    case kTrialBalance: return 11;
    default: return 17;
  }
}

std::vector<int> shown_fields(int report) {
  std::vector<int> fields;
  for (int f = 1; f <= field_count(report); ++f) {
    // Jumps over the comparison source and its two months; the loop then goes on from the rounding
    // switch.
    if (report == kOverview && f == setting::kCompareSource) f = setting::kRoundDollars;
    fields.push_back(f);
  }
  return fields;
}

std::vector<int> letter_fields(int report, int letter) {
  std::vector<int> fields;
  for (int k = 1; k <= sub_field_count(letter); ++k) {
    int f = letter + k - 1 + 5 * (letter >= 10) + (letter > 11);
    // The trial balance edits its source and then goes straight to the end month, where the test
    // below stops the loop.
    if (report == kTrialBalance && f > setting::kSource) f = setting::kToMonth;
    if ((report == 1 || report == 3) && (f == setting::kFromMonth || f == setting::kCompareFromMonth)) {
      ++f;
      ++k;
    }
    if (report == kOverview && letter == kLetterI && f > setting::kToMonth) break;
    fields.push_back(f);
    if (report == kTrialBalance && f == setting::kToMonth) break;
  }
  return fields;
}

FieldKind field_kind(int field) {
  switch (field) {
    case setting::kSource: return FieldKind::kSource;
    case setting::kCompareSource: return FieldKind::kCompareSource;
    case setting::kFromMonth: case setting::kToMonth:
    case setting::kCompareFromMonth: case setting::kCompareToMonth: return FieldKind::kMonth;
    case setting::kRoundDollars: case setting::kYearToDate: case setting::kShowNumbers: return FieldKind::kToggle;
    case setting::kRangeFrom: case setting::kRangeTo: return FieldKind::kAccount;
    default: return FieldKind::kText;
  }
}

bool typed_field(int field) {
  FieldKind kind = field_kind(field);
  return kind == FieldKind::kText || kind == FieldKind::kMonth || kind == FieldKind::kAccount;
}

std::optional<int> field_help_page(int field) {
  if (field <= setting::kFooting1 + 3) return 213;
  if (field <= setting::kRangeTo) return 214;
  return std::nullopt;
}

// Steps through the sources in a ring, which for a comparison also includes 0. Without a budget 1
// goes to 3, and 3 to 1 or, when comparing, to 0. The start must be within 0..3, as the wrap tests
// for kPrevious exactly.
int next_source_number(int source, bool compare, bool budget_in_use) {
  const int first = compare ? 0 : kCurrent;
  do {
    source = source == kPrevious ? first : source + 1;
  } while (source == kBudget && !budget_in_use);
  return source;
}

std::string next_source(std::string_view text, bool compare, bool budget_in_use) {
  int v = compare ? compare_source_number(text) : source_number(text);
  // The result is a blank and one digit, such as " 3".
  return " " + std::to_string(next_source_number(v, compare, budget_in_use));
}

// Anything but exactly "Y" counts as off, so a blank switch becomes "Y".
std::string toggled(std::string_view text) { return text == "Y" ? "N" : "Y"; }

bool blank(std::string_view text) { return trimmed(text).empty(); }

// Blank and 0 are accepted along with 1 to 12.
bool month_valid(std::string_view text) {
  std::string_view t = trimmed(text);
  return all_digits(t) && digits_value(t) <= 12;
}

// Compares fiscal periods, not calendar months. With a year ending in June, 11 to 2 is periods 5
// to 8 and passes, while 5 to 8 is periods 11 to 2 and fails. Without a starting month any end
// month passes.
bool month_order_valid(std::string_view from, std::string_view to, const FiscalMaps& maps) {
  int from_month = month_number(from);
  if (from_month == 0) return true;
  return maps.period_of_month(month_number(to)) >= maps.period_of_month(from_month);
}

bool account_valid(std::string_view text) {
  std::string_view t = trimmed(text);
  if (t.empty()) return true;
  // Short numbers need their leading zeros: "12" is refused here, while "0012" goes on to the
  // account number test.
  if (t.size() < 4 || !all_digits(t)) return false;
  long v = digits_value(t);
  return ledger::is_account_number(static_cast<int>(v));
}

bool account_range_valid(std::string_view from, std::string_view to) {
  // Equal numbers pass, so a range can be a single account.
  return account_number(to) >= account_number(from);
}

// Gives two characters to fit the month fields: 3 becomes " 3" and 11 stays "11".
std::string current_month_text(int current_month) {
  std::string digits = std::to_string(current_month);
  return digits.size() < 2 ? " " + digits : digits.substr(digits.size() - 2);
}

}  // namespace qb::statements
