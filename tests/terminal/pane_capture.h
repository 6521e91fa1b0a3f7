#pragma once
// Reading what a tmux pane shows (capture-pane -p -e) and what a program sent to it
// (pipe-pane): cells with their SGR state, rows, and the SGR codes written.
#include <sstream>
#include <string>
#include <vector>

namespace qb::test {

// One cell of a captured pane: its character (UTF-8) and the SGR codes in force.
struct PaneCell {
  std::string text;
  int fg = 39;
  int bg = 49;
  bool blink = false;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
};

// The codes of an SGR sequence's parameters ("0;1" is 0 and 1; none is 0).
inline std::vector<int> sgr_params(const std::string& params) {
  std::vector<int> codes;
  std::stringstream in(params);
  for (std::string part; std::getline(in, part, ';');) codes.push_back(part.empty() ? 0 : std::stoi(part));
  if (codes.empty()) codes.push_back(0);
  return codes;
}

inline void apply_sgr(const std::string& params, PaneCell& style) {
  const std::vector<int> codes = sgr_params(params);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    int c = codes[i];
    if (c == 0) style = PaneCell{};
    else if (c == 1) style.bold = true;
    else if (c == 22) style.bold = false;
    else if (c == 5) style.blink = true;
    else if (c == 25) style.blink = false;
    else if (c == 4) style.underline = true;
    else if (c == 24) style.underline = false;
    else if (c == 7) style.reverse = true;
    else if (c == 27) style.reverse = false;
    else if ((c >= 30 && c <= 37) || (c >= 90 && c <= 97) || c == 39) style.fg = c;
    else if ((c >= 40 && c <= 47) || (c >= 100 && c <= 107) || c == 49) style.bg = c;
    else if (c == 38 || c == 48) i += (i + 1 < codes.size() && codes[i + 1] == 5) ? 2 : 4;
  }
}

// The rows of `capture-pane -p -e` output as cells.
inline std::vector<std::vector<PaneCell>> parse_pane(const std::string& captured) {
  std::vector<std::vector<PaneCell>> rows(1);
  PaneCell style;
  for (std::size_t i = 0; i < captured.size();) {
    char c = captured[i];
    if (c == '\n') {
      rows.emplace_back();
      style.text.clear();
      ++i;
    } else if (c == '\x1b' && i + 1 < captured.size() && captured[i + 1] == '[') {
      std::size_t end = captured.find_first_of("ABCDEFGHJKmsu", i + 2);
      if (end == std::string::npos) break;
      if (captured[end] == 'm') apply_sgr(captured.substr(i + 2, end - i - 2), style);
      i = end + 1;
    } else if (c == '\x0e' || c == '\x0f') {
      ++i;  // into and out of the alternate character set: no cell
    } else if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !rows.back().empty()) {
      rows.back().back().text += c;  // a continuation byte of the previous character
      ++i;
    } else {
      PaneCell cell = style;
      cell.text = std::string(1, c);
      rows.back().push_back(cell);
      ++i;
    }
  }
  return rows;
}

inline std::string pane_row(const std::string& captured, int row) {
  std::stringstream in(captured);
  std::string line;
  for (int r = 1; r <= row && std::getline(in, line); ++r) {
  }
  return line;
}

// The last line of the pane that is not blank.
inline std::string last_line(std::string captured) {
  captured.erase(captured.find_last_not_of(" \n") + 1);
  return captured.substr(captured.find_last_of('\n') + 1);
}

// Every SGR code in the bytes a program wrote ("\x1b[0;1m" gives 0 and 1; "\x1b[m" gives 0).
inline std::vector<int> sgr_codes_sent(const std::string& bytes) {
  std::vector<int> codes;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || bytes[end] != 'm') continue;
    for (int code : sgr_params(bytes.substr(at + 2, end - at - 2))) codes.push_back(code);
  }
  return codes;
}

}  // namespace qb::test
