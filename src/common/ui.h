#pragma once
// The dialogue state every program carries: its colour roles, how its colours reach the
// screen, the cursor position variables the screen operations use, its key legend and
// message tables, the key-reading flags, its help state and its error handler.
#include "common/help_state.h"
#include "common/key_legend.h"
#include "common/message_tables.h"
#include "helpers/runtime.h"

namespace qb::common {

class ErrorFrame;

// The five colour roles, read in this order from the constant list "14,12,11,15,10".
struct ColourRoles {
  int label = 14;
  int highlight = 12;  // only a marker: asking for it gives the highlight pair
  int value = 11;
  int frame = 15;
  int accent = 10;
};

// Resident: colours become the resident override attribute (title, menu, transactions).
// Own: colours become the display's own text attribute and the override stays off
// (statements).
enum class ColourPath { kResident, kOwn };

struct Ui {
  explicit Ui(helpers::Runtime runtime) : rt(runtime) {}
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  helpers::Runtime rt;
  ColourRoles colours;
  bool colour_display = true;
  ColourPath colour_path = ColourPath::kResident;
  int row = 1;  // the program's cursor position variables
  int col = 1;

  KeyLegend legend = menu_key_legend();
  MessageTables messages;
  bool upcase = false;    // raise typed letters to upper case (set by read_key and callers)
  bool alt_help = false;  // the next show_help shows the Alt-F10 page
  int scan_code = 0;      // the scan code of the last extended key read, else 0
  HelpState help;
  ErrorFrame* errors = nullptr;  // the program's error handler (set by ErrorFrame)
};

}  // namespace qb::common
