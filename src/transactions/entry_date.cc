// The date editor: six digits typed into the date mask, checked when the field ends.
#include "common/keys.h"
#include "common/screen.h"
#include "machine/keyboard.h"
#include "transactions/entry_form.h"
#include "transactions/entry_rules.h"
#include "transactions/tables.h"

namespace qb::transactions {

using ledger::Decimal;
using namespace entry_key;

int EntryForm::edit_date() {
  common::Ui& ui = st.ui;
  const FieldPosition& pos = tables().entry_positions[field::kDate];
  const bool european = st.company.european_dates;
  auto start_digits = [&] {
    std::string shown = shown_date(fields[field::kDate], european);
    return std::string{shown[0], shown[1], shown[3], shown[4], shown[6], shown[7]};
  };
  std::string digits = start_digits();
  int index = 0;
  auto column_of = [&](int i) { return pos.column + i + i / 2; };
  for (;;) {
    std::string shown = digits.substr(0, 2) + "/" + digits.substr(2, 2) + "/" + digits.substr(4, 2);
    common::plain_colour(ui);
    common::print_at(ui, pos.row, pos.column, shown);
    common::locate(ui, pos.row, index < 6 ? column_of(index) : pos.column + 8, true);
    common::KeyPress key = common::read_key(ui);
    const int ch = key.ch;
    const int scan = key.scan_code;
    if (!key.extended() && ch >= '0' && ch <= '9' && index < 6) {
      digits[static_cast<std::size_t>(index++)] = static_cast<char>(ch);
    } else if (((!key.extended() && ch == machine::key_char::kTab) || scan == machine::scan::kRight) && index < 6) {
      ++index;
    } else if ((!key.extended() && ch == common::kBackspaceKey) || scan == machine::scan::kLeft) {
      if (index > 0) --index;
    } else if (!key.extended() && ch == common::kEscapeKey) {
      common::bell(ui);
      digits = start_digits();
      index = 0;
    } else if (leaves(scan)) {
      show_field(field::kDate);
      return scan;
    } else if ((!key.extended() && ch == common::kEnterKey) || ((scan == kUp || scan == kDown) && index < 6)) {
      // After the sixth digit only Enter of the ending keys (and F2, F3) is taken.
      bool blank = digits.find_first_not_of('_') == std::string::npos;
      if (blank && searching && !key.extended()) {
        fields[field::kDate].clear();
        return 0;
      }
      auto date = check_date(digits, european, st.company);
      if (!date) {
        common::bell(ui);
        digits = start_digits();
        index = 0;
        continue;
      }
      fields[field::kDate] = *date;
      show_field(field::kDate);
      int month = std::atoi(date->substr(2, 2).c_str());
      common::locate(ui, 4, 31, false);
      if (month != st.journal->directory.open_month) {
        common::apply_colour(ui, ui.colours.highlight);
        common::print(ui, "<NOT CURRENT MONTH>");
      } else {
        common::plain_colour(ui);
        common::print(ui, std::string(19, ' '));
      }
      return key.extended() ? scan : 0;
    } else {
      common::bell(ui);
    }
  }
}

}  // namespace qb::transactions
