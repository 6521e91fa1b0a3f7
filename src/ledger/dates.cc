/*
 * Turns stored two-digit-year texts into integer keys that sort by calendar order. Comparison and
 * ISO formatting go through those keys, and so through the window in full_year(), while
 * yymm_text() builds the short text from numbers.
 */
#include "ledger/dates.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace qb::ledger {
namespace {
constexpr int kWindowStart = 80;

// The value of the two characters at `at` when both are digits, else -1 (every stored
// date is read through these, so without the general digit loop).
int two_digits(std::string_view text, std::size_t at) {
  // The cast to unsigned makes a character below '0' wrap to a huge value, so one comparison
  // rejects both sides. The caller must have checked the length.
  const auto tens = static_cast<unsigned>(text[at] - '0');
  const auto ones = static_cast<unsigned>(text[at + 1] - '0');
  return tens <= 9 && ones <= 9 ? static_cast<int>(tens * 10 + ones) : -1;
}
}  // namespace

int full_year(int yy) { return yy >= kWindowStart ? 1900 + yy : 2000 + yy; }

std::optional<int> yymm_key(std::string_view yymm) {
  if (yymm.size() < 4) return std::nullopt;
  const int yy = two_digits(yymm, 0);
  const int mm = two_digits(yymm, 2);
  if (yy < 0 || mm < 1 || mm > 12) return std::nullopt;
  return full_year(yy) * 100 + mm;
}

std::optional<int> yymmdd_key(std::string_view yymmdd) {
  if (yymmdd.size() != 6) return std::nullopt;
  auto ym = yymm_key(yymmdd);
  const int dd = two_digits(yymmdd, 4);
  if (!ym || dd < 1 || dd > 31) return std::nullopt;
  return *ym * 100 + dd;
}

int days_in_month(int yy, int month) {
  switch (month) {
    // Within the 1980-2079 window the divisible-by-4 test is exact, since 2000 was a leap year.
    case 2: return yy % 4 == 0 ? 29 : 28;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
  }
}

int compare_yymm(std::string_view a, std::string_view b) {
  auto ka = yymm_key(a);
  auto kb = yymm_key(b);
  // When both texts are bad, the message names the first.
  if (!ka || !kb) throw std::invalid_argument("not a YYMM date: " + std::string(ka ? b : a));
  return *ka < *kb ? -1 : (*ka > *kb ? 1 : 0);
}

std::optional<std::string> iso_date(std::string_view yymmdd) {
  auto key = yymmdd_key(yymmdd);
  if (!key) return std::nullopt;
  int year = *key / 10000, month = *key / 100 % 100, day = *key % 100;
  std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                  std::chrono::day(static_cast<unsigned>(day))};
  // The key accepts day 31 in any month, so 000431 is rejected only here.
  if (!ymd.ok()) return std::nullopt;
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return std::string(text);
}

std::string yymm_text(int yy, int month) {
  // The second modulo brings negative years into range: -1 gives 99.
  yy = ((yy % 100) + 100) % 100;
  std::string out;
  out += static_cast<char>('0' + yy / 10);
  out += static_cast<char>('0' + yy % 10);
  out += static_cast<char>('0' + month / 10);
  out += static_cast<char>('0' + month % 10);
  return out;
}

}  // namespace qb::ledger
