#pragma once
// The plumbing of the demo year's plan: drafts in whole cents by fiscal period and day, a
// fixed-seed generator for amounts and days, and the finishing step that orders the
// drafts, numbers the checks, marks the reconciled ones and turns them into transactions.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "transactions/demo_year_plan.h"

namespace qb::transactions {

// A transaction of the plan before it is finished. The source amount is what balances the
// lines; a draft without a source account must balance by its lines alone.
struct DemoDraft {
  int period = 1;  // fiscal period, 1-based
  int day = 1;
  int source = 0;                                // account number; 0 = no source account
  std::vector<std::pair<int, long long>> lines;  // account number and cents, debit positive
  const char* name = "";                         // payee or customer; empty = none
  std::string memo;
  std::string document;
  bool numbered_check = false;  // gets the next check number of its cash account
  char flag = ' ';
  PostingMode mode = PostingMode::kEntry;
  bool automatic_copy = false;  // recorded before the month's other transactions
};

// A day of the plan.
struct DemoDay {
  int period = 1;
  int day = 1;
};

class DemoPlanner {
 public:
  explicit DemoPlanner(const DemoSetting& setting);

  int periods() const { return static_cast<int>(setting_.months.size()); }
  const DemoMonth& month(int p) const { return setting_.months.at(static_cast<std::size_t>(p - 1)); }
  int days_in(int p) const;
  // "05/31/26".
  std::string shown_date(int p, int day) const;
  // The day `days` after the given one, nothing when it lies after the last planned month.
  std::optional<DemoDay> later(DemoDay from, int days) const;

  // Whole cents between two dollar amounts, and a day between two days, from the
  // generator.
  long long cents_between(long long low_dollars, long long high_dollars);
  int day_between(int low, int high);
  std::uint32_t next_random() { return random_(); }
  long next_invoice() { return ++setting_.last_invoice; }

  void add(DemoDraft draft) { drafts_.push_back(std::move(draft)); }
  std::vector<DemoEntry> finish();

 private:
  TransactionFields fields_of(const DemoDraft& draft, bool cleared) const;
  bool reconciled(const DemoDraft& draft) const;
  DemoSetting setting_;
  std::mt19937 random_;
  std::vector<DemoDraft> drafts_;
};

}  // namespace qb::transactions
