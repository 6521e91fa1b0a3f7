#pragma once
// Amounts as the screens take them: typed in a field, with an optional sign, and in
// cents-entry mode without the decimal point.
#include <optional>
#include <string>
#include <string_view>

#include "ledger/decimal.h"

namespace qb::common {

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

// The amount with the sign typed (none typed: positive).
ledger::Decimal signed_value(const TypedAmount& amount);
// The text offered for editing a signed amount: as amount_edit_text, with a trailing "-"
// for a negative one.
std::string signed_edit_text(const ledger::Decimal& amount, bool cents_entry, bool empty_for_zero);

}  // namespace qb::common
