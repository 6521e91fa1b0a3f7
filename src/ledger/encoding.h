#pragma once
// The field encodings every ledger record is built from.
//
//   binary integer   2 bytes, little-endian two's complement, -32768..32767
//   packed decimal   8 bytes: byte 0 = sign (bit 7, 1 = negative) | exponent + 64 (bits 0-6),
//                    bytes 1-7 = 14 BCD digits, high nibble first; value = ±0.d1..d14 × 10^e.
//                    Zero is eight zero bytes; any value whose byte 0 is 0 reads as zero.
//   fixed text       left-justified, space-padded, cut to the width
//   document number  the same, right-justified (12 in 6 bytes = "    12")
//   counted text     a binary integer length, then an area whose first length bytes count
//
// Offsets below are counted from 0.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ledger/decimal.h"
#include "machine/dos.h"

namespace qb::ledger {

using machine::Bytes;
using ByteView = std::span<const std::uint8_t>;

inline constexpr std::size_t kDecimalBytes = 8;
inline constexpr std::size_t kIntBytes = 2;

std::array<std::uint8_t, kDecimalBytes> encode_decimal(const Decimal& value);
// A digit nibble above 9 is damage (LedgerDamage without a location).
Decimal decode_decimal(ByteView bytes);
// decode_decimal(bytes).to_double(), with its damage, without making the Decimal.
double decode_decimal_double(ByteView bytes);
// Values outside -32768..32767 are a caller's fault: std::out_of_range.
std::array<std::uint8_t, kIntBytes> encode_int(int value);
int decode_int(ByteView bytes);
// The binary integer of its two bytes (a block reader's, whose bytes are known to be there).
inline int int_of_bytes(std::uint8_t low, std::uint8_t high) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

// Field access inside a record; the record must be long enough for the field.
void put_decimal(Bytes& record, std::size_t offset, const Decimal& value);
Decimal get_decimal(const Bytes& record, std::size_t offset);
double get_decimal_double(ByteView record, std::size_t offset);
void put_int(Bytes& record, std::size_t offset, int value);
int get_int(const Bytes& record, std::size_t offset);
void put_text(Bytes& record, std::size_t offset, std::size_t width, std::string_view text);
void put_text_right(Bytes& record, std::size_t offset, std::size_t width, std::string_view text);
std::string get_text(const Bytes& record, std::size_t offset, std::size_t width);
// The length at `offset`, the text in the `width` bytes after it (cut to fit). A stored
// length outside 0..width is damage.
void put_counted_text(Bytes& record, std::size_t offset, std::size_t width, std::string_view text);
std::string get_counted_text(const Bytes& record, std::size_t offset, std::size_t width);

// A blank-padded fixed text without its trailing blanks; a right-justified one without its
// leading blanks; both look into `text`, which must outlive what they give.
std::string_view trim_right(std::string_view text);
std::string_view trim_left(std::string_view text);

}  // namespace qb::ledger
