/*
 * Supplies the starting settings and turns typed text into accounts and months, returning nothing
 * when the caller should refuse the text. The checks for the end of a range reuse those for its
 * start, so both ends obey the same limits.
 */
#include "statements/pie_settings.h"

#include "statements/format_fields.h"
#include "statements/format_settings.h"

namespace qb::statements {

PieSettings default_pie_settings(int current_month) {
  PieSettings s;
  // NET INCOME spans both other ranges, so accounts 4000 to 6999 count twice in the chart's total.
  s.slices = {PieSlice{4000, 4999, "INCOME"}, PieSlice{5000, 6999, "EXPENSES"}, PieSlice{4000, 6999, "NET INCOME"}};
  s.source = 1;
  s.from_month = 0;
  s.to_month = current_month;
  s.exceptions = false;
  return s;
}

std::optional<int> slice_first_account(std::string_view typed) {
  if (blank(typed) || !account_valid(typed)) return std::nullopt;
  return account_number(typed);
}

std::optional<int> slice_last_account(std::string_view typed, int first) {
  std::optional<int> last = slice_first_account(typed);
  // Equal ends are allowed, which gives a slice of a single account.
  if (!last || *last < first) return std::nullopt;
  return last;
}

std::optional<int> pie_from_month(std::string_view typed) {
  if (!month_valid(typed)) return std::nullopt;
  return month_number(typed);
}

std::optional<int> pie_to_month(std::string_view typed, int from_month) {
  std::optional<int> to = pie_from_month(typed);
  if (!to || *to < from_month) return std::nullopt;
  return to;
}

}  // namespace qb::statements
