#pragma once
// Case-insensitive text order, as used by the account and name lookups and their sort.
#include <string>
#include <string_view>
#include <vector>

namespace qb::helpers {

// Compares a and b over at most n characters: -1, 0 or 1. Capital and small letters A-Z
// are equal; at the first difference both are folded to small letters and compared as
// unsigned codes; when one cut text is a prefix of the other, the shorter comes first.
int compare_text(std::string_view a, std::string_view b, std::size_t n);
// The same without a length limit.
int compare_text(std::string_view a, std::string_view b);

// An index for texts[1..n] in ascending compare_text order: index[k] = k for k = 0..n+1,
// then positions 1..n sorted. texts[0] is not used (position 0 stays 0). texts itself is
// not changed.
std::vector<int> sort_index(const std::vector<std::string>& texts, int n);

}  // namespace qb::helpers
