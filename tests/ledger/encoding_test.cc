/*
 * Pins the byte forms of the ledger's numbers and texts. Amounts are packed into eight bytes,
 * integers take two bytes with the low one first, and texts fill fixed areas, with or without a
 * length in front. Known bytes are checked in both directions, the direct reading as a double is
 * compared with the way through Decimal, and impossible bytes must raise LedgerDamage.
 */
#include "ledger/encoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "ledger/damage.h"

namespace qb::ledger {
namespace {

using Packed = std::array<std::uint8_t, 8>;

TEST(Encoding, PackedDecimalBytes) {
  struct Case {
    const char* value;
    Packed bytes;
  };
  // The first byte holds the sign in its top bit and the power of ten plus 64 below it; fourteen
  // digits follow, read as a fraction. For 4663.35, 0x44 is 64 + 4 and the digits give 0.466335 ×
  // 10^4. For -0.01, 0xBF is the sign plus 63, so -0.1 × 10^-1.
  const std::vector<Case> cases{
      {"1", {0x41, 0x10, 0, 0, 0, 0, 0, 0}},
      {"-4", {0xC1, 0x40, 0, 0, 0, 0, 0, 0}},
      {"0.5", {0x40, 0x50, 0, 0, 0, 0, 0, 0}},
      {"4663.35", {0x44, 0x46, 0x63, 0x35, 0, 0, 0, 0}},
      {"1400", {0x44, 0x14, 0, 0, 0, 0, 0, 0}},
      {"-0.01", {0xBF, 0x10, 0, 0, 0, 0, 0, 0}},
      {"99999999999999", {0x4E, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99}},
      {"0", {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Decimal v = *Decimal::parse(c.value);
    EXPECT_EQ(encode_decimal(v), c.bytes) << c.value;
    EXPECT_EQ(decode_decimal(c.bytes), v) << c.value;
  }
}

TEST(Encoding, ZeroByteZeroReadsAsZeroWhateverFollows) {
  // The other bytes hold digits above nine, so this also shows that they are not checked once the
  // first byte is zero.
  Packed junk{0x00, 0xFF, 0xAB, 0x12, 0x34, 0x56, 0x78, 0x9A};
  EXPECT_TRUE(decode_decimal(junk).is_zero());
}

TEST(Encoding, DigitAboveNineIsDamage) {
  Packed bad{0x42, 0x1A, 0, 0, 0, 0, 0, 0};
  EXPECT_THROW(decode_decimal(bad), LedgerDamage);
  try {
    // decode_decimal sees bare bytes and cannot tell where they came from; decode_at adds the file
    // and record to the damage it lets through.
    decode_at("CACBAL.ACT", 7, [&] { return decode_decimal(bad); });
    FAIL();
  } catch (const LedgerDamage& e) {
    EXPECT_EQ(e.file(), "CACBAL.ACT");
    EXPECT_EQ(e.record(), 7);
    EXPECT_NE(std::string(e.what()).find("CACBAL.ACT record 7"), std::string::npos) << e.what();
  }
}

// The double of a packed number, read straight from its bytes, is the double of its
// Decimal to the last bit, for packed numbers of every size, sign and exponent; and the
// bytes that are damage for the Decimal are the same damage for the double.
TEST(Encoding, APackedNumbersDoubleIsItsDecimalsDouble) {
  std::mt19937_64 random(5);
  for (int i = 0; i < 20000; ++i) {
    Packed bytes{};
    bytes[0] = static_cast<std::uint8_t>(random() % 256);
    // Both halves of each byte stay within 0 to 9, so no round can hit damage; leading zeros do
    // occur, as does a zero first byte.
    for (std::size_t b = 1; b < bytes.size(); ++b) bytes[b] = static_cast<std::uint8_t>((random() % 10) << 4 | random() % 10);
    const double direct = decode_decimal_double(bytes);
    const double via_decimal = decode_decimal(bytes).to_double();
    // Comparing the bytes also tells 0.0 from -0.0, which == would treat as equal.
    ASSERT_EQ(std::memcmp(&direct, &via_decimal, sizeof direct), 0) << decode_decimal(bytes).to_string();
  }
  const Packed bad{0x42, 0x1A, 0, 0, 0, 0, 0, 0};
  auto message = [&](auto decode) {
    try {
      decode(bad);
    } catch (const LedgerDamage& e) {
      return std::string(e.what());
    }
    return std::string("no damage");
  };
  EXPECT_EQ(message([](const Packed& p) { return decode_decimal_double(p); }),
            message([](const Packed& p) { return decode_decimal(p).to_double(); }));
  EXPECT_EQ(decode_decimal_double(Packed{0x00, 0xFF, 0xAB, 0x12, 0x34, 0x56, 0x78, 0x9A}), 0.0);
}

TEST(Encoding, IntegersAndTexts) {
  EXPECT_EQ(encode_int(1), (std::array<std::uint8_t, 2>{0x01, 0x00}));
  EXPECT_EQ(encode_int(-2), (std::array<std::uint8_t, 2>{0xFE, 0xFF}));
  EXPECT_EQ(encode_int(32000), (std::array<std::uint8_t, 2>{0x00, 0x7D}));
  EXPECT_EQ(decode_int(std::array<std::uint8_t, 2>{0x00, 0x80}), -32768);
  // 32767 is the largest value two signed bytes can hold; one more is refused, not wrapped to
  // -32768.
  EXPECT_THROW(encode_int(32768), std::out_of_range);

  machine::Bytes record(12, 0);
  // The number is moved to the right end of its six bytes and filled with spaces; the text is cut
  // after six characters, so CHECKING loses "NG".
  put_text_right(record, 0, 6, "12");
  put_text(record, 6, 6, "CHECKING");
  EXPECT_EQ(std::string(record.begin(), record.end()), "    12CHECKI");
  EXPECT_EQ(trim_left(get_text(record, 0, 6)), "12");

  machine::Bytes counted(8, 'x');
  // Two length bytes precede the six-byte area, so 3 counts the letters and the spaces after them
  // are not part of the text.
  put_counted_text(counted, 0, 6, "ABC");
  EXPECT_EQ(counted, (machine::Bytes{3, 0, 'A', 'B', 'C', ' ', ' ', ' '}));
  EXPECT_EQ(get_counted_text(counted, 0, 6), "ABC");
  counted[0] = 7;  // longer than the area
  EXPECT_THROW(get_counted_text(counted, 0, 6), LedgerDamage);
}

}  // namespace
}  // namespace qb::ledger
