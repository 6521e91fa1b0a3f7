/*
 * Orders texts without regard to the case of A-Z. The unlimited compare passes the longer of the
 * two lengths as the limit, which cuts nothing, and sort_index sorts positions through it.
 */
#include "helpers/text_order.h"

#include <algorithm>

namespace qb::helpers {
namespace {
unsigned char fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }
}  // namespace

int compare_text(std::string_view a, std::string_view b, std::size_t n) {
  a = a.substr(0, std::min(a.size(), n));
  b = b.substr(0, std::min(b.size(), n));
  std::size_t m = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < m; ++i) {
    auto ca = fold(static_cast<unsigned char>(a[i]));
    auto cb = fold(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int compare_text(std::string_view a, std::string_view b) {
  return compare_text(a, b, std::max(a.size(), b.size()));
}

std::vector<int> sort_index(const std::vector<std::string>& texts, int n) {
  // With n = 3 this holds 0..4, of which 1..3 are sorted; a zero or negative n still gives the two
  // entries 0 and 1.
  std::vector<int> index(static_cast<std::size_t>(std::max(n, 0) + 2));
  for (std::size_t k = 0; k < index.size(); ++k) index[k] = static_cast<int>(k);
  if (n > 1) {
    // The sort is stable, so texts that differ just in case keep their original order.
    std::stable_sort(index.begin() + 1, index.begin() + 1 + n, [&](int x, int y) {
      return compare_text(texts[static_cast<std::size_t>(x)], texts[static_cast<std::size_t>(y)]) < 0;
    });
  }
  return index;
}

}  // namespace qb::helpers
