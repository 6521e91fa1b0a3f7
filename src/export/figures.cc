/*
 * Turns amounts and book bytes into export text.
 */
#include "export/figures.h"

#include "machine/cp437.h"

namespace qb::exports {

std::string amount_text(const ledger::Decimal& amount) {
  // 1.125 has exponent -3 and is written whole; to_fixed(2) would lose its last digit.
  return amount.exponent() >= -2 ? amount.to_fixed(2) : amount.to_string();
}

std::string book_text(std::string_view bytes) { return machine::cp437_to_utf8(bytes); }

}  // namespace qb::exports
