#pragma once
// Help pages: read from the program's help file (16-byte records; page p has its index
// entry at byte 4p: first text record and further records, 16-bit little-endian), rendered
// by the resident services into the help buffer and swapped in on F10. A page that is
// already in the buffer is shown again without disk access.
#include "common/ui.h"

namespace qb::common {

// The line every page ends with: light cyan, 27 blanks, the words.
inline constexpr const char* kHelpFooter = "\\clc\\s1BPRESS SPACEBAR TO CONTINUE\\e\r";

// Closes and reopens ui.help.help_file and loads ui.help.help_page, under the program's
// error handler (a failed page read goes through the help recovery and is read again).
void open_help_file(Ui& ui);
// Closes and reopens the help file only (the help recovery uses it).
void reopen_help_file(Ui& ui);
// Loads `page` into the help buffer unless it is the loaded page. A failed read goes to the
// error handler at location::kReadHelpPage; ui.help.error is then set.
void load_help_page(Ui& ui, int page);
// F10 (and Alt-F10, when ui.alt_help is set): shows the page until any key, then gives the
// program's screen and cursor back exactly as they were.
void show_help(Ui& ui);

}  // namespace qb::common
