#include "machine/cp437.h"

#include <gtest/gtest.h>

namespace qb::machine {
namespace {

TEST(StoredText, LettersOfTheCodePageAreStoredAndShownAgain) {
  struct Case {
    const char* utf8;
    const char* bytes;  // what is stored; nullptr when refused
    const char* unheld;
  };
  const std::vector<Case> cases{
      {"PLAIN TEXT 1-2", "PLAIN TEXT 1-2", ""},
      {"CAF\u00c9 M\u00fcLLER", "CAF\x90 M\x81LLER", ""},        // É ü
      {"NI\u00d1O \u00a3 \u00bd", "NI\xa5O \x9c \xab", ""},      // Ñ £ ½
      {"CAFE\u0301 nin\u0303o", "CAF\x90 ni\xa4o", ""},          // combining accents
      {"EURO \u20ac", nullptr, "\u20ac (U+20AC)"},             // not in the code page
      {"\u0152UVRE", nullptr, "\u0152 (U+0152)"},
      {"TAB\tHERE", nullptr, "U+0009"},                         // a control character
      {"\xe2\x98\xba", nullptr, "\u263a (U+263A)"},             // shown, but a control byte on file
      {"BAD \xc3", nullptr, "bytes that are not UTF-8"},
      {"OVERLONG \xc0\xaf", nullptr, "bytes that are not UTF-8"},
  };
  for (const auto& c : cases) {
    StoredText t = utf8_to_stored_text(c.utf8);
    if (c.bytes) {
      EXPECT_TRUE(t.ok()) << c.utf8 << ": " << t.unheld;
      EXPECT_EQ(t.bytes, c.bytes) << c.utf8;
      // Shown again as the same letters (the combining accents composed).
      bool combining = std::string(c.utf8).find('\xcc') != std::string::npos;
      if (!combining) {
        EXPECT_EQ(cp437_to_utf8(t.bytes), c.utf8);
      }
    } else {
      EXPECT_FALSE(t.ok()) << c.utf8;
      EXPECT_EQ(t.unheld, c.unheld) << c.utf8;
    }
  }
  EXPECT_EQ(cp437_to_utf8(utf8_to_stored_text("CAFE\u0301").bytes), "CAF\u00c9");
}

}  // namespace
}  // namespace qb::machine
