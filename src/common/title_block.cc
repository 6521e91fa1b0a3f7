/*
 * Draws the title row of a screen in three prints, each at its own column. Text takes the colour
 * of the last apply_colour call, so the two colour groups must stay in this order.
 */
#include "common/title_block.h"

#include <array>

#include "common/screen.h"
#include "ledger/dates.h"

namespace qb::common {

std::string_view month_name(int month) {
  static constexpr std::array<std::string_view, 12> kNames = {
      "January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
      "November", "December"};
  return kNames[static_cast<std::size_t>(month >= 1 && month <= 12 ? month - 1 : 0)];
}

std::string month_and_year(int month, int two_digit_year) {
  return std::string(month_name(month)) + " " + std::to_string(ledger::full_year(two_digit_year));
}

void draw_title_block(Ui& ui, int row, std::string_view company, int month, int two_digit_year) {
  apply_colour(ui, ui.colours.highlight);
  print_at(ui, row, centre_column(kProductTitle), kProductTitle);
  apply_colour(ui, ui.colours.value);
  print_at(ui, row, 1, company);
  // "May" starts at 74 - 3 = 71 and "September" at 74 - 9 = 65, so the year begins at column 75
  // for either.
  print_at(ui, row, 74 - static_cast<int>(month_name(month).size()), month_and_year(month, two_digit_year));
}

}  // namespace qb::common
