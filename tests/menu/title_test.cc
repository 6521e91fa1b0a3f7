/*
 * Checks the title program: what it draws in colour and monochrome, what becomes of a key typed
 * while it waits, and that its failures end the run. The drawing test puts an empty program in
 * place of the menu, so the title screen can be inspected afterwards; the others run on to the
 * real menu or stop at a failure. The fatal message is worded differently from the menu's.
 */
#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/program_names.h"
#include "screen_expect.h"

#ifndef QB_VERSION
// The release line on the screen must match this text, so the title program has to be built with
// the same value; by default the test expects RELEASE 0.
#define QB_VERSION "0"
#endif

namespace qb::test {
namespace {

using machine::FileOp;

// Runs the title program with a main menu that ends at once, so the title screen stays.
int run_title(SystemRun& run, std::string_view keys = "") {
  // Registered before the run, because the title program starts the menu by this name. Returning
  // normally gives status 0.
  run.machine.loader.register_program(common::kMainMenuProgram, [] {});
  return run.run(keys);
}

TEST(Title, ScreenInColourAndMonochrome) {
  struct Case {
    bool colour;
    int title, notice, information, value;
  };
  // On monochrome the title stands out by being reversed, 0x70, while the other texts are normal,
  // 0x07.
  for (const Case& c : {Case{true, 0x4F, 0x0E, 0x0F, 0x0B}, Case{false, 0x70, 0x07, 0x07, 0x07}}) {
    TestBook book(c.colour);
    SystemRun run(book);
    EXPECT_EQ(run_title(run), 0);
    const std::string release = std::string("RELEASE ") + QB_VERSION;
    expect_placed(run, {{4, 32, "*** QUILLBOOK ***", c.title},
                        {9, 26, "QUILLBOOK AND ITS MANUAL ARE", c.notice},
                        {10, 24, "PROTECTED WORKS. COPYING EITHER", c.notice},
                        {11, 26, "IS FORBIDDEN WITHOUT LEAVE.", c.notice},
                        {18, 33, "GENERAL LEDGER", c.value},
                        {19, 24, "CHECKS, RECONCILIATION, REPORTS", c.value},
                        {20, 34, release, c.value},
                        {23, 23, "BOOKKEEPING FOR THE SMALL BUSINESS", c.information}});
    EXPECT_EQ(run.attr(1, 1), c.colour ? 0x0F : 0x07);  // blanked in the frame colour
    EXPECT_EQ(run.cursor().start_line, 0);
    EXPECT_EQ(run.cursor().end_line, 7);
    EXPECT_FALSE(run.machine.keyboard.break_enabled);
  }
}

TEST(Title, AKeyDuringTheWaitIsTakenAndDropped) {
  TestBook book;
  SystemRun run(book);
  EXPECT_EQ(run.run("<AHEAD>7"), app::kScriptEndedStatus);
  EXPECT_EQ(run.keys_taken(), 1);
  EXPECT_EQ(run.beeps(), 0);  // the 7 never reached the menu's prompt
  EXPECT_EQ(run.text(21, 30, 23), "ENTER SELECTION (1-6) _");
}

TEST(Title, EveryFailureIsFatal) {
  struct Case {
    const char* what;
    std::function<void(TestBook&, SystemRun&)> arrange;
    const char* fatal;
  };
  const std::vector<Case> cases = {
      {"no PROG.LDG", [](TestBook& b, SystemRun&) { b.remove("PROG.LDG"); }, "ERROR ON LINE>> 20 ERROR CODE>> 53 "},
      {"no HARDWARE.LDG", [](TestBook& b, SystemRun&) { b.remove("HARDWARE.LDG"); },
       "ERROR ON LINE>> 40 ERROR CODE>> 53 "},
      {"drive not ready", [](TestBook&, SystemRun& r) { r.machine.faults.fail_on("PROG.LDG", FileOp::Open, 71, 1); },
       "ERROR ON LINE>> 20 ERROR CODE>> 71 "},
  };
  for (const Case& c : cases) {
    TestBook book;
    SystemRun run(book);
    c.arrange(book, run);
    EXPECT_EQ(run.run(""), common::kFatalStatus) << c.what;
    // In the drive case the fault lasts for one open, so a retry would have worked; the message
    // shows that none is made.
    EXPECT_EQ(run.text(1, 1, 35), c.fatal) << c.what;
    EXPECT_EQ(run.text(4, 1, 80), std::string(80, ' ')) << "nothing drawn: " << c.what;
    EXPECT_EQ(run.beeps(), 0);
  }
}

TEST(Title, AMenuProgramThatCannotBeStartedIsFatal) {
  TestBook book;
  SystemRun run(book);
  run.machine.faults.fail_on(common::kMainMenuProgram, FileOp::Start, 53, 1);
  EXPECT_EQ(run.run(""), common::kFatalStatus);
  // The start fails after the title is drawn, so the message is searched for on the whole screen
  // and the title must still be there.
  EXPECT_NE(screen_text(run).find("ERROR ON LINE>> 110 ERROR CODE>> 53 "), std::string::npos);
  EXPECT_EQ(run.text(4, 32, 17), "*** QUILLBOOK ***");
}

}  // namespace
}  // namespace qb::test
