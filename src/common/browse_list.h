#pragma once
// A list of entries shown a screen at a time, with a bar on one of them: the names in
// alphabetical order, the accounts in number order.
//
//   Up, Down         the bar one entry up or down (the bell at either end)
//   PgUp, PgDn       a screenful up or down
//   Home, End        the first or the last entry
//   typed text       the bar jumps to the first entry that starts with it (compare_text,
//                    so capitals and small letters are alike); Backspace takes its last
//                    character back, Esc clears it
//   Enter            chooses the entry under the bar
//   a function key   ends the browse; the caller decides what it means (F10 shows help)
//
// The caller draws the screen's heading and legend; the browse draws the rows, the prompt
// box below them and a message above the box.
#include <functional>
#include <string>
#include <string_view>

#include "common/ui.h"

namespace qb::common {

struct BrowseLayout {
  int first_row = 5;
  int rows = 14;          // entries shown at once
  int column = 1;
  int width = 80;         // each row is padded or cut to this
  int message_row = 20;   // a message given to browse() is shown here until the next key
  int prompt_top = 21;    // the box rows prompt_top .. prompt_top + 2
  int help_page = 0;
  std::string_view find_label = "FIND";  // the word before the typed text
};

struct BrowseList {
  int count = 0;
  // The row text of position 1..count.
  std::function<std::string(int position)> line;
  // The first position 1..count + 1 whose entry is not below the typed text.
  std::function<int(std::string_view typed)> find;
};

struct BrowseEnd {
  int position = 0;   // the entry under the bar; 0 when the list is empty
  int row = 0;        // its screen row
  int scan_code = 0;  // 0 when chosen with Enter, else the function key that ended the browse
  bool chosen() const { return scan_code == 0; }
};

// Shows the list with the bar on `start` (held to 1..count) and reads keys until Enter or a
// function key. `message` (if any) is shown in the highlight pair with the bell.
BrowseEnd browse(Ui& ui, const BrowseLayout& layout, const BrowseList& list, int start,
                 std::string_view message = {});

// The prompt row's question in place of the typed text: `question` and " (Y/N) _" in the
// box of the layout; true for Y, false for N (other keys ring the bell).
bool ask_yes_no(Ui& ui, const BrowseLayout& layout, std::string_view question);

}  // namespace qb::common
