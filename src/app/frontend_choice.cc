#include "app/frontend_choice.h"

namespace qb::app {

std::unique_ptr<machine::Frontend> make_terminal_frontend(machine::Machine&, std::string& error) {
  error = "the terminal front end is not available in this build; use --keys FILE";
  return nullptr;
}

}  // namespace qb::app
