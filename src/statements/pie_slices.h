#pragma once
// The amounts of the pie chart's slices.
#include <array>

#include "statements/pie_settings.h"
#include "statements/statement_context.h"

namespace qb::statements {

// For each defined slice the sum of the period amounts of the accounts in its range, from
// the settings' source over their months (the first column of a statement); with
// EXCEPTIONS slice A less slices B and C. Every amount is then taken as its magnitude,
// and 0 as 0.01. A slice that is not defined has 0.01 as well.
std::array<double, kSliceCount> pie_slice_amounts(const StatementContext& context, const PieSettings& settings);

}  // namespace qb::statements
