#pragma once
// The roles account numbers give accounts. Every rule that looks at an account's number
// asks here, so that a class is defined once:
//   1000-8999  every account number
//   1000-1199  cash and bank: deposits and checks, check numbers count up per account
//   1200-1399  receivables: invoices and credit memos to customers, invoice numbers count up
//   1400-1599  other assets that may be the source of a transaction
//   2000-2199  payables: invoices and credit memos from suppliers
//   2200-2599  other liabilities that may be the source of a transaction
//   1000-3999  the balance sheet: month-end balances
//   4000-8999  income and expense: the activity of each month
//   first digit 2, 3, 4 or 7: the classes whose normal balance is a credit
namespace qb::ledger {

struct AccountRange {
  int from;
  int to;
  constexpr bool contains(int number) const { return number >= from && number <= to; }
};

inline constexpr AccountRange kAccountNumbers{1000, 8999};
inline constexpr AccountRange kCashAccounts{1000, 1199};
inline constexpr AccountRange kReceivablesAccounts{1200, 1399};
inline constexpr AccountRange kOtherSourceAssets{1400, 1599};
inline constexpr AccountRange kPayablesAccounts{2000, 2199};
inline constexpr AccountRange kOtherSourceLiabilities{2200, 2599};
inline constexpr AccountRange kBalanceSheetAccounts{1000, 3999};
inline constexpr AccountRange kIncomeAndExpenseAccounts{4000, 8999};

constexpr bool is_account_number(int number) { return kAccountNumbers.contains(number); }
constexpr bool is_cash_account(int number) { return kCashAccounts.contains(number); }
constexpr bool is_receivables_account(int number) { return kReceivablesAccounts.contains(number); }
constexpr bool is_payables_account(int number) { return kPayablesAccounts.contains(number); }

// Only these may be chosen as the source account of a transaction.
constexpr bool is_source_account_number(int number) {
  return is_cash_account(number) || is_receivables_account(number) || kOtherSourceAssets.contains(number) ||
         is_payables_account(number) || kOtherSourceLiabilities.contains(number);
}

// Income and expense accounts are measured by their activity, balance-sheet accounts by
// their balance.
constexpr bool is_income_or_expense_account(int number) { return number > kBalanceSheetAccounts.to; }

// The credit-balance classes (first digit 2, 3, 4 or 7): graphs and the overview turn their
// sign so that a normal balance shows as a positive figure.
constexpr bool is_credit_balance_class(int number) {
  int first_digit = number / 1000;
  return first_digit == 2 || first_digit == 3 || first_digit == 4 || first_digit == 7;
}

}  // namespace qb::ledger
