#include "transactions/report_lines.h"

#include <algorithm>

#include "common/format_amount.h"
#include "ledger/dates.h"
#include "ledger/journal_records.h"
#include "transactions/entry_rules.h"
#include "transactions/search_criteria.h"
#include "transactions/tables.h"

namespace qb::transactions::report {
namespace {

constexpr const char* kAmountPattern = "########,.##";
constexpr const char* kBalancePattern = "########,.##-";
constexpr const char* kNumberPattern = "#####";
constexpr int kColumnGap = 13;  // the blanks that move an amount from DEBIT to CREDIT

std::string amount_text(const ledger::Decimal& a) { return common::format_amount_text(kAmountPattern, a.to_string()); }

}  // namespace

std::string blanks(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }

std::string fit(std::string_view text, int width) {
  std::string out(text.substr(0, std::min(text.size(), static_cast<std::size_t>(std::max(width, 0)))));
  out.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return out;
}

std::string centring(std::string_view text) { return blanks((121 - static_cast<int>(text.size())) / 2); }

std::string balance_text(const ledger::Decimal& balance) {
  return common::format_amount_text(kBalancePattern, balance.to_string());
}

std::string placed_amount(const ledger::Decimal& amount, const std::optional<ledger::Decimal>& balance) {
  std::string out = amount.is_negative() ? blanks(kColumnGap) + amount_text(amount.abs())
                                         : amount_text(amount) + blanks(kColumnGap);
  if (balance) out += " " + balance_text(*balance);
  return out;
}

std::string transaction_line(const TransactionLine& line, bool european) {
  std::string out = common::format_amount_text(kNumberPattern, std::to_string(line.number));
  out += " " + shown_date(line.date, european) + " " + document_key(line.document);
  if (line.account) out += " " + fit(line.name_or_account, 32) + " ";
  else out += blanks(6) + fit(line.name_or_account, 27) + " ";
  out += fit(line.memo, 28) + "  " + line.flag + "   " + line.cleared + " ";
  return out;
}

std::string account_line(std::string_view account_text, const ledger::Decimal& amount,
                         const std::optional<ledger::Decimal>& balance) {
  return blanks(22) + fit(account_text, 69) + placed_amount(amount, balance);
}

std::string opening_line(std::string_view account_text, const ledger::Decimal& opening) {
  return blanks(22) + std::string(account_text) + blanks(95 - static_cast<int>(account_text.size())) +
         balance_text(opening);
}

std::string exceptions_line(const ledger::Decimal& difference, const ledger::Decimal& month_balance) {
  std::string out = blanks(55) + "EXCEPTIONS";
  if (difference.is_negative()) out += blanks(39) + amount_text(difference.abs());
  else out += blanks(26) + amount_text(difference) + blanks(13);
  return out + " " + balance_text(month_balance);
}

std::string column_heading(bool balance) {
  std::string out =
      "TRANS   DATE    DOC#  A/C#       NAME/ACCOUNT                     MEMO              FLG CLR    DEBIT       CREDIT";
  if (balance) out += "      BALANCE";
  return out + " ";
}

std::string column_rule(bool balance) {
  std::string out =
      "----- -------- ------ ---- --------------------------- ---------------------------- --- --- ----------- ------------";
  if (balance) out += " ------------";
  return out + " ";
}

std::string report_date_text(std::string_view yymmdd, bool european) {
  auto key = ledger::yymmdd_key(yymmdd);
  if (!key) return "";
  int year = *key / 10000;
  int month = *key / 100 % 100;
  std::string day(yymmdd.substr(4, 2));
  const std::string& name = tables().month_names[static_cast<std::size_t>(month)];
  if (european) return day + " " + name + ", " + std::to_string(year);
  return name + " " + day + ", " + std::to_string(year);
}

}  // namespace qb::transactions::report
