#pragma once
// The message box: the screen blanked, then up to three centred lines (status, instruction,
// escape, chosen from the program's message tables; 0 = line not shown) between two bars of
// 79 stars from row 8. The box is on the terminal when show_message_box returns.
#include "common/ui.h"

namespace qb::common {

void show_message_box(Ui& ui, int status, int instruction, int escape);

}  // namespace qb::common
