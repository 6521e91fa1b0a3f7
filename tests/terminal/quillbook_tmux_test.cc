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
#include "tmux_session.h"

namespace qb::test {
namespace {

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
  tmux.type("C250.00-");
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
    tmux.tmux("pipe-pane -o -t " + std::string(TmuxSession::kName) + " " + shell_quote("cat > " + bytes.string()));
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
    ASSERT_TRUE(tmux.wait_for_text("EXIT=0")) << tmux.capture();
    // The shell's echo comes after everything the program sent.
    std::string sent;
    ASSERT_TRUE(tmux.wait_for([&](const std::string&) {
      sent = host_bytes(bytes);
      return sent.find("EXIT=0") != std::string::npos;
    }));
    EXPECT_EQ(sent.find("\x1b[1 q") != std::string::npos, c.sets_shape) << "a blinking block";
    EXPECT_EQ(sent.find("\x1b[2 q") != std::string::npos, c.sets_shape) << "the terminal's own shape again";
  }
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
