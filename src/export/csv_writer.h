#pragma once
// Comma-separated values as RFC 4180 has them: records ended by CR LF, a field in double
// quotes (a quote inside doubled) when it holds a comma, a quote or a line break, and also
// when it has blanks at either end, so that readers that trim fields keep them.
#include <string>
#include <string_view>
#include <vector>

namespace qb::exports {

std::string csv_field(std::string_view text);
std::string csv_record(const std::vector<std::string>& fields);

}  // namespace qb::exports
