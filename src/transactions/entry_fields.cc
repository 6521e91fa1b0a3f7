// Editing the fields of the entry screen: the field editor with each field's handler, the
// date editor, the line amount editor, and the moves with Up and Down.
#include "common/format_amount.h"
#include "common/help.h"
#include "common/keys.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "ledger/lookup.h"
#include "machine/keyboard.h"
#include "transactions/entry_form.h"
#include "transactions/entry_rules.h"
#include "transactions/screen_parts.h"
#include "transactions/tables.h"

namespace qb::transactions {

using ledger::Decimal;

namespace {

using namespace entry_key;
constexpr int kNamesFullHelpPage = 610;
constexpr int kReconcileClearedHelpPage = 142;

int help_page_of(int f) {
  switch (f) {
    case field::kSource: return 111;
    case field::kDate: return 112;
    case field::kSourceAmount: return 114;
    case field::kDocument: return 113;
    case field::kName: return 115;
    case field::kMemo: return 116;
    case field::kFlag:
    case field::kCleared: return 117;
    default: return field::is_line_amount(f) ? 118 : 119;
  }
}

}  // namespace

// Up from field A stays there. Without a source account, C and D are stepped over: from NAME (5)
// the candidate is 4, which becomes DATE (2).
int EntryForm::previous_field(int f) const {
  if (f <= field::kSource) return field::kSource;
  int p = f - 1;
  if (!has_source() && (p == field::kDocument || p == field::kSourceAmount)) p = field::kDate;
  return p;
}

// Down stops at the amount of the last line in use, so it can't open a new line: with lines = 2
// the limit is field 12. With no lines the limit is CLEARED (8). Without a source account, Down
// from DATE goes to NAME.
int EntryForm::next_field(int f) const {
  int last = std::max(field::kCleared, field::line_amount(lines));
  if (f >= last) return f;
  int nx = f + 1;
  if (!has_source() && (nx == field::kSourceAmount || nx == field::kDocument)) nx = field::kName;
  return nx;
}

// The field moves only inside this loop. The caller learns which key ended the editing but not
// where the cursor ended up, so a pass over the fields goes on from its own field number.
int EntryForm::edit_field(int f) {
  for (;;) {
    int scan = edit_one(f);
    if (scan == kUp) {
      f = previous_field(f);
    } else if (scan == kDown) {
      f = next_field(f);
    } else {
      return scan;
    }
  }
}

int EntryForm::edit_one(int f) {
  st.ui.help.help_page = f == field::kCleared && reconciling ? kReconcileClearedHelpPage : help_page_of(f);
  // Amount and document belong to the source account. Without one they are redrawn and 0 is
  // returned, as for Enter, so a pass moves on without stopping.
  if ((f == field::kSourceAmount || f == field::kDocument) && !has_source()) {
    show_field(f);
    return 0;
  }
  if (f == field::kDate) return edit_date();
  if (field::is_line_amount(f)) return edit_line_amount(field::line_of(f));
  return edit_text_field(f);
}

// The candidate appears where show_field later puts the accepted text. For a line that is column 4
// with 40 cells, which takes in the account number before the title, while the cursor column still
// comes from the table.
machine::Key EntryForm::offer_candidate(int f, const std::string& text) {
  const FieldPosition& pos = tables().entry_positions[static_cast<std::size_t>(f)];
  if (field::is_line_account(f)) return offer_candidate_at(st, pos.row, 4, 40, text, pos.column);
  return offer_candidate_at(st, pos.row, pos.column, pos.width, text, pos.column);
}

void EntryForm::clear_name_messages() {
  const FieldPosition& pos = tables().entry_positions[field::kName];
  for (int r = pos.row; r <= pos.row + 1; ++r) {
    common::locate(st.ui, r, 50, false);
    helpers::clear_to_line_end(st.ui.rt);
  }
}

// Returns false when the field must be edited again and true once the value is stored. A source
// typed with a leading 0 is stored as "0", which has_source treats the same as an empty field.
bool EntryForm::account_handler(int f, const std::string& typed, int& scan) {
  std::string& value = fields[static_cast<std::size_t>(f)];
  const bool source = f == field::kSource;
  if (source && !typed.empty() && typed[0] == '0') {
    value = "0";
  } else if (typed.empty()) {
    if (editing && field::is_line_account(f)) return false;  // a stored line keeps its account
    value.clear();
  } else {
    int current = empty(f) ? -1 : account_of(f);
    std::string current_title = current >= 0 ? title_part(st.chart.account_text[static_cast<std::size_t>(current)]) : "";
    if (current == 0 && typed == current_title) {
      // The shown "NO SOURCE ACCOUNT" taken back unchanged.
    } else {
      auto offer = [&](int candidate) {
        return offer_candidate(f, st.chart.account_text[static_cast<std::size_t>(candidate)]);
      };
      ledger::LookupResult result = ledger::find_account(st.chart, typed, source, searching, offer);
      if (!result.found()) {
        // The last candidate shown is kept although the lookup failed, so edit_text_field offers
        // its title as the text for the next try.
        if (result.last_shown) value = std::to_string(*result.last_shown);
        show_field(f);
        return false;
      }
      value = std::to_string(result.index);
      // When a key accepted a shown candidate, that key replaces the one that ended the typing: an
      // extended key passes on its scan code, a plain one counts as Enter (0). Without such a key
      // the scan stays as it was.
      if (result.key && result.key->extended()) scan = result.key->scan;
      else if (result.key) scan = 0;
    }
  }
  show_field(f);
  if (field::is_line_account(f)) {
    int k = field::line_of(f);
    if (!value.empty()) {
      lines = std::max(lines, k);
    } else {
      fields[static_cast<std::size_t>(field::line_amount(k))].clear();
      show_field(field::line_amount(k));
      while (lines > 0 && empty(field::line_account(lines))) --lines;
    }
  }
  // This must come before document_default, which works from the last_document read here for the
  // new account.
  show_source_balance();
  if (source && !searching && !editing) document_default();
  show_direction();
  return true;
}

// An amount typed with a sign sets the direction, and one without takes the direction in force:
// 250 typed while direction is -1 is stored as -250. The balance is shown last because it counts
// the stored amount.
bool EntryForm::source_amount_handler(const std::string& typed) {
  auto amount = parse_amount(typed, st.company.cents_entry);
  if (!amount) return false;
  if (amount->sign != 0) direction = amount->sign;
  show_direction();
  Decimal value = direction == 0 ? amount->value : (direction < 0 ? -amount->value : amount->value);
  set_amount(field::kSourceAmount, value);
  show_field(field::kSourceAmount);
  show_source_balance();
  return true;
}

// Stores the name's number, or "0" for no name. A name not found is added only when F9 ended the
// typing and the form isn't searching. Otherwise the message is shown and the field is edited
// again.
bool EntryForm::name_handler(const std::string& typed, int ending_key) {
  std::string& value = fields[field::kName];
  clear_name_messages();
  if (typed.empty()) {
    value = "0";
    show_field(field::kName);
    return true;
  }
  const FieldPosition& pos = tables().entry_positions[field::kName];
  auto offer = [&](int candidate) {
    return offer_candidate(field::kName, st.names.name_text[static_cast<std::size_t>(candidate)]);
  };
  ledger::LookupResult result = ledger::find_name(st.names, typed, ending_key == kF9, offer);
  if (result.found()) {
    value = std::to_string(result.index);
  } else if (ending_key == kF9 && !searching) {
    auto added = ledger::add_name(st.names, typed.substr(0, ledger::kNameWidth));
    if (!added) {
      // The help page is shared state, so it is set back after the names-full page; the retry
      // inside edit_text_field doesn't set it again.
      int page = st.ui.help.help_page;
      st.ui.help.help_page = kNamesFullHelpPage;
      common::show_help(st.ui);
      st.ui.help.help_page = page;
      return false;
    }
    value = std::to_string(*added);
  } else {
    common::apply_colour(st.ui, st.ui.colours.highlight);
    common::print_at(st.ui, pos.row, 50, "** NAME NOT ON FILE **");
    common::apply_colour(st.ui, st.ui.colours.label);
    common::print_at(st.ui, pos.row + 1, 50, "(F9) ");
    common::print(st.ui, "TO ADD");
    return false;
  }
  show_field(field::kName);
  return true;
}

// Edits a text made from the stored value, since accounts and names are kept as numbers but typed
// as titles and names. A refused entry goes round the loop again with a new starting text.
int EntryForm::edit_text_field(int f) {
  common::Ui& ui = st.ui;
  const FieldPosition& pos = tables().entry_positions[static_cast<std::size_t>(f)];
  const std::string& value = fields[static_cast<std::size_t>(f)];
  std::string text;
  if (f == field::kSource || field::is_line_account(f)) {
    if (!value.empty()) text = title_part(st.chart.account_text[static_cast<std::size_t>(account_of(f))]);
  } else if (f == field::kSourceAmount) {
    if (!value.empty()) text = amount_edit_text(amount_of(f), st.company.cents_entry, false);
  } else if (f == field::kName) {
    int n = std::atoi(value.c_str());
    if (n > 0 && n <= st.names.name_count) text = st.names.name_text[static_cast<std::size_t>(n)];
  } else if (f == field::kCleared) {
    // The field starts with "Y" whatever is stored, so Enter alone marks the transaction cleared.
    // Leaving with F2 or F3 keeps the stored mark.
    text = "Y";
  } else if (f == field::kDocument && value.empty() && !searching && !editing) {
    // The next check or invoice number, also when the direction changed after the account.
    const int n = st.chart.account_number(source_index());
    text = transactions::document_default(n, direction, last_document).value_or("");
  } else {
    text = value;
  }
  const bool upcase = f == field::kCleared || f == field::kSource || field::is_line_account(f);
  for (;;) {
    common::locate(ui, pos.row, pos.column, true);
    common::FieldResult r = common::enter_field(ui, text, pos.width, upcase);
    // Nothing is stored on F2 or F3. Redrawing puts the old value back over whatever was typed.
    if (leaves(r.scan_code)) {
      show_field(f);
      return r.scan_code;
    }
    int scan = r.scan_code;
    bool ok = true;
    if (f == field::kSource || field::is_line_account(f)) {
      // F7 deletes only from the account field of the last line, and only while two or more lines
      // exist. The caller can tell a deletion from a plain F7 by the lower line count. In other
      // cases F7 ends the field like another key.
      if (r.scan_code == kF7 && !editing && field::is_line_account(f) && field::line_of(f) == lines && lines >= 2) {
        delete_last_line();
        return kF7;
      }
      ok = account_handler(f, r.text, scan);
    } else if (f == field::kSourceAmount) {
      ok = source_amount_handler(r.text);
    } else if (f == field::kName) {
      ok = name_handler(r.text, r.scan_code);
    } else if (f == field::kCleared) {
      ok = r.text == "Y" || r.text == "N";
      // A refused answer empties the mark. If the user then leaves with F2 or F3 it stays empty,
      // and to_transaction reads that as 'N'.
      fields[field::kCleared] = ok ? r.text : "";
      show_field(f);
    } else {
      fields[static_cast<std::size_t>(f)] = r.text;
      if (f == field::kDocument) fields[field::kDocument] = shown_document(r.text);
      show_field(f);
    }
    if (!ok) {
      common::bell(ui);
      // Names and amounts come back as typed to be corrected, and the cleared mark starts blank.
      // An account field shows the title of its stored account, which may be the candidate just
      // kept by account_handler.
      if (f == field::kName || f == field::kSourceAmount) text = r.text;
      else if (f == field::kCleared) text = "";
      else if (!empty(f)) text = title_part(st.chart.account_text[static_cast<std::size_t>(account_of(f))]);
      else text = r.text;
      continue;
    }
    // This runs after each accepted field, so removing the source account also drops the amount
    // and document that belonged to it. A leftover amount would keep counting in out_of_balance.
    if (!has_source()) {
      fields[field::kSourceAmount].clear();
      fields[field::kDocument].clear();
      show_field(field::kSourceAmount);
      show_field(field::kDocument);
    }
    return scan;
  }
}

// Clearing starts at column 4, so the line's letter stays while title, debit and credit go. The
// fields are emptied before the balance is shown, because show_source_balance goes through all
// eight lines whatever the count is.
void EntryForm::delete_last_line() {
  int k = lines;
  fields[static_cast<std::size_t>(field::line_account(k))].clear();
  fields[static_cast<std::size_t>(field::line_amount(k))].clear();
  common::locate(st.ui, 13 + k, 4, false);
  helpers::clear_to_line_end(st.ui.rt);
  lines = k - 1;
  show_source_balance();
}

}  // namespace qb::transactions
