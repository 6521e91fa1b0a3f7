#pragma once
// The rules of the entry screen that do not depend on the screen: amounts as typed, dates,
// transaction type names, direction marks and document numbers.
#include <optional>
#include <string>
#include <string_view>

#include "ledger/company.h"
#include "ledger/decimal.h"

namespace qb::transactions {

// An amount as typed: its value (never negative) and the sign typed with it (+1, -1, or 0
// when none was typed).
struct TypedAmount {
  ledger::Decimal value;
  int sign = 0;
};

// The amount rules: empty is 0; a trailing sign moves to the front; in cents-entry mode a
// value without a fraction gets a point before its last two digits (one digit first gets a
// leading 0); only digits, one point with at most two digits after it, and a sign in the
// first position; the value below 10,000,000. Nothing when the text breaks a rule.
std::optional<TypedAmount> parse_amount(std::string_view text, bool cents_entry);
// The text offered for editing an amount: the absolute value, or in cents-entry mode the
// value times 100 as digits only; empty for 0 when `empty_for_zero`.
std::string amount_edit_text(const ledger::Decimal& amount, bool cents_entry, bool empty_for_zero);

// A date typed as two-digit month, day and year (day first when `european`) and stored
// as YYMMDD. Checks, in order: day 1..31 and month 1..12, 30-day months, February (29 in a
// year divisible by 4, else 28), not after the fiscal year's end.
std::optional<std::string> check_date(std::string_view digits, bool european, const ledger::Company& company);
// "MM/DD/YY" (or "DD/MM/YY") of a stored YYMMDD date; "__/__/__" when empty.
std::string shown_date(std::string_view yymmdd, bool european);

// "DEPOSIT     ", "CHECK       ", "INVOICE     ", "CREDIT MEMO " or twelve blanks.
std::string transaction_type_name(int account_number, int direction);
// "(-)", "(+)" or "(", character 241, ")".
std::string direction_mark(int direction);
// "(CREDIT)      ", "(DEBIT)       " or "(CREDIT/DEBIT)".
std::string direction_name(int direction);
// The document number proposed for a check from a cash account or an invoice to a
// customer: last_document + 1; nothing otherwise.
std::optional<std::string> document_default(int account_number, int direction, const ledger::Decimal& last_document);
// A document number as kept: a text whose whole-number value is not 0 becomes that number
// ("0123" is "123"); any other text stays as typed.
std::string shown_document(std::string_view document);

}  // namespace qb::transactions
