/*
 * Converts between typed text and signed amounts, and labels and prints the figures beside a form.
 * typed_decimal is the single parser: check_amount refuses exactly the texts for which it gives
 * nothing, and amount_of reads the field through it again. Both must get the same cents_entry, or
 * the value read may differ from the one checked.
 */
#include "accounts/amount_fields.h"

#include <cctype>

#include "accounts/chart_browse.h"
#include "common/screen.h"
#include "common/title_block.h"
#include "common/typed_amount.h"
#include "ledger/balances.h"
#include "ledger/dates.h"

namespace qb::accounts {

std::string month_label(const ledger::Company& company, int period, int year_offset) {
  const int month = ledger::month_of_period(period, company.year_end_month);
  // fiscal_year is the year the fiscal year starts in, so months before its first month fall in
  // the next one. With a July start in 2026, July is 2026 and March is 2027.
  const int year = ledger::full_year(company.fiscal_year) + year_offset + (month < company.first_fiscal_month ? 1 : 0);
  std::string label(common::month_name(month));
  // toupper is undefined for negative values, hence the unsigned char.
  for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return label + " " + std::to_string(year);
}

std::optional<ledger::Decimal> typed_decimal(const std::string& text, bool cents_entry) {
  auto amount = common::parse_amount(text, cents_entry);
  if (!amount) return std::nullopt;
  return common::signed_value(*amount);
}

std::string edit_text(const ledger::Decimal& amount, bool cents_entry) {
  return common::signed_edit_text(amount, cents_entry, true);
}

std::optional<std::string> check_amount(const std::string& text, bool cents_entry) {
  if (typed_decimal(text, cents_entry)) return std::nullopt;
  return "** TYPE AN AMOUNT BELOW 10,000,000: 1250.00, OR 1250.00- FOR A CREDIT **";
}

ledger::Decimal amount_of(const common::Form& form, int f, bool cents_entry) {
  return typed_decimal(form.text(f), cents_entry).value_or(ledger::Decimal());
}

void show_side_column(common::Ui& ui, int first_row, int column, const std::vector<ledger::Decimal>& amounts) {
  common::apply_colour(ui, ui.colours.accent);
  for (std::size_t i = 0; i < amounts.size(); ++i)
    common::print_at(ui, first_row + static_cast<int>(i), column, amount_text(amounts[i]));
  // Puts the plain colour back so that later printing does not take on the accent.
  common::plain_colour(ui);
}

}  // namespace qb::accounts
