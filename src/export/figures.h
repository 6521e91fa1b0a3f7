#pragma once
// How the exports write what the book holds: amounts as plain decimal numbers and texts as
// UTF-8.
#include <string>
#include <string_view>

#include "ledger/decimal.h"

namespace qb::exports {

// Debit positive, a "-" for credits, no thousands separators, two decimals ("-1234.50"), or
// every decimal the amount has when it has more than two.
std::string amount_text(const ledger::Decimal& amount);
// A text of the book (code page bytes) as UTF-8.
std::string book_text(std::string_view bytes);

}  // namespace qb::exports
