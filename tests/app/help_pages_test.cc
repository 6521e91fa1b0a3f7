#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/help_files.h"

namespace qb::app {
namespace {

// The page's lines as the renderer would show them, escapes taken out.
std::vector<std::string> page_lines(std::string_view file, int page) {
  auto u16 = [&](std::size_t at) { return static_cast<unsigned char>(file[at]) | static_cast<unsigned char>(file[at + 1]) << 8; };
  std::size_t first = u16(4 * static_cast<std::size_t>(page));
  std::size_t extra = u16(4 * static_cast<std::size_t>(page) + 2);
  std::string_view text = file.substr((first - 1) * 16, (extra + 1) * 16);
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      lines.emplace_back();
    } else if (c != '\\') {
      lines.back() += c;
    } else {
      char e = static_cast<char>(std::toupper(static_cast<unsigned char>(text[++i])));
      if (e == 'C' || e == 'B') {
        i += 2;
      } else if (e == 'S') {
        lines.back() += std::string(std::stoul(std::string(text.substr(i + 1, 2)), nullptr, 16), ' ');
        i += 2;
      } else if (e == '\\') {
        lines.back() += '\\';
      }
    }
  }
  lines.pop_back();  // after the last carriage return
  return lines;
}

TEST(HelpPages, MenuAndKeysPagesFitAboveTheFooter) {
  for (int disk : {1, 2}) {
    for (int page : {0, 920}) {
      auto lines = page_lines(embedded_help_file(disk), page);
      ASSERT_FALSE(lines.empty()) << page;
      EXPECT_LE(lines.size(), 24u) << "page " << page;
      for (const auto& l : lines) EXPECT_LE(l.size(), 80u) << "page " << page << ": " << l;
    }
  }
}

}  // namespace
}  // namespace qb::app
