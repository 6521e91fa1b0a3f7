/*
 * Holds the transaction on the entry screen as strings indexed by field number, and converts them
 * to numbers whenever they are shown, summed or handed to posting. A new transaction starts with
 * clear_for_new and a stored one with load; the show functions then draw from the strings, and
 * to_transaction builds the result. The direction, the line count and last_document are kept
 * beside the strings and must be kept in step with them. Of these, last_document is refreshed by
 * show_source_balance, which therefore has to run before document_default whenever the source
 * account changes.
 */
#include "transactions/entry_form.h"

#include <algorithm>

#include "common/format_amount.h"
#include "common/keys.h"
#include "common/screen.h"
#include "ledger/balances.h"
#include "ledger/lookup.h"
#include "machine/keyboard.h"
#include "transactions/entry_rules.h"
#include "transactions/locations.h"
#include "transactions/screen_parts.h"
#include "transactions/tables.h"

namespace qb::transactions {

using ledger::Decimal;

namespace {

// The empty first entry lets the field number 1 to 8 serve as the index.
const char* kLabels[9] = {"", "SOURCE ACCOUNT", "DATE", "SOURCE AMT", "DOCUMENT #", "NAME", "MEMO", "FLAG", "CLEARED"};
constexpr const char* kLineHeading = "A/C#           ACCOUNT TITLE                  DEBIT        CREDIT";
constexpr const char* kLineRule = "   ---- -----------------------------------  ------------  ------------";
constexpr const char* kAmountPattern = "########,.##";
// Field C shown: a sign position and the pattern's 12 characters.
constexpr int kSourceAmountShown = 13;

// Pads or cuts to exactly the given width, so a shorter text also wipes the rest of a longer one
// shown before.
std::string fit(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

std::string trim(const std::string& s) {
  auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The sign is dropped here; callers show it by column, by colour or by a sign of their own.
std::string amount_text(const Decimal& value) { return common::format_amount_text(kAmountPattern, value.abs().to_string()); }

}  // namespace

EntryForm::EntryForm(TransactionsState& state, bool search) : searching(search), st(state) {}

// Empty text and an index outside 0 to account_count both give 0, so the result can index
// account_text directly. Since 0 is also the entry for no source account, callers that must tell
// an empty field from it check empty() as well.
int EntryForm::account_of(int f) const {
  const std::string& text = fields[static_cast<std::size_t>(f)];
  if (text.empty()) return 0;
  int n = std::atoi(text.c_str());
  return n >= 0 && n <= st.chart.account_count ? n : 0;
}

bool EntryForm::has_source() const { return !empty(field::kSource) && source_index() != 0; }

// Empty or unreadable text counts as zero, so sums can run over unused fields without checking
// them.
Decimal EntryForm::amount_of(int f) const {
  const std::string& text = fields[static_cast<std::size_t>(f)];
  if (text.empty()) return Decimal();
  return Decimal::parse(text).value_or(Decimal());
}

void EntryForm::set_amount(int f, const Decimal& value) { fields[static_cast<std::size_t>(f)] = value.to_string(); }

Decimal EntryForm::out_of_balance() const {
  Decimal diff = amount_of(field::kSourceAmount);
  for (int k = 1; k <= 8; ++k) diff += amount_of(field::line_amount(k));
  return diff;
}

void EntryForm::clear_for_new() {
  // The loop starts at 3 so that source account and date carry over to the next transaction. It
  // also empties CLEARED (8), which is why the "N" is set after it.
  for (int f = 3; f <= 24; ++f) fields[static_cast<std::size_t>(f)].clear();
  fields[field::kCleared] = "N";
  lines = 0;
}

void EntryForm::load(const ledger::Transaction& t) {
  for (auto& f : fields) f.clear();
  const ledger::Pair& source = t.pairs.front();
  fields[field::kSource] = std::to_string(source.account);
  fields[field::kDate] = t.header.date;
  fields[field::kSourceAmount] = source.amount.to_string();
  fields[field::kDocument] = t.header.document;
  fields[field::kName] = std::to_string(t.marks.name);
  fields[field::kMemo] = t.header.memo;
  fields[field::kFlag] = t.marks.flag == ' ' ? "" : std::string(1, t.marks.flag);
  fields[field::kCleared] = std::string(1, t.marks.cleared);
  lines = static_cast<int>(t.pairs.size()) - 1;
  for (int k = 1; k <= lines; ++k) {
    fields[static_cast<std::size_t>(field::line_account(k))] = std::to_string(t.pairs[static_cast<std::size_t>(k)].account);
    set_amount(field::line_amount(k), t.pairs[static_cast<std::size_t>(k)].amount);
  }
  // A zero source amount counts as positive here and gives direction 1.
  direction = source.amount.is_negative() ? -1 : 1;
  transaction_number = t.number;
  editing = true;
  // These are the amounts the stored balances already contain. While editing is on,
  // show_source_balance takes them out again.
  old_amounts = t.old_amounts;
}

void EntryForm::show_transaction(const ledger::Transaction& t) {
  // Loading comes first: the screen prints the transaction number, and the balance depends on the
  // editing flag and the old amounts, all of which load sets.
  load(t);
  st.last_date = t.header.date;
  draw_screen();
  show_all();
  show_source_balance();
}

void EntryForm::show_text(int row, int col, int width, const std::string& text, int colour) {
  common::apply_colour(st.ui, colour);
  common::print_at(st.ui, row, col, fit(text, width));
}

void EntryForm::draw_screen() {
  common::Ui& ui = st.ui;
  draw_function_heading(st);
  for (int f = 1; f <= 8; ++f) {
    common::plain_colour(ui);
    common::print_at(ui, 2 + f, 1, std::string(1, static_cast<char>('A' + f - 1)) + ". ");
    common::apply_colour(ui, ui.colours.label);
    common::print(ui, kLabels[f]);
  }
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, 3, 67, "TRANS #:");
  common::apply_colour(ui, ui.colours.value);
  common::print_at(ui, 3, 75, std::to_string(transaction_number));
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, 12, 4, kLineHeading);
  common::plain_colour(ui);
  common::print_at(ui, 13, 1, kLineRule);
  for (int k = 1; k <= 8; ++k) common::print_at(ui, 13 + k, 1, std::string(1, static_cast<char>('H' + k)) + ".");
}

// A positive amount goes in the debit column at 46, a negative one in the credit column at 60
// without its sign. Both are blanked first, because a changed sign moves the amount to the other
// column.
void EntryForm::show_line_amount(int k) {
  Decimal la = amount_of(field::line_amount(k));
  int row = 13 + k;
  show_text(row, 46, 12, "", st.ui.colours.value);
  show_text(row, 60, 12, "", st.ui.colours.value);
  // An emptied amount leaves both columns blank, while a stored zero is still printed.
  if (la.is_zero() && empty(field::line_amount(k))) return;
  if (la.is_negative()) show_text(row, 60, 12, amount_text(la), st.ui.colours.highlight);
  else show_text(row, 46, 12, amount_text(la), st.ui.colours.value);
}

void EntryForm::show_field(int f) {
  common::Ui& ui = st.ui;
  const FieldPosition& pos = tables().entry_positions[static_cast<std::size_t>(f)];
  const std::string& value = fields[static_cast<std::size_t>(f)];
  switch (f) {
    case field::kSource:
      // An empty source shows blanks, but a stored "0" shows the text of entry 0.
      show_text(pos.row, pos.column, pos.width, value.empty() ? "" : st.chart.account_text[static_cast<std::size_t>(source_index())],
                ui.colours.value);
      return;
    case field::kDate:
      show_text(pos.row, pos.column, pos.width, value.empty() ? tables().date_mask : shown_date(value, st.company.european_dates),
                ui.colours.value);
      return;
    case field::kSourceAmount: {
      Decimal a = amount_of(f);
      // A sign position and up to 12 characters (9,999,999.99) run on past the 11 cells of
      // the field into the free columns after it, so that no amount loses its cents.
      std::string text = value.empty() ? "" : " " + trim(amount_text(a));
      show_text(pos.row, pos.column, std::max(pos.width, kSourceAmountShown), text,
                a.is_negative() ? ui.colours.highlight : ui.colours.value);
      return;
    }
    case field::kName: {
      int n = std::atoi(value.c_str());
      std::string text = (n > 0 && n <= st.names.name_count) ? st.names.name_text[static_cast<std::size_t>(n)] : "";
      show_text(pos.row, pos.column, pos.width, text, ui.colours.value);
      return;
    }
    default:
      break;
  }
  if (field::is_line_account(f)) {
    int k = field::line_of(f);
    std::string text = value.empty() ? "" : st.chart.account_text[static_cast<std::size_t>(account_of(f))];
    show_text(13 + k, 4, 40, text, ui.colours.value);
    return;
  }
  if (field::is_line_amount(f)) {
    show_line_amount(field::line_of(f));
    return;
  }
  show_text(pos.row, pos.column, pos.width, value, ui.colours.value);
}

void EntryForm::show_direction() {
  common::Ui& ui = st.ui;
  int n = st.chart.account_number(source_index());
  common::apply_colour(ui, ui.colours.value);
  common::print_at(ui, 5, 15, direction_mark(direction));
  common::apply_colour(ui, ui.colours.label);
  // Without a source account the type is looked up for account number 0, whatever number entry 0
  // has in the chart.
  common::print_at(ui, 6, 35, transaction_type_name(has_source() ? n : 0, direction));
  common::print_at(ui, 6, 50, direction_name(direction));
}

void EntryForm::show_all() {
  for (int f = 1; f <= 24; ++f) show_field(f);
  show_direction();
}

// Shows the source account's balance for the open month as it would be with this transaction, and
// refreshes last_document on the way. It must be called again after each change to the source
// account or to an amount that affects it.
void EntryForm::show_source_balance() {
  common::Ui& ui = st.ui;
  if (!has_source()) {
    common::locate(ui, 5, 50, false);
    common::plain_colour(ui);
    common::print(ui, std::string(30, ' '));
    // Reset so that no number of the previous source account is left for document_default to build
    // on.
    last_document = Decimal();
    return;
  }
  int k = source_index();
  ledger::BalanceRecord record;
  common::guarded(ui, location::kReadBalance, [&] { record = ledger::read_balance(*st.balances, k); });
  last_document = record.last_document;
  // The balance with this transaction as it now stands: a changed one is already in it
  // with its old amounts.
  Decimal change;
  if (account_of(field::kSource) == k) change += amount_of(field::kSourceAmount);
  // A line may use the source account too, and its amount then counts in the same balance.
  for (int line = 1; line <= 8; ++line)
    if (!empty(field::line_account(line)) && account_of(field::line_account(line)) == k)
      change += amount_of(field::line_amount(line));
  // For example, a stored balance of 1000 already contains an old amount of -250. Changing it to
  // -300 makes the change -300 + 250 = -50, so 950 is shown.
  if (editing)
    for (const ledger::Pair& old : old_amounts)
      if (old.account == k) change -= old.amount;
  int month = st.journal->directory.open_month;
  // An open month outside 0 to 12 falls back to slot 0, keeping the index within the thirteen
  // slots used here.
  Decimal balance = record.slot[static_cast<std::size_t>(month >= 0 && month <= 12 ? month : 0)] + change;
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, 5, 50, "BALANCE:");
  std::string text = std::string(balance.is_negative() ? "-" : " ") + trim(amount_text(balance));
  show_text(5, 61, 19, text, balance.is_negative() ? ui.colours.highlight : ui.colours.value);
}

// Overwrites the document field, and empties it when the account and direction have no default. It
// relies on last_document from the latest show_source_balance, and has to be called again when the
// direction changes.
void EntryForm::document_default() {
  int n = has_source() ? st.chart.account_number(source_index()) : 0;
  auto doc = transactions::document_default(n, direction, last_document);
  fields[field::kDocument] = doc.value_or("");
  show_field(field::kDocument);
}

TransactionFields EntryForm::to_transaction() const {
  TransactionFields t;
  t.source_account = source_index();
  t.date = fields[field::kDate];
  t.source_amount = amount_of(field::kSourceAmount);
  t.document = shown_document(fields[field::kDocument]);
  int name = std::atoi(fields[field::kName].c_str());
  // A name number that is not on file becomes 0, no name. An empty flag becomes a space and an
  // empty cleared mark 'N'.
  t.name = (name > 0 && name <= st.names.name_count) ? name : 0;
  t.memo = fields[field::kMemo];
  t.flag = fields[field::kFlag].empty() ? ' ' : fields[field::kFlag][0];
  t.cleared = fields[field::kCleared].empty() ? 'N' : fields[field::kCleared][0];
  // Lines without an account are left out, so three lines with the second emptied give two pairs.
  // The source amount is passed separately and isn't among these pairs.
  for (int k = 1; k <= lines; ++k)
    if (!empty(field::line_account(k)))
      t.lines.push_back(ledger::Pair{account_of(field::line_account(k)), amount_of(field::line_amount(k))});
  t.direction = direction;
  return t;
}

}  // namespace qb::transactions
