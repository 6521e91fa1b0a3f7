/*
 * Shows the search criteria as rows lettered A to K and lets the user change them one at a time.
 * draw paints the labels and calls show for the value of each row; edit picks the editor for a
 * letter and calls show again afterwards. The editors work on the shared criteria c_ and read
 * their fields through type or edit_date. Refused input rings the bell and is asked for again, and
 * leaving a first or sole field keeps the criterion as it was.
 */
#include "transactions/criteria_screen.h"

#include "common/format_amount.h"
#include "common/keys.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "ledger/dates.h"
#include "ledger/files.h"
#include "ledger/lookup.h"
#include "ledger/names.h"
#include "transactions/date_editor.h"
#include "transactions/entry_rules.h"
#include "transactions/screen_parts.h"
#include "transactions/tables.h"

namespace qb::transactions {
namespace {

constexpr int kValueColumn = 21;
constexpr const char* kAmountPattern = "########,.##";

// True for legend keys 2 and 3, which end a field without its text being taken.
bool leaves(const common::Ui& ui, int scan) { return scan == ui.legend.key_code(2) || scan == ui.legend.key_code(3); }

std::string two_digits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

std::string trimmed(const std::string& s) {
  auto a = s.find_first_not_of(' ');
  // Blanks alone give "", so that callers can test for an unused field with empty().
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

const char* comparison_words(Comparison c) {
  switch (c) {
    case Comparison::kAtMost: return "LESS THAN ";
    case Comparison::kAtLeast: return "GREATER THAN ";
    case Comparison::kEqual: break;
  }
  // The trailing blank separates the words from the sign and amount that show appends.
  return "EQUAL TO ";
}

// A whole number typed into a small field; nothing for an empty or other text.
std::optional<int> typed_number(const std::string& text) {
  std::string t = trimmed(text);
  // At most five digits, so the value is 99999 or less and std::stoi cannot overflow.
  if (t.empty() || t.size() > 5) return std::nullopt;
  for (char ch : t)
    if (ch < '0' || ch > '9') return std::nullopt;
  return std::stoi(t);
}

}  // namespace

int criterion_help_page(char letter) {
  switch (letter) {
    case 'A':
    case 'B': return 121;
    case 'C':
    case 'E': return 122;
    case 'D': return 123;
    case 'F':
    case 'G': return 124;
    case 'H':
    case 'I': return 125;
    // The ranges J and K share this page.
    default: return 126;
  }
}

void CriteriaScreen::put(int row, int column, const std::string& text, int colour) {
  common::apply_colour(st_.ui, colour);
  common::print_at(st_.ui, row, column, text);
}

void CriteriaScreen::draw() {
  common::Ui& ui = st_.ui;
  const Tables& t = tables();
  draw_transaction_count(st_, 3);
  const std::string labels[] = {"STARTING ACCOUNT", "ENDING ACCOUNT", t.search_fields[1], t.search_fields[2],
                                t.search_fields[3], t.search_fields[4], t.search_fields[5], t.search_fields[6],
                                t.search_fields[7]};
  for (char letter = 'A'; letter <= 'K'; ++letter) {
    common::plain_colour(ui);
    common::print_at(ui, row_of(letter), 1, std::string(1, letter) + ". ");
    common::apply_colour(ui, ui.colours.label);
    if (letter <= 'I') {
      common::print(ui, labels[letter - 'A']);
    } else if (letter == 'J') {
      common::print(ui, "MONTHS " + std::to_string(st_.company.first_fiscal_month) + " -> " +
                            std::to_string(st_.company.year_end_month));
    } else {
      common::print(ui, "TRANS 1 -> " + std::to_string(st_.journal->transaction_count));
    }
    show(letter);
  }
}

void CriteriaScreen::show(char letter) {
  common::Ui& ui = st_.ui;
  const int row = row_of(letter);
  const int value = ui.colours.value;
  common::locate(ui, row, kValueColumn, false);
  // Clears the old value first: a shorter value, or a criterion no longer set, would otherwise
  // leave characters of the old one on the row.
  helpers::clear_to_line_end(ui.rt);
  // The last value starts four columns after "TO", at 35 for dates and 32 for the others. These
  // are the columns where the editors read the second field.
  auto range = [&](const std::string& first, int to_column, const std::string& last) {
    put(row, kValueColumn, first, value);
    put(row, to_column, "TO", ui.colours.label);
    put(row, to_column + 4, last, value);
  };
  const bool european = st_.company.european_dates;
  switch (letter) {
    case 'A':
    case 'B': {
      const auto& account = letter == 'A' ? c_.start_account : c_.end_account;
      if (account) put(row, kValueColumn, st_.chart.account_text[static_cast<std::size_t>(*account)], value);
      return;
    }
    case 'C':
      // An empty first date means that no date range is set; an empty first document means the
      // same for E.
      if (!c_.first_date.empty())
        range(shown_date(c_.first_date, european), 31, shown_date(c_.last_date, european));
      return;
    case 'D':
      if (c_.amount) {
        // The sign comes from the direction and the digits from the size, so it is not shown
        // twice. An amount of -50 with kAtMost and direction -1 reads "LESS THAN -50.00";
        // direction 0 shows no sign.
        std::string sign = c_.direction < 0 ? "-" : (c_.direction > 0 ? "+" : "");
        std::string amount = trimmed(common::format_amount_text(kAmountPattern, c_.amount->abs().to_string()));
        put(row, kValueColumn, comparison_words(c_.comparison) + sign + amount, value);
      }
      return;
    case 'E':
      if (!c_.first_document.empty()) range(c_.first_document, 28, c_.last_document);
      return;
    case 'F':
      if (c_.name) put(row, kValueColumn, st_.names.name_text[static_cast<std::size_t>(*c_.name)], value);
      return;
    case 'G': put(row, kValueColumn, c_.memo, value); return;
    case 'H':
      if (c_.flag) put(row, kValueColumn, std::string(1, *c_.flag), value);
      return;
    case 'I':
      if (c_.cleared) put(row, kValueColumn, std::string(1, *c_.cleared), value);
      return;
    case 'J': range(two_digits(c_.first_month), 28, two_digits(c_.last_month)); return;
    case 'K':
      if (c_.by_transaction_numbers())
        range(std::to_string(c_.first_transaction), 28, std::to_string(c_.last_transaction));
      return;
    default: return;
  }
}

// Reads one field at the given place. When left is true the callers ignore the text; scan is kept
// for edit_name, which gives F9 a meaning of its own.
CriteriaScreen::Typed CriteriaScreen::type(int row, int column, int width, const std::string& text, bool upcase) {
  common::locate(st_.ui, row, column, true);
  common::FieldResult r = common::enter_field(st_.ui, text, width, upcase);
  return Typed{r.text, r.scan_code, leaves(st_.ui, r.scan_code)};
}

// Sets the help page before the field is read. The row is redrawn from c_ whatever the outcome,
// which also wipes text typed into a field that was then left.
void CriteriaScreen::edit(char letter) {
  st_.ui.help.help_page = criterion_help_page(letter);
  switch (letter) {
    case 'A':
    case 'B': edit_account(letter); break;
    case 'C': edit_date_range(); break;
    case 'D': edit_amount(); break;
    case 'E': edit_documents(); break;
    case 'F': edit_name(); break;
    case 'G':
    case 'H':
    case 'I': edit_text(letter); break;
    case 'J': edit_range(letter, 0, 12); break;
    case 'K': edit_range(letter, 1, st_.journal->transaction_count); break;
    default: break;
  }
  show(letter);
}

void CriteriaScreen::edit_account(char letter) {
  common::Ui& ui = st_.ui;
  const FieldPosition& pos = tables().selection_positions[static_cast<std::size_t>(letter - 'A')];
  std::optional<int>& account = letter == 'A' ? c_.start_account : c_.end_account;
  // Candidates are written into c_ before the order check, which reads both accounts there.
  // Leaving the field must therefore put the earlier account back.
  const std::optional<int> before = account;
  std::string text = account ? title_part(st_.chart.account_text[static_cast<std::size_t>(*account)]) : "";
  for (;;) {
    Typed t = type(pos.row, pos.column, pos.width, text, true);
    if (t.left) {
      account = before;
      return;
    }
    if (t.text.empty()) {
      if (letter == 'A') {  // a starting account, once chosen, stays
        common::bell(ui);
        continue;
      }
      account.reset();
      return;
    }
    // Text that begins with '0' selects chart index 0 without a lookup.
    if (t.text[0] == '0') {
      account = 0;
    } else {
      auto offer = [&](int candidate) {
        return offer_candidate_at(st_, pos.row, pos.column, pos.width,
                                  st_.chart.account_text[static_cast<std::size_t>(candidate)], pos.column);
      };
      ledger::LookupResult found = ledger::find_account(st_.chart, t.text, false, true, offer);
      if (!found.found()) {
        common::bell(ui);
        text = t.text;
        continue;
      }
      account = found.index;
    }
    // The starting account's number must not lie above the ending account's.
    if (c_.start_account && c_.end_account &&
        st_.chart.account_number(*c_.start_account) > st_.chart.account_number(*c_.end_account)) {
      common::bell(ui);
      // Offers the refused account for correction. It is still in c_ at this point and stays there
      // until another entry replaces it or the field is left. Equal numbers pass, so a range can
      // be a single account.
      text = title_part(st_.chart.account_text[static_cast<std::size_t>(*account)]);
      continue;
    }
    return;
  }
}

void CriteriaScreen::edit_date_range() {
  common::Ui& ui = st_.ui;
  const int row = row_of('C');
  // Both dates are edited in local copies and stored together at the end, so c_ never holds a new
  // first date with an old last one.
  std::string first = c_.first_date;
  int scan = edit_date(ui, st_.company, DateField{row, kValueColumn, true}, first);
  if (leaves(ui, scan)) return;
  // An emptied first date removes the whole range without asking for the second.
  if (first.empty()) {
    c_.first_date.clear();
    c_.last_date.clear();
    return;
  }
  put(row, 31, "TO", ui.colours.label);
  std::string last = c_.last_date;
  for (;;) {
    scan = edit_date(ui, st_.company, DateField{row, 35, true}, last);
    // Leaving the second field does not cancel: like an empty one, it makes the range the single
    // day `first`. The comparison below then finds equal dates and the loop ends.
    if (leaves(ui, scan) || last.empty()) last = first;
    // A range from 870301 to 870228 is refused, and the second date is asked for again from an
    // empty field.
    if (ledger::yymmdd_key(last) < ledger::yymmdd_key(first)) {
      common::bell(ui);
      last.clear();
      continue;
    }
    break;
  }
  c_.first_date = first;
  c_.last_date = last;
  // The date also becomes the working date of the shared state, which print_checks puts on its
  // test checks.
  st_.last_date = first;
  date_entered_last = true;
}

void CriteriaScreen::edit_amount() {
  common::Ui& ui = st_.ui;
  const FieldPosition& pos = tables().selection_positions[3];
  // Offers the text as it was typed, since the stored amount no longer contains the comparison
  // character.
  std::string text = c_.amount ? amount_typed_ : "";
  for (;;) {
    Typed t = type(pos.row, pos.column, pos.width, text, false);
    if (t.left) return;
    std::string rest = trimmed(t.text);
    if (rest.empty()) {
      // An empty field drops the criterion, and the comparison and direction go back to neutral
      // with it.
      c_.amount.reset();
      c_.comparison = Comparison::kEqual;
      c_.direction = 0;
      return;
    }
    Comparison comparison = Comparison::kEqual;
    // Without a leading '<', '>' or '=' the comparison is for equality. "<-50" gives kAtMost and
    // leaves "-50" to be parsed.
    if (rest[0] == '<' || rest[0] == '>' || rest[0] == '=') {
      comparison = rest[0] == '<' ? Comparison::kAtMost : (rest[0] == '>' ? Comparison::kAtLeast : Comparison::kEqual);
      rest.erase(0, 1);
    }
    auto amount = parse_amount(rest, st_.company.cents_entry);
    if (!amount) {
      common::bell(ui);
      text = t.text;
      continue;
    }
    c_.comparison = comparison;
    c_.direction = amount->sign;
    // The sign is applied to the value here: a value of 50 with sign -1 is stored as -50. Nothing
    // in c_ changes before the text has parsed.
    c_.amount = amount->sign < 0 ? -amount->value : amount->value;
    amount_typed_ = t.text;
    return;
  }
}

void CriteriaScreen::edit_documents() {
  common::Ui& ui = st_.ui;
  const int row = row_of('E');
  Typed t = type(row, kValueColumn, 6, c_.first_document, false);
  if (t.left) return;
  if (trimmed(t.text).empty()) {
    c_.first_document.clear();
    c_.last_document.clear();
    return;
  }
  std::string first = shown_document(trimmed(t.text));
  // Padded to the six columns of the field so that no typed characters remain behind the shown
  // form. The min keeps the unsigned subtraction from wrapping when the shown form is longer than
  // six.
  put(row, kValueColumn, first + std::string(6 - std::min<std::size_t>(6, first.size()), ' '), ui.colours.value);
  put(row, 28, "TO", ui.colours.label);
  for (;;) {
    Typed second = type(row, 32, 6, "", false);
    // Leaving the second field or entering nothing selects the single document `first`.
    std::string last = second.left || trimmed(second.text).empty() ? first : shown_document(trimmed(second.text));
    // Compared by whole_value and not as text, where "99" would sort after "100".
    if (ledger::whole_value(last) < ledger::whole_value(first)) {
      common::bell(ui);
      continue;
    }
    c_.first_document = first;
    c_.last_document = last;
    return;
  }
}

void CriteriaScreen::edit_name() {
  common::Ui& ui = st_.ui;
  const FieldPosition& pos = tables().selection_positions[5];
  std::string text = c_.name ? st_.names.name_text[static_cast<std::size_t>(*c_.name)] : "";
  for (;;) {
    Typed t = type(pos.row, pos.column, pos.width, text, false);
    if (t.left) return;
    if (t.text.empty()) {
      c_.name.reset();
      return;
    }
    // Shows a candidate name in the field and passes the user's key back to find_name, which
    // expects a machine::Key; extended keys and characters are converted separately.
    auto offer = [&](int candidate) {
      put(pos.row, pos.column, st_.names.name_text[static_cast<std::size_t>(candidate)], ui.colours.value);
      common::locate(ui, pos.row, pos.column, true);
      common::KeyPress key = common::read_key(ui);
      return key.extended() ? machine::Key::extended_key(static_cast<std::uint8_t>(key.scan_code))
                            : machine::Key::character(static_cast<std::uint8_t>(key.ch));
    };
    ledger::LookupResult found =
        ledger::find_name(st_.names, t.text, t.scan == machine::scan::kF9, offer);
    // The typed text is kept in the field so that it can be corrected.
    if (!found.found()) {  // a search never adds a name
      common::bell(ui);
      text = t.text;
      continue;
    }
    c_.name = found.index;
    return;
  }
}

void CriteriaScreen::edit_text(char letter) {
  const FieldPosition& pos = tables().selection_positions[static_cast<std::size_t>(letter - 'A')];
  std::string text = letter == 'G' ? c_.memo : "";
  for (;;) {
    Typed t = type(pos.row, pos.column, pos.width, text, letter == 'I');
    if (t.left) return;
    if (letter == 'G') {
      // An empty memo is stored like any other text.
      c_.memo = t.text;
    } else if (t.text.empty()) {
      (letter == 'H' ? c_.flag : c_.cleared).reset();
    } else if (letter == 'H') {
      c_.flag = t.text[0];
    } else if (t.text == "Y" || t.text == "N") {
      c_.cleared = t.text[0];
    } else {
      common::bell(st_.ui);
      text.clear();
      continue;
    }
    return;
  }
}

// J: month slots 0..12, the last not before the first in fiscal order; K: transaction
// numbers 1..count, the last not below the first (K empty: not used).
void CriteriaScreen::edit_range(char letter, int low, int high) {
  common::Ui& ui = st_.ui;
  const FieldPosition& pos = tables().selection_positions[static_cast<std::size_t>(letter - 'A')];
  const bool months = letter == 'J';
  // References into c_, assigned only when the range is complete or when K is emptied, so a
  // refused number leaves the old range in place.
  int& first = months ? c_.first_month : c_.first_transaction;
  int& last = months ? c_.last_month : c_.last_transaction;
  std::string text = months ? two_digits(first) : (first ? std::to_string(first) : "");
  auto in_order = [&](int a, int b) {
    // Months are compared by their place in the fiscal year: when it ends in June, 11 to 2 is in
    // order and 5 to 8 is not.
    return months ? fiscal_position(b, st_.company.year_end_month) >= fiscal_position(a, st_.company.year_end_month)
                  : b >= a;
  };
  for (;;) {
    Typed t = type(pos.row, pos.column, pos.width, text, true);
    if (t.left) return;
    // J has no unused state, so an empty first month falls through to the number check and is
    // refused.
    if (!months && trimmed(t.text).empty()) {
      first = last = 0;
      return;
    }
    auto a = typed_number(t.text);
    // With no transactions in the journal, K gets high = 0 and no number passes; only emptying or
    // leaving the field ends the loop.
    if (!a || *a < low || *a > high) {
      common::bell(ui);
      text = t.text;
      continue;
    }
    // Blanks the field and writes the number in its shown form, so that a month typed as 7 reads
    // 07 while the second field is open.
    put(pos.row, pos.column, std::string(static_cast<std::size_t>(pos.width), ' '), ui.colours.value);
    put(pos.row, pos.column, months ? two_digits(*a) : std::to_string(*a), ui.colours.value);
    put(pos.row, 28, "TO", ui.colours.label);
    for (;;) {
      Typed second = type(pos.row, 32, pos.width, "", true);
      // Leaving the second field or entering nothing repeats the first number, which passes the
      // checks below and gives a range of one.
      std::optional<int> b = second.left || trimmed(second.text).empty() ? a : typed_number(second.text);
      if (!b || *b < low || *b > high || !in_order(*a, *b)) {
        common::bell(ui);
        // Continues the inner loop: only the second number is asked for again, and the accepted
        // first one stands.
        continue;
      }
      first = *a;
      last = *b;
      return;
    }
  }
}

}  // namespace qb::transactions
