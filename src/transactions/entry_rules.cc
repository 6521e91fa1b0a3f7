#include "transactions/entry_rules.h"

#include <cctype>

#include "ledger/account_classes.h"
#include "ledger/dates.h"
#include "transactions/posting.h"

namespace qb::transactions {

std::optional<TypedAmount> parse_amount(std::string_view typed, bool cents_entry) {
  std::string text(typed);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  if (text.empty()) return TypedAmount{};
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
  if (cents_entry) return a.round_cents().scaled(2).to_fixed(0);
  return a.to_fixed(2);
}

std::optional<std::string> check_date(std::string_view digits, bool european, const ledger::Company& company) {
  if (digits.size() != 6) return std::nullopt;
  for (char c : digits)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  auto two = [&](std::size_t at) { return (digits[at] - '0') * 10 + (digits[at + 1] - '0'); };
  int month = european ? two(2) : two(0);
  int day = european ? two(0) : two(2);
  int year = two(4);
  if (day < 1 || day > 31 || month < 1 || month > 12) return std::nullopt;
  if (day > ledger::days_in_month(year, month)) return std::nullopt;
  std::string yymm = ledger::yymm_text(year, month);
  if (ledger::compare_yymm(yymm, company.fiscal_end) > 0) return std::nullopt;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d%02d%02d", year, month, day);
  return std::string(buffer);
}

std::string shown_date(std::string_view d, bool european) {
  if (d.size() != 6) return "__/__/__";
  std::string yy(d.substr(0, 2)), mm(d.substr(2, 2)), dd(d.substr(4, 2));
  return european ? dd + "/" + mm + "/" + yy : mm + "/" + dd + "/" + yy;
}

std::string transaction_type_name(int n, int direction) {
  using ledger::is_payables_account, ledger::is_receivables_account;
  if (ledger::is_cash_account(n)) {
    if (direction == 1) return "DEPOSIT     ";
    if (direction == -1) return "CHECK       ";
  }
  if ((is_receivables_account(n) && direction == 1) || (is_payables_account(n) && direction == -1)) return "INVOICE     ";
  if ((is_receivables_account(n) && direction == -1) || (is_payables_account(n) && direction == 1)) return "CREDIT MEMO ";
  return std::string(12, ' ');
}

std::string direction_mark(int direction) {
  if (direction < 0) return "(-)";
  if (direction > 0) return "(+)";
  return std::string("(") + '\xF1' + ")";
}

std::string direction_name(int direction) {
  if (direction < 0) return "(CREDIT)      ";
  if (direction > 0) return "(DEBIT)       ";
  return "(CREDIT/DEBIT)";
}

std::optional<std::string> document_default(int n, int direction, const ledger::Decimal& last_document) {
  bool check = ledger::is_cash_account(n) && direction == -1;
  bool invoice = ledger::is_receivables_account(n) && direction == 1;
  if (!check && !invoice) return std::nullopt;
  return (last_document + ledger::Decimal(1)).to_fixed(0);
}

std::string shown_document(std::string_view document) {
  long value = document_value(document);
  if (value != 0) return std::to_string(value);
  return std::string(document);
}

}  // namespace qb::transactions
