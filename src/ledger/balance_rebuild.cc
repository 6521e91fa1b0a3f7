/*
 * Holds an account's balance record against the journal. postings_by_account goes through the
 * transactions once and sums them per account; that result feeds both rebuilt_balance, which gives
 * the corrected record, and balance_problems, which puts the differences into words. Both rest on
 * rebuilt_slots and the same two bound tests, so a rule changed there changes the repair and the
 * report together.
 */
#include "ledger/balance_rebuild.h"

#include "ledger/journal_image.h"

namespace qb::ledger {
namespace {

std::string number(long n) { return std::to_string(n); }

// The range on file may be wider than the journal needs but not narrower. With postings in
// transactions 4..9 out of 12, bounds 2..12 hold and 5..9 do not. An account without postings may
// have 0 and 0 or any ordered range within the count.
bool posting_bounds_hold(const BalanceRecord& r, const AccountPostings& p, int count) {
  if (p.first == 0) return (r.first_posting == 0 && r.last_posting == 0) ||
                           (r.first_posting >= 1 && r.first_posting <= r.last_posting && r.last_posting <= count);
  return r.first_posting >= 1 && r.first_posting <= p.first && r.last_posting >= p.last && r.last_posting <= count;
}

bool uncleared_bound_holds(const BalanceRecord& r, const AccountPostings& p, int count) {
  // Zero is accepted even when the journal has uncleared postings; another value may lie below the
  // lowest of them, but not above it.
  if (r.first_uncleared == 0) return true;
  if (r.first_uncleared < 0 || r.first_uncleared > count) return false;
  return p.first_uncleared == 0 || r.first_uncleared <= p.first_uncleared;
}

Slots rebuilt_slots(const BalanceRecord& on_file, const AccountPostings& p, int year_end_month) {
  BalanceRecord r;
  // Slot 0 on file already includes activity[0], which the loop posts again to all thirteen slots,
  // so it is taken off first. With 100 in slot 0 and 30 of earlier activity, every slot starts at
  // 70 and goes back to 100; 20 in March of a December year then lifts slots 3..12 to 120.
  Decimal opening = on_file.slot[0] - p.activity[0];
  r.slot.fill(opening);
  for (int s = 0; s < kSlots; ++s)
    if (!p.activity[static_cast<std::size_t>(s)].is_zero())
      post_to_balances(r, s, p.activity[static_cast<std::size_t>(s)], year_end_month);
  return r.slot;
}

}  // namespace

std::vector<AccountPostings> postings_by_account(const std::vector<Transaction>& transactions, int account_count) {
  std::vector<AccountPostings> out(static_cast<std::size_t>(account_count) + 1);
  for (const Transaction& tr : transactions) {
    if (tr.number == 0) continue;
    for (const Pair& sum : tr.old_amounts) {
      // The index is tested before it is used on `out`; sums for accounts outside 1..account_count
      // are passed over.
      if (sum.account < 1 || sum.account > account_count || !posts_to(tr, sum.account)) continue;
      AccountPostings& p = out[static_cast<std::size_t>(sum.account)];
      p.activity[static_cast<std::size_t>(tr.slot)] += sum.amount;
      // Lowest and highest are found by comparison, so the result does not depend on the order of
      // the transactions. Zero means none yet and needs its own test for the minimum.
      if (p.first == 0 || tr.number < p.first) p.first = tr.number;
      if (tr.number > p.last) p.last = tr.number;
      if (tr.marks.cleared != 'Y' && (p.first_uncleared == 0 || tr.number < p.first_uncleared))
        p.first_uncleared = tr.number;
    }
  }
  return out;
}

BalanceRecord rebuilt_balance(const BalanceRecord& on_file, const AccountPostings& p, int year_end_month,
                              int transaction_count) {
  BalanceRecord r = on_file;
  r.slot = rebuilt_slots(on_file, p, year_end_month);
  // The tests look at the record on file, not at the copy being changed. When the range fails,
  // both ends are replaced, even if one of them was right.
  if (!posting_bounds_hold(on_file, p, transaction_count)) {
    r.first_posting = p.first;
    r.last_posting = p.last;
  }
  if (!uncleared_bound_holds(on_file, p, transaction_count)) r.first_uncleared = p.first_uncleared;
  return r;
}

std::vector<std::string> balance_problems(const BalanceRecord& on_file, const AccountPostings& p, int year_end_month,
                                          int count) {
  std::vector<std::string> problems;
  Slots want = rebuilt_slots(on_file, p, year_end_month);
  std::string slots;
  int first_wrong = -1;
  // Slot 0 is left out because the rebuild takes it from the file and has nothing to hold it
  // against.
  for (int m = 1; m < kSlots; ++m)
    if (want[static_cast<std::size_t>(m)] != on_file.slot[static_cast<std::size_t>(m)]) {
      slots += (slots.empty() ? "" : ", ") + number(m);
      // This is the lowest slot number, not the earliest month of the fiscal year: in a year
      // ending in June, slot 3 is named before slot 7.
      if (first_wrong < 0) first_wrong = m;
    }
  if (first_wrong > 0) {
    auto m = static_cast<std::size_t>(first_wrong);
    // The separator appears from the second slot on, so a comma in the list means the plural.
    const bool one = slots.find(',') == std::string::npos;
    problems.push_back("balance slot" + std::string(one ? " " : "s ") + slots + (one ? " disagrees" : " disagree") +
                       " with the journal's postings (slot " + number(first_wrong) + " holds " +
                       on_file.slot[m].to_fixed(2) + ", the journal gives " + want[m].to_fixed(2) + ")");
  }
  if (!posting_bounds_hold(on_file, p, count)) {
    std::string bounds = "first_posting " + number(on_file.first_posting) + " and last_posting " +
                         number(on_file.last_posting);
    if (on_file.last_posting > count || on_file.first_posting < 0)
      problems.push_back(bounds + " reach beyond the " + number(count) + " transactions recorded");
    else if (p.first == 0)
      problems.push_back(bounds + " are no range of transactions");
    else
      problems.push_back(bounds + " do not take in transactions " + number(p.first) + ".." + number(p.last) +
                         ", the first and the last that post to the account");
  }
  if (!uncleared_bound_holds(on_file, p, count)) {
    // The range is tested first; past it, the bound can have failed only against a non-zero
    // p.first_uncleared, so the other message names a real transaction.
    if (on_file.first_uncleared < 0 || on_file.first_uncleared > count)
      problems.push_back("first_uncleared " + number(on_file.first_uncleared) + " lies beyond the " + number(count) +
                         " transactions recorded");
    else
      problems.push_back("first_uncleared " + number(on_file.first_uncleared) + " lies above transaction " +
                         number(p.first_uncleared) + ", which posts to the account and is not cleared");
  }
  return problems;
}

}  // namespace qb::ledger
