#pragma once
// The prefix lookup shared by the account and name fields: a binary search over an
// alphabetical order, a walk back to the first match, and then the candidates offered one
// at a time. The key dialogue belongs to the screen; it reaches the lookup through `offer`,
// which shows a candidate in the field and returns the one key read.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "machine/keyboard.h"

namespace qb::ledger {

enum class LookupOutcome { Found, NotFound, Abandoned };

struct LookupResult {
  LookupOutcome outcome = LookupOutcome::NotFound;
  int index = 0;                         // the accepted entry (Found)
  std::optional<machine::Key> key;       // the key that accepted it; none when accepted at once
  std::optional<int> last_shown;         // the last candidate offered, if any
  bool found() const { return outcome == LookupOutcome::Found; }
};

// Shows entry `candidate` in the field and returns the key read.
using Offer = std::function<machine::Key(int candidate)>;

struct LookupRules {
  int count = 0;                              // entries 1..count
  const std::vector<int>* order = nullptr;    // positions 0..count; position 0 holds 0
  // The text the typed text is compared with (empty for an entry that does not exist).
  std::function<std::string_view(int entry)> candidate;
  // Passed over without being shown (and before the immediate acceptance).
  std::function<bool(int entry)> skip;
  // Accepted without asking.
  std::function<bool(int entry)> accept_at_once;
  // Every candidate not accepted at once is passed over without being shown.
  bool pass_over_rest = false;
  // The keys that accept a shown candidate; without it Enter, Up, Down, F2 and F3.
  std::function<bool(const machine::Key&)> accepts;
};

LookupResult run_lookup(std::string_view typed, const LookupRules& rules, const Offer& offer);

// The first position 1..count of the order whose candidate, compared over the typed
// length, is not below the typed text: the first match when there is one, else where the
// typed text would stand (count + 1 past the last). Only count, order and candidate are
// used.
int first_position_from(std::string_view typed, const LookupRules& rules);

}  // namespace qb::ledger
