#pragma once
// The book check: every rule the files of a book keep, held against the files, with a list
// of what is wrong that a person can read. It reads the book and writes nothing.
//
//   - a change an interrupted run left in the log can be finished;
//   - every file of the book is there; HARDWARE.LDG and COMPINF.ACT have their lines;
//   - counts lie within their files; ACSORT.ACT and NAMSORT.ACT are permutations, sorted
//     by compare_text; account numbers are not given twice;
//   - the month directory agrees with the month index files, each entry with its
//     transaction and its line slots; the slots are shared out without overlap or gap;
//     each transaction balances and lies within the fiscal year;
//   - the beginning balances add up to zero over the chart, CACBAL.ACT's running balances
//     equal the journal's postings in fiscal order, and first_posting, last_posting and
//     first_uncleared bound the transactions that post to each account.
#include <optional>
#include <string>
#include <vector>

#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/check_findings.h"
#include "ledger/company.h"
#include "ledger/journal_image.h"
#include "ledger/names.h"
#include "machine/dos.h"

namespace qb::ledger {

// What the check could read, for the repair and the new year to work from.
struct CheckedBook {
  std::optional<Company> company;
  std::optional<Chart> chart;
  std::optional<Names> names;
  std::optional<JournalImage> journal;          // only a journal without findings
  std::vector<BalanceRecord> current;           // CACBAL.ACT 1..account_count, [0] unused; empty when unreadable
  std::vector<BalanceRecord> previous;          // PACBAL.ACT likewise
};

struct BookCheck {
  std::vector<Finding> findings;
  int problem_count = 0;            // findings counted, also those not listed
  int running_balance_problems = 0; // of them, in CACBAL.ACT's month slots and bounds
  std::vector<std::string> notes;   // what could not be checked because of damage found
  CheckedBook book;
  bool sound() const { return problem_count == 0; }
  // Every problem is one the journal can mend: CACBAL.ACT's month slots or bounds.
  bool repairable_from_journal() const { return problem_count > 0 && problem_count == running_balance_problems; }
};

// DosError when a file that is there cannot be read. `unfinished_change` is the damage
// open_book found in the log, if it found any: it is the first finding, and the files are
// checked as they stand, without the change the log holds.
BookCheck check_book(machine::Dos& dos, const Drives& drives, const LedgerDamage* unfinished_change = nullptr);

// The check as lines of at most `width` characters: a heading with the company, the fiscal
// year and the counts, then each problem (continued lines indented), then the verdict.
std::vector<std::string> check_report(const BookCheck& check, std::size_t width = 78);

}  // namespace qb::ledger
