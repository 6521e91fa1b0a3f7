#include "accounts/program.h"

namespace qb::accounts {

void run_accounts_program(helpers::Runtime) {}

void register_accounts_program(machine::Loader& loader, helpers::Runtime rt) {
  loader.register_program(kAccountsProgram, [rt] { run_accounts_program(rt); });
}

}  // namespace qb::accounts
