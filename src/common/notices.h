#pragma once
// Notices every program shows the same way: a refusal on a function's screen, a function
// that is not offered yet, a book file whose content is damaged, and a change that could
// not be finished.
#include <string>
#include <string_view>

#include "common/ui.h"

namespace qb::common {

// A refusal on `row` of the caller's screen: the row cleared, then (unless `message` is
// empty) the bell and the message centred in the highlight pair.
// REQUIRES: `message` fits the row (80 characters); anything past the row's end is cut,
// never carried into the row below.
void show_message_line(Ui& ui, int row, std::string_view message);
// On a screen the caller has drawn: `why` centred on row 11 in the label colour, and on
// row 13 that any key returns to `menu` ("TRANSACTIONS MENU"); waits for a key.
void show_notice(Ui& ui, std::string_view why, std::string_view menu);
// On a screen the caller has drawn: says the function is not part of this release and
// waits for a key. `menu` names where the key leads ("TRANSACTIONS MENU").
void refuse_function(Ui& ui, std::string_view menu);
// Clears the screen, says which file is damaged and how (`what`), and ends the program
// with the fatal status.
[[noreturn]] void report_damage_and_end(Ui& ui, const std::string& what);
// The same for a change that failed and could be neither finished nor put back: the next
// start finishes it.
[[noreturn]] void report_unfinished_change_and_end(Ui& ui, const std::string& what);

}  // namespace qb::common
