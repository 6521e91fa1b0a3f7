// The terminal front end in a real terminal: the probe program runs in a tmux pane, keys
// go in with send-keys, and the screen comes back with capture-pane.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "machine/key_codes.h"
#include "support/temp_dir.h"
#include "terminal/pane_capture.h"
#include "terminal/tmux_session.h"

namespace qb::test {
namespace {

const std::string kProbe = QB_TERM_PROBE_EXE;

// What a run of cells of the pane must show: their text and the SGR state they are in.
struct Expected {
  int row, col;
  std::string text;
  int fg, bg;
  bool blink = false;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
};

void expect_cells(const std::string& captured, const std::vector<Expected>& cases) {
  auto rows = parse_pane(captured);
  for (const auto& e : cases) {
    SCOPED_TRACE(e.text);
    ASSERT_GE(static_cast<int>(rows.size()), e.row);
    const auto& row = rows[e.row - 1];
    std::string text;
    for (std::size_t i = 0; text.size() < e.text.size(); ++i) {
      std::size_t col = e.col - 1 + i;
      ASSERT_LT(col, row.size());
      text += row[col].text;
      EXPECT_EQ(row[col].fg, e.fg) << "column " << col + 1;
      EXPECT_EQ(row[col].bg, e.bg) << "column " << col + 1;
      EXPECT_EQ(row[col].blink, e.blink) << "column " << col + 1;
      EXPECT_EQ(row[col].bold, e.bold) << "column " << col + 1;
      EXPECT_EQ(row[col].underline, e.underline) << "column " << col + 1;
      EXPECT_EQ(row[col].reverse, e.reverse) << "column " << col + 1;
    }
    EXPECT_EQ(text, e.text);
  }
}

void start_probe(const TmuxSession& tmux) {
  tmux.type("ulimit -c 0; " + kProbe);
  tmux.send_keys("Enter");
  ASSERT_TRUE(tmux.wait_for_text("KEYS 000")) << tmux.capture();
}

TEST(TerminalFrontend, ShowsCharactersAndColoursAndRedrawsAfterAResize) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux;
  start_probe(tmux);

  // PC colours come out as ANSI colours: blue and red, cyan and brown trade places; bright
  // foregrounds are the bright colours (90-97); bit 7 blinks.
  expect_cells(tmux.capture(true), {
      {1, 1, "QB PROBE", 93, 44},      // 1Eh yellow on blue
      {2, 1, "╔════╗", 97, 41},        // 4Fh white on red, double-line box
      {3, 1, "CYAN", 36, 40},          // 03h
      {3, 10, "BROWN", 33, 40},        // 06h
      {3, 20, "BLINK", 93, 40, true},  // 8Eh
      {3, 30, "MONO", 30, 47},         // 70h black on grey
      {3, 40, "GREY", 37, 40},         // 07h
      {3, 50, "LBLUE", 94, 40},        // 09h
      {3, 60, "DGREY", 90, 40},        // 08h
      {3, 70, "RED", 31, 40},          // 04h
      {4, 1, "±►→│─", 97, 40},         // 0Fh, CP437 glyphs
      {25, 1, "ROW 25", 97, 42},       // 2Fh
      {25, 80, "Z", 97, 42},           // the bottom right cell
  });

  // A smaller terminal shows a notice instead of a clipped screen, and keys typed blind
  // there are dropped; growing again brings the whole screen back.
  for (const char* size : {"-x 60 -y 25", "-x 80 -y 20"}) {
    tmux.tmux(std::string("resize-window -t qb ") + size);
    ASSERT_TRUE(tmux.wait_for([](const std::string& s) {
      return pane_row(s, 1).rfind("Please make the window at least 80x25 (it is ", 0) == 0 &&
             s.find("QB PROBE") == std::string::npos;
    })) << tmux.capture();
    tmux.send_keys("b");
  }
  tmux.tmux("resize-window -t qb -x 80 -y 25");
  ASSERT_TRUE(tmux.wait_for([](const std::string& s) {
    return pane_row(s, 25) == "ROW 25" + std::string(73, ' ') + "Z" && pane_row(s, 1) == "QB PROBE";
  })) << tmux.capture();
  tmux.send_keys("c");
  ASSERT_TRUE(tmux.wait_for_text("KEYS 001 CH 099 SCAN 000")) << "the keys typed while it was small were dropped";
}

TEST(TerminalFrontend, CtrlLDrawsTheWholeScreenAgain) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux;
  start_probe(tmux);
  // Something else writes over the screen (a message from another program, say).
  const std::string tty = tmux.format("#{pane_tty}");
  ASSERT_EQ(std::system(("printf '\\033[2J\\033[HSCRIBBLE' > " + tty).c_str()), 0);
  ASSERT_TRUE(tmux.wait_for_text("SCRIBBLE")) << tmux.capture();
  tmux.send_keys("C-l");
  ASSERT_TRUE(tmux.wait_for([](const std::string& s) {
    return pane_row(s, 1) == "QB PROBE" && s.find("SCRIBBLE") == std::string::npos &&
           pane_row(s, 25) == "ROW 25" + std::string(73, ' ') + "Z";
  })) << tmux.capture();
  EXPECT_EQ(pane_row(tmux.capture(), 12).substr(0, 24), "KEYS 001 CH 012 SCAN 000") << "and is passed on";
}

TEST(TerminalFrontend, NoColorShowsTheAttributesWithVideoAttributesAloneAndSendsNoColour) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux("tmux-256color", "LC_ALL=C.UTF-8 NO_COLOR=1");
  TempDir out;
  const auto bytes = out / "pane.bytes";
  tmux.keep_bytes(bytes.string());
  start_probe(tmux);
  expect_cells(tmux.capture(true), {
      {1, 1, "QB PROBE", 39, 49, false, true, false, true},  // 1Eh: a background, bright
      {3, 1, "CYAN", 39, 49},                                // 03h
      {3, 20, "BLINK", 39, 49, true, true},                  // 8Eh
      {3, 30, "MONO", 39, 49, false, false, false, true},    // 70h, the monochrome highlight
      {3, 40, "GREY", 39, 49},                               // 07h
      {3, 50, "LBLUE", 39, 49, false, true, true},           // 09h underlined, bright
      {4, 1, "±►→│─", 39, 49, false, true},                  // 0Fh
  });
  tmux.send_keys("x");
  ASSERT_TRUE(tmux.wait_for([](const std::string& s) { return last_line(s) == "$"; }));
  std::string sent;
  ASSERT_TRUE(tmux.wait_for([&](const std::string&) {
    sent = host_bytes(bytes);
    return sent.find("ROW 25") != std::string::npos;
  }));
  // Only plain, bold, underline, blink and reverse.
  for (int code : sgr_codes_sent(sent)) EXPECT_TRUE(code == 0 || code == 1 || code == 4 || code == 5 || code == 7) << code;
}

TEST(TerminalFrontend, WithoutUtf8TheLineDrawingComesFromTheAlternateCharacterSet) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  for (const std::string term : {"tmux-256color", "xterm", "linux"}) {
    SCOPED_TRACE(term);
    TmuxSession tmux(term, "LANG=C");
    start_probe(tmux);
    // The pane keeps such cells as the set's letters, shifted out (SO) into the set.
    EXPECT_NE(tmux.capture(true).find("\x0elqqqqk"), std::string::npos) << tmux.capture(true);  // ╔════╗
    // ±►→│─: ± and the lines from the set; the arrows from it too where the terminal has
    // them, else as the terminal library's stand-ins (">" on the Linux console).
    const std::string signs = pane_row(tmux.capture(), 4);
    EXPECT_TRUE(signs == "g++xq" || signs == "g>>xq") << signs;
  }
}

TEST(TerminalFrontend, EightColourTerminalsShowColoursWithBoldForTheBrightOnes) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  // Bright foregrounds are bold there.
  const std::vector<Expected> cases = {
      {1, 1, "QB PROBE", 33, 44, false, true},  // 1Eh yellow on blue
      {2, 1, "╔════╗", 37, 41, false, true},     // 4Fh white on red
      {3, 1, "CYAN", 36, 40},                   // 03h
      {3, 30, "MONO", 30, 47},                  // 70h black on grey
      {3, 40, "GREY", 37, 40},                  // 07h, the pair these terminals have no spare for
      {3, 60, "DGREY", 30, 40, false, true},    // 08h
      {25, 1, "ROW 25", 37, 42, false, true},   // 2Fh
  };
  for (const std::string term : {"xterm", "linux", "screen"}) {
    SCOPED_TRACE(term);
    TmuxSession tmux(term);
    start_probe(tmux);
    expect_cells(tmux.capture(true), cases);
  }
}

struct KeyCase {
  std::string send;  // tmux key names, or "-l text" / "-H bytes"
  int ch, scan;
};

// Sends each key to the probe and checks the key it read.
void expect_keys(const TmuxSession& tmux, const std::vector<KeyCase>& cases) {
  int count = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.send);
    if (c.send.rfind("-l ", 0) == 0) {
      tmux.type(c.send.substr(3));
    } else {
      tmux.send_keys(c.send);
    }
    char expected[64];
    std::snprintf(expected, sizeof expected, "KEYS %03d CH %03d SCAN %03d", ++count, c.ch, c.scan);
    bool seen = tmux.wait_for([&](const std::string& s) {
      return pane_row(s, 12).rfind("KEYS " + std::string(expected + 5, 3), 0) == 0;
    });
    ASSERT_TRUE(seen) << "no key arrived\n" << tmux.capture();
    EXPECT_EQ(pane_row(tmux.capture(), 12).substr(0, 24), expected);
  }
}

TEST(TerminalFrontend, DecodesEveryKeyToItsCode) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";

  using namespace machine::scan;
  using namespace machine::key_char;
  const std::vector<KeyCase> cases = {
      {"F1", 0, kF1},        {"F2", 0, kF2},        {"F3", 0, kF3},          {"F4", 0, kF4},
      {"F5", 0, kF5},        {"F6", 0, kF6},        {"F7", 0, kF7},          {"F8", 0, kF8},
      {"F9", 0, kF9},        {"F10", 0, kF10},      {"M-F10", 0, kAltF10},   {"Home", 0, kHome},
      {"Up", 0, kUp},        {"PPage", 0, kPgUp},   {"Left", 0, kLeft},      {"Right", 0, kRight},
      {"End", 0, kEnd},      {"Down", 0, kDown},    {"NPage", 0, kPgDn},     {"IC", 0, kIns},
      {"DC", 0, kDel},       {"C-Left", 0, kCtrlLeft}, {"C-Right", 0, kCtrlRight}, {"C-End", 0, kCtrlEnd},
      {"C-i", kCtrlI, 0},    {"C-j", ctrl('J'), 0}, {"C-k", ctrl('K'), 0},   {"C-l", ctrl('L'), 0},
      {"C-m", kEnter, 0},    {"C-n", ctrl('N'), 0}, {"C-o", ctrl('O'), 0},   {"C-p", kCtrlP, 0},
      {"Tab", kTab, 0},      {"Enter", kEnter, 0},  {"Escape", kEscape, 0},  {"BSpace", kBackspace, 0},
      {"C-h", kBackspace, 0}, {"b", 'b', 0},        {"-l é", 130, 0},        {"-l ±", 241, 0},
      {"-H 1b 1b 5b 32 31 7e", 0, kAltF10},  // Alt-F10 as Esc then F10
      {"C-c", kCtrlC, 0},  // passed on as a character; the keyboard decides what it means
  };
  // tmux sends the modified keys in xterm's form; "screen" describes none of them, so
  // there the front end's own definitions of those sequences are what decodes them.
  for (const std::string term : {"tmux-256color", "screen"}) {
    SCOPED_TRACE(term);
    TmuxSession tmux(term);
    start_probe(tmux);
    expect_keys(tmux, cases);
  }
}

TEST(TerminalFrontend, TheKeypadKeysTypeWhatTheySay) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  // tmux sends what the terminal would: in application mode (which the front end asks for
  // where the description can, xterm, tmux, screen) ESC O and a letter, in numeric mode
  // the characters (the Linux console, whose description has no such mode).
  const std::vector<KeyCase> keypad = {
      {"KP-", '-', 0}, {"KP+", '+', 0}, {"KP*", '*', 0}, {"KP/", '/', 0}, {"KP.", '.', 0},
      {"KP0", '0', 0}, {"KP1", '1', 0}, {"KP3", '3', 0}, {"KP5", '5', 0}, {"KP7", '7', 0},
      {"KP9", '9', 0},
      // The sequences of both modes as bytes, whatever mode the pane is in.
      {"-H 1b 4f 6d", '-', 0}, {"-H 1b 4f 6b", '+', 0}, {"-H 1b 4f 77", '7', 0}, {"-H 1b 4f 70", '0', 0},
      {"-H 1b 4f 4d", machine::key_char::kEnter, 0}, {"-H 2d", '-', 0}, {"-H 37", '7', 0},
  };
  for (const std::string term : {"xterm", "tmux-256color", "screen", "linux"}) {
    SCOPED_TRACE(term);
    TmuxSession tmux(term);
    start_probe(tmux);
    std::vector<KeyCase> cases = keypad;
    // tmux's numeric-mode Enter is a line feed, which no real terminal's keypad sends.
    if (term != "linux") cases.push_back({"KPEnter", machine::key_char::kEnter, 0});
    expect_keys(tmux, cases);
  }
}

TEST(TerminalFrontend, LeavesTheTerminalSaneHoweverTheProgramEnds) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  struct Ending {
    std::string name;
    std::string key;  // the probe's ending key, or empty to send `signal`
    int signal;
    std::string status;
  };
  const std::vector<Ending> endings = {
      {"normal end", "x", 0, "0"},    {"fatal error", "f", 0, "3"},
      {"abort", "a", 0, "134"},       {"SIGTERM", "", SIGTERM, "143"},
      {"SIGINT", "", SIGINT, "130"},  {"SIGHUP", "", SIGHUP, "129"},
  };
  for (const auto& e : endings) {
    SCOPED_TRACE(e.name);
    TmuxSession tmux;
    start_probe(tmux);
    ASSERT_EQ(tmux.format("#{alternate_on}"), "1");
    if (!e.key.empty()) {
      tmux.send_keys(e.key);
    } else {
      std::string pid_row = pane_row(tmux.capture(), 5);
      ASSERT_EQ(pid_row.rfind("PID ", 0), 0u) << pid_row;
      ASSERT_EQ(::kill(std::stoi(pid_row.substr(4)), e.signal), 0);
    }
    // The shell's prompt comes back on the normal screen.
    ASSERT_TRUE(tmux.wait_for([&](const std::string& s) {
      return last_line(s) == "$" && tmux.format("#{alternate_on}") == "0";
    })) << tmux.capture();
    EXPECT_EQ(tmux.format("#{cursor_flag}"), "1");
    std::string after = tmux.capture();
    // Only a normal end prints the last screen after restoring the terminal.
    EXPECT_EQ(after.find("ROW 25") != std::string::npos, e.key == "x") << after;
    // The probe's exit status: 128 + the signal when a signal ended it.
    tmux.type("echo \"R\"\"C=$?\"");
    tmux.send_keys("Enter");
    ASSERT_TRUE(tmux.wait_for_text("RC=")) << tmux.capture();
    EXPECT_NE(tmux.capture().find("RC=" + e.status + "\n"), std::string::npos) << tmux.capture();
    if (e.key == "f") {
      EXPECT_NE(after.find("term_probe: probe fatal error"), std::string::npos);
    }

    tmux.type(
        "stty -a | tr ' ;' '\\n\\n' | grep -x -E -- '-?(icanon|echo|isig|icrnl|opost)' | sort | "
        "tr '\\n' ' '; echo ':ST''TY'");
    tmux.send_keys("Enter");
    ASSERT_TRUE(tmux.wait_for_text(":STTY\n")) << tmux.capture();
    std::string stty = tmux.capture();
    EXPECT_NE(stty.find("echo icanon icrnl isig opost :STTY"), std::string::npos) << stty;
  }
}

}  // namespace
}  // namespace qb::test
