#pragma once
// Key reading for every program: single-key answers (read_key), pauses (wait_any_key,
// check_pause), typed fields (enter_field) and the function-key legend on row 25. F10 and
// Alt-F10 open help inside read_key and enter_field, which then go on reading.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "common/ui.h"
#include "machine/key_codes.h"

namespace qb::common {

inline constexpr int kEnterKey = machine::key_char::kEnter;
inline constexpr int kEscapeKey = machine::key_char::kEscape;
inline constexpr int kBackspaceKey = machine::key_char::kBackspace;
inline constexpr int kSpaceKey = machine::key_char::kSpace;

struct KeyPress {
  int ch = 0;         // the character (0 for an extended key from read_key)
  int scan_code = 0;  // the scan code of an extended key, else 0
  bool extended() const { return scan_code != 0; }
};

// Waits for a key with the cursor shown. F10 shows help, Alt-F10 the page for the keys,
// and reading goes on; letters come back in upper case; an extended key comes back as
// the character 0 with its scan code (also left in ui.scan_code). Ends with the cursor
// hidden at (ui.row, ui.col).
KeyPress read_key(Ui& ui);
// Waits for any key: no help, no case change, no cursor change. An extended key comes
// back with its scan code as the character.
KeyPress wait_any_key(Ui& ui);
// Takes a key if one is waiting; a space pauses until the next key. Returns the last key
// taken.
std::optional<KeyPress> check_pause(Ui& ui);

struct FieldResult {
  std::string text;   // without trailing fill
  int scan_code = 0;  // 0 for Enter, else the extended key that ended the field
};
// Edits a field of `width` characters at (ui.row, ui.col) in plain colour, starting from
// `text` (cut to the width). F10 and Alt-F10 show help and return to the field with the
// text kept.
FieldResult enter_field(Ui& ui, std::string text, int width, bool upcase);

// Clears row 25 and draws, from `column`, the legend entries `items` (label in the label
// colour, a space, key name in the frame colour, three spaces) and then "HELP" with a space
// in the highlight pair and the HELP entry's key name in the frame colour. Entry 0 (the
// transactions program's "NOT BALANCED") rings the bell and is drawn in the highlight pair.
// The cursor is left hidden on row 25; ui.row and ui.col keep their values.
void draw_legend(Ui& ui, int column, std::initializer_list<int> items);
void draw_legend(Ui& ui, int column, const std::vector<int>& items);

}  // namespace qb::common
