#pragma once
// The amount fields of the accounts program's screens: typed with a sign (a trailing "-" or
// a leading one for a credit), shown in the amount column, and the months of a fiscal year
// as their labels.
#include <optional>
#include <string>

#include "common/form.h"
#include "ledger/company.h"
#include "ledger/decimal.h"

namespace qb::accounts {

inline constexpr int kAmountWidth = 12;

// "JANUARY 2026": the calendar month of fiscal period p (1..12) of the fiscal year
// `year_offset` years from the open one (-1: the previous year).
std::string month_label(const ledger::Company& company, int period, int year_offset);

// The amount typed into a field (empty is 0), nothing when it is no amount.
std::optional<ledger::Decimal> typed_decimal(const std::string& text, bool cents_entry);
// The text an amount is typed again from ("" for 0).
std::string edit_text(const ledger::Decimal& amount, bool cents_entry);
// A field's check for amounts: the bell and a message for anything else.
std::optional<std::string> check_amount(const std::string& text, bool cents_entry);
// The value of field f of a form of amounts (0 for a text that is no amount).
ledger::Decimal amount_of(const common::Form& form, int f, bool cents_entry);

// A column of amounts beside the fields, from row `first_row`, at `column`, in the accent
// colour.
void show_side_column(common::Ui& ui, int first_row, int column, const std::vector<ledger::Decimal>& amounts);

}  // namespace qb::accounts
