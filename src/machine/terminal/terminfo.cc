/*
 * Looks up a terminfo string and turns both of tigetstr's failure results into nullptr.
 */
#include "machine/terminal/terminfo.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace qb::machine {

const char* terminfo_string(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

}  // namespace qb::machine
