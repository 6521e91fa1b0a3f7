#pragma once
// One working period on a book: the resident services installed, the printer chosen,
// drive A: mapped to the book folder (and current), every program registered, then the
// title program and whatever it starts, until a program returns to DOS.
#include <filesystem>
#include <string_view>

#include "app/settings.h"
#include "common/program_names.h"
#include "machine/machine.h"
#include "resident/resident.h"

namespace qb::app {

// The book's folder for the pictures of the graphs drawn in a terminal.
inline constexpr const char* kGraphsFolder = "GRAPHS";

// The exit status of a headless run whose key script ran out before the session ended.
inline constexpr int kScriptEndedStatus = 3;
// The exit status after Ctrl-Break while it is enabled.
inline constexpr int kBreakStatus = 130;

// The printer follows `printer` (app/printer_choice.h): by default PDF files in the book's
// PRINTED folder.
void prepare_session(machine::Machine& machine, resident::Resident& resident, const std::filesystem::path& book,
                     const PrinterSettings& printer = {});
// Runs the programs from `first`; returns the status they returned to DOS with, or one of
// the statuses above. A DOS error that no handler took is passed on to the caller.
int run_session(machine::Machine& machine, std::string_view first = common::kTitleProgram);

}  // namespace qb::app
