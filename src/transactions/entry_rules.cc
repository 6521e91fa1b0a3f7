/*
 * Converts typed dates and document numbers to their stored text and stored dates to screen text,
 * and derives type names and number proposals from an account's class and the direction. No
 * function keeps state, and std::nullopt stands for a refused date or for no proposal. A date
 * accepted by check_date comes back as YYMMDD, the form shown_date takes and write_shown_date lays
 * out.
 */
#include "transactions/entry_rules.h"

#include <cctype>

#include "ledger/account_classes.h"
#include "ledger/dates.h"
#include "transactions/posting.h"

namespace qb::transactions {

std::optional<std::string> check_date(std::string_view digits, bool european, const ledger::Company& company) {
  // Length and digits are tested first because two() reads up to position 5 and subtracts '0'
  // without checking.
  if (digits.size() != 6) return std::nullopt;
  for (char c : digits)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  auto two = [&](std::size_t at) { return (digits[at] - '0') * 10 + (digits[at + 1] - '0'); };
  // With european set, 310188 gives day 31, month 1 and year 88, and is returned as 880131.
  int month = european ? two(2) : two(0);
  int day = european ? two(0) : two(2);
  int year = two(4);
  if (day < 1 || day > 31 || month < 1 || month > 12) return std::nullopt;
  if (day > ledger::days_in_month(year, month)) return std::nullopt;
  std::string yymm = ledger::yymm_text(year, month);
  // Only year and month are compared, so any day of the closing month passes.
  if (ledger::compare_yymm(yymm, company.fiscal_end) > 0) return std::nullopt;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d%02d%02d", year, month, day);
  return std::string(buffer);
}

std::string shown_date(std::string_view yymmdd, bool european) {
  std::string out(kShownDateWidth, ' ');
  write_shown_date(out.data(), yymmdd, european);
  return out;
}

// Writes exactly eight characters and no terminating null; the caller provides the room.
void write_shown_date(char* at, std::string_view d, bool european) {
  if (d.size() != 6) {
    std::string_view("__/__/__").copy(at, kShownDateWidth);
    return;
  }
  const std::string_view yy = d.substr(0, 2), mm = d.substr(2, 2), dd = d.substr(4, 2);
  (european ? dd : mm).copy(at, 2);
  at[2] = '/';
  (european ? mm : dd).copy(at + 3, 2);
  at[5] = '/';
  yy.copy(at + 6, 2);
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

// A payables invoice gets no proposal, although transaction_type_name calls it an invoice. A last
// document of 1041 proposes 1042.
std::optional<std::string> document_default(int n, int direction, const ledger::Decimal& last_document) {
  bool check = ledger::is_cash_account(n) && direction == -1;
  bool invoice = ledger::is_receivables_account(n) && direction == 1;
  if (!check && !invoice) return std::nullopt;
  return (last_document + ledger::Decimal(1)).to_fixed(0);
}

std::string shown_document(std::string_view document) {
  long value = document_value(document);
  // A value of 0 cannot replace the text, so 0000 stays 0000 and a blank stays blank.
  if (value != 0) return std::to_string(value);
  return std::string(document);
}

}  // namespace qb::transactions
