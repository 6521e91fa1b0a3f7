/*
 * Exercises the emulated machine by itself: text output and cursor rules, scripted and pushed
 * keys, and the hand-over from one program to another. Each test builds its own Machine, so no
 * state passes between them. Output goes through m.video and is checked in m.screen, with rows and
 * columns counted from 1. Programs are functions that are registered under a name before run is
 * called.
 */
#include "machine/video.h"

#include <gtest/gtest.h>

#include "machine/dos_error.h"
#include "machine/headless/headless_frontend.h"
#include "machine/machine.h"

namespace qb::machine {
namespace {

// Columns 75 to 80 take the six letters and the cursor rests at 81. The line end uses up that
// pending wrap, so G lands on row 4 and not on row 5.
TEST(Video, TextWrapsAfterColumn80AndLineEndsAfterAFullRowAddNoBlankRow) {
  Machine m;
  m.video.set_cursor(3, 75);
  m.video.print("ABCDEF");
  EXPECT_EQ(m.screen.text_at(3, 75, 6), "ABCDEF");
  EXPECT_EQ(m.screen.cursor.col, 81);  // wrap pending
  m.video.line_end();
  EXPECT_EQ(m.screen.cursor.row, 4);
  EXPECT_EQ(m.screen.cursor.col, 1);
  m.video.print("G");
  EXPECT_EQ(m.screen.at(4, 1).ch, 'G');
}

TEST(Video, WriteWithRepeatCountKeepsTheCursorAndFunction0AKeepsAttributes) {
  Machine m;
  m.video.set_cursor(10, 79);
  // Four cells from (10, 79) run over the row end: (10, 79), (10, 80), (11, 1) and (11, 2).
  m.video.write_chars(CharRequest{0x09, '*', 0x4F, 4});
  EXPECT_EQ(m.screen.at(10, 80), (Cell{'*', 0x4F}));
  EXPECT_EQ(m.screen.at(11, 2), (Cell{'*', 0x4F}));
  EXPECT_EQ(m.screen.cursor.col, 79);
  m.video.write_chars(CharRequest{0x0A, 'Z', 0x00, 1});
  EXPECT_EQ(m.screen.at(10, 79), (Cell{'Z', 0x4F}));
}

TEST(Video, ScrollBlanksAWindowAndModeResets) {
  Machine m;
  m.video.print("HELLO");
  // Zero lines blanks the whole window, here row 1 from column 2 to column 3, so E and L go.
  m.video.scroll_window(1, 2, 1, 3, 0, 0x1F);
  EXPECT_EQ(m.screen.text_at(1, 1, 5), "H  LO");
  EXPECT_EQ(m.screen.at(1, 2).attr, 0x1F);
  m.video.set_cursor_shape(0, 7);
  m.video.set_mode(7);
  EXPECT_EQ(m.screen.video_mode, 7);
  EXPECT_EQ(m.screen.text_at(1, 1, 5), "     ");
  EXPECT_EQ(m.screen.cursor.start_line, 6);
}

TEST(Video, HiddenCursorShapes) {
  Machine m;
  struct Case { int start, end; bool visible, shown; };
  // A start line past the end line hides the cursor (31, 1), but a large end line does not (1,
  // 31).
  for (Case c : {Case{6, 7, true, true}, Case{31, 1, true, false}, Case{1, 31, true, true},
                 Case{0, 7, false, false}}) {
    m.video.set_cursor_shape(c.start, c.end);
    m.video.set_cursor_visible(c.visible);
    EXPECT_EQ(m.video.cursor_shown(), c.shown) << c.start << "," << c.end;
  }
}

TEST(Headless, ScriptKeysScreensAndTypeAhead) {
  Machine m;
  HeadlessFrontend fe(m.screen, parse_key_script("a<ENTER><F10><A-F10><C-LEFT><C-I><C-P><AHEAD><ESC>\n<LT>"));
  m.attach(&fe);
  m.video.print("SCREEN ONE");
  EXPECT_EQ(m.keyboard.poll(), std::nullopt);  // an ordinary key waits for a read
  EXPECT_EQ(m.keyboard.read(), Key::character('a'));
  EXPECT_EQ(m.keyboard.read(), Key::character(key_char::kEnter));
  EXPECT_EQ(m.keyboard.read(), Key::extended_key(scan::kF10));
  EXPECT_EQ(m.keyboard.read(), Key::extended_key(scan::kAltF10));
  EXPECT_EQ(m.keyboard.read(), Key::extended_key(scan::kCtrlLeft));
  EXPECT_EQ(m.keyboard.read(), Key::character(key_char::kCtrlI));
  EXPECT_EQ(m.keyboard.read(), Key::character(key_char::kCtrlP));
  EXPECT_EQ(m.keyboard.poll(), Key::character(key_char::kEscape));  // typed ahead
  EXPECT_EQ(m.keyboard.read(), Key::character('<'));
  EXPECT_THROW(m.keyboard.read(), InputExhausted);
  // Eight keys served by read and the read that found the script empty give nine screens; Escape,
  // taken by poll, adds none.
  ASSERT_EQ(fe.screens().size(), 9u);
  EXPECT_EQ(fe.screens()[0].substr(0, 10), "SCREEN ONE");
  EXPECT_THROW(parse_key_script("<NOSUCHKEY>"), std::invalid_argument);
}

TEST(Keyboard, CtrlBreakEndsTheRunOnlyWhileEnabled) {
  Machine m;
  m.keyboard.push(Key::character(key_char::kCtrlC));
  EXPECT_THROW(m.keyboard.read(), BreakPressed);
  m.keyboard.break_enabled = false;
  m.keyboard.push(Key::character(key_char::kCtrlC));
  m.keyboard.push(Key::character('x'));
  EXPECT_EQ(m.keyboard.read(), Key::character('x'));
}

TEST(Loader, StartingAProgramEndsTheRunningOneAndDestroysItsState) {
  Machine m;
  std::vector<std::string> log;
  struct State {
    std::vector<std::string>& log;
    ~State() { log.push_back("destroyed"); }
  };
  m.loader.register_program("ONE", [&] {
    State s{log};
    log.push_back("one");
    // Control does not come back here: the start unwinds this function, so s is destroyed before
    // TWO begins.
    m.loader.start("TWO");
  });
  m.loader.register_program("TWO", [&] {
    log.push_back("two");
    // A program that cannot be found raises an error in the caller, which is still running and can
    // go on.
    try {
      m.loader.start("MISSING.LDG");
    } catch (const DosError& e) {
      log.push_back("missing " + std::to_string(e.code()));
    }
    m.loader.return_to_dos(3);
  });
  EXPECT_EQ(m.loader.run("ONE"), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"one", "destroyed", "two", "missing 53"}));
}

}  // namespace
}  // namespace qb::machine
