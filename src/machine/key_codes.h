#pragma once
// The key codes every front end delivers and every program reads: the characters that act
// as keys and the scan codes of the extended keys (which arrive as the character 0 followed
// by the scan code).
#include <cstdint>

namespace qb::machine {

// Characters that are keys of their own.
namespace key_char {
constexpr std::uint8_t kCtrlC = 3, kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27, kSpace = 32;
// Ctrl and a letter give the letter's place in the alphabet: Ctrl-I (Tab) 9 .. Ctrl-P 16.
constexpr std::uint8_t ctrl(char letter) { return static_cast<std::uint8_t>(letter - 'A' + 1); }
constexpr std::uint8_t kCtrlI = ctrl('I'), kCtrlP = ctrl('P');
}  // namespace key_char

// Scan codes of the extended keys.
namespace scan {
constexpr std::uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
                       kF8 = 66, kF9 = 67, kF10 = 68, kAltF10 = 113, kHome = 71, kUp = 72,
                       kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80, kPgDn = 81,
                       kIns = 82, kDel = 83, kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117;
// Ctrl-Break arrives as 0 with scan code 0, Ctrl-@ (the character 0) as scan code 3,
// Shift-Tab as 15.
constexpr std::uint8_t kCtrlBreak = 0, kCtrlAt = 3, kShiftTab = 15;
// F1..F10 by number.
constexpr std::uint8_t function_key(int n) { return static_cast<std::uint8_t>(kF1 + n - 1); }
}  // namespace scan

}  // namespace qb::machine
