#pragma once
// The date editor: six digits typed into the date mask "__/__/__", the two "/" skipped,
// checked when the field ends with Enter, Up or Down. The entry screen, the search
// criteria and the report date use it.
#include <string>

#include "common/ui.h"
#include "ledger/company.h"

namespace qb::transactions {

struct DateField {
  int row = 0;
  int column = 0;
  bool may_be_empty = false;  // a search: Enter on an empty field leaves the date empty
};

// Edits `date` (YYMMDD, or empty) in place. Returns 0 for Enter, else the scan code of the
// key that ended the field: Up and Down end it like Enter; F2 and F3 leave the date as it
// was.
int edit_date(common::Ui& ui, const ledger::Company& company, const DateField& place, std::string& date);

}  // namespace qb::transactions
