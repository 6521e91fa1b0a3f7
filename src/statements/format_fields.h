#pragma once
// The rules of the format edit screen, apart from the screen: where each of the nineteen
// settings is shown, which letters and settings each report offers, and which values a
// setting takes.
//
//   field  letter  row col width        field  letter   row col width
//   1-4    A-D     8-11  3  60          12     I (4th)  19  44  8   compare source
//   5-8    E-H    14-17  3  60          13     I (5th)  19  63  2   compare from-month
//   9      I (1st) 19    3   8 source   14     I (6th)  19  68  2   compare to-month
//   10     I (2nd) 19   22   2 from     15     J        20  27  1   whole dollars
//   11     I (3rd) 19   27   2 to       16,17  K        21  32/45 4 account range
//                                       18     L        22  17  1   year to date
//                                       19     M        23  17  1   account numbers
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "statements/fiscal_maps.h"

namespace qb::statements {

struct FieldPlace {
  int row = 0;
  int column = 0;
  int width = 0;
};

// Setting 1..19.
FieldPlace field_place(int field);

// The last letter the edit screen of report 1..6 offers, as a letter number (A = 1).
int last_letter(int report);
// How many settings the screen of a report shows.
int field_count(int report);
// The settings shown, in order (the overview shows 15 in place of 12 and ends at 17).
std::vector<int> shown_fields(int report);
// The settings letter 1..last_letter edits on the screen of a report, in order.
std::vector<int> letter_fields(int report, int letter);

enum class FieldKind { kText, kSource, kCompareSource, kMonth, kToggle, kAccount };
FieldKind field_kind(int field);
// Typed settings (text, months, accounts) are edited in a field; the others change by
// keys.
bool typed_field(int field);

// The help page while a setting is entered, or nullopt to keep the letter prompt's page.
std::optional<int> field_help_page(int field);

// The next value of a source: CURRENT, BUDGET, PREVIOUS and round again (compare sources
// also pass through 0, no comparison), BUDGET passed over without a budget in use. Stored
// as a blank and the digit.
std::string next_source(std::string_view text, bool compare, bool budget_in_use);
// The same for a source number.
int next_source_number(int source, bool compare, bool budget_in_use);
// "Y" becomes "N", anything else "Y".
std::string toggled(std::string_view text);

// A month as typed: blank or digits, 0..12.
bool month_valid(std::string_view text);
// A to-month against its from-month: with a from-month set, the to-month must not come
// before it in the fiscal year.
bool month_order_valid(std::string_view from, std::string_view to, const FiscalMaps& maps);
// An account number as typed: blank, or at least four digits worth 1000..8999.
bool account_valid(std::string_view text);
// The end of the account range must not come before its start.
bool account_range_valid(std::string_view from, std::string_view to);

// A blank month is shown (and then kept) as the current month, two characters wide.
std::string current_month_text(int current_month);
bool blank(std::string_view text);

}  // namespace qb::statements
