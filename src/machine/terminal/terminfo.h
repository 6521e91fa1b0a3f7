#pragma once
// The running terminal's terminfo strings (needs the terminal library started).

namespace qb::machine {

// The string capability `name` ("Ss", "kLFT5"), or nullptr when the terminal has none.
const char* terminfo_string(const char* name);

}  // namespace qb::machine
