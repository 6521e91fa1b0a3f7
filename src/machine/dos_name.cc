/*
 * Turns typed text into a DosName and back. Parsing goes in a fixed order: upper case, trailing
 * blanks off, device names, drive prefix, then the 8.3 check on what is left. Only the form of a
 * name is judged here, not whether its drive is mapped or its file exists.
 */
#include "machine/dos_name.h"

#include <cctype>

#include "machine/dos_error.h"

namespace qb::machine {
namespace {

bool valid_char(char c) {
  auto u = static_cast<unsigned char>(c);
  if (std::isalnum(u)) return true;
  switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '(': case ')':
    case '-': case '@': case '^': case '_': case '{': case '}': case '~':
      return true;
    default:
      return false;
  }
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Splits at the first dot, so a second dot lands in the extension and is refused. "A." passes with
// an empty extension; ".TXT" fails on its empty base.
bool valid_8_3(std::string_view name) {
  auto dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (ext.find('.') != std::string_view::npos) return false;
  for (char c : base) if (!valid_char(c)) return false;
  for (char c : ext) if (!valid_char(c)) return false;
  return true;
}

std::string DosName::full() const {
  if (is_device()) return device + ":";
  return std::string(1, drive) + ":" + name;
}

DosName parse_dos_name(std::string_view text, char current_drive) {
  std::string original(text);
  std::string s = upper(text);
  // Trailing blanks are not part of a DOS name.
  while (!s.empty() && s.back() == ' ') s.pop_back();
  // Tested before the file rules, since "LPT1" and "PRN" would also pass as 8.3 names. "SCRN"
  // without its colon stays a file name.
  if (s == "LPT1:" || s == "LPT1" || s == "PRN" || s == "PRN:") return DosName{current_drive, "", "LPT1"};
  if (s == "SCRN:") return DosName{current_drive, "", "SCRN"};
  DosName result;
  result.drive = current_drive;
  // "b:master.jrn" gives drive B and "MASTER.JRN"; "B:" alone leaves an empty name, which the 8.3
  // check refuses.
  if (s.size() >= 2 && s[1] == ':') {
    if (s[0] < 'A' || s[0] > 'Z') throw DosError(dos_code::kBadFileName, original, "open");
    result.drive = s[0];
    s = s.substr(2);
  }
  if (!valid_8_3(s)) throw DosError(dos_code::kBadFileName, original, "open");
  result.name = s;
  return result;
}

}  // namespace qb::machine
