/*
 * Converts amounts, integers and text to and from the fixed-width fields of ledger records. The
 * put and get functions check that a field lies inside its record, then hand its bytes to the
 * encoders and decoders. A field outside the record or a value that cannot be stored raises
 * std::out_of_range, while bytes that break the format raise LedgerDamage. That damage carries no
 * file or record number, so decode_at() can add them.
 */
#include "ledger/encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "ledger/damage.h"
#include "machine/number_text.h"

namespace qb::ledger {
namespace {
// Added to the exponent so that it fits unsigned in the low seven bits of the first byte; the top
// bit is the sign.
constexpr int kExponentBias = 64;
constexpr std::uint8_t kSignBit = 0x80;

void check_room(ByteView record, std::size_t offset, std::size_t width) {
  if (offset + width > record.size()) throw std::out_of_range("field past the end of its record");
}

void check_packed_size(ByteView bytes) {
  if (bytes.size() < kDecimalBytes) throw LedgerDamage("", 0, "packed number cut short");
}

[[noreturn]] void throw_bad_digit(int nibble, std::size_t byte) {
  throw LedgerDamage("", 0, "packed number holds the digit value " + std::to_string(nibble) + " (byte " +
                                std::to_string(byte) + ")");
}

// The signed fourteen-digit coefficient of a packed number whose first byte is not 0; a
// digit value above 9 is damage.
long long packed_coefficient(ByteView bytes) {
  // Each byte after the first holds two decimal digits, the higher one in the upper four bits.
  long long c = 0;
  for (std::size_t i = 1; i < kDecimalBytes; ++i) {
    const int high = bytes[i] >> 4;
    const int low = bytes[i] & 0x0F;
    if (high > 9 || low > 9) throw_bad_digit(high > 9 ? high : low, i);
    c = c * 100 + high * 10 + low;
  }
  return bytes[0] & kSignBit ? -c : c;
}

// The power of ten of the coefficient's last digit.
int packed_exponent(ByteView bytes) { return (bytes[0] & 0x7F) - kExponentBias - Decimal::kDigits; }
}  // namespace

// 12.5 has the digits 125 and e = 2, so it is stored as 42 12 50 followed by zero bytes in hex;
// -12.5 starts with C2. Decoding reads 12500000000000 × 10^-12, which Decimal normalises to 12.5.
std::array<std::uint8_t, kDecimalBytes> encode_decimal(const Decimal& value) {
  std::array<std::uint8_t, kDecimalBytes> out{};
  if (value.is_zero()) return out;
  // The coefficient's digits are d1 d2 ...; the value is 0.d1d2.. × 10^e.
  std::int64_t c = value.coefficient() < 0 ? -value.coefficient() : value.coefficient();
  std::string digits = std::to_string(c);
  int e = value.exponent() + static_cast<int>(digits.size());
  // Above 127 the exponent would run into the sign bit; at 0 a positive amount would have the
  // first byte that marks zero.
  if (e + kExponentBias < 1 || e + kExponentBias > 127) throw std::out_of_range("amount too large or too small to store");
  out[0] = static_cast<std::uint8_t>((value.is_negative() ? kSignBit : 0) | (e + kExponentBias));
  // Pads on the right, which keeps the leading digit first; a Decimal has at most fourteen digits,
  // so none is cut off.
  digits.resize(Decimal::kDigits, '0');
  for (std::size_t i = 0; i < digits.size(); i += 2)
    out[1 + i / 2] = static_cast<std::uint8_t>(((digits[i] - '0') << 4) | (digits[i + 1] - '0'));
  return out;
}

Decimal decode_decimal(ByteView bytes) {
  check_packed_size(bytes);
  // A first byte of 0 settles the value; the digit bytes are not examined.
  if (bytes[0] == 0) return Decimal();
  return Decimal::from_parts(packed_coefficient(bytes), packed_exponent(bytes));
}

double decode_decimal_double(ByteView bytes) {
  check_packed_size(bytes);
  if (bytes[0] == 0) return 0.0;
  const long long c = packed_coefficient(bytes);
  const int e = packed_exponent(bytes);
  // The coefficient with its trailing zeros is the same value as the Decimal's, and one
  // rounding of that value gives the same double.
  if (std::optional<double> exact = machine::exact_decimal_double(c, e)) return *exact;
  // The slower way through Decimal, used when the direct conversion gives no result.
  return Decimal::from_parts(c, e).to_double();
}

std::array<std::uint8_t, kIntBytes> encode_int(int value) {
  if (value < -32768 || value > 32767) throw std::out_of_range("binary integer out of range: " + std::to_string(value));
  // Two's complement with the low byte first: 300 is stored as 2C 01 and -2 as FE FF.
  auto u = static_cast<std::uint16_t>(value);
  return {static_cast<std::uint8_t>(u & 0xFF), static_cast<std::uint8_t>(u >> 8)};
}

int decode_int(ByteView bytes) {
  if (bytes.size() < kIntBytes) throw LedgerDamage("", 0, "binary integer cut short");
  return int_of_bytes(bytes[0], bytes[1]);
}

void put_decimal(Bytes& record, std::size_t offset, const Decimal& value) {
  check_room(record, offset, kDecimalBytes);
  // Encoding comes before the copy, so an amount that cannot be stored leaves the record
  // unchanged.
  auto b = encode_decimal(value);
  std::copy(b.begin(), b.end(), record.begin() + static_cast<long>(offset));
}

Decimal get_decimal(const Bytes& record, std::size_t offset) {
  check_room(record, offset, kDecimalBytes);
  return decode_decimal(ByteView(record).subspan(offset, kDecimalBytes));
}

double get_decimal_double(ByteView record, std::size_t offset) {
  check_room(record, offset, kDecimalBytes);
  return decode_decimal_double(record.subspan(offset, kDecimalBytes));
}

void put_int(Bytes& record, std::size_t offset, int value) {
  check_room(record, offset, kIntBytes);
  auto b = encode_int(value);
  record[offset] = b[0];
  record[offset + 1] = b[1];
}

int get_int(const Bytes& record, std::size_t offset) {
  check_room(record, offset, kIntBytes);
  return decode_int(ByteView(record).subspan(offset, kIntBytes));
}

void put_text(Bytes& record, std::size_t offset, std::size_t width, std::string_view text) {
  check_room(record, offset, width);
  // Longer text is cut without an error; shorter text is filled with blanks, which clears what the
  // field held before.
  text = text.substr(0, std::min(text.size(), width));
  for (std::size_t i = 0; i < width; ++i)
    record[offset + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
}

void put_text_right(Bytes& record, std::size_t offset, std::size_t width, std::string_view text) {
  check_room(record, offset, width);
  // Text that is too long keeps its left end here as well, despite the right alignment.
  text = text.substr(0, std::min(text.size(), width));
  std::size_t pad = width - text.size();
  for (std::size_t i = 0; i < width; ++i)
    record[offset + i] = static_cast<std::uint8_t>(i < pad ? ' ' : text[i - pad]);
}

std::string get_text(const Bytes& record, std::size_t offset, std::size_t width) {
  check_room(record, offset, width);
  // Padding blanks are returned too; callers that don't want them must trim.
  return std::string(record.begin() + static_cast<long>(offset), record.begin() + static_cast<long>(offset + width));
}

void put_counted_text(Bytes& record, std::size_t offset, std::size_t width, std::string_view text) {
  // Cut before the count is written, so the count never exceeds the characters stored. The record
  // needs room for the count plus the full width.
  text = text.substr(0, std::min(text.size(), width));
  put_int(record, offset, static_cast<int>(text.size()));
  put_text(record, offset + kIntBytes, width, text);
}

std::string get_counted_text(const Bytes& record, std::size_t offset, std::size_t width) {
  int length = get_int(record, offset);
  // Tested before the cast result is used as a length, so a damaged count cannot read into the
  // next field.
  if (length < 0 || static_cast<std::size_t>(length) > width)
    throw LedgerDamage("", 0, "text length " + std::to_string(length) + " does not fit its field of " +
                                  std::to_string(width));
  return get_text(record, offset + kIntBytes, static_cast<std::size_t>(length));
}

std::string_view trim_right(std::string_view text) {
  // A memo is mostly padding: the blanks are passed eight at a time, then one by one.
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
  std::size_t end = text.size();
  // All eight bytes of the pattern are equal, so byte order does not matter. Two letters and 18
  // blanks go from 20 to 12 to 4 here, and the single steps finish at 2.
  for (std::uint64_t eight = 0; end >= 8; end -= 8) {
    std::memcpy(&eight, text.data() + end - 8, 8);
    if (eight != kEightBlanks) break;
  }
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

// Like trim_right(), removes blanks only, not tabs, and returns a view that is valid only while
// the caller's text exists.
std::string_view trim_left(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  return text.substr(start);
}

}  // namespace qb::ledger
