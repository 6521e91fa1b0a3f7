#pragma once
// Numbered menus: item lines, the selection prompt in a small box and the confirmation line
// in a wide box over it. Each menu gives its geometry in a MenuLayout.
#include <string>
#include <string_view>
#include <vector>

#include "common/ui.h"

namespace qb::common {

// "<", a left-pointing triangle, two horizontal lines, a hooked corner, ">".
inline constexpr std::string_view kEnterKeyPicture = "<\x11\xC4\xC4\xD9>";

// How the selection prompt is coloured.
enum class PromptStyle {
  kFrame,        // box and text in the frame colour
  kFrameRefill,  // the same, then the "_" written once more in plain colour
  kPlain,        // box and text in plain colour
};

struct MenuLayout {
  int item_row_base = 6;  // item i is on row 2*i + item_row_base
  int item_column = 30;
  int prompt_top = 20;    // first of the three prompt rows
  int help_page = 0;      // the help page while choosing
  PromptStyle style = PromptStyle::kFrame;
  std::string_view help_key = {};  // the confirmation line's help key; empty: key_name(10)
};

inline constexpr MenuLayout kMainMenuLayout{6, 30, 20, 0, PromptStyle::kFrame, {}};
inline constexpr MenuLayout kTransactionsMenuLayout{5, 30, 21, 100, PromptStyle::kFrameRefill, {}};
inline constexpr MenuLayout kStatementsMenuLayout{7, 30, 19, 200, PromptStyle::kPlain, "(F10)"};

// `items[i - 1]` is the name of item i.
using MenuItems = std::vector<std::string>;

// Item i: its last digit and ". " in plain colour and the name in the label colour, or the
// whole line in the highlight pair.
void draw_item_line(Ui& ui, const MenuLayout& layout, const MenuItems& items, int i, bool highlighted);
void draw_menu_items(Ui& ui, const MenuLayout& layout, const MenuItems& items);
// The prompt box and "ENTER SELECTION (1-n) _"; reads keys until one of "1".."n" (the bell
// for anything else), echoes it and returns its value.
int ask_selection(Ui& ui, const MenuLayout& layout, int n);
// Highlights the chosen item and asks for Enter (true) or the CANCEL key (false: the item
// is drawn plain again and the prompt rows are blanked). Other keys ring the bell.
bool confirm_selection(Ui& ui, const MenuLayout& layout, const MenuItems& items, int selection);

}  // namespace qb::common
