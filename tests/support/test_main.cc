// The test programs' main: the tests run in a clean environment, whatever the user's
// shell holds. Every variable the system reads (the printer command, the colour and XDG
// settings, the terminal's) is removed, and HOME is an empty folder of the run's own, so
// that no test can read or write the user's books.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace {

bool read_by_the_system(std::string_view name) {
  for (std::string_view prefix : {"QUILLBOOK_", "XDG_"})
    if (name.substr(0, prefix.size()) == prefix) return true;
  for (std::string_view exact : {"NO_COLOR", "TERM", "TERMINFO", "LINES", "COLUMNS", "ESCDELAY"})
    if (name == exact) return true;
  return false;
}

void clear_environment() {
  std::vector<std::string> names;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    std::string_view name = text.substr(0, text.find('='));
    if (read_by_the_system(name)) names.emplace_back(name);
  }
  for (const std::string& name : names) unsetenv(name.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  clear_environment();
  qb::test::TempDir home;
  setenv("HOME", home.path().c_str(), 1);
  return RUN_ALL_TESTS();
}
