#include "common/format_amount.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace qb::common {
namespace {

struct Pattern {
  std::string prefix;        // printed as it is ("$")
  bool star_dollar = false;  // "**$"
  int positions = 0;         // left of the point, sign and "$" included
  bool commas = false;
  int decimals = 0;
  bool point = false;
  bool trailing_sign = false;
};

Pattern parse_pattern(std::string_view text) {
  Pattern p;
  std::size_t i = 0;
  if (text.substr(0, 3) == "**$") {
    p.star_dollar = true;
    p.positions = 3;
    i = 3;
  } else if (!text.empty() && text[0] == '$') {
    p.prefix = "$";
    i = 1;
  }
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '#') {
      if (p.point) {
        ++p.decimals;
      } else {
        ++p.positions;
      }
    } else if (c == ',' && !p.point) {
      p.commas = true;
      ++p.positions;
    } else if (c == '.') {
      p.point = true;
    } else if (c == '-' && i + 1 == text.size()) {
      p.trailing_sign = true;
    }
  }
  return p;
}

// A non-negative decimal: whole digits and fraction digits, plus the sign.
struct Decimal {
  bool negative = false;
  std::string whole;
  std::string fraction;
};

// Rounds to `decimals` fraction digits, halves away from zero (the sign is kept apart).
void round_to(Decimal& d, int decimals) {
  auto keep = static_cast<std::size_t>(decimals);
  bool up = d.fraction.size() > keep && d.fraction[keep] >= '5';
  d.fraction.resize(keep, '0');
  if (up) {
    std::string digits = d.whole + d.fraction;
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0; --i) {
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
    }
    if (i < 0) digits.insert(digits.begin(), '1');
    d.whole = digits.substr(0, digits.size() - keep);
    d.fraction = digits.substr(digits.size() - keep);
  }
  std::size_t first = d.whole.find_first_not_of('0');
  d.whole = first == std::string::npos ? "0" : d.whole.substr(first);
  if (d.whole == "0" && d.fraction.find_first_not_of('0') == std::string::npos) d.negative = false;
}

std::string with_commas(const std::string& whole) {
  std::string out;
  int n = static_cast<int>(whole.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  return out;
}

std::string format_decimal(const Pattern& p, Decimal d) {
  round_to(d, p.decimals);
  std::string whole = p.commas ? with_commas(d.whole) : d.whole;
  std::string fraction = p.point ? "." + d.fraction : "";
  std::string lead;
  if (d.negative && !p.trailing_sign) lead += '-';
  if (p.star_dollar) lead += '$';
  auto needed = [&] { return static_cast<int>(lead.size() + whole.size()); };
  // Without room for it, a zero before the point is left out.
  if (needed() > p.positions && whole == "0" && p.decimals > 0) whole.clear();
  std::string out = p.prefix;
  if (needed() > p.positions) {
    if (whole.empty()) whole = "0";
    out += "%";
  } else {
    out.append(static_cast<std::size_t>(p.positions - needed()), p.star_dollar ? '*' : ' ');
  }
  out += lead + whole + fraction;
  if (p.trailing_sign) out += d.negative ? '-' : ' ';
  return out;
}

Decimal decimal_of(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
  // buf: d.dddddddddddddde[+-]XX
  std::string text(buf);
  std::size_t e = text.find('e');
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  int exponent = std::atoi(text.c_str() + e + 1);
  if (exponent >= 0) {
    auto whole_len = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() < whole_len) digits.append(whole_len - digits.size(), '0');
    d.whole = digits.substr(0, whole_len);
    d.fraction = digits.substr(whole_len);
  } else {
    d.whole = "0";
    d.fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return d;
}

}  // namespace

std::string format_amount(std::string_view pattern, double value) {
  Pattern p = parse_pattern(pattern);
  if (!std::isfinite(value)) {
    return p.prefix + "%" + (std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF"));
  }
  return format_decimal(p, decimal_of(value));
}

std::string format_amount_text(std::string_view pattern, std::string_view decimal_text) {
  Decimal d;
  std::size_t i = decimal_text.find_first_not_of(' ');
  std::size_t end = decimal_text.find_last_not_of(' ');
  if (i == std::string_view::npos) throw std::invalid_argument("empty decimal text");
  std::string_view t = decimal_text.substr(i, end - i + 1);
  std::size_t k = 0;
  if (t[0] == '-' || t[0] == '+') {
    d.negative = t[0] == '-';
    k = 1;
  }
  bool point = false;
  bool any_digit = false;
  for (; k < t.size(); ++k) {
    char c = t[k];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      (point ? d.fraction : d.whole) += c;
      any_digit = true;
    } else {
      throw std::invalid_argument("not a decimal number: " + std::string(decimal_text));
    }
  }
  if (!any_digit) throw std::invalid_argument("not a decimal number: " + std::string(decimal_text));
  if (d.whole.empty()) d.whole = "0";
  return format_decimal(parse_pattern(pattern), d);
}

}  // namespace qb::common
