#pragma once
// The fiscal-year maps between calendar months and fiscal periods.
#include <array>

namespace qb::statements {

class FiscalMaps {
 public:
  // `year_end_month` is the calendar month (1..12) in which the fiscal year ends; any
  // other value is taken as 12 (a calendar year).
  explicit FiscalMaps(int year_end_month);

  // Calendar month m (1..12) is this period of the fiscal year; 0 gives 0, and so does
  // any value outside 0..12.
  int period_of_month(int m) const;
  // Period p (1..12) is this calendar month; 0 gives 0, and so does any value outside 0..12.
  int month_of_period(int p) const;

 private:
  std::array<int, 13> period_of_month_{};
  std::array<int, 13> month_of_period_{};
};

}  // namespace qb::statements
