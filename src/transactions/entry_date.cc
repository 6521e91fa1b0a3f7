// The entry screen's date field: the date editor, then the warning for a date outside the
// open month.
#include "common/screen.h"
#include "transactions/date_editor.h"
#include "transactions/entry_form.h"
#include "transactions/tables.h"

namespace qb::transactions {

int EntryForm::edit_date() {
  common::Ui& ui = st.ui;
  const FieldPosition& pos = tables().entry_positions[field::kDate];
  std::string& date = fields[field::kDate];
  int scan = transactions::edit_date(ui, st.company, DateField{pos.row, pos.column, searching}, date);
  show_field(field::kDate);
  if (entry_key::leaves(scan) || date.empty()) return scan;
  st.last_date = date;
  int month = std::atoi(date.substr(2, 2).c_str());
  common::locate(ui, 4, 31, false);
  if (month != st.journal->directory.open_month) {
    common::apply_colour(ui, ui.colours.highlight);
    common::print(ui, "<NOT CURRENT MONTH>");
  } else {
    common::plain_colour(ui);
    common::print(ui, std::string(19, ' '));
  }
  return scan;
}

}  // namespace qb::transactions
