#pragma once
// The checks of a book's journal and balances, made on the raw files: every transaction
// where its index entry and line slots say, every line slot used once, every transaction
// in balance, the month directory agreeing with the index files, and the balances equal to
// the balances of the book as created plus every posting.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "transactions/raw_book.h"

namespace qb::transactions {

using test::RawBalance;
using test::RawBook;

inline int full_year(int yy) { return yy >= 80 ? 1900 + yy : 2000 + yy; }
inline int yymm_key(const std::string& date) { return full_year(std::stoi(date.substr(0, 2))) * 100 + std::stoi(date.substr(2, 2)); }

// The fiscal year as the company record gives it: the months after `start` up to `end`.
struct FiscalYear {
  int start = 0, end = 0;  // full year × 100 + month
  int year_end_month = 12;
  explicit FiscalYear(const RawBook& b) : year_end_month(b.year_end_month) {
    int first_year = full_year(b.fiscal_year);
    start = b.year_end_month == 12 ? (first_year - 1) * 100 + 12 : first_year * 100 + b.year_end_month;
    end = b.year_end_month == 12 ? first_year * 100 + 12 : (first_year + 1) * 100 + b.year_end_month;
  }
  int slot(const std::string& date) const { return yymm_key(date) > start ? std::stoi(date.substr(2, 2)) : 0; }
  int position(int month) const { return (month - year_end_month + 11) % 12 + 1; }
  // Whether a posting in month slot s shows in balance slot j.
  bool reaches(int s, int j) const { return s == 0 || (j != 0 && position(s) <= position(j)); }
};

// Every account the transaction names and its net amount there.
inline std::map<int, long long> net_by_account(const RawBook& b, const test::RawEntry& e) {
  std::map<int, long long> net;
  for (int k = e.first_slot; k <= e.first_slot + e.lines; ++k) net[b.slots[static_cast<std::size_t>(k)].account] += b.slots[static_cast<std::size_t>(k)].cents;
  return net;
}

// Checks the journal of `after` against itself and its balances against `before` (the
// same book as created) plus every posting, all from the raw files.
inline void expect_consistent(const RawBook& before, const RawBook& after) {
  const FiscalYear year(after);
  const int count = static_cast<int>(after.transactions.size()) - 1;
  const int accounts = static_cast<int>(after.account_number.size()) - 1;
  ASSERT_GT(count, 0);
  EXPECT_EQ(after.directory.at(0), before.directory.at(0)) << "open month";
  EXPECT_EQ(after.directory.at(1), before.directory.at(1)) << "open year";
  const int open_key = full_year(after.directory.at(1)) * 100 + after.directory.at(0);

  std::vector<RawBalance> expected = before.balances;
  for (auto& b : expected) b.first_posting = b.last_posting = 0;
  std::vector<int> slot_owner(static_cast<std::size_t>(after.slot_count) + 1, 0);
  std::array<int, 13> in_slot{}, first{}, last{};
  for (int t = 1; t <= count; ++t) {
    const auto& tr = after.transactions[static_cast<std::size_t>(t)];
    SCOPED_TRACE("transaction " + std::to_string(t) + " dated " + tr.date);
    EXPECT_GT(yymm_key(tr.date), year.start);
    EXPECT_LE(yymm_key(tr.date), std::min(year.end, open_key));
    int s = year.slot(tr.date);
    ++in_slot[static_cast<std::size_t>(s)];
    if (first[static_cast<std::size_t>(s)] == 0) first[static_cast<std::size_t>(s)] = t;
    last[static_cast<std::size_t>(s)] = t;
    const auto& entries = after.entries[static_cast<std::size_t>(s)];
    ASSERT_GE(tr.index_entry, 1);
    ASSERT_LE(tr.index_entry, static_cast<int>(entries.size()));
    const test::RawEntry& e = entries[static_cast<std::size_t>(tr.index_entry - 1)];
    ASSERT_EQ(e.transaction, t);
    ASSERT_GE(e.first_slot, 1);
    ASSERT_LE(e.first_slot + e.lines, after.slot_count);
    long long sum = 0;
    int lowest = 9999, highest = 0;
    for (int k = e.first_slot; k <= e.first_slot + e.lines; ++k) {
      EXPECT_EQ(slot_owner[static_cast<std::size_t>(k)], 0) << "line slot " << k << " used twice";
      slot_owner[static_cast<std::size_t>(k)] = t;
      const test::RawPair& p = after.slots[static_cast<std::size_t>(k)];
      sum += p.cents;
      lowest = std::min(lowest, p.account);
      highest = std::max(highest, p.account);
    }
    EXPECT_EQ(sum, 0) << "out of balance";
    EXPECT_EQ(e.lowest, lowest);
    EXPECT_EQ(e.highest, highest);
    int source = after.slots[static_cast<std::size_t>(e.first_slot)].account;
    for (const auto& [k, amount] : net_by_account(after, e)) {
      if (k == 0 || (amount == 0 && k != source)) continue;
      RawBalance& b = expected[static_cast<std::size_t>(k)];
      for (int j = 0; j < 13; ++j)
        if (year.reaches(s, j)) b.slot[static_cast<std::size_t>(j)] += amount;
      if (b.first_posting == 0) b.first_posting = t;
      b.last_posting = t;
    }
  }
  for (int k = 1; k <= after.slot_count; ++k) EXPECT_NE(slot_owner[static_cast<std::size_t>(k)], 0) << "line slot " << k << " unused";

  for (int s = 0; s < 13; ++s) {
    SCOPED_TRACE("month slot " + std::to_string(s));
    EXPECT_EQ(after.directory.at(static_cast<std::size_t>(2 + 3 * s)), in_slot[static_cast<std::size_t>(s)]);
    EXPECT_EQ(static_cast<int>(after.entries[static_cast<std::size_t>(s)].size()), in_slot[static_cast<std::size_t>(s)]);
    EXPECT_EQ(after.directory.at(static_cast<std::size_t>(3 + 3 * s)), first[static_cast<std::size_t>(s)]);
    EXPECT_EQ(after.directory.at(static_cast<std::size_t>(4 + 3 * s)), last[static_cast<std::size_t>(s)]);
  }
  for (int k = 1; k <= accounts; ++k) {
    SCOPED_TRACE("account " + std::to_string(after.account_number[static_cast<std::size_t>(k)]));
    const RawBalance& want = expected[static_cast<std::size_t>(k)];
    const RawBalance& got = after.balances[static_cast<std::size_t>(k)];
    for (std::size_t j = 0; j < 13; ++j) EXPECT_EQ(got.slot[j], want.slot[j]) << "slot " << j;
    EXPECT_EQ(got.first_posting, want.first_posting);
    EXPECT_EQ(got.last_posting, want.last_posting);
  }
}

}  // namespace qb::transactions
