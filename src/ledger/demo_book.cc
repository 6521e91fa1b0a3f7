/*
 * Builds the content of a sample book, and a plain starter chart, from tables compiled into the
 * program. Only opening balances, usual monthly amounts and a seasonal curve are stored;
 * demo_book() derives the previous year and the budget from them. Two accounts keep the result in
 * balance: checking absorbs the other side of each month's income and expenses, and retained
 * earnings absorbs the remainder of the opening balances. The order of work matters, because the
 * totals over the whole chart must be complete before the first account entry is written.
 * starter_accounts() is independent of all this and supplies numbers and titles alone.
 */
#include "ledger/demo_book.h"

#include <array>

#include "ledger/account_classes.h"

namespace qb::ledger {
namespace {

// One row of the demo chart. The two amounts use different units: openings are in cents, monthly
// figures in whole dollars. Both follow the debit-positive sign, so liabilities, capital and sales
// are negative.
struct DemoAccount {
  int number;
  const char* title;
  long long opening_cents;  // debit positive
  long long monthly;        // income and expense accounts: the usual month in dollars
  bool seasonal;            // follows the sales season
  // Copied to the account entry as a Decimal; 0 for all accounts but checking, payroll and
  // receivables.
  long long last_document;
};

// Retained earnings (3900) takes whatever makes the opening balances sum to zero.
constexpr int kRetainedEarnings = 3900;
// The cash side of last year's activity is booked here. This number and the one above must both
// stay in kAccounts, since demo_book() looks them up there without reporting a miss.
constexpr int kChecking = 1100;

// Entries reach the book in this order. The opening of 3900 must stay 0 here: demo_book() replaces
// it with the negated total, and a figure in the table would enter that total and leave the book
// out of balance by the same amount. A monthly figure belongs only on income and expense accounts,
// because each one is counted into net income.
const DemoAccount kAccounts[] = {
    {1000, "PETTY CASH", 25000, 0, false, 0},
    {1100, "FIRST NATIONAL CHECKING", 2842055, 0, false, 2140},
    {1110, "PAYROLL ACCOUNT", 350000, 0, false, 880},
    {1150, "MONEY MARKET SAVINGS", 1500000, 0, false, 0},
    {1200, "ACCOUNTS RECEIVABLE", 1287040, 0, false, 3315},
    {1250, "EMPLOYEE ADVANCES", 40000, 0, false, 0},
    {1300, "ALLOWANCE FOR BAD DEBTS", -65000, 0, false, 0},
    {1400, "INVENTORY", 3125000, 0, false, 0},
    {1450, "PREPAID INSURANCE", 180000, 0, false, 0},
    {1500, "PREPAID RENT", 240000, 0, false, 0},
    {1550, "DEPOSITS", 150000, 0, false, 0},
    {1600, "FURNITURE AND FIXTURES", 960000, 0, false, 0},
    {1610, "ACCUM DEPR - FURNITURE", -384000, 0, false, 0},
    {1700, "VEHICLES", 2850000, 0, false, 0},
    {1710, "ACCUM DEPR - VEHICLES", -1140000, 0, false, 0},
    {1800, "COMPUTER EQUIPMENT", 720000, 0, false, 0},
    {1810, "ACCUM DEPR - COMPUTERS", -432000, 0, false, 0},
    {2000, "ACCOUNTS PAYABLE", -1438520, 0, false, 0},
    {2100, "CREDIT CARD PAYABLE", -124560, 0, false, 0},
    {2200, "SALES TAX PAYABLE", -231075, 0, false, 0},
    {2300, "PAYROLL TAXES PAYABLE", -198000, 0, false, 0},
    {2400, "ACCRUED WAGES", -265000, 0, false, 0},
    {2500, "CUSTOMER DEPOSITS", -120000, 0, false, 0},
    {2700, "EQUIPMENT LOAN", -1680000, 0, false, 0},
    {3000, "OWNER'S CAPITAL", -5000000, 0, false, 0},
    {3100, "OWNER'S DRAWINGS", 0, 0, false, 0},
    {3900, "RETAINED EARNINGS", 0, 0, false, 0},
    {4000, "SALES - HARDWARE", 0, -18500, true, 0},
    {4100, "SALES - MARINE SUPPLIES", 0, -9200, true, 0},
    {4200, "INSTALLATION SERVICES", 0, -4300, true, 0},
    {4300, "REPAIR SERVICES", 0, -2100, false, 0},
    {4400, "DELIVERY CHARGES", 0, -600, true, 0},
    {4800, "INTEREST INCOME", 0, -45, false, 0},
    {4900, "SALES RETURNS AND ALLOWANCES", 0, 350, true, 0},
    {5000, "COST OF GOODS SOLD", 0, 12500, true, 0},
    {5100, "FREIGHT IN", 0, 640, true, 0},
    {5200, "INSTALLATION MATERIALS", 0, 1150, true, 0},
    {6000, "RENT", 0, 2400, false, 0},
    {6100, "UTILITIES", 0, 610, false, 0},
    {6200, "TELEPHONE", 0, 240, false, 0},
    {6300, "ADVERTISING", 0, 850, true, 0},
    {6400, "OFFICE SUPPLIES", 0, 180, false, 0},
    {6500, "INSURANCE", 0, 450, false, 0},
    {6600, "REPAIRS AND MAINTENANCE", 0, 320, false, 0},
    {6700, "VEHICLE EXPENSE", 0, 540, false, 0},
    {6800, "DEPRECIATION", 0, 1630, false, 0},
    {6900, "POSTAGE", 0, 95, false, 0},
    {7000, "WAGES - SALES", 0, 3800, false, 0},
    {7100, "WAGES - OFFICE", 0, 2200, false, 0},
    {7200, "WAGES - INSTALLERS", 0, 2600, true, 0},
    {7300, "PAYROLL TAXES", 0, 690, false, 0},
    {7400, "EMPLOYEE BENEFITS", 0, 450, false, 0},
    {8000, "BANK CHARGES", 0, 45, false, 0},
    {8100, "CREDIT CARD FEES", 0, 290, true, 0},
    {8200, "INTEREST EXPENSE", 0, 140, false, 0},
    {8300, "PROFESSIONAL FEES", 0, 400, false, 0},
    {8400, "DUES AND SUBSCRIPTIONS", 0, 60, false, 0},
    {8500, "TRAVEL AND ENTERTAINMENT", 0, 210, false, 0},
    {8900, "MISCELLANEOUS EXPENSE", 0, 75, false, 0},
};

// Percent of the usual month in fiscal periods 1..12; they average 100.
constexpr std::array<int, 12> kSeason{88, 84, 96, 104, 112, 118, 114, 108, 100, 94, 90, 92};
// Applied to income and expenses alike, so the budget plans both 5 percent above last year's
// activity.
constexpr int kBudgetPercent = 105;

// A name with its address as plain literals; an unused second address line is an empty string, not
// null.
struct DemoName {
  const char* name;
  const char* address1;
  const char* address2;
  const char* city;
  const char* state;
  const char* zip;
};

// Kept in alphabetical order, people by surname first; demo_book() appends them as they stand and
// does no sorting.
const DemoName kNames[] = {
    {"ABBOTT MARINE ELECTRIC", "410 HARBOR ROAD", "", "PORT ELLIS", "OR", "97499"},
    {"ANCHOR POINT YACHT CLUB", "1 CLUBHOUSE LANE", "", "PORT ELLIS", "OR", "97499"},
    {"BAYSIDE HARDWARE WHOLESALE", "2280 INDUSTRIAL PKWY", "BUILDING C", "SALEM", "OR", "97301"},
    {"BECKER, LAURA", "77 SPRUCE STREET", "", "NEWPORT", "OR", "97365"},
    {"BLUE HERON CHARTERS", "PIER 9", "", "NEWPORT", "OR", "97365"},
    {"CASCADE FASTENER SUPPLY", "915 FOUNDRY AVENUE", "", "PORTLAND", "OR", "97210"},
    {"CITY OF PORT ELLIS", "UTILITY BILLING", "PO BOX 100", "PORT ELLIS", "OR", "97499"},
    {"COASTAL BELL TELEPHONE", "PO BOX 4400", "", "PORTLAND", "OR", "97208"},
    {"DALTON, MICHAEL", "1508 CEDAR COURT", "", "PORT ELLIS", "OR", "97499"},
    {"DEEP WATER BOATWORKS", "3300 SHIPYARD ROAD", "", "ASTORIA", "OR", "97103"},
    {"EVERGREEN INSURANCE GROUP", "600 MAIN STREET", "SUITE 210", "EUGENE", "OR", "97401"},
    {"FIRST NATIONAL BANK", "200 COMMERCE STREET", "", "PORT ELLIS", "OR", "97499"},
    {"FISHER, ROBERT AND ANN", "42 LIGHTHOUSE DRIVE", "", "YACHATS", "OR", "97498"},
    {"GALLAGHER PAINT COMPANY", "1770 OAK STREET", "", "SALEM", "OR", "97302"},
    {"GARCIA, ELENA", "9 TIDEWATER LANE", "", "WALDPORT", "OR", "97394"},
    {"HARBOR FREIGHT LINES", "5100 TERMINAL WAY", "", "PORTLAND", "OR", "97217"},
    {"HENDRICKS CONSTRUCTION", "880 RIVER ROAD", "", "CORVALLIS", "OR", "97330"},
    {"INLET SPORTFISHING", "DOCK 3", "", "DEPOE BAY", "OR", "97341"},
    {"JOHNSON & WEBB CPAS", "315 FIRST AVENUE", "SUITE 5", "PORT ELLIS", "OR", "97499"},
    {"KELLER, THOMAS", "2204 BEACH LOOP", "", "BANDON", "OR", "97411"},
    {"LIGHTHOUSE LUMBER", "650 MILL STREET", "", "TOLEDO", "OR", "97391"},
    {"MARINA PROPERTIES LLC", "1200 MARINA WAY", "", "PORT ELLIS", "OR", "97499"},
    {"MCALLISTER ROPE & RIGGING", "48 WHARF STREET", "", "COOS BAY", "OR", "97420"},
    {"NAKAMURA, KENJI", "310 GULL AVENUE", "", "NEWPORT", "OR", "97365"},
    {"NORTHWEST PUMP & VALVE", "7700 SE PARK ROAD", "", "PORTLAND", "OR", "97222"},
    {"OCEANSIDE RESORT", "1 OCEANSIDE DRIVE", "", "LINCOLN CITY", "OR", "97367"},
    {"OFFICE DEPOT EXPRESS", "PO BOX 8800", "", "SEATTLE", "WA", "98109"},
    {"PACIFIC POWER & LIGHT", "PO BOX 2500", "", "PORTLAND", "OR", "97208"},
    {"PATEL, PRIYA", "55 WILLOW BEND", "", "FLORENCE", "OR", "97439"},
    {"QUINN OUTBOARD SERVICE", "2900 BAY BOULEVARD", "", "NEWPORT", "OR", "97365"},
    {"RIVERA, CARLOS", "801 SALMON STREET", "", "PORT ELLIS", "OR", "97499"},
    {"SALTWATER SIGN COMPANY", "144 FRONT STREET", "", "ASTORIA", "OR", "97103"},
    {"SEA LION MARINE SUPPLY", "600 EMBARCADERO", "", "NEWPORT", "OR", "97365"},
    {"STATE REVENUE DEPARTMENT", "955 CENTER STREET NE", "", "SALEM", "OR", "97301"},
    {"THOMPSON, GRACE", "12 ALDER LANE", "", "YACHATS", "OR", "97498"},
    {"TIDELINE DOCK BUILDERS", "3 PILING ROAD", "", "COOS BAY", "OR", "97420"},
    {"UNITED PARCEL DELIVERY", "PO BOX 505", "", "PORTLAND", "OR", "97208"},
    {"VALLEY TRUCK & AUTO", "4410 HIGHWAY 20", "", "CORVALLIS", "OR", "97333"},
    {"WESTON, DAVID", "67 HARBORVIEW TERRACE", "", "PORT ELLIS", "OR", "97499"},
    {"YAQUINA BAY ELECTRIC", "1020 BAY STREET", "", "NEWPORT", "OR", "97365"},
};

// The exponent of -2 places the decimal point without any division: 2842055 becomes 28420.55.
Decimal cents(long long c) { return Decimal::from_parts(c, -2); }

// The activity of a demo account in fiscal period p, in cents.
long long period_activity(const DemoAccount& a, int p) {
  // p counts from 1 while the array counts from 0, and this index is unchecked, so callers must
  // stay within 1..12. Hardware sales in period 1 are -18500 × 88 = -1628000 cents, or -16280.00.
  long long percent = a.seasonal ? kSeason[static_cast<std::size_t>(p - 1)] : 100;
  return a.monthly * percent;  // dollars × percent = cents
}

}  // namespace

// Unlike the lookup in period_activity(), at() checks the index: a period of 0 or 13 throws
// std::out_of_range.
int demo_season_percent(int p) { return kSeason.at(static_cast<std::size_t>(p - 1)); }


// Works in three passes over the chart: find the two balancing accounts, total the openings and
// the year's activity, then write the entries. year_end_month is stored and passed to
// running_slots(); it does not change the amounts of the fiscal periods themselves.
BookContent demo_book(int year_end_month) {
  BookContent book;
  book.company = "HARBORVIEW SUPPLY CO.";
  book.company_details = {"1200 MARINA WAY", "SUITE 4", "PORT ELLIS", "OR", "97499", "503-555-0142"};
  book.year_end_month = year_end_month;
  book.budget_in_use = true;
  book.compare_with_budget = true;

  // Previous-year activity of each account by fiscal period; the checking account takes
  // the other side of every month, so each month balances.
  std::vector<std::array<Decimal, 12>> activity(std::size(kAccounts));
  // Index 0 is petty cash, so if either number were missing from the table, that account would
  // silently take its place.
  std::size_t checking = 0, retained = 0;
  for (std::size_t i = 0; i < std::size(kAccounts); ++i) {
    if (kAccounts[i].number == kChecking) checking = i;
    if (kAccounts[i].number == kRetainedEarnings) retained = i;
  }
  // Sum of all the openings in the table, 31909.40 with the present figures; retained earnings
  // later receives its negative.
  Decimal opening_total;
  Decimal net_income;  // debit positive: a profit is negative
  for (std::size_t i = 0; i < std::size(kAccounts); ++i) {
    const auto& a = kAccounts[i];
    // Added before the skip below, since the balance sheet accounts have openings but no monthly
    // figure.
    opening_total += cents(a.opening_cents);
    if (a.monthly == 0) continue;
    for (int p = 1; p <= 12; ++p) {
      Decimal v = cents(period_activity(a, p));
      // Each amount is posted twice with opposite signs, which makes every period sum to zero
      // across the chart. Checking has a monthly figure of 0, so it never posts against itself.
      activity[i][static_cast<std::size_t>(p - 1)] += v;
      activity[checking][static_cast<std::size_t>(p - 1)] -= v;
      // Seasonal percentages add up to 1200, so a year equals twelve usual months. The present
      // table gives -1830 a month and -21960.00 for the year, a profit.
      net_income += v;
    }
  }

  // A separate pass, because retained earnings needs opening_total and net_income from the whole
  // chart, including accounts listed after it.
  for (std::size_t i = 0; i < std::size(kAccounts); ++i) {
    const auto& a = kAccounts[i];
    AccountSpec entry;
    entry.number = a.number;
    entry.title = a.title;
    // With the present table retained earnings opens at -31909.40, a credit, which brings the sum
    // of all openings to zero.
    entry.opening = i == retained ? -opening_total : cents(a.opening_cents);
    entry.last_document = Decimal(a.last_document);
    bool income_or_expense = is_income_or_expense_account(a.number);
    // Last year closed at this year's opening balances, except that its income and
    // expenses were closed into retained earnings.
    Decimal closing = income_or_expense ? Decimal() : entry.opening;
    // Takes the year's result back out, giving the balance before the closing: -31909.40 less
    // -21960.00 is -9949.40. Without this step last year's profit would be counted twice, once in
    // the income and expense accounts and once here.
    if (i == retained) closing -= net_income;
    Decimal year;
    for (const auto& v : activity[i]) year += v;
    // Works backwards from the closing balance to the start of the year. Checking ends at 28420.55
    // after activity of 21960.00, so it began at 6460.55. Income and expense accounts start each
    // year from zero.
    Decimal previous_start = income_or_expense ? Decimal() : closing - year;
    entry.previous = running_slots(previous_start, activity[i], year_end_month);
    if (income_or_expense) {
      // Only income and expense accounts get a plan; for the others entry.budget stays as
      // AccountSpec initialises it. The multiplication by 105 comes before the division by 100 so
      // that integer arithmetic loses no cents: -1628000 becomes -1709400.
      std::array<Decimal, 12> plan{};
      for (int p = 1; p <= 12; ++p)
        plan[static_cast<std::size_t>(p - 1)] = cents(period_activity(a, p) * kBudgetPercent / 100);
      entry.budget = running_slots(Decimal(), plan, year_end_month);
    }
    book.accounts.push_back(entry);
  }

  // The address list is positional, with both street lines first and the last two places left
  // blank; an empty second line still takes its place, so the city does not move up.
  for (const auto& n : kNames)
    book.names.push_back(NameSpec{n.name, {n.address1, n.address2, n.city, n.state, n.zip, "", ""}});
  return book;
}

}  // namespace qb::ledger

namespace qb::ledger {

// Gives each account a number and a title and leaves the other AccountSpec fields at their initial
// values. The table is static, but every call returns a new vector that the caller may change.
std::vector<AccountSpec> starter_accounts() {
  static const std::pair<int, const char*> kStarter[] = {
      {1000, "CASH ON HAND"},         {1100, "CHECKING ACCOUNT"},       {1150, "SAVINGS ACCOUNT"},
      {1200, "ACCOUNTS RECEIVABLE"},  {1400, "INVENTORY"},              {1600, "EQUIPMENT"},
      {1650, "ACCUMULATED DEPRECIATION"}, {2000, "ACCOUNTS PAYABLE"},   {2200, "SALES TAX PAYABLE"},
      {2300, "PAYROLL TAXES PAYABLE"}, {3000, "OWNER'S CAPITAL"},       {3100, "OWNER'S DRAWINGS"},
      {3900, "RETAINED EARNINGS"},    {4000, "SALES"},                  {4100, "SERVICE INCOME"},
      {4900, "OTHER INCOME"},         {5000, "COST OF GOODS SOLD"},     {6000, "RENT"},
      {6100, "UTILITIES"},            {6200, "TELEPHONE"},              {6300, "OFFICE SUPPLIES"},
      {6400, "INSURANCE"},            {7000, "WAGES"},                  {7100, "PAYROLL TAXES"},
      {8000, "BANK CHARGES"},         {8900, "MISCELLANEOUS EXPENSE"},
  };
  std::vector<AccountSpec> accounts;
  // The account is created inside the loop, so nothing carries over from one entry to the next.
  for (const auto& [number, title] : kStarter) {
    AccountSpec a;
    a.number = number;
    a.title = title;
    accounts.push_back(a);
  }
  return accounts;
}

}  // namespace qb::ledger
