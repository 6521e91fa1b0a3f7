#pragma once
// The settings of the pie chart: three slices (an account range and a name each), the
// amount source, the months and the EXCEPTIONS switch; and the values each accepts.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qb::statements {

struct PieSlice {
  int from = 0;  // 0: the slice is not defined
  int to = 0;
  std::string name;
  bool defined() const { return from != 0; }
};

inline constexpr int kSliceCount = 3;
inline constexpr std::size_t kSliceNameWidth = 20;

struct PieSettings {
  std::array<PieSlice, kSliceCount> slices;  // rows A, B, C
  int source = 1;                            // 1 CURRENT, 2 BUDGET, 3 PREVIOUS
  int from_month = 0;                        // calendar months; 0 = the beginning of the year
  int to_month = 1;
  bool exceptions = false;  // slice A less slices B and C
};

// INCOME 4000-4999, EXPENSES 5000-6999, NET INCOME 4000-6999, CURRENT from month 0 to the
// open month, no exceptions.
PieSettings default_pie_settings(int current_month);

// A slice's first account: four or more digits worth 1000..8999.
std::optional<int> slice_first_account(std::string_view typed);
// Its last account: the same, and not below the first.
std::optional<int> slice_last_account(std::string_view typed, int first);
// The from-month: blank (0) or 0..12; the to-month: from the from-month to 12, in calendar
// order whatever the fiscal year.
std::optional<int> pie_from_month(std::string_view typed);
std::optional<int> pie_to_month(std::string_view typed, int from_month);

}  // namespace qb::statements
