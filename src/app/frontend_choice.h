#pragma once
// The one place where the front end of a run is chosen: the key-script front end for
// --keys, the terminal otherwise.
#include <memory>
#include <string>

#include "machine/frontend.h"
#include "machine/machine.h"

namespace qb::app {

// The terminal front end; nullptr (with `error` set) when it cannot be made.
std::unique_ptr<machine::Frontend> make_terminal_frontend(machine::Machine& machine, std::string& error);

}  // namespace qb::app
