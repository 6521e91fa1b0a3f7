/*
 * Runs the text, field-editor and screen helpers on small inputs with known results. The editor
 * tests lay a field out in a shared buffer, feed a key script through a headless frontend attached
 * to an emulated machine, and read back the buffer, the ending key and the bell count. The screen
 * tests fill cells first, then look at which ones a clear has changed.
 */
#include <gtest/gtest.h>

#include "helpers/field_editor.h"
#include "helpers/screen_helpers.h"
#include "helpers/text_order.h"
#include "machine/headless/headless_frontend.h"

namespace qb::helpers {
namespace {

TEST(CompareText, Cases) {
  struct Case { const char* a; const char* b; std::size_t n; int want; };
  // The number caps how many characters count: "Name" equals "NAMES" over 4 but sorts before it
  // over 5. Letters compare as lower case, so "[" (0x5B) comes before "A" taken as "a" (0x61), and
  // byte 0xC7 ranks above "z", as unsigned.
  for (Case c : {Case{"ABC", "abd", 3, -1}, Case{"Name", "NAMES", 4, 0}, Case{"Name", "NAMES", 5, -1},
                 Case{"[", "a", 1, -1}, Case{"A", "[", 1, 1}, Case{"smith", "SMITH", 50, 0},
                 Case{"", "A", 1, -1}, Case{"\xC7", "z", 1, 1}}) {
    EXPECT_EQ(compare_text(c.a, c.b, c.n), c.want) << c.a << " vs " << c.b << " over " << c.n;
  }
}

TEST(SortIndex, OrdersPositionsByTextWithoutChangingTheTexts) {
  std::vector<std::string> texts{"", "smith", "Adams", "SMITHSON", "baker"};
  // Positions count from 1, and the result is framed by 0 in front and count + 1 behind. Four
  // texts give Adams 2, baker 4, smith 1, SMITHSON 3, then the closing 5; no texts leave just 0
  // and 1.
  EXPECT_EQ(sort_index(texts, 4), (std::vector<int>{0, 2, 4, 1, 3, 5}));
  EXPECT_EQ(sort_index(texts, 1), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(sort_index(texts, 0), (std::vector<int>{0, 1}));
  EXPECT_EQ(texts[1], "smith");
}

class FieldEditorTest : public ::testing::Test {
 protected:
  FieldEditorTest() : fe(m.screen, {}) { m.attach(&fe); }
  // Runs the editor on `text` (width `width`) with the keys of `script`.
  FieldEdit edit(std::string text, int width, std::string_view script, bool upcase = false) {
    fe.add_script(script);
    // The underscores are the blank part of the field. `text` must not be longer than `width`,
    // because the subtraction is unsigned.
    buffer = text + std::string(static_cast<std::size_t>(width) - text.size(), '_');
    m.video.set_cursor(7, 21);
    return field_editor(rt, buffer, upcase);
  }
  std::string result(const FieldEdit& e) const { return buffer.substr(0, static_cast<std::size_t>(e.length)); }
  machine::Machine m;
  resident::Resident res{m};
  Runtime rt{m, res};
  machine::HeadlessFrontend fe;
  std::string buffer;
};

TEST_F(FieldEditorTest, KeyRules) {
  struct Case { const char* start; int width; const char* keys; bool upcase; const char* want; int key; long bells; };
  // Enter ends with key 0, other ending keys with their scan code. A bell marks a refused key: at
  // the start of "ABCD", BS and LEFT have nowhere to go, which makes 2; in the full field of width
  // 2, so do "x" and RIGHT after END.
  const Case cases[] = {
      {"", 6, "abc<ENTER>", false, "abc", 0, 0},
      {"", 6, "abc<ENTER>", true, "ABC", 0, 0},
      {"ABCD", 6, "<RIGHT><INS>xy<ENTER>", false, "AxyBCD", 0, 0},
      {"ABCDEF", 6, "<INS>x<ENTER>", false, "xABCDE", 0, 0},  // the last character is lost
      {"ABCD", 6, "<RIGHT><DEL><ENTER>", false, "ACD", 0, 0},
      {"ABCD", 6, "<END><BS><ENTER>", false, "ABC", 0, 0},
      {"ABCD", 6, "<BS><LEFT><ENTER>", false, "ABCD", 0, 2},
      {"ABCD", 6, "<RIGHT><RIGHT><C-END><ENTER>", false, "AB", 0, 0},
      {"ABCD", 6, "<END>x<HOME>y<ENTER>", false, "yBCDx", 0, 0},
      {"ABCD", 6, "<ESC>z<ENTER>", false, "z", 0, 0},  // Esc clears and editing goes on
      {"AB", 2, "<END>x<RIGHT><ENTER>", false, "AB", 0, 2},
      {"A", 5, "<RIGHT>_x__<ENTER>", false, "A_x", 0, 0},  // a trailing "_" is dropped
      {"ABC", 6, "<RIGHT>q<F3>", false, "AqC", machine::scan::kF3, 0},
      {"ABC", 6, "<UP>", false, "ABC", machine::scan::kUp, 0},
      {"ABC", 6, "<C-I>Ç<F10>", false, "ABC", machine::scan::kF10, 0},  // control and high characters ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The bell count runs on through the cases, which share one machine, so the difference is
    // compared.
    long bells = m.beeps();
    FieldEdit e = edit(c.start, c.width, c.keys, c.upcase);
    EXPECT_EQ(result(e), c.want);
    EXPECT_EQ(e.ending_key, c.key);
    EXPECT_EQ(m.beeps() - bells, c.bells);
  }
}

TEST_F(FieldEditorTest, BlanksTheFieldWithBrightWhiteAndLeavesABlockCursor) {
  // Twelve X's under a field of eight show that the editor blanks columns 21 to 28 and leaves the
  // last four alone.
  m.video.set_cursor(7, 21);
  m.video.print("XXXXXXXXXXXX");
  res.install();
  res.set_attribute(0x0F);
  FieldEdit e = edit("AB", 8, "<RIGHT><ENTER>");
  EXPECT_EQ(e.length, 2);
  EXPECT_EQ(m.screen.text_at(7, 21, 12), "AB______XXXX");
  EXPECT_EQ(m.screen.at(7, 28).attr, 0x0F);
  EXPECT_EQ(m.screen.cursor.col, 22);
  EXPECT_EQ(m.screen.cursor.start_line, 1);
  EXPECT_EQ(m.screen.cursor.end_line, 31);
}

TEST(ScreenHelpers, ColourAttributeAndClearing) {
  // The foreground's low four bits fill the low digit and the background's low three bits the high
  // one: 12 becomes 4, 15 becomes 7. Adding 16 to the foreground sets the top bit, hence 0x8E.
  EXPECT_EQ(colour_attribute(15, 12), 0x4F);
  EXPECT_EQ(colour_attribute(0, 15), 0x70);
  EXPECT_EQ(colour_attribute(14 + 16, 0), 0x8E);
  machine::Machine m;
  resident::Resident res(m);
  Runtime rt{m, res};
  for (int r = 1; r <= 25; ++r) {
    m.video.set_cursor(r, 1);
    m.video.write_chars({0x09, '#', 0x1E, 80});
  }
  m.video.set_cursor(25, 70);
  clear_to_screen_end(rt);  // on row 25 only the rest of that row
  EXPECT_EQ(m.screen.text_at(25, 68, 4), "##  ");
  EXPECT_EQ(m.screen.at(25, 70).attr, 0x1E);
  EXPECT_EQ(m.screen.at(24, 80).ch, '#');
  m.video.set_cursor(10, 5);
  clear_to_line_end(rt);
  EXPECT_EQ(m.screen.at(10, 5), (machine::Cell{' ', 0x0F}));
  EXPECT_EQ(m.screen.at(10, 4).ch, '#');
  EXPECT_EQ(m.screen.at(11, 1).ch, '#');
  EXPECT_EQ(get_cursor(rt), (std::pair<int, int>{10, 5}));
  EXPECT_EQ(get_drive(rt), 0);
}

}  // namespace
}  // namespace qb::helpers
