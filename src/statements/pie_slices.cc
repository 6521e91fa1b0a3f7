/*
 * Turns the pie settings into one amount per slice. The period amounts of the accounts are
 * computed once, then each defined slice adds up those in its range, so overlapping slices share
 * the same figures.
 */
#include "statements/pie_slices.h"

#include <cmath>

#include "statements/account_walk.h"
#include "statements/statement_columns.h"

namespace qb::statements {
namespace {
constexpr double kEmptySlice = 0.01;
}

std::array<double, kSliceCount> pie_slice_amounts(const StatementContext& context, const PieSettings& settings) {
  StatementSettings columns_for;
  columns_for.source = settings.source;
  columns_for.from_month = settings.from_month;
  columns_for.to_month = settings.to_month;
  const Columns columns = compute_columns(context, columns_for, /*first_column_only=*/true);
  const std::vector<int> numbers = account_numbers(context.chart);
  std::array<double, kSliceCount> amounts{};
  for (std::size_t s = 0; s < amounts.size(); ++s) {
    const PieSlice& slice = settings.slices[s];
    if (!slice.defined()) continue;
    walk_accounts(context.chart, numbers, slice.from, slice.to, [&](int a) {
      amounts[s] += columns.period_1[static_cast<std::size_t>(a)];
      return true;
    });
  }
  // Works on signed sums, so it must come before the magnitudes are taken: -900 less -300 less
  // -200 gives -400, shown as 400. An undefined B or C still holds 0 here and takes nothing away.
  if (settings.exceptions) amounts[0] = amounts[0] - amounts[1] - amounts[2];
  // Replacing 0 keeps the total that draw_pie_chart divides by above zero.
  for (double& amount : amounts) amount = amount == 0 ? kEmptySlice : std::abs(amount);
  return amounts;
}

}  // namespace qb::statements
