#pragma once
// The command line of `quillbook`.
#include <optional>
#include <string>
#include <vector>

namespace qb::app {

struct Options {
  bool help = false;
  bool version = false;
  bool new_book = false;              // `quillbook new ...`
  std::vector<std::string> new_args;  // the arguments after "new"
  std::string tool;                   // "check", "backup" or "restore"
  std::vector<std::string> tool_args; // the arguments after it
  std::optional<std::string> book;    // the book folder; none: the default book
  std::optional<std::string> keys;    // a key script: run headless
  std::optional<std::string> screens; // where a headless run writes its screens
  bool attributes = false;            // screens also show the attributes
};

// Parses the arguments after the program name; an error is thrown as
// std::invalid_argument with a one-line message.
Options parse_options(const std::vector<std::string>& args);

// The text of --help.
const char* usage_text();

}  // namespace qb::app
