/*
 * Finds entries by the start of their text through a sorted order and lets the user step through
 * the matches. run_lookup bisects to some match, moves back to the first and walks forward,
 * putting each entry to the rules before offer shows it. first_position_from only bisects, and
 * yields a place even when nothing matches. Both depend on the order being sorted as compare_text
 * compares.
 */
#include "ledger/lookup.h"

#include "helpers/text_order.h"

namespace qb::ledger {
namespace {
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kEnter = 13;

bool accepted_by_default(const machine::Key& key) {
  if (!key.extended()) return key.ch == kEnter;
  using namespace machine::scan;
  return key.scan == kUp || key.scan == kDown || key.scan == kF2 || key.scan == kF3;
}

bool steps_back(const machine::Key& key) {
  return key.extended() && (key.scan == machine::scan::kLeft || key.scan == machine::scan::kCtrlLeft);
}
}  // namespace

LookupResult run_lookup(std::string_view typed, const LookupRules& rules, const Offer& offer) {
  LookupResult result;
  const std::vector<int>& order = *rules.order;
  // The cap keeps positions inside an order shorter than the count; an empty order gives -1 and so
  // no match.
  int count = std::min<int>(rules.count, static_cast<int>(order.size()) - 1);
  auto entry_at = [&](int pos) { return pos >= 0 && pos <= count ? order[static_cast<std::size_t>(pos)] : 0; };
  auto compare = [&](int entry) { return helpers::compare_text(typed, rules.candidate(entry), typed.size()); };
  auto matches = [&](int pos) { return pos >= 1 && pos <= count && compare(entry_at(pos)) == 0; };

  // Binary search for any matching position.
  int lo = 0;
  int hi = count + 1;
  int mid = 0;
  for (;;) {
    // lo and hi are exclusive bounds, so only positions 1..count are compared. With 3 entries the
    // search starts at (0 + 4) / 2 = 2.
    if (hi - lo <= 1) return result;
    mid = (lo + hi) / 2;
    int c = compare(entry_at(mid));
    if (c > 0) {
      lo = mid;
    } else if (c < 0) {
      hi = mid;
    } else {
      break;
    }
  }
  // Back to the first match; position 0 (entry 0) stops the walk.
  while (entry_at(mid - 1) != 0 && matches(mid - 1)) --mid;

  int pos = mid;
  for (;;) {
    // Running off the matches ends as NotFound, with last_shown still naming the last candidate
    // offered.
    if (!matches(pos)) return result;
    int entry = entry_at(pos);
    if (rules.skip && rules.skip(entry)) {
      ++pos;
      continue;
    }
    if (rules.accept_at_once && rules.accept_at_once(entry)) {
      result.outcome = LookupOutcome::Found;
      result.index = entry;
      return result;
    }
    if (rules.pass_over_rest) {
      ++pos;
      continue;
    }
    machine::Key key = offer(entry);
    result.last_shown = entry;
    if (steps_back(key)) {
      // Going back from the first match reaches an entry that does not match, which ends the
      // lookup at the top of the loop; at position 1 the same entry is offered again.
      pos = std::max(1, pos - 1);
    } else if (!key.extended() && key.ch == kEscape) {
      result.outcome = LookupOutcome::Abandoned;
      // The step-back keys and Escape are tested earlier, so rules.accepts cannot claim them.
      return result;
    } else if (rules.accepts ? rules.accepts(key) : accepted_by_default(key)) {
      result.outcome = LookupOutcome::Found;
      result.index = entry;
      result.key = key;
      return result;
    } else {
      ++pos;
    }
  }
}

int first_position_from(std::string_view typed, const LookupRules& rules) {
  const std::vector<int>& order = *rules.order;
  int count = std::min<int>(rules.count, static_cast<int>(order.size()) - 1);
  int lo = 1;
  int hi = count + 1;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    int entry = order[static_cast<std::size_t>(mid)];
    // Equality moves hi, which leads to the first of several matches. For Ann, Bob, Cid and typed
    // "Bo", mid 2 sets hi to 2, mid 1 sets lo to 2, and the result is 2.
    if (helpers::compare_text(typed, rules.candidate(entry), typed.size()) > 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

}  // namespace qb::ledger
