#pragma once
// The screen as plain text, for printing to the shell once the terminal is restored, so
// that the last message the program showed stays in view.
#include <string>

#include "machine/screen.h"

namespace qb::machine {

// Every row as UTF-8 without its trailing blanks, each ending in a newline; the blank rows
// after the last row with text are left out (an all-blank screen gives "").
std::string final_screen_text(const Screen& screen);

}  // namespace qb::machine
