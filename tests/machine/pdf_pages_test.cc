// Printed pages as a PDF, read back with the PDF tools: a page for each printed page, 80
// columns upright and 132 on their side, on letter or A4, and the code page's characters
// (line drawing, ±, accented letters) as themselves.
#include "machine/pdf_pages.h"

#include <gtest/gtest.h>

#include <fstream>

#include "machine/print_font.h"
#include "support/pdf_tools.h"
#include "support/temp_dir.h"

namespace qb::machine {
namespace {

TEST(PdfPages, EachPrintedPageIsAPageOfItsWidthWithTheCodePageCharacters) {
  if (!test::pdf_tools_installed()) GTEST_SKIP() << "poppler-utils is not installed";
  const std::string wide_line = "WIDE" + std::string(120, '.') + "END";
  const std::string stream = "\x12\xDA\xC4\xC4\xBF  \xC9\xCD\xBB\r\n\xB3\xF1\xB3  \xBA\x82\xBA\r\n\xC0\xC4\xC4\xD9\r\n\f" +
                             std::string("\x0F") + wide_line + "\r\n\f";
  PrintedJob job = read_print_stream(stream, ControlSequences{"\x0F", "\x12"});
  ASSERT_EQ(job.pages.size(), 2u);
  struct Case {
    Paper paper;
    std::vector<std::string> sizes;
  };
  for (const Case& c : {Case{Paper::kLetter, {"612 x 792", "792 x 612"}}, Case{Paper::kA4, {"595.28 x 841.89", "841.89 x 595.28"}}}) {
    test::TempDir dir;
    const auto file = dir / "job.pdf";
    std::ofstream(file, std::ios::binary) << PdfMaker(c.paper).make(job);
    EXPECT_EQ(test::pdf_page_sizes(file), c.sizes);
    const std::string text = test::single_spaced(test::pdf_text(file));
    EXPECT_NE(text.find("┌──┐ ╔═╗\n│±│ ║é║\n└──┘\n"), std::string::npos) << text;
    EXPECT_NE(text.find(wide_line), std::string::npos) << text;
  }
}

TEST(PdfPages, APageOnAShortFormIsAsTallAsTheFormAndAsWideAsThePaper) {
  struct Case {
    Paper paper;
    int columns;
    int form_lines;
    PageSize size;
  };
  for (const Case& c : {Case{Paper::kLetter, 80, kPageLines, {612, 792}}, Case{Paper::kLetter, 80, 42, {612, 504}},
                        Case{Paper::kA4, 80, 42, {595.28, 504}}, Case{Paper::kA4, 132, 42, {841.89, 504}}}) {
    SCOPED_TRACE(std::to_string(c.columns) + " columns, " + std::to_string(c.form_lines) + " lines");
    const PageSize size = page_size(c.paper, c.columns, c.form_lines);
    EXPECT_DOUBLE_EQ(size.width, c.size.width);
    EXPECT_DOUBLE_EQ(size.height, c.size.height);
  }
}

TEST(PdfPages, TheFontHasEveryCharacterAPageCanHold) {
  // find_print_font asks for them all; here the font it found is the package's.
  EXPECT_EQ(find_print_font().filename(), "DejaVuSansMono.ttf");
}

}  // namespace
}  // namespace qb::machine
