#pragma once
// The screen of one name: the name and its seven further fields, lettered A to H, typed
// through the form of the common dialogue.
//
//   A. NAME            28 characters, not empty, not the name of another entry
//   B. ADDRESS LINE 1  C. ADDRESS LINE 2  D. CITY  E. STATE  F. ZIP CODE  G. PHONE  H. NOTE
//
// Fields B to H share the 90 characters of the address area (an empty field takes one);
// the screen shows the room left and refuses a field that would not fit.
#include <optional>

#include "common/form.h"
#include "names/state.h"

namespace qb::names {

// The name `n` (0 for a new one) on the screen; returns the record when it is to be
// recorded (F1), nothing for F2. F3 leaves for the names menu (ContinueAtMenu).
std::optional<NameRecord> edit_name(NamesState& st, int n, const NameRecord& start);

}  // namespace qb::names
