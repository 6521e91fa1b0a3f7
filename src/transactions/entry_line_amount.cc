// The line amount editor: the amount that balances offered in its column, the column
// switch on an empty Enter, and F7 deleting the last line.
#include "common/keys.h"
#include "common/screen.h"
#include "machine/keyboard.h"
#include "transactions/entry_form.h"
#include "transactions/entry_rules.h"
#include "transactions/tables.h"

namespace qb::transactions {

using ledger::Decimal;
using namespace entry_key;

// The line's old amount is set aside and its field emptied before out_of_balance() is asked; of
// the ways out, only the leaves() branch puts it back. The loop runs until a key leaves, F7
// deletes the line or an amount parses.
int EntryForm::edit_line_amount(int k) {
  common::Ui& ui = st.ui;
  const int f = field::line_amount(k);
  const std::string old = fields[static_cast<std::size_t>(f)];
  fields[static_cast<std::size_t>(f)].clear();
  Decimal diff = out_of_balance();
  // A negative difference under half a cent still opens the credit column: -0.004 does, -0.005
  // opens the debit column.
  bool credit = !diff.is_negative() || diff.abs() < *Decimal::parse("0.005");
  std::string text = amount_edit_text(diff, st.company.cents_entry, true);
  for (;;) {
    int column = credit ? 60 : 46;
    show_text(13 + k, 46, 12, "", ui.colours.value);
    show_text(13 + k, 60, 12, "", ui.colours.value);
    common::locate(ui, 13 + k, column, true);
    common::FieldResult r = common::enter_field(ui, text, 11, false);
    if (leaves(r.scan_code)) {
      fields[static_cast<std::size_t>(f)] = old;
      show_field(f);
      return r.scan_code;
    }
    if (r.scan_code == kF7 && !editing && k == lines && k >= 2) {
      delete_last_line();
      return kF7;
    }
    if (r.text.empty() && r.scan_code == 0) {
      credit = !credit;
      // The offered amount is dropped with the switch, so the other column starts empty.
      text.clear();
      continue;
    }
    auto amount = parse_amount(r.text, st.company.cents_entry);
    if (!amount) {
      common::bell(ui);
      text = r.text;
      continue;
    }
    // The column's sign is applied on top of the typed one: -5 in the credit column is stored as
    // 5.
    Decimal value = amount->sign < 0 ? -amount->value : amount->value;
    set_amount(f, credit ? -value : value);
    show_field(f);
    show_source_balance();
    return r.scan_code;
  }
}

}  // namespace qb::transactions
