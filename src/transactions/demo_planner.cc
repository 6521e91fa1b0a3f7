/*
 * Collects drafts in whole cents and turns them into transaction entries at the end. Callers draw
 * days, amounts and invoice numbers while they add drafts, and finish() then sorts the drafts,
 * numbers the checks and resolves accounts and names through the setting's callbacks. The
 * generator and the last invoice number are state shared by all callers, so the order of their
 * calls decides what each one gets.
 */
#include "transactions/demo_planner.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "ledger/dates.h"
#include "ledger/journal_records.h"
#include "ledger/names.h"

namespace qb::transactions {
namespace {

// A fixed seed makes the same setting give the same plan on each run.
constexpr std::uint32_t kSeed = 19830517;

constexpr int kReconciledAccount = 1100;

ledger::Decimal cents(long long c) { return ledger::Decimal::from_parts(c, -2); }

}  // namespace

DemoPlanner::DemoPlanner(const DemoSetting& setting) : setting_(setting), random_(kSeed) {}

int DemoPlanner::days_in(int p) const {
  const DemoMonth& m = month(p);
  return ledger::days_in_month(m.year % 100, m.month);
}

std::string DemoPlanner::shown_date(int p, int day) const {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", month(p).month % 100, day % 100, month(p).year % 100);
  return text;
}

std::optional<DemoDay> DemoPlanner::later(DemoDay from, int days) const {
  DemoDay d{from.period, from.day + days};
  // The period is tested first because month() throws beyond the last planned month. Day 20 of a
  // 31-day first month plus 30 days is 50, which becomes day 19 of period 2.
  while (d.period <= periods() && d.day > days_in(d.period)) {
    d.day -= days_in(d.period);
    ++d.period;
  }
  if (d.period > periods()) return std::nullopt;
  return d;
}

long long DemoPlanner::cents_between(long long low_dollars, long long high_dollars) {
  // The extra 1 makes both ends possible: 40 to 110 dollars gives 7001 values, 4000 to 11000
  // cents. The low bound must not exceed the high one.
  long long span = (high_dollars - low_dollars) * 100 + 1;
  return low_dollars * 100 + static_cast<long long>(random_() % static_cast<std::uint32_t>(span));
}

int DemoPlanner::day_between(int low, int high) {
  return low + static_cast<int>(random_() % static_cast<std::uint32_t>(high - low + 1));
}

// The checking account's first bank statement has been reconciled: the first month's
// items are cleared, or its first week's while the first month is still open.
bool DemoPlanner::reconciled(const DemoDraft& draft) const {
  if (draft.source != kReconciledAccount || draft.period != 1) return false;
  return periods() > 1 || draft.day <= 7;
}

TransactionFields DemoPlanner::fields_of(const DemoDraft& draft, bool cleared) const {
  TransactionFields f;
  long long sum = 0;
  for (const auto& [number, amount] : draft.lines) {
    f.lines.push_back(ledger::Pair{setting_.account(number), cents(amount)});
    sum += amount;
  }
  // Without a source account nothing can take up a difference, so the lines must cancel out.
  if (draft.source == 0 && sum != 0) throw std::logic_error("demo entry \"" + draft.memo + "\" does not balance");
  if (draft.memo.size() > ledger::kMemoWidth || draft.document.size() > ledger::kDocumentWidth ||
      std::string_view(draft.name).size() > ledger::kNameWidth || draft.lines.empty() || draft.lines.size() > 8)
    throw std::logic_error("demo entry \"" + draft.memo + "\" does not fit the entry screen");
  f.source_account = draft.source == 0 ? 0 : setting_.account(draft.source);
  f.source_amount = cents(-sum);
  // Lines that sum to credits, such as a customer's payment of -421000, make the source amount
  // positive and the direction 1.
  f.direction = sum < 0 ? 1 : -1;
  const DemoMonth& m = month(draft.period);
  char date[16];
  std::snprintf(date, sizeof date, "%02d%02d%02d", m.year % 100, m.month % 100, draft.day % 100);
  f.date = date;
  f.document = draft.document;
  f.name = *draft.name ? setting_.name(draft.name) : 0;
  f.memo = draft.memo;
  f.flag = draft.flag;
  f.cleared = cleared ? 'Y' : 'N';
  return f;
}

std::vector<DemoEntry> DemoPlanner::finish() {
  // Sorting comes before numbering so that check numbers rise with the recording order. Drafts of
  // the same day keep the order in which they were added.
  std::stable_sort(drafts_.begin(), drafts_.end(), [](const DemoDraft& a, const DemoDraft& b) {
    if (a.period != b.period) return a.period < b.period;
    if (a.automatic_copy != b.automatic_copy) return a.automatic_copy;
    return a.day < b.day;
  });
  std::vector<DemoEntry> entries;
  long check = setting_.last_check;
  long payroll_check = setting_.last_payroll_check;
  for (DemoDraft& d : drafts_) {
    if (d.numbered_check) {
      if (d.source != 1100 && d.source != 1110) throw std::logic_error("demo checks come from 1100 or 1110");
      d.document = std::to_string(d.source == 1110 ? ++payroll_check : ++check);
    }
    entries.push_back(DemoEntry{fields_of(d, reconciled(d)), d.mode});
  }
  drafts_.clear();
  return entries;
}

}  // namespace qb::transactions
