#pragma once
// The lines of the activity reports, laid out for 132 columns: TRANS 1-5, DATE 7-14, DOC#
// 16-21, A/C# 23-26, NAME/ACCOUNT 28-54, MEMO 56-83, FLG 85-87, CLR 89-91, DEBIT 93-103,
// CREDIT 105-116, BALANCE 118-129. A report line is built here without its line end; the
// lines of every transaction are written at the end of a text the caller reuses.
#include <optional>
#include <string>
#include <string_view>

#include "ledger/decimal.h"
#include "ledger/journal.h"

namespace qb::transactions::report {

std::string blanks(int n);
// `text` padded with blanks or cut to exactly `width` characters.
std::string fit(std::string_view text, int width);
// The blanks that centre a heading text on the 132-column page: 60 - length / 2, halves
// rounded up.
std::string centring(std::string_view text);

// An amount placed in its column: zero or positive ends in DEBIT (the amount, then 13
// blanks), negative in CREDIT (13 blanks, then its size); then, when given, a blank and
// the balance with a trailing minus for a negative one.
void append_placed_amount(std::string& out, const ledger::Decimal& amount,
                          const std::optional<ledger::Decimal>& balance = {});
// "########,.##-": a balance in its 13 characters.
std::string balance_text(const ledger::Decimal& balance);

// The start of a transaction line: number, date, document, then either the name (27
// characters) or, for the NAMES report, the account (32 characters), then memo, flag and
// cleared mark. Ends at column 91. The texts are the caller's, only looked at.
struct TransactionLine {
  int number = 0;
  std::string_view date;  // YYMMDD
  std::string_view document;
  std::string_view memo;
  char flag = ' ';
  char cleared = 'N';
  std::string_view name_or_account;
  bool account = false;  // NAMES: the account in place of the name
};
void append_transaction_line(std::string& out, const TransactionLine& line, bool european);
// 22 blanks, the account text in 69 characters, the amount placed.
void append_account_line(std::string& out, std::string_view account_text, const ledger::Decimal& amount,
                         const std::optional<ledger::Decimal>& balance = {});
// ACCOUNTS: 22 blanks, the account text, blanks up to column 117 and the opening balance.
std::string opening_line(std::string_view account_text, const ledger::Decimal& opening);
// ACCOUNTS: "EXCEPTIONS" with the difference in its column and the month's balance.
std::string exceptions_line(const ledger::Decimal& difference, const ledger::Decimal& month_balance);

// The column heading and its rule, with the BALANCE column unless it is the JOURNAL.
std::string column_heading(bool balance);
std::string column_rule(bool balance);

// "August 05, 2026" (or "05 August, 2026" with day-first dates) of a YYMMDD date, the
// year through the century window.
std::string report_date_text(std::string_view yymmdd, bool european);

}  // namespace qb::transactions::report
