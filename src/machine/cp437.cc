/*
 * Converts between code page 437 bytes and Unicode through two fixed glyph tables, with the
 * reverse lookup built from the forward one so that both directions agree. Two ways lead from
 * UTF-8 back to bytes. utf8_to_cp437 is lenient and puts '?' for what it can't map, while
 * utf8_to_stored_text decodes strictly, joins combining accents and refuses the whole text at the
 * first character it can't hold. Both end in unicode_to_cp437.
 */
#include "machine/cp437.h"

#include <array>
#include <cstdio>
#include <unordered_map>

namespace qb::machine {
namespace {

// Indexed by the byte itself, 0 to 31: the glyphs the screen shows for control codes, not their
// control meanings.
constexpr std::array<char16_t, 32> kLow = {
    u' ',    u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC'};

// Indexed by byte minus 128, so the order is fixed: byte 0x82 (130) is entry 2, U+00E9.
constexpr std::array<char16_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Built on the first call and shared afterwards; callers get a reference to the one static map.
const std::unordered_map<char32_t, std::uint8_t>& reverse_table() {
  static const auto table = [] {
    std::unordered_map<char32_t, std::uint8_t> t;
    // Counting down lets the lower byte win a shared glyph: 255 and 32 both show a space, and 32
    // is stored last.
    for (int b = 255; b >= 1; --b) t[cp437_to_unicode(static_cast<std::uint8_t>(b))] = b;
    for (int b = 0; b < 128; ++b) t[static_cast<char32_t>(b)] = static_cast<std::uint8_t>(b);
    return t;
  }();
  return table;
}

}  // namespace

char32_t cp437_to_unicode(std::uint8_t byte) {
  if (byte < 32) return kLow[byte];
  if (byte == 127) return U'\u2302';
  if (byte < 128) return byte;
  // Must come before the table lookup, whose last entry is U+00A0, not a plain space.
  if (byte == 255) return U' ';
  return kHigh[byte - 128];
}

// The result can be a byte below 32 or 127, since glyphs map back too: U+263A gives 1 and U+2302
// gives 127. A caller that wants only printable bytes must check the range itself.
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point) {
  if (code_point < 128) return static_cast<std::uint8_t>(code_point);  // ASCII is itself
  const auto& t = reverse_table();
  auto it = t.find(code_point);
  if (it == t.end()) return std::nullopt;
  return it->second;
}

// The branches pick one to four bytes by size. U+00E9 takes two: 0xC0 | 3 is C3, and 0x80 | 0x29
// is A9.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string cp437_to_utf8(std::string_view bytes) {
  std::string out;
  // Only a lower bound, since a byte can become up to three in UTF-8.
  out.reserve(bytes.size());
  for (char c : bytes) append_utf8(out, cp437_to_unicode(static_cast<std::uint8_t>(c)));
  return out;
}

std::string utf8_to_cp437(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<std::uint8_t>(s[i]);
    char32_t cp;
    int len;
    if (b < 0x80) { cp = b; len = 1; }
    else if ((b >> 5) == 6) { cp = b & 0x1F; len = 2; }
    else if ((b >> 4) == 14) { cp = b & 0x0F; len = 3; }
    else { cp = b & 0x07; len = 4; }
    // A sequence cut off by the end of the text becomes one '?' and ends the loop, so the reads
    // below stay inside the string.
    if (i + len > s.size()) { out += '?'; break; }
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<std::uint8_t>(s[i + k]) & 0x3F);
    i += len;
    auto mapped = unicode_to_cp437(cp);
    out += mapped ? static_cast<char>(*mapped) : '?';
  }
  return out;
}

namespace {

// The letters of the code page that a base letter and a combining accent make.
struct Composition {
  char base;
  char32_t accent;
  char32_t letter;
};
// Holds only pairs whose letter has a byte in kHigh; a new pair without one would still be refused
// after joining.
constexpr Composition kCompositions[] = {
    {'C', 0x327, 0xC7}, {'u', 0x308, 0xFC}, {'e', 0x301, 0xE9}, {'a', 0x302, 0xE2}, {'a', 0x308, 0xE4},
    {'a', 0x300, 0xE0}, {'a', 0x30A, 0xE5}, {'c', 0x327, 0xE7}, {'e', 0x302, 0xEA}, {'e', 0x308, 0xEB},
    {'e', 0x300, 0xE8}, {'i', 0x308, 0xEF}, {'i', 0x302, 0xEE}, {'i', 0x300, 0xEC}, {'A', 0x308, 0xC4},
    {'A', 0x30A, 0xC5}, {'E', 0x301, 0xC9}, {'o', 0x302, 0xF4}, {'o', 0x308, 0xF6}, {'o', 0x300, 0xF2},
    {'u', 0x302, 0xFB}, {'u', 0x300, 0xF9}, {'y', 0x308, 0xFF}, {'O', 0x308, 0xD6}, {'U', 0x308, 0xDC},
    {'a', 0x301, 0xE1}, {'i', 0x301, 0xED}, {'o', 0x301, 0xF3}, {'u', 0x301, 0xFA}, {'n', 0x303, 0xF1},
    {'N', 0x303, 0xD1}};

// The code points of a UTF-8 text; nothing when it is not UTF-8.
std::optional<std::u32string> decode_utf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<std::uint8_t>(s[i]);
    // Length 0 marks a byte that can't start a character, such as a stray continuation byte.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) return std::nullopt;
    // The shift leaves just the lead byte's payload bits: 0x1F for length 2, 0x0F for 3, 0x07 for
    // 4.
    char32_t cp = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
      auto c = static_cast<std::uint8_t>(s[i + static_cast<std::size_t>(k)]);
      if ((c >> 6) != 2) return std::nullopt;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest code point allowed for each length, indexed by length. C0 AF decodes to 0x2F, below
    // 0x80, so this overlong form is refused.
    const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < shortest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    out += cp;
    i += static_cast<std::size_t>(len);
  }
  return out;
}

// Control characters are given by number alone, as "U+0009", so they never reach the message raw.
// The result is never empty, which StoredText::ok() relies on.
std::string describe(char32_t cp) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
  std::string out;
  if (cp >= 0x20 && cp != 0x7F) append_utf8(out, cp);
  return out.empty() ? std::string(hex) : out + " (" + hex + ")";
}

}  // namespace

StoredText utf8_to_stored_text(std::string_view utf8) {
  StoredText result;
  auto points = decode_utf8(utf8);
  if (!points) {
    result.unheld = "bytes that are not UTF-8";
    return result;
  }
  for (std::size_t i = 0; i < points->size(); ++i) {
    char32_t cp = (*points)[i];
    // An accent joins only the ASCII letter right before it: 'e' then U+0301 becomes U+00E9 and
    // both are consumed. With no matching pair the letter is stored, and the accent is then
    // refused on its own turn.
    if (i + 1 < points->size() && cp < 0x80)
      for (const auto& c : kCompositions)
        if (c.base == static_cast<char>(cp) && c.accent == (*points)[i + 1]) {
          cp = c.letter;
          ++i;
          break;
        }
    auto byte = unicode_to_cp437(cp);
    // Mapping alone is not enough: U+263A has byte 1, but control bytes and 127 may not be stored.
    bool held = byte && ((*byte >= 32 && *byte <= 126) || (*byte >= 128 && *byte <= 254));
    if (!held) {
      // Drops what was already converted, so a refused text never leaves a partial result.
      result.bytes.clear();
      result.unheld = describe(cp);
      return result;
    }
    result.bytes += static_cast<char>(*byte);
  }
  return result;
}

}  // namespace qb::machine
