// What `cmake --install` puts in place, and a manual page that says what the program does:
// every option of the command lines and every key-script name is in it, and it renders
// without warnings.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/export_command.h"
#include "app/new_command.h"
#include "app/options.h"
#include "machine/headless/key_script.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace qb::app {
namespace {

namespace fs = std::filesystem;
using test::installed;
using test::run_command;


// The manual page source as a reader sees the names in it ("\-" is a hyphen).
std::string man_page() {
  // A template that cannot be opened gives an empty page rather than an error here, and every name
  // looked up in it is then reported as absent.
  std::ifstream in(fs::path(QB_SOURCE_DIR) / "man" / "quillbook.1.in");
  std::stringstream s;
  s << in.rdbuf();
  std::string page = s.str();
  // Only the backslash goes, so the next search starts on the hyphen it stood before; "\-\-demo"
  // becomes "--demo" and can be found as typed.
  for (std::size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at)) page.erase(at, 1);
  return page;
}

// Collects each "--" followed by lowercase letters or hyphens, stopping at the first other
// character: "--year-end MONTH" gives "--year-end". A bare "--" is dropped and repeats are kept.
std::vector<std::string> options_in(const std::string& text) {
  std::vector<std::string> options;
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
    std::size_t end = at + 2;
    while (end < text.size() && (std::islower(static_cast<unsigned char>(text[end])) || text[end] == '-')) ++end;
    if (end > at + 2) options.push_back(text.substr(at, end - at));
  }
  return options;
}

TEST(ManPage, NamesEveryOptionAndKeyScriptName) {
  const std::string page = man_page();
  std::ostringstream new_help, export_help, err;
  // Help text is expected on the first stream; the error stream is shared by both calls and not
  // looked at.
  new_command({"--help"}, new_help, err);
  export_command({"--help"}, export_help, err);
  for (const std::string& text : {std::string(usage_text()), new_help.str(), export_help.str()})
    for (const auto& option : options_in(text)) EXPECT_NE(page.find(option), std::string::npos) << option;
  for (const auto& name : machine::key_script_names()) {
    // <F2>..<F9> and <C-J>..<C-O> stand in the ranges <F1>-<F10> and <C-I>-<C-P>.
    bool in_range = (name.size() == 2 && name[0] == 'F' && name[1] >= '2' && name[1] <= '9') ||
                    (name.size() == 3 && name.rfind("C-", 0) == 0 && name[2] >= 'J' && name[2] <= 'O');
    if (in_range) continue;
    EXPECT_NE(page.find("<" + name + ">"), std::string::npos) << name;
  }
}

TEST(ManPage, RendersWithoutWarnings) {
  if (!installed("groff")) GTEST_SKIP() << "groff is not installed";
  fs::path page = fs::path(QB_BINARY_DIR) / "quillbook.1";
  // With -z groff writes no formatted page, and -ww turns on all its warnings, so after 2>&1 the
  // captured text holds diagnostics alone and must be empty.
  std::string warnings = run_command("LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z '" + page.string() + "' 2>&1");
  EXPECT_EQ(warnings, "");
}

TEST(Install, PutsTheProgramAndItsManualPageInPlace) {
  test::TempDir prefix;
  std::string log = run_command("cmake --install '" + std::string(QB_BINARY_DIR) + "' --prefix '" +
                                prefix.path().string() + "' 2>&1");
  // These two are assertions because the steps below run the installed program and read the
  // installed page.
  ASSERT_TRUE(fs::exists(prefix / "bin" / "quillbook")) << log;
  ASSERT_TRUE(fs::exists(prefix / "share" / "man" / "man1" / "quillbook.1")) << log;
  EXPECT_TRUE(fs::exists(prefix / "share" / "doc" / "quillbook" / "LICENSE")) << log;
  std::string version = run_command("'" + (prefix / "bin" / "quillbook").string() + "' --version");
  EXPECT_EQ(version.rfind("quillbook ", 0), 0u) << version;
  std::ifstream man(prefix / "share" / "man" / "man1" / "quillbook.1");
  std::string first;
  // The first line is read and set aside, so the search for the .TH title line begins on the
  // second.
  std::getline(man, first);
  std::string title;
  while (std::getline(man, title) && title.rfind(".TH", 0) != 0) {
  }
  EXPECT_EQ(title.find("@PROJECT_VERSION@"), std::string::npos) << title;
  // "quillbook " is 10 characters and the line end is one more: for "quillbook 1.2.3\n", 16
  // characters long, substr(10, 5) leaves "1.2.3".
  EXPECT_NE(title.find(version.substr(10, version.size() - 11)), std::string::npos) << title;
}

}  // namespace
}  // namespace qb::app
