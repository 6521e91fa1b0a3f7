#pragma once
// The rules of the entry screen that do not depend on the screen: amounts as typed, dates,
// transaction type names, direction marks and document numbers.
#include <optional>
#include <string>
#include <string_view>

#include "common/typed_amount.h"
#include "ledger/company.h"
#include "ledger/decimal.h"

namespace qb::transactions {

// Amounts as typed are the common rules.
using common::amount_edit_text;
using common::parse_amount;
using common::TypedAmount;

// A date typed as two-digit month, day and year (day first when `european`) and stored
// as YYMMDD. Checks, in order: day 1..31 and month 1..12, 30-day months, February (29 in a
// year divisible by 4, else 28), not after the fiscal year's end.
std::optional<std::string> check_date(std::string_view digits, bool european, const ledger::Company& company);
// "MM/DD/YY" (or "DD/MM/YY") of a stored YYMMDD date; "__/__/__" when empty.
std::string shown_date(std::string_view yymmdd, bool european);
// The same written over the kShownDateWidth characters at `at`.
constexpr std::size_t kShownDateWidth = 8;
void write_shown_date(char* at, std::string_view yymmdd, bool european);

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
