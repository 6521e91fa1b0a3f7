/*
 * Puts disk errors and missing files in the way of the main menu and checks which response
 * follows: a prompt for the program disk, a bell and a silent retry, or the fatal screen with its
 * line and error number. Faults are set by file name, operation and error code, with an optional
 * count of failures after which the operation works again. Several start-up cases name the menu
 * program, so that the title program, which treats a failed open as fatal, is skipped. Faults
 * meant for a later step are set from on_key.
 */
#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/program_names.h"
#include "screen_expect.h"

namespace qb::test {
namespace {

using machine::FileOp;

TEST(MenuErrors, ProgramDiskPromptAtStartUpIsBlackOnGreyAndRetries) {
  TestBook book;
  SystemRun run(book);
  // Two failed opens give two prompts, each answered by a key; the third open works and leads to
  // the menu as screen 2.
  run.machine.faults.fail_on("PROG.LDG", FileOp::Open, 53, 2);
  EXPECT_EQ(run.run("<SPACE>x", common::kMainMenuProgram), app::kScriptEndedStatus);
  const auto& s = run.screens();
  ASSERT_EQ(s.size(), 3u);
  for (int i : {0, 1}) {
    EXPECT_NE(s[i].find("PUT THE PROGRAM DISK IN THE DRIVE"), std::string::npos);
    EXPECT_NE(s[i].find("PRESS SPACEBAR TO CONTINUE"), std::string::npos);
    // Stars on row 8 and the texts all in 70h: the colours are not read yet.
    const std::size_t attrs = 25 * 81;
    std::string grey;
    // Attributes take two hex digits a cell, so a row of them is 161 characters with its line
    // break and 79 stars need 158 digits.
    for (int k = 0; k < 79; ++k) grey += "70";
    EXPECT_EQ(s[i].substr(attrs + 7 * 161, 158), grey);
    EXPECT_EQ(s[i].substr(attrs + 9 * 161 + 2 * 23, 2), "70");  // row 10, the text's first letter
  }
  EXPECT_EQ(run.text(21, 30, 23), "ENTER SELECTION (1-6) _");
  EXPECT_EQ(run.beeps(), 0);
}

TEST(MenuErrors, CodesAbove70RingTheBellAndRetryWithoutAMessage) {
  for (int code : {71, 72, 76}) {
    TestBook book;
    SystemRun run(book);
    run.machine.faults.fail_on("HARDWARE.LDG", FileOp::Open, code, 3);
    EXPECT_EQ(run.run("", common::kMainMenuProgram), app::kScriptEndedStatus) << code;
    // One bell for each failed open, and the fourth open works. The single kept screen means that
    // no message waited for a key.
    EXPECT_EQ(run.beeps(), 3) << code;
    ASSERT_EQ(run.screens().size(), 1u);
    EXPECT_EQ(run.text(21, 30, 23), "ENTER SELECTION (1-6) _");
  }
}

TEST(MenuErrors, OtherFailuresEndWithTheFatalScreen) {
  struct Case {
    const char* what;
    // Called after the run is built but before it starts, so it may change the files or add
    // faults.
    std::function<void(TestBook&, SystemRun&)> arrange;
    const char* fatal;
    long beeps;
  };
  const std::vector<Case> cases = {
      {"no HARDWARE.LDG", [](TestBook& b, SystemRun&) { b.remove("HARDWARE.LDG"); },
       "ERROR ON LINE >>  50 ERROR TYPE >>  53 ", 0},
      {"short HARDWARE.LDG", [](TestBook& b, SystemRun&) { b.write("HARDWARE.LDG", " 0 \r\nA\r\n"); },
       "ERROR ON LINE >>  50 ERROR TYPE >>  62 ", 0},
      {"write-protected", [](TestBook&, SystemRun& r) { r.machine.faults.fail_on("HARDWARE.LDG", FileOp::Open, 70); },
       "ERROR ON LINE >>  50 ERROR TYPE >>  70 ", 0},
      {"help file cannot be opened",
       [](TestBook&, SystemRun& r) { r.machine.faults.fail_on("QBK1.HLP", FileOp::Open, 64); },
       "ERROR ON LINE >>  900 ERROR TYPE >>  64 ", 0},
      {"drive never ready", [](TestBook&, SystemRun& r) { r.machine.faults.fail_on("HARDWARE.LDG", FileOp::Open, 72); },
       "ERROR ON LINE >>  50 ERROR TYPE >>  72 ", common::kMaxSilentRetries},
  };
  for (const Case& c : cases) {
    TestBook book;
    SystemRun run(book);
    c.arrange(book, run);
    EXPECT_EQ(run.run("x", common::kMainMenuProgram), common::kFatalStatus) << c.what;
    EXPECT_EQ(run.text(1, 1, static_cast<int>(std::string(c.fatal).size())), c.fatal) << c.what;
    // Code 72 without a count never clears, so the retries stop after kMaxSilentRetries bells.
    // Code 70 is not above 70 and ends the run without a bell.
    EXPECT_EQ(run.beeps(), c.beeps) << c.what;
    EXPECT_EQ(run.keys_taken(), 0) << c.what;
  }
}

TEST(MenuErrors, WithoutDiskOneTheSecondHelpFileIsUsed) {
  TestBook book;
  book.remove("PROG1.LDG");
  book.remove("QBK1.HLP");
  SystemRun run(book);
  EXPECT_EQ(run.run("<F10>"), app::kScriptEndedStatus);
  ASSERT_EQ(run.screens().size(), 2u);
  EXPECT_NE(run.screens()[1].find("MAIN MENU HELP"), std::string::npos);
  // The missing file must not have been created by an attempt to open it.
  EXPECT_FALSE(book.exists("QBK1.HLP"));
}

TEST(MenuErrors, HelpReadFailureIsRecoveredThroughTheProgramDiskCheck) {
  // Alt-F10: the page read fails, the disk check (PROG.LDG) fails too and prompts on the
  // help screen; after a key the check passes, the file is reopened and the page shown.
  TestBook book;
  SystemRun run(book);
  // Setting the faults at the first key lets start-up finish normally, so they hit the read for
  // Alt-F10.
  run.on_key(1, [&] {
    run.machine.faults.fail_on("QBK1.HLP", FileOp::Read, 72, 1);
    run.machine.faults.fail_on("PROG.LDG", FileOp::Open, 71, 1);
  });
  EXPECT_EQ(run.run("<A-F10><SPACE>x"), app::kScriptEndedStatus);
  const auto& s = run.screens();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_NE(s[1].find("PUT THE PROGRAM DISK IN THE DRIVE"), std::string::npos);
  EXPECT_NE(s[2].find("USING THE KEYS"), std::string::npos);
  EXPECT_EQ(s[3], s[0]);  // the menu screen never saw the prompt
  EXPECT_EQ(run.beeps(), 0);
}

TEST(MenuErrors, HelpReadFailureAtStartUpIsRecovered) {
  TestBook book;
  SystemRun run(book);
  run.machine.faults.fail_on("QBK1.HLP", FileOp::Read, 72, 3);
  EXPECT_EQ(run.run("<F10>"), app::kScriptEndedStatus);
  ASSERT_EQ(run.screens().size(), 2u);
  EXPECT_NE(run.screens()[1].find("MAIN MENU HELP"), std::string::npos);
}

TEST(MenuErrors, AHelpFileThatCanNeverBeReadEndsWithTheFatalScreen) {
  TestBook book;
  SystemRun run(book);
  run.on_key(1, [&] { run.machine.faults.fail_on("QBK1.HLP", FileOp::Read, 72); });
  EXPECT_EQ(run.run("<A-F10>"), common::kFatalStatus);
  EXPECT_NE(screen_text(run).find("ERROR ON LINE >>  910 ERROR TYPE >>  72 "), std::string::npos);
  // PROG.LDG can still be opened, so no disk prompt waits for a key and the menu stays the only
  // kept screen.
  EXPECT_EQ(run.screens().size(), 1u);
}

}  // namespace
}  // namespace qb::test
