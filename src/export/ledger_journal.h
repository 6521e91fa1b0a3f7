#pragma once
// The book as a plain-text journal that ledger and hledger read:
//
//   account 1100 FIRST NATIONAL CHECKING          one directive per account of the chart (and
//                                                 0000 NO SOURCE ACCOUNT when used),
//   tag flag                                      and the tag of the flags
//
//   2026-01-01 * Opening balances                 slot 0 less the postings dated before
//       1100 FIRST NATIONAL CHECKING   12000.00   the fiscal year, dated before them all
//
//   2026-01-05 * (1043) HARBOR OFFICE SUPPLY      date, "*" when cleared, (document #),
//       ; OFFICE PAPER                            the name (else the memo); the memo;
//       ; flag: @                                 the flag
//       1100 FIRST NATIONAL CHECKING    -212.50
//       6400 OFFICE SUPPLIES             212.50
//
// Transactions follow in date order (then by number). Amounts carry no commodity; debits
// are positive. What the chart's accounts do not hold (a pair without an account, an
// imbalance) goes to "0000 NO SOURCE ACCOUNT", so every entry balances and each account's
// total is its balance on file.
#include <ostream>
#include <string>
#include <string_view>

#include "ledger/book_snapshot.h"

namespace qb::exports {

void write_ledger_journal(const ledger::BookSnapshot& book, std::ostream& out);

// An account text ("1100 CHECKING") as an account name: UTF-8, runs of blanks made one
// (two blanks end a name), ':' (the hierarchy separator) made '.'.
std::string ledger_account_name(std::string_view account_text);
// A text for a transaction's first line: UTF-8, runs of blanks made one, ';' (which starts
// a comment) made ','.
std::string ledger_description(std::string_view text);

}  // namespace qb::exports
