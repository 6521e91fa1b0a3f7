#include "machine/terminal/alternate_charset.h"

#include <array>
#include <utility>

namespace qb::machine {

namespace {

// Which sides of the cell a line-drawing character reaches.
enum Side : unsigned { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };

constexpr std::uint8_t kFirstLine = 0xB3;  // │
constexpr std::uint8_t kLastLine = 0xDA;   // ┌

// The sides of 0xB3 .. 0xDA, single and double lines alike.
constexpr std::array<unsigned, kLastLine - kFirstLine + 1> kSides = {
    kUp | kDown,                  // B3 │
    kUp | kDown | kLeft,          // B4 ┤
    kUp | kDown | kLeft,          // B5 ╡
    kUp | kDown | kLeft,          // B6 ╢
    kDown | kLeft,                // B7 ╖
    kDown | kLeft,                // B8 ╕
    kUp | kDown | kLeft,          // B9 ╣
    kUp | kDown,                  // BA ║
    kDown | kLeft,                // BB ╗
    kUp | kLeft,                  // BC ╝
    kUp | kLeft,                  // BD ╜
    kUp | kLeft,                  // BE ╛
    kDown | kLeft,                // BF ┐
    kUp | kRight,                 // C0 └
    kUp | kLeft | kRight,         // C1 ┴
    kDown | kLeft | kRight,       // C2 ┬
    kUp | kDown | kRight,         // C3 ├
    kLeft | kRight,               // C4 ─
    kUp | kDown | kLeft | kRight, // C5 ┼
    kUp | kDown | kRight,         // C6 ╞
    kUp | kDown | kRight,         // C7 ╟
    kUp | kRight,                 // C8 ╚
    kDown | kRight,               // C9 ╔
    kUp | kLeft | kRight,         // CA ╩
    kDown | kLeft | kRight,       // CB ╦
    kUp | kDown | kRight,         // CC ╠
    kLeft | kRight,               // CD ═
    kUp | kDown | kLeft | kRight, // CE ╬
    kUp | kLeft | kRight,         // CF ╧
    kUp | kLeft | kRight,         // D0 ╨
    kDown | kLeft | kRight,       // D1 ╤
    kDown | kLeft | kRight,       // D2 ╥
    kUp | kRight,                 // D3 ╙
    kUp | kRight,                 // D4 ╘
    kDown | kRight,               // D5 ╒
    kDown | kRight,               // D6 ╓
    kUp | kDown | kLeft | kRight, // D7 ╫
    kUp | kDown | kLeft | kRight, // D8 ╪
    kUp | kLeft,                  // D9 ┘
    kDown | kRight,               // DA ┌
};

// The alternate set's lines by the sides they reach.
constexpr std::array<std::pair<unsigned, char>, 11> kLines = {{
    {kUp | kDown, 'x'},           {kLeft | kRight, 'q'},         {kDown | kRight, 'l'},
    {kDown | kLeft, 'k'},         {kUp | kRight, 'm'},           {kUp | kLeft, 'j'},
    {kUp | kDown | kRight, 't'},  {kUp | kDown | kLeft, 'u'},    {kDown | kLeft | kRight, 'w'},
    {kUp | kLeft | kRight, 'v'},  {kUp | kDown | kLeft | kRight, 'n'},
}};

// The other characters the alternate set has a likeness of.
constexpr std::array<std::pair<std::uint8_t, char>, 25> kSigns = {{
    {0xB0, 'h'}, {0xB1, 'a'}, {0xB2, 'a'},                            // ░ ▒ ▓
    {0xDB, '0'}, {0xDC, '0'}, {0xDD, '0'}, {0xDE, '0'}, {0xDF, '0'},  // █ ▄ ▌ ▐ ▀
    {0x10, '+'}, {0x1A, '+'}, {0x11, ','}, {0x1B, ','},               // ► → ◄ ←
    {0x1E, '-'}, {0x18, '-'}, {0x1F, '.'}, {0x19, '.'},               // ▲ ↑ ▼ ↓
    {0xF1, 'g'}, {0xF8, 'f'}, {0xF3, 'y'}, {0xF2, 'z'},               // ± ° ≤ ≥
    {0xE3, '{'}, {0x9C, '}'}, {0x04, '`'},                            // π £ ♦
    {0xF9, '~'}, {0xFA, '~'},                                         // ∙ ·
}};

}  // namespace

std::optional<char> alternate_charset_letter(std::uint8_t byte) {
  if (byte >= kFirstLine && byte <= kLastLine) {
    unsigned sides = kSides[byte - kFirstLine];
    for (const auto& [s, letter] : kLines)
      if (s == sides) return letter;
  }
  for (const auto& [b, letter] : kSigns)
    if (b == byte) return letter;
  return std::nullopt;
}

}  // namespace qb::machine
