// The graphs in a real terminal: shown in colour with half blocks, a key back to the text
// screen as it was, and a picture of each graph in the book's GRAPHS folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/ledger_book.h"
#include "tmux_session.h"

namespace qb::test {
namespace {

// Gives the distinct graph names in the folder, so two pictures of one graph count once; a missing
// folder gives an empty set instead of an exception.
std::set<std::string> picture_kinds(const std::filesystem::path& folder) {
  std::set<std::string> kinds;
  if (!std::filesystem::exists(folder)) return kinds;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    // Dash, date, dash, time and extension make 20 characters, so a 28-character name starting
    // with BAR-1100 is cut to those 8. A name of 20 characters or fewer would leave nothing and is
    // skipped.
    std::string name = e.path().filename().string();
    // Less "-YYYYMMDD-HHMMSS.png".
    if (name.size() > 20 && name.substr(name.size() - 4) == ".png") kinds.insert(name.substr(0, name.size() - 20));
  }
  return kinds;
}

TEST(QuillbookInTmux, GraphsAreShownInBlocksAndAKeyBringsTheTextScreenBack) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  LedgerBook book({"1100,CHECKING,1000", "3000,CAPITAL,-1000", "4000,SALES,0", "6000,RENT,0"}, 12, 26, 5);
  TmuxSession tmux;
  tmux.type(std::string(QB_QUILLBOOK_EXE) + " " + book.path().string() + "; echo EXIT=$?\n");
  ASSERT_TRUE(tmux.wait_for_text("ENTER SELECTION (1-6)")) << tmux.capture();
  // The text waited for must be absent from the screen before, or the wait could end before the
  // keys take effect. A failed ASSERT returns from this lambda only.
  auto step = [&](const std::string& keys, const std::string& expect) {
    tmux.send_keys(keys);
    ASSERT_TRUE(tmux.wait_for_text(expect)) << "after " << keys << ":\n" << tmux.capture();
  };
  step("2 Enter", "ENTER SELECTION (1-4)");
  step("2 Enter", "LETTER TO EDIT");
  const std::string setup = tmux.capture();
  step("F6", "C NET INCOME");
  // Captured with its escape sequences, because the background check below looks for a colour
  // code.
  const std::string chart = tmux.capture(true);
  EXPECT_NE(chart.find("\xE2\x96\x80"), std::string::npos) << "upper half blocks";
  EXPECT_NE(chart.find("\x1b[44m"), std::string::npos) << "on the blue background";
  EXPECT_NE(chart.find("PIE CHART"), std::string::npos);
  EXPECT_EQ(chart.find("LETTER TO EDIT"), std::string::npos);
  step("Space", "LETTER TO EDIT");
  EXPECT_EQ(tmux.capture(), setup);

  step("F3", "ENTER SELECTION (1-4)");
  step("3 Enter", "ACCOUNT NAME");
  tmux.type("1100");
  step("Enter", "ENTER SELECTION _");
  step("F6", "PREVIOUS");
  EXPECT_NE(tmux.capture().find("** CHECKING **"), std::string::npos) << tmux.capture();
  step("Space", "TREND");
  step("Space", "ACCOUNT NAME");
  step("F3", "ENTER SELECTION (1-4)");
  step("4 Enter", "ENTER SELECTION (1-6)");
  step("6 Enter", "EXIT=0");
  // The sets must match exactly, so an unexpected kind of picture fails too; 1100 is the account
  // typed above.
  EXPECT_EQ(picture_kinds(book.path() / "GRAPHS"), (std::set<std::string>{"BAR-1100", "PIE", "TREND-1100"}));
}

}  // namespace
}  // namespace qb::test
