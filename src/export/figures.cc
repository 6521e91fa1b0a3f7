#include "export/figures.h"

#include "machine/cp437.h"

namespace qb::exports {

std::string amount_text(const ledger::Decimal& amount) {
  return amount.exponent() >= -2 ? amount.to_fixed(2) : amount.to_string();
}

std::string book_text(std::string_view bytes) {
  auto first = bytes.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  auto last = bytes.find_last_not_of(' ');
  return machine::cp437_to_utf8(bytes.substr(first, last - first + 1));
}

}  // namespace qb::exports
