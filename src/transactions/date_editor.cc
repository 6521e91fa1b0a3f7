/*
 * Runs a key loop over six digits kept apart from the caller's date, drawing the field again
 * before it reads each key. The digits become a date only through check_date when the field ends,
 * so the caller's value stands until a check succeeds or a permitted blank field clears it. Escape
 * and a failed check both start again from the stored date.
 */
#include "transactions/date_editor.h"

#include "common/keys.h"
#include "common/screen.h"
#include "machine/keyboard.h"
#include "transactions/entry_rules.h"

namespace qb::transactions {

int edit_date(common::Ui& ui, const ledger::Company& company, const DateField& place, std::string& date) {
  const bool european = company.european_dates;
  // Picks the digit places out of the shown date, so shown_date must give at least eight
  // characters, for an empty date too.
  auto start_digits = [&] {
    std::string shown = shown_date(date, european);
    return std::string{shown[0], shown[1], shown[3], shown[4], shown[6], shown[7]};
  };
  std::string digits = start_digits();
  int index = 0;
  // i / 2 steps over the slashes: digits 0 to 5 stand at offsets 0, 1, 3, 4, 6 and 7.
  auto column_of = [&](int i) { return place.column + i + i / 2; };
  for (;;) {
    std::string shown = digits.substr(0, 2) + "/" + digits.substr(2, 2) + "/" + digits.substr(4, 2);
    common::plain_colour(ui);
    common::print_at(ui, place.row, place.column, shown);
    common::locate(ui, place.row, index < 6 ? column_of(index) : place.column + 8, true);
    common::KeyPress key = common::read_key(ui);
    const int ch = key.ch;
    const int scan = key.scan_code;
    const bool blank = digits.find_first_not_of('_') == std::string::npos;
    if (!key.extended() && ch >= '0' && ch <= '9' && index < 6) {
      digits[static_cast<std::size_t>(index++)] = static_cast<char>(ch);
    } else if (((!key.extended() && ch == machine::key_char::kTab) || scan == machine::scan::kRight) && index < 6) {
      // Moving right keeps the digit passed over; index 6 is the place after the last digit.
      ++index;
    } else if ((!key.extended() && ch == common::kBackspaceKey) || scan == machine::scan::kLeft) {
      if (index > 0) --index;
    } else if (!key.extended() && ch == common::kEscapeKey) {
      common::bell(ui);
      digits = start_digits();
      index = 0;
    } else if (scan == machine::scan::kF2 || scan == machine::scan::kF3) {
      if (blank && place.may_be_empty) date.clear();
      return scan;
    } else if ((!key.extended() && ch == common::kEnterKey) ||
               ((scan == machine::scan::kUp || scan == machine::scan::kDown) && index < 6)) {
      // After the sixth digit only Enter of the ending keys (and F2, F3) is taken.
      if (blank && place.may_be_empty && !key.extended()) {
        date.clear();
        return 0;
      }
      auto checked = check_date(digits, european, company);
      if (!checked) {
        common::bell(ui);
        // The rejected digits are dropped, and typing resumes at the first place.
        digits = start_digits();
        index = 0;
        continue;
      }
      date = *checked;
      return key.extended() ? scan : 0;
    } else {
      common::bell(ui);
    }
  }
}

}  // namespace qb::transactions
