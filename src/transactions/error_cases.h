#pragma once
// The transactions program's answers to failures, in the order it tests them.
#include "common/errors.h"
#include "transactions/state.h"

namespace qb::transactions {

common::ErrorCase transactions_error_case(TransactionsState& st, common::Location where, int code);

}  // namespace qb::transactions
