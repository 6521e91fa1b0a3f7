#pragma once
// What a PDF holds, as the tools of Debian's poppler-utils read it: its pages, their sizes
// and its text.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_command.h"

namespace qb::test {

inline bool pdf_tools_installed() { return installed("pdfinfo") && installed("pdftotext"); }

inline std::string quoted(const std::filesystem::path& file) {
  std::string out = "'";
  for (char c : file.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Each page's size in points, "612 x 792".
inline std::vector<std::string> pdf_page_sizes(const std::filesystem::path& pdf) {
  std::istringstream info(run_command("pdfinfo -f 1 -l 9999 " + quoted(pdf) + " 2>/dev/null"));
  std::vector<std::string> sizes;
  for (std::string line; std::getline(info, line);) {
    // "Page    1 size: 612 x 792 pts (letter)"
    if (line.rfind("Page ", 0) != 0) continue;
    std::size_t at = line.find(" size: ");
    if (at == std::string::npos) continue;
    std::string size = line.substr(line.find_first_not_of(' ', at + 6));
    sizes.push_back(size.substr(0, size.find(" pts")));
  }
  return sizes;
}

// The text, laid out as on the pages (UTF-8, a form feed after each page).
inline std::string pdf_text(const std::filesystem::path& pdf) {
  return run_command("pdftotext -layout -enc UTF-8 " + quoted(pdf) + " - 2>/dev/null");
}

// The text with every run of blanks made one blank and no blanks at line ends: the text
// tool keeps the words of a line, but not always the exact number of blanks between them.
inline std::string single_spaced(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ' || out.back() == '\n')) continue;
    if (c == '\n' && !out.empty() && out.back() == ' ') out.pop_back();
    out += c;
  }
  return out;
}

}  // namespace qb::test
