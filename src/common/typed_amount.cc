/*
 * Turns typed text into a value and a separate sign, and turns amounts back into text for editing.
 * parse_amount first brings the text into one form (blanks, sign, point) and then checks it
 * character by character. The edit texts are made so that parse_amount can read them back under
 * the same cents_entry setting.
 */
#include "common/typed_amount.h"

#include <cctype>

namespace qb::common {

std::optional<TypedAmount> parse_amount(std::string_view typed, bool cents_entry) {
  std::string text(typed);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  if (text.empty()) return TypedAmount{};
  // "5-" becomes "-5". With a sign at both ends, "-5-" becomes "--5", and the second sign fails
  // the digit check below.
  if (text.back() == '-' || text.back() == '+') {
    char sign = text.back();
    text.pop_back();
    text.insert(text.begin(), sign);
  }
  int sign = 0;
  std::string digits = text;
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
    sign = digits[0] == '-' ? -1 : 1;
    digits.erase(0, 1);
  }
  // Cents entry: a value with no fraction (12 as much as 12.00) gets a point before its
  // last two characters, so 1250 is 12.50 and 12.00 has two points.
  auto whole = ledger::Decimal::parse(digits.empty() ? "0" : digits);
  bool integral = !whole || whole->rounded(0) == *whole;
  if (cents_entry && integral) {
    // "5" becomes "05" and then ".05"; without the 0 there would be no second character to put the
    // point before.
    if (digits.size() == 1) digits.insert(digits.begin(), '0');
    // The point goes in as a char: GCC 12 falsely warns (-Wrestrict) on inserting ".".
    if (digits.size() >= 2) digits.insert(digits.size() - 2, 1, '.');
  }
  int points = 0;
  int decimals = 0;
  bool any_digit = false;
  for (char c : digits) {
    if (c == '.') {
      ++points;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      any_digit = true;
      if (points) ++decimals;
    } else {
      return std::nullopt;
    }
  }
  if (points > 1 || decimals > 2) return std::nullopt;
  if (!any_digit) {
    // A sign alone is zero and keeps its sign.
    if (digits.empty() || digits == ".") return TypedAmount{ledger::Decimal(), sign};
    return std::nullopt;
  }
  auto value = ledger::Decimal::parse(digits);
  if (!value || *value >= ledger::Decimal(10000000)) return std::nullopt;
  return TypedAmount{*value, sign};
}

std::string amount_edit_text(const ledger::Decimal& amount, bool cents_entry, bool empty_for_zero) {
  ledger::Decimal a = amount.abs();
  if (a.is_zero() && empty_for_zero) return "";
  // 12.50 gives "1250" and 0.05 gives "5", which parse_amount pads again.
  if (cents_entry) return a.round_cents().scaled(2).to_fixed(0);
  return a.to_fixed(2);
}

ledger::Decimal signed_value(const TypedAmount& amount) { return amount.sign < 0 ? -amount.value : amount.value; }

std::string signed_edit_text(const ledger::Decimal& amount, bool cents_entry, bool empty_for_zero) {
  std::string text = amount_edit_text(amount, cents_entry, empty_for_zero);
  // The test uses the rounded amount, so -0.004 gets no "-" after a zero.
  if (amount.is_negative() && !amount.round_cents().is_zero()) text += "-";
  return text;
}

}  // namespace qb::common
