#pragma once
// The field editor: edits a text field in place at the cursor.
#include <string>

#include "helpers/runtime.h"

namespace qb::helpers {

constexpr char kFieldFill = '_';

struct FieldEdit {
  int length = 0;      // one past the last character that is not the fill
  int ending_key = 0;  // 0 for Enter, else the scan code of the extended key that ended it
};

// `buffer` holds the text padded with "_" to the field width. The field starts at the
// cursor. Printable keys type (over, or inserted with Ins), Backspace, Del, Left, Right,
// Home, End, Ctrl-End and Esc edit; Enter or any other extended key ends the field.
FieldEdit field_editor(Runtime& rt, std::string& buffer, bool upcase);

}  // namespace qb::helpers
