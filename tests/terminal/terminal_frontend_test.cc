// The terminal front end in a real terminal: the probe program runs in a tmux pane, keys
// go in with send-keys, and the screen comes back with capture-pane.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "machine/key_codes.h"
#include "terminal/tmux_session.h"

namespace qb::test {
namespace {

const std::string kProbe = QB_TERM_PROBE_EXE;

// One cell of a captured pane: its character (UTF-8) and the SGR codes in force.
struct PaneCell {
  std::string text;
  int fg = 39;
  int bg = 49;
  bool blink = false;
  bool bold = false;
};

void apply_sgr(const std::string& params, PaneCell& style) {
  std::vector<int> codes;
  std::stringstream in(params);
  for (std::string part; std::getline(in, part, ';');) codes.push_back(part.empty() ? 0 : std::stoi(part));
  if (codes.empty()) codes.push_back(0);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    int c = codes[i];
    if (c == 0) style = PaneCell{};
    else if (c == 1) style.bold = true;
    else if (c == 22) style.bold = false;
    else if (c == 5) style.blink = true;
    else if (c == 25) style.blink = false;
    else if ((c >= 30 && c <= 37) || (c >= 90 && c <= 97) || c == 39) style.fg = c;
    else if ((c >= 40 && c <= 47) || (c >= 100 && c <= 107) || c == 49) style.bg = c;
    else if (c == 38 || c == 48) i += (i + 1 < codes.size() && codes[i + 1] == 5) ? 2 : 4;
  }
}

// The rows of `capture-pane -p -e` output as cells.
std::vector<std::vector<PaneCell>> parse_pane(const std::string& captured) {
  std::vector<std::vector<PaneCell>> rows(1);
  PaneCell style;
  for (std::size_t i = 0; i < captured.size();) {
    char c = captured[i];
    if (c == '\n') {
      rows.emplace_back();
      style.text.clear();
      ++i;
    } else if (c == '\x1b' && i + 1 < captured.size() && captured[i + 1] == '[') {
      std::size_t end = captured.find_first_of("ABCDEFGHJKmsu", i + 2);
      if (end == std::string::npos) break;
      if (captured[end] == 'm') apply_sgr(captured.substr(i + 2, end - i - 2), style);
      i = end + 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !rows.back().empty()) {
      rows.back().back().text += c;  // a continuation byte of the previous character
      ++i;
    } else {
      PaneCell cell = style;
      cell.text = std::string(1, c);
      rows.back().push_back(cell);
      ++i;
    }
  }
  return rows;
}

std::string pane_row(const std::string& captured, int row) {
  std::stringstream in(captured);
  std::string line;
  for (int r = 1; r <= row && std::getline(in, line); ++r) {
  }
  return line;
}

// The last line of the pane that is not blank.
std::string last_line(std::string captured) {
  captured.erase(captured.find_last_not_of(" \n") + 1);
  return captured.substr(captured.find_last_of('\n') + 1);
}

// What a run of cells of the pane must show: their text and the SGR state they are in.
struct Expected {
  int row, col;
  std::string text;
  int fg, bg;
  bool blink = false;
  bool bold = false;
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

  // A smaller terminal shows what fits; growing again brings the whole screen back.
  tmux.tmux("resize-window -t qb -x 40 -y 10");
  ASSERT_TRUE(tmux.wait_for([](const std::string& s) { return pane_row(s, 1) == "QB PROBE"; }));
  tmux.send_keys("b");  // read while row 12 is out of sight
  tmux.tmux("resize-window -t qb -x 80 -y 25");
  ASSERT_TRUE(tmux.wait_for([](const std::string& s) {
    return pane_row(s, 25) == "ROW 25" + std::string(73, ' ') + "Z" &&
           pane_row(s, 12).rfind("KEYS 001 CH 098 SCAN 000", 0) == 0;
  })) << tmux.capture();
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

TEST(TerminalFrontend, DecodesEveryKeyToItsCode) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";

  struct Case {
    std::string send;  // tmux key names, or "-l text" / "-H bytes"
    int ch, scan;
  };
  using namespace machine::scan;
  using namespace machine::key_char;
  const std::vector<Case> cases = {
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
