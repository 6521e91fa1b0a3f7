// The real program in a real terminal: a user's walk from the title to a recorded check
// and back out, driven with tmux send-keys and read with capture-pane.
#include <gtest/gtest.h>

#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/company.h"
#include "ledger/journal.h"
#include "machine/machine.h"
#include "support/ledger_book.h"
#include "support/temp_dir.h"
#include "pane_capture.h"
#include "tmux_session.h"

namespace qb::test {
namespace {

// Waits for the shell's "EXIT=0" after the program, and returns all the pane was sent
// (the shell's echo comes after everything the program sent).
std::string bytes_after_exit(const TmuxSession& tmux, const std::filesystem::path& file) {
  EXPECT_TRUE(tmux.wait_for_text("EXIT=0")) << tmux.capture();
  std::string sent;
  EXPECT_TRUE(tmux.wait_for([&](const std::string&) {
    sent = host_bytes(file);
    return sent.find("EXIT=0") != std::string::npos;
  }));
  return sent;
}

TEST(QuillbookInTmux, ATransactionFromTheMainMenuToTheFilesAndASaneTerminalAfterExit) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  LedgerBook book({"1100,CHECKING,1000", "3000,CAPITAL,-1000", "6000,RENT,0"}, 12, 26, 5);
  TmuxSession tmux;
  tmux.type(std::string(QB_QUILLBOOK_EXE) + " " + book.path().string() + "; echo EXIT=$?\n");
  ASSERT_TRUE(tmux.wait_for_text("ENTER SELECTION (1-6)")) << tmux.capture();
  std::string menu = tmux.capture(true);
  EXPECT_NE(menu.find("\x1b[41m*** QUILLBOOK ***"), std::string::npos) << menu;  // the highlight pair

  auto step = [&](const std::string& keys, const std::string& expect) {
    tmux.send_keys(keys);
    ASSERT_TRUE(tmux.wait_for_text(expect)) << "after " << keys << ":\n" << tmux.capture();
  };
  step("1", "TO PROCEED");
  step("Enter", "TRANSACTIONS MENU");
  step("1 Enter", "ENTER TRANSACTIONS");
  step("0 5 1 2 2 6 Enter Enter Enter Enter Enter", "ENTER SELECTION (A-");
  step("A Escape", "________");
  tmux.type("1100");
  step("Enter", "1100 CHECKING");
  // The amount from the numeric keypad, its minus making it a check.
  tmux.type("C");
  tmux.send_keys("KP2 KP5 KP0 KP. KP0 KP0 KP-");
  step("Enter", "CHECK");
  tmux.type("I6000");
  step("Enter", "6000 RENT");
  step("Enter", "RECORD <F1>");
  step("F1", "TRANS #:2");
  step("F3", "TRANSACTIONS ON FILE");
  step("7 Enter", "MAIN MENU");
  step("6 Enter", "EXIT=0");
  tmux.type("stty -a | tr ' ;' '\\n\\n' | grep -x -e echo -e icanon\n");
  ASSERT_TRUE(tmux.wait_for([](const std::string& s) {
    return s.find("\necho\n") != std::string::npos && s.find("icanon") != std::string::npos;
  })) << tmux.capture();
  EXPECT_EQ(tmux.format("#{alternate_on}"), "0");

  machine::Machine m;
  m.dos.map_drive('A', book.path());
  ledger::Drives drives;
  auto company = ledger::load_company(m.dos, drives);
  auto chart = ledger::load_chart(m.dos, drives);
  ledger::Journal journal(m.dos, drives, company, chart.account_count);
  journal.open();
  ASSERT_EQ(journal.transaction_count, 1);
  auto check = journal.read_transaction(1);
  EXPECT_EQ(check.header.date, "260512");
  EXPECT_EQ(check.pairs[0].amount, *ledger::Decimal::parse("-250"));
}

// tmux and GNU screen do not take cvvis as showing the cursor: the cursor must be shown
// as visible on every terminal, in the PC's block shape where the terminal can set it (Ss),
// and the terminal's own shape comes back at the end (Se). 8-colour terminals get colour.
TEST(QuillbookInTmux, TheCursorIsShownAndTheScreenInColourOnEveryTerminal) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  LedgerBook book({"1100,CHECKING,1000", "3000,CAPITAL,-1000"}, 12, 26, 5);
  struct Case {
    const char* term;
    bool sets_shape;  // the terminal describes Ss and Se
  };
  for (const Case& c : {Case{"tmux-256color", true}, Case{"screen", false}, Case{"xterm", true}}) {
    SCOPED_TRACE(c.term);
    TmuxSession tmux(c.term);
    TempDir out;
    const auto bytes = out / "pane.bytes";
    tmux.keep_bytes(bytes.string());
    tmux.type(std::string(QB_QUILLBOOK_EXE) + " " + book.path().string() + "; echo EXIT=$?\n");
    ASSERT_TRUE(tmux.wait_for_text("*** QUILLBOOK ***")) << tmux.capture();
    tmux.send_keys("Space");  // past the title
    ASSERT_TRUE(tmux.wait_for_text("ENTER SELECTION (1-6)")) << tmux.capture();
    // The cursor waits visible at the selection prompt, row 21 column 52.
    ASSERT_TRUE(tmux.wait_for([&](const std::string&) { return tmux.format("#{cursor_flag}") == "1"; }));
    EXPECT_EQ(tmux.format("#{cursor_y} #{cursor_x}"), "20 51");
    std::string menu = tmux.capture(true);
    EXPECT_NE(menu.find("\x1b[41m*** QUILLBOOK ***"), std::string::npos) << menu;  // the highlight pair
    tmux.send_keys("6 Enter");
    const std::string sent = bytes_after_exit(tmux, bytes);
    EXPECT_EQ(sent.find("\x1b[1 q") != std::string::npos, c.sets_shape) << "a blinking block";
    EXPECT_EQ(sent.find("\x1b[2 q") != std::string::npos, c.sets_shape) << "the terminal's own shape again";
  }
}

// NO_COLOR and a locale that is not UTF-8: the monochrome colour table in video attributes
// alone, with no colour sent, and the boxes and the Enter-key picture in the terminal's
// alternate character set.
TEST(QuillbookInTmux, WithoutColourOrUtf8TheHighlightsBoxesAndTheEnterKeyStillShow) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  LedgerBook book({"1100,CHECKING,1000", "3000,CAPITAL,-1000"}, 12, 26, 5);
  TmuxSession tmux("tmux-256color", "LANG=C NO_COLOR=1");
  TempDir out;
  const auto bytes = out / "pane.bytes";
  tmux.keep_bytes(bytes.string());
  tmux.type(std::string(QB_QUILLBOOK_EXE) + " " + book.path().string() + "; echo EXIT=$?\n");
  ASSERT_TRUE(tmux.wait_for_text("*** QUILLBOOK ***")) << tmux.capture();
  tmux.send_keys("Space");
  ASSERT_TRUE(tmux.wait_for_text("x ENTER SELECTION (1-6) _ x")) << tmux.capture();  // inside its box
  // The title in the monochrome highlight: reverse video.
  const auto rows = parse_pane(tmux.capture(true));
  ASSERT_GE(rows.size(), 2u);
  ASSERT_GE(rows[1].size(), 32u);
  EXPECT_EQ(rows[1][31].text, "*");
  EXPECT_TRUE(rows[1][31].reverse) << tmux.capture(true);
  tmux.send_keys("1");
  ASSERT_TRUE(tmux.wait_for_text("PRESS <,qqj> TO PROCEED")) << tmux.capture();  // <◄──┘>
  tmux.send_keys("F2");
  ASSERT_TRUE(tmux.wait_for([](const std::string& s) { return s.find("TO PROCEED") == std::string::npos; }));
  tmux.send_keys("6 Enter");
  const std::string sent = bytes_after_exit(tmux, bytes);
  for (int code : sgr_codes_sent(sent)) EXPECT_TRUE(code < 30) << "a colour was sent: " << code;
}

TEST(QuillbookInTmux, AnUnknownTerminalTypeIsRefusedWithOneClearReason) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  LedgerBook book({"1100,CHECKING,1000", "3000,CAPITAL,-1000"}, 12, 26, 5);
  TmuxSession tmux;
  // The terminal library keeps a little memory from the failed start, which the leak
  // checker of a sanitizer build would report on the pane.
  tmux.type("ASAN_OPTIONS=detect_leaks=0 TERM=nosuch " + std::string(QB_QUILLBOOK_EXE) + " " + book.path().string() + "; echo EXIT=$?\n");
  ASSERT_TRUE(tmux.wait_for_text("EXIT=2")) << tmux.capture();
  const std::string pane = tmux.capture();
  EXPECT_NE(pane.find("quillbook: cannot use the terminal: unknown terminal type \"nosuch\" (TERM)\nEXIT=2"),
            std::string::npos)
      << pane;
}

}  // namespace
}  // namespace qb::test
