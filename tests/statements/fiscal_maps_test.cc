/*
 * Checks the conversion between calendar months and fiscal periods in both directions, for years
 * ending in December, June and March, with 0 standing for the Beginning slot and also returned for
 * the out-of-range values tried.
 */
#include "statements/fiscal_maps.h"

#include <gtest/gtest.h>

namespace qb::statements {
namespace {

TEST(FiscalMaps, CalendarYearIsTheIdentity) {
  FiscalMaps maps(12);
  for (int m = 0; m <= 12; ++m) {
    EXPECT_EQ(maps.period_of_month(m), m);
    EXPECT_EQ(maps.month_of_period(m), m);
  }
}

TEST(FiscalMaps, YearEndingInJuneOrMarch) {
  // The year starts in the month after the one given: 6 makes July period 1.
  FiscalMaps june(6);
  EXPECT_EQ(june.period_of_month(7), 1);
  EXPECT_EQ(june.period_of_month(6), 12);
  EXPECT_EQ(june.month_of_period(1), 7);
  EXPECT_EQ(june.month_of_period(6), 12);
  EXPECT_EQ(june.month_of_period(7), 1);
  EXPECT_EQ(june.period_of_month(0), 0);
  EXPECT_EQ(june.month_of_period(0), 0);

  FiscalMaps march(3);
  EXPECT_EQ(march.period_of_month(4), 1);
  EXPECT_EQ(march.period_of_month(3), 12);
  // The month before a month in fiscal order; the Beginning slot for the first one.
  EXPECT_EQ(march.month_of_period(march.period_of_month(4) - 1), 0);
  EXPECT_EQ(march.month_of_period(march.period_of_month(5) - 1), 4);
  // January is period 10 of a year that starts in April, so the one before is period 9, December.
  EXPECT_EQ(march.month_of_period(march.period_of_month(1) - 1), 12);
}

TEST(FiscalMaps, DamagedValuesStayInRange) {
  FiscalMaps maps(15);  // taken as a calendar year
  EXPECT_EQ(maps.period_of_month(1), 1);
  EXPECT_EQ(maps.period_of_month(13), 0);
  EXPECT_EQ(maps.month_of_period(-1), 0);
}

}  // namespace
}  // namespace qb::statements
