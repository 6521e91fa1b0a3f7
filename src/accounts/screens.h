#pragma once
// The screens of the accounts program's items.
#include "accounts/state.h"

namespace qb::accounts {

void company_information(AccountsState& st);
void list_and_change(AccountsState& st);
void add_accounts(AccountsState& st);
void remove_accounts(AccountsState& st);
void opening_balances(AccountsState& st);
void budget(AccountsState& st);
void previous_year(AccountsState& st);
void print_chart(AccountsState& st);

}  // namespace qb::accounts
