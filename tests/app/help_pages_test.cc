#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/help_files.h"
#include "common/help.h"
#include "machine/machine.h"
#include "resident/resident.h"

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

// The pages of a help file: number and text, from its index.
std::vector<std::pair<int, std::string>> help_pages(std::string_view file) {
  auto int16 = [&](std::size_t at) {
    return static_cast<int>(static_cast<unsigned char>(file[at]) | (static_cast<unsigned char>(file[at + 1]) << 8));
  };
  std::vector<std::pair<int, std::string>> pages;
  std::size_t index_end = file.size();
  for (std::size_t at = 0; at + 4 <= index_end; at += 4) {
    int first = int16(at);
    if (first == 0) continue;
    index_end = std::min(index_end, static_cast<std::size_t>(16 * (first - 1)));
    pages.emplace_back(static_cast<int>(at / 4),
                       std::string(file.substr(static_cast<std::size_t>(16 * (first - 1)),
                                               static_cast<std::size_t>(16 * (int16(at + 2) + 1)))));
  }
  return pages;
}

// A page covers the whole help screen: nothing of what the help buffer held before (an
// earlier page, or the program's screen swapped out) shows below its footer.
TEST(HelpPages, EveryPageCoversTheRowsBelowIt) {
  machine::Machine machine;
  resident::Resident resident(machine);
  constexpr char kEarlier = '\xB0';  // a shade no help page shows
  const std::string earlier = [] {
    std::string text;
    for (int r = 0; r < 25; ++r) text += std::string(80, kEarlier) + "\r";
    return text;
  }();
  for (int disk : {1, 2}) {
    auto pages = help_pages(embedded_help_file(disk));
    EXPECT_GE(pages.size(), 14u);
    for (const auto& [page, text] : pages) {
      for (bool monochrome : {false, true}) {
        SCOPED_TRACE("disk " + std::to_string(disk) + " page " + std::to_string(page));
        resident.render_text(earlier, monochrome);
        resident.render_text(text + common::kHelpFooter, monochrome);
        int left = 0;
        for (const machine::Cell& cell : resident.help_buffer()) left += cell.ch == static_cast<std::uint8_t>(kEarlier);
        EXPECT_EQ(left, 0);
        EXPECT_EQ(resident.help_buffer()[24 * 80 + 27].ch, 'P') << "the footer on the last row";
      }
    }
  }
}

}  // namespace
}  // namespace qb::app
