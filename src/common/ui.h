#pragma once
// The dialogue state every program carries: its colour roles, how its colours reach the
// screen, and the cursor position variables the screen operations use.
#include "helpers/runtime.h"

namespace qb::common {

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
  helpers::Runtime rt;
  ColourRoles colours;
  bool colour_display = true;
  ColourPath colour_path = ColourPath::kResident;
  int row = 1;  // the program's cursor position variables
  int col = 1;
};

}  // namespace qb::common
