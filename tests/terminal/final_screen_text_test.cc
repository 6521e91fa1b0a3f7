/*
 * Checks how a screen becomes text: an untouched one gives an empty string, otherwise rows run
 * from the top through the last holding text.
 */
#include "machine/terminal/final_screen_text.h"

#include <gtest/gtest.h>

namespace qb::machine {
namespace {

TEST(FinalScreenText, KeepsRowsUpToTheLastTextWithoutTrailingBlanks) {
  Screen screen;
  EXPECT_EQ(final_screen_text(screen), "");
  screen.put(2, 3, Cell{0xC4, 0x1F});
  screen.put(4, 1, Cell{'*', 0x07});
  screen.put(4, 80, Cell{'!', 0x07});
  EXPECT_EQ(final_screen_text(screen), "\n  ─\n\n*" + std::string(78, ' ') + "!\n");
}

}  // namespace
}  // namespace qb::machine
