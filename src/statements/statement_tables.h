#pragma once
// Constant tables of the statements program used by the statement output.
#include <array>
#include <string_view>

#include "machine/key_codes.h"

namespace qb::statements {

// month_name 0..13.
inline constexpr std::array<std::string_view, 14> kMonthNames = {
    "Beginning", "January", "February", "March",    "April",    "May",      "June",
    "July",      "August",  "September", "October", "November", "December", "Closing"};

// source_name 0..3, each exactly eight characters.
inline constexpr std::array<std::string_view, 4> kSourceNames = {"        ", "CURRENT ", "BUDGET  ",
                                                                 "PREVIOUS"};

// Balance sources.
constexpr int kCurrent = 1;
constexpr int kBudget = 2;
constexpr int kPrevious = 3;

// Amount patterns 1..5 ([0] is not used).
inline constexpr std::array<std::string_view, 6> kAmountPatterns = {
    "",
    "########,.##-",   // 1 statement amounts with cents
    "###.##-",         // 2 ratios
    "###########,-",   // 3 statement amounts in whole dollars
    "########,-",      // 4 overview amounts in whole dollars
    "#####,.##-",      // 5 overview amounts with cents
};

// The keys that stop and pause a report run.
constexpr int kEscapeKey = machine::key_char::kEscape;
constexpr int kSpaceKey = machine::key_char::kSpace;

}  // namespace qb::statements
