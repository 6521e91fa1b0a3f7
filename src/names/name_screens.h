#pragma once
// The screens of the names program's items: the list to change names in, the screen that
// adds names, the list to remove names from, and the printed names list.
#include "names/state.h"

namespace qb::names {

void list_and_change(NamesState& st);
void add_names(NamesState& st);
void remove_names(NamesState& st);
void print_names_list(NamesState& st);

}  // namespace qb::names
