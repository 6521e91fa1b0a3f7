/*
 * Builds both maps in one pass by counting up from a seed in entry 0 and wrapping from 12 to 1.
 * With a year ending in June (6), month 7 becomes period 1 and month 1 period 7.
 */
#include "statements/fiscal_maps.h"

namespace qb::statements {

FiscalMaps::FiscalMaps(int year_end_month) {
  if (year_end_month < 1 || year_end_month > 12) year_end_month = 12;
  month_of_period_[0] = year_end_month;
  period_of_month_[0] = 12 - year_end_month == 0 ? 12 : 12 - year_end_month;
  for (int i = 1; i <= 12; ++i) {
    period_of_month_[i] = period_of_month_[i - 1] + 1 == 13 ? 1 : period_of_month_[i - 1] + 1;
    month_of_period_[i] = month_of_period_[i - 1] + 1 == 13 ? 1 : month_of_period_[i - 1] + 1;
  }
  // The seeds have done their work; 0 must map to 0.
  period_of_month_[0] = 0;
  month_of_period_[0] = 0;
}

int FiscalMaps::period_of_month(int m) const { return m >= 0 && m <= 12 ? period_of_month_[m] : 0; }

int FiscalMaps::month_of_period(int p) const { return p >= 0 && p <= 12 ? month_of_period_[p] : 0; }

}  // namespace qb::statements
