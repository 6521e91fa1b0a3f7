#pragma once
// Starting a new fiscal year, from the year-end month of a sound book:
//
//   - PACBAL.ACT takes the closing year's balances (CACBAL.ACT's thirteen slots and
//     last_document);
//   - the new beginning balances, in slot 0 and every month slot: balance-sheet accounts
//     carry their closing balance, income and expense accounts start at 0, and their net
//     for the year is closed into the retained-earnings account;
//   - the journal keeps only the uncleared transactions that have a line on a cash account
//     and the automatic ("@") ones, renumbered 1, 2, ... in date order, each keeping its
//     date (before the new year, so in month slot 0), marks and lines; they are not posted
//     again, their effect being in the carried balances. The month index files, the counts
//     and the month directory are written for them and every journal file cut to its new
//     length; first_posting, last_posting and first_uncleared are rebuilt from them and
//     last_document stays, so that check and invoice numbers go on;
//   - COMPINF.ACT's fiscal year advances (99 is followed by 00) and MONTH.JRN opens the
//     first month of the new year. Report formats, HARDWARE.LDG and the budget stay.
//
// All of it is one batch of the writer, written after a backup labelled for the closing
// year ("year-2026", "year-2025-2026"), which stays a book of its own for that year's
// reports.
#include <filesystem>
#include <optional>
#include <string>

#include "ledger/book_backup.h"
#include "ledger/book_folder.h"
#include "ledger/chart.h"
#include "ledger/decimal.h"
#include "ledger/write_batch.h"

namespace qb::ledger {

// The account the net income is closed into, as proposed to the user: the first account
// (in number order) titled RETAINED EARNINGS, else the highest account numbered
// 3000-3999; 0 when the chart has neither.
int propose_retained_earnings(const Chart& chart);

struct NewYearPlan {
  int retained_earnings = 0;  // the account index the year is closed into
  Decimal net_income;         // income less expenses of the closing year (a loss is negative)
  Decimal retained_before;    // its closing balance (debit positive)
  Decimal retained_after;     // its new beginning balance
  int carried_uncleared = 0;  // uncleared transactions of the cash accounts carried over
  int carried_automatic = 0;  // automatic transactions carried over (also counted if uncleared)
  int carried = 0;            // transactions in the new journal
  int new_fiscal_year = 0;    // two digits
  int open_month = 1;         // the first month of the new year
  int open_year = 0;          // two digits
  std::string closing_label;  // the label of the closing year's backup
  WriteBatch batch;
};

// The plan for the book as it is. BookRefusal, with nothing written, unless the open
// month is the year-end month, the book passes the check, and the account is one of the
// balance sheet.
NewYearPlan plan_new_year(BookFolder& book, int retained_earnings);

struct NewYearResult {
  NewYearPlan plan;
  std::filesystem::path backup;  // the closing year's book
};

// The plan, the closing year's backup, then the batch.
NewYearResult start_new_year(BookFolder& book, int retained_earnings, std::optional<BackupTime> time = std::nullopt);

}  // namespace qb::ledger
