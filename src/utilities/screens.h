#pragma once
// The screens of the utilities program's items.
#include "utilities/state.h"

namespace qb::utilities {

void start_new_year(UtilitiesState& st);
void settings(UtilitiesState& st);
void check_the_book(UtilitiesState& st);
void back_up(UtilitiesState& st);
void repair_balances(UtilitiesState& st);
void start_new_system(UtilitiesState& st);

}  // namespace qb::utilities
