#pragma once
// Dates are kept as two-digit years (YYMMDD, YYMM texts). Every comparison reads the year
// through one century window, so that 0003 follows 9912 and 412 is never compared as text.
#include <optional>
#include <string>
#include <string_view>

namespace qb::ledger {

// 80-99 -> 1980-1999, 00-79 -> 2000-2079.
int full_year(int yy);

// A YYMM text (or the first four characters of a YYMMDD text) as full year × 100 + month;
// nullopt unless four digits with a month 1..12.
std::optional<int> yymm_key(std::string_view yymm);
// A YYMMDD text as full year × 10000 + month × 100 + day; nullopt unless six digits, a
// month 1..12 and a day 1..31.
std::optional<int> yymmdd_key(std::string_view yymmdd);
// -1, 0 or 1; std::invalid_argument when either text is no YYMM.
int compare_yymm(std::string_view a, std::string_view b);
// The days of a month: 30 in April, June, September and November, 29 in February of a
// two-digit year divisible by 4 and 28 in the others, else 31.
int days_in_month(int yy, int month);
// A YYMMDD text as "YYYY-MM-DD", its year read through the window; nullopt unless it is a
// day of the calendar (no 31 April, 29 February only in a leap year).
std::optional<std::string> iso_date(std::string_view yymmdd);
// The YYMM text of a two-digit year (any integer; taken modulo 100) and a month: "0012".
std::string yymm_text(int yy, int month);

}  // namespace qb::ledger
