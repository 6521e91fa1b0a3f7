/*
 * Builds the terminal front end on the machine's video and graphics, and turns an exception on the
 * way into a null result with the reason in error.
 */
#include "app/frontend_choice.h"

#include <cstdlib>
#include <stdexcept>

#include "machine/terminal/terminal_frontend.h"

namespace qb::app {

std::unique_ptr<machine::Frontend> make_terminal_frontend(machine::Machine& machine, std::string& error) {
  try {
    auto terminal =
        std::make_unique<machine::TerminalFrontend>(machine.video, machine::terminal_options(std::getenv("NO_COLOR")));
    terminal->show_graphics(machine.graphics);
    return terminal;
  } catch (const std::exception& e) {
    error = std::string("cannot use the terminal: ") + e.what();
    return nullptr;
  }
}

}  // namespace qb::app
