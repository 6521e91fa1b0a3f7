/*
 * Drives guarded() with operations that fail on purpose and checks how the error frame's case
 * table decides what follows: retry after a key or a bell, skip, go to the menu, or end the
 * program. Each test sets the bench's table before the call, and the frame asks it at every
 * failure.
 */
#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/keys.h"
#include "common/screen.h"
#include "dialogue_bench.h"

namespace qb::common {
namespace {

constexpr Location kOp{42};

void fail_always(int code) { throw machine::DosError(code, "X.DAT", "read"); }

TEST(Errors, PromptRetriesWaitForAKeyAndEscapeTakesItsWay) {
  test::DialogueBench b;
  b.ui.messages = menu_messages();
  b.table = [](Location, int) { return ErrorCase::retry().with_prompt(4, 2, 1).with_escape(Outcome::kMenu); };
  int tries = 0;
  // Two spaces each allow another try and Escape leaves after the third failure, hence three tries
  // and three recorded screens.
  b.keys("  <ESC>");
  EXPECT_THROW(guarded(b.ui, kOp, [&] { ++tries; fail_always(53); }), ContinueAtMenu);
  EXPECT_EQ(tries, 3);
  EXPECT_EQ(b.frontend.screens().size(), 3u);
  EXPECT_EQ(b.text(10, centre_column("PUT THE PROGRAM DISK IN THE DRIVE"), 8), "PUT THE ");
  EXPECT_EQ(b.errors.last_key(), kEscapeKey);
}

TEST(Errors, SkipRunsTheActionAndReturnsFalse) {
  test::DialogueBench b;
  bool acted = false;
  b.table = [&](Location, int) { return ErrorCase::of(Outcome::kSkip).then([&] { acted = true; }); };
  EXPECT_FALSE(guarded(b.ui, kOp, [] { fail_always(53); }));
  EXPECT_TRUE(acted);
  EXPECT_TRUE(guarded(b.ui, kOp, [] {}));
}

TEST(Errors, BellRetriesUntilTheOperationSucceeds) {
  test::DialogueBench b;
  b.table = [](Location, int) { return ErrorCase::retry().with_bell(); };
  int tries = 0;
  EXPECT_TRUE(guarded(b.ui, kOp, [&] {
    // Calls one to four fail and ring once each, and the fifth succeeds, giving four beeps without
    // any key in the script.
    if (++tries < 5) fail_always(71);
  }));
  EXPECT_EQ(b.machine.beeps(), 4);
}

TEST(Errors, APermanentSilentFailureEndsAsFatal) {
  test::DialogueBench b;
  b.table = [](Location, int) { return ErrorCase::retry().with_bell(); };
  // The fatal message starts at the cursor, so its place is fixed here for the text read back
  // below.
  locate(b.ui, 1, 1, false);
  try {
    guarded(b.ui, kOp, [] { fail_always(72); });
    FAIL() << "no end";
  } catch (const machine::ReturnToDos& r) {
    EXPECT_EQ(r.status, kFatalStatus);
  }
  EXPECT_EQ(b.machine.beeps(), kMaxSilentRetries);
  EXPECT_EQ(b.text(1, 1, 39), "ERROR ON LINE >>  42 ERROR TYPE >>  72 ");
  EXPECT_FALSE(b.errors.enabled());
}

TEST(Errors, FatalWordingPerProgramAndOnlyDosErrorsAreHandled) {
  test::DialogueBench b;
  // Built on the same Ui after the bench's own frame, this one takes over: the message says CODE
  // where the bench's wording says TYPE.
  ErrorFrame statements(b.ui, kStatementsWording, [](Location, int) { return ErrorCase::fatal(); });
  EXPECT_THROW(guarded(b.ui, kOp, [] { throw std::runtime_error("not a DOS error"); }), std::runtime_error);
  locate(b.ui, 3, 1, false);
  EXPECT_THROW(guarded(b.ui, Location{7}, [] { fail_always(61); }), machine::ReturnToDos);
  EXPECT_EQ(b.text(3, 1, 38), "ERROR ON LINE >>  7 ERROR CODE >>  61 ");
}

}  // namespace
}  // namespace qb::common
