#pragma once
// The title program: switches Ctrl-Break off for the working period, shows the title screen
// for a short wait and starts the main menu. Every failure ends it with the fatal screen.
#include "common/location.h"
#include "helpers/runtime.h"

namespace qb::menu {

namespace title_location {
inline constexpr common::Location kReadProgramMarker{20};
inline constexpr common::Location kReadHardware{40};
inline constexpr common::Location kStartMenu{110};
}  // namespace title_location

// Keyboard polls of the title wait (about two seconds on the terminal).
inline constexpr int kTitleWaitPolls = 2000;

void run_title_program(helpers::Runtime rt);

}  // namespace qb::menu
