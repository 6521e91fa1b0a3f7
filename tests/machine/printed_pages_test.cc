// The print stream read as a printer reads it: the control sequences choose the page
// width, form feeds and full pages end pages, the print head moves as the control codes
// say, and no other control code is printed.
#include "machine/printed_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qb::machine {
namespace {

// Condensed print on and off, as a book's HARDWARE.LDG has them.
const ControlSequences kCodes{std::string("\x0F\0\0\0\0", 5), std::string("\x12\0\0\0\0", 5)};
const std::string kWide = kCodes.wide;
const std::string kNarrow = kCodes.narrow;

struct Page {
  int columns;
  std::vector<std::string> lines;
};

void expect_pages(const std::string& stream, const ControlSequences& codes, const std::vector<Page>& expected) {
  PrintedJob job = read_print_stream(stream, codes);
  ASSERT_EQ(job.pages.size(), expected.size());
  for (std::size_t p = 0; p < expected.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    EXPECT_EQ(job.pages[p].columns, expected[p].columns);
    EXPECT_EQ(job.pages[p].lines, expected[p].lines);
  }
}

TEST(PrintedPages, TheControlSequencesChooseTheWidthOfEachPage) {
  const std::string wide_line(100, 'W');
  struct Case {
    const char* what;
    std::string stream;
    ControlSequences codes;
    std::vector<Page> pages;
  };
  const std::vector<Case> cases = {
      {"a wide report and the narrow set-up after it", kWide + "TITLE\r\n\f\r\n" + kNarrow, kCodes,
       {{132, {"TITLE"}}}},
      {"narrow, then wide on the next page", kNarrow + "ONE\r\n\f" + kWide + "TWO\r\n\f", kCodes,
       {{80, {"ONE"}}, {132, {"TWO"}}}},
      {"the narrow carriage wraps a long line at 80", kNarrow + wide_line + "\r\n", kCodes,
       {{80, {std::string(80, 'W'), std::string(20, 'W')}}}},
      {"sequences that are the same tell nothing: the longest line decides",
       kNarrow + wide_line + "\r\n\fSHORT\r\n", ControlSequences{kNarrow, kNarrow},
       {{132, {wide_line}}, {80, {"SHORT"}}}},
      {"no sequences at all", "SHORT\r\n", ControlSequences{}, {{80, {"SHORT"}}}},
      {"blanks past the carriage are lost", kNarrow + "X" + std::string(90, ' ') + "\r\nY\r\n", kCodes,
       {{80, {"X", "Y"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expect_pages(c.stream, c.codes, c.pages);
  }
}

TEST(PrintedPages, FormFeedsAndFullPagesEndPagesAndBlankPagesAreLeftOut) {
  std::string seventy;
  for (int i = 1; i <= 70; ++i) seventy += "L" + std::to_string(i) + "\r\n";
  PrintedJob job = read_print_stream(seventy, kCodes);
  ASSERT_EQ(job.pages.size(), 2u);
  EXPECT_EQ(job.pages[0].lines.size(), static_cast<std::size_t>(kPageLines));
  EXPECT_EQ(job.pages[0].lines.back(), "L66");
  EXPECT_EQ(job.pages[1].lines, (std::vector<std::string>{"L67", "L68", "L69", "L70"}));

  // A form feed goes to the top of the next page; the line end after it is that page's
  // first line. Pages with nothing printed on them are no pages.
  expect_pages("\f\fA\f\r\nB\r\n\r\n\f\f   \r\n\f" + kNarrow, kCodes, {{80, {"A"}}, {80, {"", "B"}}});
  EXPECT_TRUE(read_print_stream(kWide + "\r\n\f" + kNarrow, kCodes).pages.empty()) << "set-up codes alone";
}

TEST(PrintedPages, OnShortFormsEachFormIsAPageAndItsTextEndsEveryFormWithAFormFeed) {
  // Two 42-line check forms (blank lines below the stub), a third begun, the form feed of
  // the report's end: the paper moves on at each form's end, not at 66 lines.
  auto form = [](const std::string& top, const std::string& stub) {
    std::string lines = top + "\r\n";
    for (int i = 2; i <= 26; ++i) lines += " \r\n";
    lines += stub + "\r\n";
    for (int i = 28; i <= 42; ++i) lines += " \r\n";
    return lines;
  };
  const std::string stream = kNarrow + form("CHECK 1", "STUB 1") + form("CHECK 2", "STUB 2") + "CHECK 3\r\n\f" + kNarrow;
  PrintedJob job = read_print_stream(stream, kCodes, 42);
  EXPECT_EQ(job.form_lines, 42);
  ASSERT_EQ(job.pages.size(), 3u);
  for (std::size_t p = 0; p < 2; ++p) {
    SCOPED_TRACE("form " + std::to_string(p + 1));
    const auto& lines = job.pages[p].lines;
    ASSERT_EQ(lines.size(), 27u) << "the blank lines at the form's foot are no lines";
    EXPECT_EQ(lines.front(), "CHECK " + std::to_string(p + 1));
    EXPECT_EQ(lines.back(), "STUB " + std::to_string(p + 1));
  }
  EXPECT_EQ(job.pages[2].lines, std::vector<std::string>{"CHECK 3"});
  const std::string blanks(25, '\n');
  EXPECT_EQ(job.text(), "CHECK 1\n" + blanks + "STUB 1\n\fCHECK 2\n" + blanks + "STUB 2\n\fCHECK 3\n\f");
  EXPECT_EQ(read_print_stream(stream, kCodes).pages.size(), 2u) << "the same job on plain paper";
}

TEST(PrintedPages, TheHeadMovesAsTheControlCodesSayAndOtherCodesAreNotPrinted) {
  struct Case {
    const char* what;
    std::string stream;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"a tab goes to the next column of eight", "A\tB\r\n", {"A       B"}},
      {"a carriage return prints over the line; the first character stays", "ABC\r  _D\r\n", {"ABCD"}},
      {"a backspace steps back", "AB\bX\r\n", {"AB"}},
      {"a line feed alone also returns the head", "AB\nCD\n", {"AB", "CD"}},
      {"escape, bell, nul and delete are not printed", std::string("A\x1b\x07\0\x7f" "B\r\n", 8), {"AB"}},
      {"code-page characters are printed", "\xDA\xC4\xBF \xF1" "5\r\n", {"\xDA\xC4\xBF \xF1" "5"}},
      {"the last line needs no line end", "END", {"END"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expect_pages(c.stream, ControlSequences{}, {{80, c.lines}});
  }
}

TEST(PrintedPages, TheTextOfAJobIsUtf8WithAFormFeedBetweenPages) {
  PrintedJob job = read_print_stream("\xDA\xC4\xBF\r\n\xB3\xF1\xB3\f\r\nTWO\r\n", kCodes);
  EXPECT_EQ(job.text(), "┌─┐\n│±│\n\f\nTWO\n");
}

}  // namespace
}  // namespace qb::machine
