#pragma once
// The statements program's answers to failures, in the order it tests them.
#include "common/errors.h"
#include "statements/program_state.h"

namespace qb::statements {

common::ErrorCase statements_error_case(StatementsState& st, common::Location where, int code);

}  // namespace qb::statements
