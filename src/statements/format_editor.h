#pragma once
// The format edit screen of one report: the nineteen settings shown by letter, each letter
// edited in place. F1 records the format (only when a letter was chosen), F2 drops every
// change, F3 leaves without recording.
#include "statements/program_state.h"

namespace qb::statements {

void edit_format(StatementsState& st, int report);

}  // namespace qb::statements
