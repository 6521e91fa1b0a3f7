#pragma once
// The title block of a program screen: the company name from column 1 and the open month
// with its four-digit year (the month name ending at column 73), both in the value colour,
// and the product title centred in the highlight pair.
#include <string>
#include <string_view>

#include "common/product_title.h"
#include "common/ui.h"

namespace qb::common {

// "January".."December" for 1..12; "January" for a month outside them.
std::string_view month_name(int month);
// "May 2026": the month name and the four-digit year of a two-digit year.
std::string month_and_year(int month, int two_digit_year);
void draw_title_block(Ui& ui, int row, std::string_view company, int month, int two_digit_year);

}  // namespace qb::common
