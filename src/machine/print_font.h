#pragma once
// The font printed pages are set in: a monospaced font that has every character of the
// code page the reports can print (line drawing, ±, accented letters).
#include <filesystem>

namespace qb::machine {

// The Debian package whose font is looked for first, named in the error when none is found.
inline constexpr const char* kPrintFontPackage = "fonts-dejavu-core";

// Asks fontconfig for such a font (DejaVu Sans Mono first), then tries the place where
// Debian's package puts DejaVu Sans Mono. Throws std::runtime_error, naming the package
// to install, when there is none.
std::filesystem::path find_print_font();

}  // namespace qb::machine
