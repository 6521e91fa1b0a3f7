#pragma once
// A change to the whole book that is not made, and why: the book is damaged, the open
// month is not the year-end month, the chosen account cannot take the closing. Nothing has
// been written when it is thrown.
#include <stdexcept>

namespace qb::ledger {

class BookRefusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace qb::ledger
