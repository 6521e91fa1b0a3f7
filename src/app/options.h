#pragma once
// The command line of `quillbook`.
#include <optional>
#include <string>
#include <vector>

namespace qb::app {

// What the command line asks for: running the system, or one of the commands named by
// the first word ("new", "export", "check", "backup", "restore"), which parse the words
// after it themselves.
enum class Command { kRun, kNew, kExport, kCheck, kBackup, kRestore };

struct Options {
  bool help = false;
  bool version = false;
  Command command = Command::kRun;
  std::vector<std::string> command_args;  // the words after the command's name
  std::optional<std::string> book;    // the book folder; none: the default book
  std::optional<std::string> keys;    // a key script: run headless
  std::optional<std::string> screens; // where a headless run writes its screens
  bool attributes = false;            // screens also show the attributes
  std::optional<std::string> graphs;  // where a headless run writes the pictures of its graphs
  bool mono = false;                  // a monochrome display: no graphs
};

// Parses the arguments after the program name; an error is thrown as
// std::invalid_argument with a one-line message.
Options parse_options(const std::vector<std::string>& args);

// The text of --help.
const char* usage_text();

}  // namespace qb::app
