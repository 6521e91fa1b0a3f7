#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qb::app {
namespace {

namespace fs = std::filesystem;

// The visible width of a help line: colour escapes take no room, \Snn takes nn blanks,
// \\ is one character, and any other escape is skipped.
std::size_t visible_width(const std::string& line) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\' || i + 1 >= line.size()) {
      ++width;
      continue;
    }
    char e = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i + 1])));
    if (e == 'C' || e == 'B') {
      i += 3;
    } else if (e == 'S' && i + 3 < line.size()) {
      width += std::stoul(line.substr(i + 2, 2), nullptr, 16);
      i += 3;
    } else {
      width += e == '\\';
      ++i;
    }
  }
  return width;
}

// Every page leaves the last row to the footer, and no line runs into the next row.
TEST(HelpPages, FitTheScreenAboveTheFooter) {
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(QB_SOURCE_DIR) / "help" / "pages")) {
    std::ifstream in(entry.path());
    std::string line, page;
    int lines = 0;
    auto finish = [&] {
      EXPECT_LE(lines, 24) << entry.path().filename() << " page " << page;
    };
    while (std::getline(in, line)) {
      if (line.rfind("@page ", 0) == 0) {
        if (!page.empty()) finish();
        page = line.substr(6);
        lines = 0;
        ++pages;
        continue;
      }
      if (page.empty()) continue;
      ++lines;
      EXPECT_LE(visible_width(line), 80u) << entry.path().filename() << " page " << page << ": " << line;
    }
    if (!page.empty()) finish();
  }
  EXPECT_GE(pages, 14);
}

}  // namespace
}  // namespace qb::app
