/*
 * Builds a small shop's year month by month as drafts: sales, purchases, bills, payroll and
 * closing entries. Each month adds up its taxes, sales and wages in MonthTotals, and the closing
 * steps turn these into amounts that the next month pays or reverses through Carry. Invoices
 * schedule their own payments some weeks ahead, possibly in a later month. Every random draw comes
 * from the one generator in the planner, so adding, removing or moving a draw changes the amounts
 * and days that follow it. The planner sorts and numbers the drafts only after the last month.
 */
#include "transactions/demo_year_plan.h"

#include <algorithm>
#include <array>

#include "ledger/demo_book.h"
#include "transactions/demo_planner.h"

namespace qb::transactions {
namespace {

// Account numbers of the demo chart.
enum : int {
  kChecking = 1100, kPayroll = 1110, kSavings = 1150, kReceivables = 1200, kInventory = 1400,
  kPrepaidInsurance = 1450, kAccumFurniture = 1610, kAccumVehicles = 1710, kAccumComputers = 1810,
  kPayables = 2000, kCreditCard = 2100, kSalesTax = 2200, kPayrollTaxes = 2300, kAccruedWages = 2400,
  kLoan = 2700, kDrawings = 3100, kHardwareSales = 4000, kMarineSales = 4100, kInstallation = 4200,
  kRepairs = 4300, kDelivery = 4400, kInterestIncome = 4800, kReturns = 4900, kCostOfGoods = 5000,
  kFreightIn = 5100, kMaterials = 5200, kRent = 6000, kUtilities = 6100, kTelephone = 6200, kAdvertising = 6300,
  kOfficeSupplies = 6400, kInsurance = 6500, kRepairsMaintenance = 6600, kVehicle = 6700, kDepreciation = 6800,
  kPostage = 6900, kWagesSales = 7000, kWagesOffice = 7100, kWagesInstallers = 7200, kPayrollTaxExpense = 7300,
  kBenefits = 7400, kBankCharges = 8000, kCardFees = 8100, kInterestExpense = 8200, kProfessionalFees = 8300,
  kDues = 8400, kTravel = 8500, kMiscellaneous = 8900,
};

constexpr const char* kBank = "FIRST NATIONAL BANK";
constexpr const char* kLandlord = "MARINA PROPERTIES LLC";
constexpr const char* kTaxOffice = "STATE REVENUE DEPARTMENT";
// Whole percentages, applied through percent_of; 5 percent on 10000 cents is 500.
constexpr long long kSalesTaxPercent = 5;
constexpr long long kWithholdingPercent = 19;
constexpr long long kEmployerTaxPercent = 8;
constexpr long long kCostOfGoodsPercent = 45;

// One invoice a month is made from each row, or one in odd periods only when every_other_month is
// set. The amount is drawn between low and high and then scaled by the season, so it can fall
// outside that range.
struct Supplier {
  const char* name;
  int account;
  long long low, high;  // dollars
  const char* memo;
  long first_document;
  bool freight;          // the invoice carries a freight line
  bool every_other_month;
};

const Supplier kSuppliers[] = {
    {"BAYSIDE HARDWARE WHOLESALE", kInventory, 3500, 5000, "HARDWARE STOCK", 51207, true, false},
    {"SEA LION MARINE SUPPLY", kInventory, 3100, 4500, "MARINE STOCK", 8840, false, false},
    {"CASCADE FASTENER SUPPLY", kInventory, 1000, 1800, "FASTENERS AND ANCHORS", 220415, false, false},
    {"NORTHWEST PUMP & VALVE", kInventory, 1100, 2000, "PUMPS AND FITTINGS", 7731, false, false},
    {"MCALLISTER ROPE & RIGGING", kInventory, 700, 1500, "ROPE, CHAIN AND RIGGING", 3090, false, false},
    {"GALLAGHER PAINT COMPANY", kInventory, 500, 1000, "BOTTOM PAINT AND VARNISH", 60112, false, true},
    {"LIGHTHOUSE LUMBER", kMaterials, 800, 1400, "DOCK LUMBER FOR INSTALLATIONS", 41870, false, false},
    {"HARBOR FREIGHT LINES", kFreightIn, 380, 520, "FREIGHT ON PURCHASES", 9005, false, false},
};

// The goods amount carries sales tax and counts towards the cost of goods sold; the service amount
// does neither. A delivered job gets a further delivery line.
struct Job {
  const char* memo;
  int goods_account;
  long long goods_low, goods_high;  // dollars
  int service_account;              // 0 = none
  long long service_low, service_high;
  bool delivered;
};

const Job kJobs[] = {
    {"DOCK HARDWARE AND DELIVERY", kHardwareSales, 400, 1400, 0, 0, 0, true},
    {"MARINE SUPPLIES ON ACCOUNT", kMarineSales, 300, 1200, 0, 0, 0, true},
    {"INSTALL BILGE PUMP AND WIRING", kMarineSales, 150, 450, kInstallation, 450, 1100, false},
    {"INSTALL DOCK CLEATS AND LADDER", kHardwareSales, 120, 400, kInstallation, 400, 900, false},
    {"BOAT LIFT INSTALLATION", kHardwareSales, 300, 700, kInstallation, 900, 1600, true},
    {"OUTBOARD TUNE-UP AND PARTS", kMarineSales, 60, 260, kRepairs, 400, 950, false},
    {"WINCH AND STEERING REPAIR", kMarineSales, 40, 200, kRepairs, 420, 1000, false},
};

// A customer is picked by remainder of the list's length, so adding or removing a name changes who
// gets the invoices. Each name must also be known to the setting's name lookup, or finishing the
// plan fails.
const char* const kCustomers[] = {
    "ANCHOR POINT YACHT CLUB", "BLUE HERON CHARTERS",    "DEEP WATER BOATWORKS", "HENDRICKS CONSTRUCTION",
    "INLET SPORTFISHING",      "OCEANSIDE RESORT",       "TIDELINE DOCK BUILDERS", "ABBOTT MARINE ELECTRIC",
    "QUINN OUTBOARD SERVICE",  "BECKER, LAURA",          "FISHER, ROBERT AND ANN", "GARCIA, ELENA",
    "KELLER, THOMAS",          "PATEL, PRIYA",
};

// Pay for half a month; the seasonal employees' base pay follows the season's percentage, the
// others' stays fixed.
struct Employee {
  const char* name;
  int wages_account;
  long long half_month;  // cents
  bool seasonal;
};

const Employee kEmployees[] = {
    {"DALTON, MICHAEL", kWagesSales, 95000, false},  {"THOMPSON, GRACE", kWagesSales, 95000, false},
    {"NAKAMURA, KENJI", kWagesOffice, 110000, false}, {"RIVERA, CARLOS", kWagesInstallers, 65000, true},
    {"WESTON, DAVID", kWagesInstallers, 65000, true},
};

// Adding 50 rounds half a cent up: 12350 at 5 percent is 617.5 and gives 618, while 12345 gives
// 617. This holds for amounts of zero or more, which is what the callers pass.
long long percent_of(long long cents, long long percent) { return (cents * percent + 50) / 100; }

// The balances the year starts with that the first month settles, in cents.
struct Opening {
  // These amounts have to agree with the balances the book opens with, since the first month pays
  // or reverses exactly these sums.
  long long sales_tax = 231075;
  long long payroll_taxes = 198000;
  long long card = 124560;
  long long commissions = 159000;  // the accrued wages: sales commissions ...
  long long bonuses = 106000;      // ... and installers' bonuses
};

// What one month leaves for the next to settle.
struct Carry {
  long long sales_tax = 0;
  long long payroll_taxes = 0;
  long long card = 0;
  long long commissions = 0;
  long long bonuses = 0;
};

// What a month collects while it is planned.
struct MonthTotals {
  long long sales_tax = 0;
  long long goods_sold = 0;
  // Counter sales of hardware and installation work are kept apart because the commissions and the
  // bonuses are worked out from them alone.
  long long hardware_counter = 0;
  long long installation = 0;
  long long gross_wages = 0;
  long long withheld = 0;
};

class YearPlan {
 public:
  explicit YearPlan(const DemoSetting& setting) : plan_(setting) {
    Opening o;
    // Loading the opening balances as a carry lets the first month settle them with the same code
    // as any later month. The values are matched by position, so their order must follow the
    // fields of Carry.
    carry_ = Carry{o.sales_tax, o.payroll_taxes, o.card, o.commissions, o.bonuses};
  }

  std::vector<DemoEntry> run() {
    // The months must run in ascending order, as each settles what the one before left in carry_.
    for (int p = 1; p <= plan_.periods(); ++p) plan_month(p);
    return plan_.finish();
  }

 private:
  void plan_month(int p) {
    MonthTotals month;
    // A copy is taken because card_statement and month_end overwrite carry_ with this month's
    // amounts, while the bills and the payroll must pay last month's.
    Carry settle = carry_;
    automatic(p);
    if (p == 1) opening_settlements();
    reverse_accrual(p, settle);
    // The sales steps and the payroll fill the totals that month_end reads, so they have to come
    // before it.
    counter_sales(p, month);
    invoices(p, month);
    credit_memo(p, month);
    purchases(p);
    bills(p, settle);
    payroll(p, settle, month);
    card_statement(p);
    month_end(p, month);
    // The tax is complete once the credit memo has taken its part off; the next month's sales tax
    // return pays this figure.
    carry_.sales_tax = month.sales_tax;
  }

  long long seasonal(long long cents, int p) const {
    // Whole cents with the fraction dropped, unlike percent_of: 333001 at 85 percent is 283050.85
    // and gives 283050.
    return cents * ledger::demo_season_percent(p) / 100;
  }
  long long tax_on(long long goods) const { return percent_of(goods, kSalesTaxPercent); }
  const char* customer() { return kCustomers[plan_.next_random() % std::size(kCustomers)]; }

  DemoDraft draft(int p, int day, int source, const char* name, std::string memo,
                  std::vector<std::pair<int, long long>> lines) const {
    DemoDraft d;
    d.period = p;
    // A day past the month's end moves to its last day, so the bank charge planned for the 31st
    // falls on the 30th in a 30-day month.
    d.day = std::min(day, plan_.days_in(p));
    d.source = source;
    // Only the pointer is kept until the plan is finished, so callers must pass literals or names
    // from the tables above.
    d.name = name;
    d.memo = std::move(memo);
    d.lines = std::move(lines);
    return d;
  }
  void check(int p, int day, const char* payee, std::string memo, std::vector<std::pair<int, long long>> lines) {
    DemoDraft d = draft(p, day, kChecking, payee, std::move(memo), std::move(lines));
    // The number itself is given out after sorting, because checks for later months are added here
    // before those months are planned.
    d.numbered_check = true;
    plan_.add(std::move(d));
  }
  void entry(DemoDraft d) { plan_.add(std::move(d)); }

  // Rent and the loan payment recur: entered once flagged "@", copied into every later
  // month flagged "!".
  void automatic(int p) {
    DemoDraft rent = draft(p, 1, kChecking, kLandlord, "MONTHLY RENT - STORE AND YARD", {{kRent, 240000}});
    // The loan account takes 48000 of principal and the interest expense 14000, so checking pays
    // 62000 cents.
    DemoDraft loan = draft(p, 15, kChecking, kBank, "EQUIPMENT LOAN PAYMENT",
                           {{kLoan, 48000}, {kInterestExpense, 14000}});
    for (DemoDraft* d : {&rent, &loan}) {
      if (p == 1) {
        d->flag = '@';
      } else {
        d->flag = '!';
        d->mode = PostingMode::kAutomatic;
        // This puts the copy ahead of the month's other transactions when the drafts are sorted,
        // even the loan payment dated the 15th.
        d->automatic_copy = true;
      }
      entry(std::move(*d));
    }
  }

  // Last year's open receivables and payables are settled in the first month.
  void opening_settlements() {
    const std::pair<const char*, long long> received[] = {{"ANCHOR POINT YACHT CLUB", 421000},
                                                          {"HENDRICKS CONSTRUCTION", 365040},
                                                          {"TIDELINE DOCK BUILDERS", 289000},
                                                          {"OCEANSIDE RESORT", 212000}};
    int day = 6;
    for (const auto& [name, amount] : received) {
      // A negative amount credits the receivables, and the balancing source amount becomes a
      // deposit to checking. The four payments fall on days 6, 9, 12 and 15.
      entry(draft(1, day, kChecking, name, "PAYMENT ON ACCOUNT", {{kReceivables, -amount}}));
      day += 3;
    }
    const std::pair<const char*, long long> paid[] = {{"BAYSIDE HARDWARE WHOLESALE", 512000},
                                                      {"SEA LION MARINE SUPPLY", 387560},
                                                      {"NORTHWEST PUMP & VALVE", 290415},
                                                      {"CASCADE FASTENER SUPPLY", 248545}};
    day = 8;
    for (const auto& [name, amount] : paid) {
      check(1, day, name, "BALANCE FORWARD", {{kPayables, amount}});
      day += 2;
    }
  }

  // Takes last month's accrual back out of the wage accounts. The payroll of the 15th charges the
  // same commissions and bonuses to wages in full, so without this entry they would count as an
  // expense twice. In the first month 265000 is debited to accrued wages against credits of 159000
  // and 106000.
  void reverse_accrual(int p, const Carry& settle) {
    entry(draft(p, 1, 0, "", "REVERSE ACCRUED WAGES",
                {{kAccruedWages, settle.commissions + settle.bonuses},
                 {kWagesSales, -settle.commissions},
                 {kWagesInstallers, -settle.bonuses}}));
  }

  // The week's counter sales, less the card processor's fee.
  void counter_sales(int p, MonthTotals& month) {
    int week = 1;
    for (int day = 7; day <= 28; day += 7, ++week) {
      long long hardware = seasonal(plan_.cents_between(3300, 4300), p);
      long long marine = seasonal(plan_.cents_between(1700, 2300), p);
      long long delivery = plan_.cents_between(40, 110);
      long long tax = tax_on(hardware + marine);
      // The fee is 1.3 percent of all that was taken in, tax included, with the fraction dropped.
      // Goods of 550000, delivery of 7000 and tax of 27500 make 584500; the fee is 7598 and the
      // deposit 576902.
      long long fee = (hardware + marine + delivery + tax) * 13 / 1000;
      entry(draft(p, day, kChecking, "", "COUNTER SALES - WEEK " + std::to_string(week),
                  {{kHardwareSales, -hardware}, {kMarineSales, -marine}, {kDelivery, -delivery},
                   {kSalesTax, -tax}, {kCardFees, fee}}));
      month.sales_tax += tax;
      month.goods_sold += hardware + marine;
      month.hardware_counter += hardware;
    }
  }

  // Invoices to customers, each paid some weeks later unless that is after the open month.
  void invoices(int p, MonthTotals& month) {
    int count = 8 + static_cast<int>(plan_.next_random() % 3);
    std::vector<int> days;
    // All days are drawn and sorted before the first invoice is made, so that the invoice numbers
    // rise with the dates within the month.
    for (int i = 0; i < count; ++i) days.push_back(plan_.day_between(2, plan_.days_in(p) - 1));
    std::sort(days.begin(), days.end());
    for (int day : days) {
      const Job& job = kJobs[plan_.next_random() % std::size(kJobs)];
      const char* name = customer();
      long long goods = seasonal(plan_.cents_between(job.goods_low, job.goods_high), p);
      std::vector<std::pair<int, long long>> lines{{job.goods_account, -goods}};
      if (job.service_account != 0) {
        long long service = seasonal(plan_.cents_between(job.service_low, job.service_high), p);
        lines.push_back({job.service_account, -service});
        // Repairs are left out, as the installers' bonuses rest on installation work alone.
        if (job.service_account == kInstallation) month.installation += service;
      }
      if (job.delivered) lines.push_back({kDelivery, -plan_.cents_between(35, 120)});
      // Neither service nor delivery is taxed: goods of 50000 bear 2500 whatever else is on the
      // invoice.
      long long tax = tax_on(goods);
      lines.push_back({kSalesTax, -tax});
      month.sales_tax += tax;
      month.goods_sold += goods;
      long long total = 0;
      // The lines are credits, so subtracting them gives a positive total. It must be taken before
      // the lines are moved into the draft, and the payment later clears exactly this sum.
      for (const auto& line : lines) total -= line.second;

      std::string number = std::to_string(plan_.next_invoice());
      DemoDraft invoice = draft(p, day, kReceivables, name, job.memo, std::move(lines));
      invoice.document = number;
      entry(std::move(invoice));
      // The number of days is drawn even when the payment would fall after the last planned month.
      // In that case no payment is added and the invoice stays open in the receivables.
      if (auto paid = plan_.later({p, day}, plan_.day_between(15, 40)))
        entry(draft(paid->period, paid->day, kChecking, name, "PAYMENT - INVOICE " + number,
                    {{kReceivables, -total}}));
    }
  }

  void credit_memo(int p, MonthTotals& month) {
    long long returned = seasonal(plan_.cents_between(80, 450), p);
    long long tax = tax_on(returned);
    DemoDraft memo = draft(p, plan_.day_between(10, 26), kReceivables, customer(), "RETURNED GOODS - CREDIT",
                           {{kReturns, returned}, {kSalesTax, tax}});
    memo.document = "CM" + std::to_string(100 + p);
    entry(std::move(memo));
    // The tax given back to the customer lowers what next month's return pays.
    month.sales_tax -= tax;
  }

  // Supplier invoices on the payables, each paid by check on thirty days' terms; now and
  // then goods go back for a credit.
  void purchases(int p) {
    for (const Supplier& s : kSuppliers) {
      if (s.every_other_month && p % 2 == 0) continue;
      int day = plan_.day_between(2, 24);
      long long amount = seasonal(plan_.cents_between(s.low, s.high), p);
      std::vector<std::pair<int, long long>> lines{{s.account, amount}};
      if (s.freight) lines.push_back({kFreightIn, plan_.cents_between(60, 140)});
      long long total = 0;
      // Summed before the lines are moved away; the freight is part of what the check pays later.
      for (const auto& line : lines) total += line.second;
      // Each supplier's numbers rise by 13 a period: a first document of 51207 gives 51220 in
      // period 1 and 51233 in period 2.
      std::string number = std::to_string(s.first_document + 13L * p);
      DemoDraft invoice = draft(p, day, kPayables, s.name, s.memo, std::move(lines));
      invoice.document = number;
      entry(std::move(invoice));
      if (auto due = plan_.later({p, day}, plan_.day_between(25, 32)))
        check(due->period, due->day, s.name, "INVOICE " + number, {{kPayables, total}});
    }
    // Periods 2, 5, 8 and 11 have a return; the negative inventory line reduces what is owed to
    // the supplier.
    if (p % 3 == 2) {
      DemoDraft back = draft(p, plan_.day_between(12, 22), kPayables, "MCALLISTER ROPE & RIGGING",
                             "RETURN - DAMAGED ROPE", {{kInventory, -plan_.cents_between(90, 240)}});
      back.document = "RA" + std::to_string(400 + p);
      entry(std::move(back));
    }
  }

  // The month's bills paid by check, the bank's charge and the owner's drawing.
  void bills(int p, const Carry& settle) {
    check(p, 3, "EVERGREEN INSURANCE GROUP", "GROUP HEALTH PREMIUM", {{kBenefits, 45000}});
    // Periods 1, 4, 7 and 10. The prepaid 135000 covers three months of the 45000 that month_end
    // moves to expense, so changing one amount means changing the other.
    if (p % 3 == 1) {
      check(p, 3, "EVERGREEN INSURANCE GROUP", "BUSINESS INSURANCE - QUARTER", {{kPrepaidInsurance, 135000}});
      check(p, 18, "JOHNSON & WEBB CPAS", "QUARTERLY ACCOUNTING SERVICES", {{kProfessionalFees, 120000}});
    }
    check(p, plan_.day_between(4, 6), "PACIFIC POWER & LIGHT", "ELECTRIC SERVICE",
          {{kUtilities, plan_.cents_between(380, 500)}});
    check(p, plan_.day_between(5, 9), "OFFICE DEPOT EXPRESS", "OFFICE SUPPLIES",
          {{kOfficeSupplies, plan_.cents_between(120, 240)}});
    check(p, plan_.day_between(8, 10), "CITY OF PORT ELLIS", "WATER AND SEWER",
          {{kUtilities, plan_.cents_between(90, 140)}});
    // This deposit, the card payment and the sales tax return take their amounts from the previous
    // month's carry, so that they clear what that month left on those accounts. In period 1 they
    // pay the opening balances.
    check(p, 10, kBank, "PAYROLL TAX DEPOSIT", {{kPayrollTaxes, settle.payroll_taxes}});
    check(p, plan_.day_between(9, 12), "SALTWATER SIGN COMPANY", "ADVERTISING - SIGNS AND PRINT",
          {{kAdvertising, seasonal(plan_.cents_between(650, 1050), p)}});
    check(p, plan_.day_between(11, 13), "COASTAL BELL TELEPHONE", "TELEPHONE SERVICE",
          {{kTelephone, plan_.cents_between(215, 265)}});
    check(p, 12, kBank, "CREDIT CARD PAYMENT", {{kCreditCard, settle.card}});
    check(p, plan_.day_between(16, 20), "VALLEY TRUCK & AUTO", "DELIVERY TRUCK FUEL AND SERVICE",
          {{kVehicle, plan_.cents_between(420, 660)}});
    check(p, plan_.day_between(17, 19), "UNITED PARCEL DELIVERY", "INBOUND PARCELS",
          {{kFreightIn, plan_.cents_between(40, 90)}});
    check(p, 20, kTaxOffice, "SALES TAX RETURN", {{kSalesTax, settle.sales_tax}});
    check(p, plan_.day_between(22, 26), "YAQUINA BAY ELECTRIC", "SHOP REPAIRS AND MAINTENANCE",
          {{kRepairsMaintenance, plan_.cents_between(220, 420)}});
    check(p, 28, "", "OWNER'S DRAW", {{kDrawings, 150000}});
    check(p, 8, "", "PETTY CASH REIMBURSEMENT",
          {{kPostage, plan_.cents_between(12, 30)}, {kOfficeSupplies, plan_.cents_between(15, 40)},
           {kMiscellaneous, plan_.cents_between(10, 35)}});
    // The bank takes its charge from the account: no check number.
    entry(draft(p, 31, kChecking, kBank, "SERVICE CHARGE", {{kBankCharges, plan_.cents_between(35, 55)}}));
  }

  // Paychecks from the payroll account on the 15th and the last day, funded from checking
  // the same day; the 15th pays out what the last month accrued.
  void payroll(int p, const Carry& settle, MonthTotals& month) {
    for (int day : {15, plan_.days_in(p)}) {
      // The paychecks are held back until their net total is known, because the funding check has
      // to be added first.
      std::vector<DemoDraft> paychecks;
      long long funding = 0;
      for (const Employee& e : kEmployees) {
        long long gross = e.seasonal ? seasonal(e.half_month, p) : e.half_month;
        // Half goes to each of the two sales employees, and the bonuses are split likewise between
        // the two installers. In the first month 95000 plus 79500 makes a gross of 174500, of
        // which 33155 is withheld. Another employee on either wage account would need a different
        // share.
        if (day == 15 && e.wages_account == kWagesSales) gross += settle.commissions / 2;
        if (day == 15 && e.wages_account == kWagesInstallers) gross += settle.bonuses / 2;
        long long withheld = percent_of(gross, kWithholdingPercent);
        DemoDraft pay = draft(p, day, kPayroll, e.name, "PAY PERIOD ENDING " + plan_.shown_date(p, day),
                              {{e.wages_account, gross}, {kPayrollTaxes, -withheld}});
        pay.numbered_check = true;
        paychecks.push_back(std::move(pay));
        funding += gross - withheld;
        month.gross_wages += gross;
        month.withheld += withheld;
      }
      // The check moves exactly the net pay into the payroll account. The stable sort keeps it
      // ahead of the day's paychecks, so the money arrives before it is spent.
      check(p, day, "", "PAYROLL FUNDING", {{kPayroll, funding}});
      for (auto& pay : paychecks) entry(std::move(pay));
    }
  }

  // The card statement arrives as an invoice on the card account; next month pays it.
  void card_statement(int p) {
    std::vector<std::pair<int, long long>> lines{{kTravel, plan_.cents_between(120, 300)},
                                                 {kDues, 6000},
                                                 {kMiscellaneous, plan_.cents_between(40, 110)},
                                                 {kPostage, plan_.cents_between(70, 120)}};
    long long total = 0;
    for (const auto& line : lines) total += line.second;
    entry(draft(p, 25, kCreditCard, kBank, "CREDIT CARD STATEMENT", std::move(lines)));
    // Next month's card payment uses this total, so it clears the whole statement.
    carry_.card = total;
  }

  // The general entries of the month's end.
  void month_end(int p, const MonthTotals& month) {
    int last = plan_.days_in(p);
    entry(draft(p, last, kSavings, kBank, "INTEREST EARNED", {{kInterestIncome, -plan_.cents_between(38, 52)}}));
    // The three credits of 16000, 95000 and 52000 must add up to the 163000 debit, since an entry
    // without a source account has to balance by itself.
    entry(draft(p, last, 0, "", "MONTHLY DEPRECIATION",
                {{kDepreciation, 163000}, {kAccumFurniture, -16000}, {kAccumVehicles, -95000},
                 {kAccumComputers, -52000}}));
    entry(draft(p, last, 0, "", "INSURANCE EXPIRED", {{kInsurance, 45000}, {kPrepaidInsurance, -45000}}));
    // The base is the full gross pay of both paydays, including the commissions and bonuses paid
    // on the 15th.
    long long employer = percent_of(month.gross_wages, kEmployerTaxPercent);
    entry(draft(p, last, 0, "", "EMPLOYER PAYROLL TAXES", {{kPayrollTaxExpense, employer}, {kPayrollTaxes, -employer}}));
    long long cost = percent_of(month.goods_sold, kCostOfGoodsPercent);
    entry(draft(p, last, 0, "", "COST OF GOODS SOLD", {{kCostOfGoods, cost}, {kInventory, -cost}}));
    // Hardware counter sales of 1520000 give commissions of 30400; marine goods and invoiced
    // hardware earn none.
    long long commissions = percent_of(month.hardware_counter, 2);
    long long bonuses = percent_of(month.installation, 3);
    // The credit is the sum of the two rounded amounts, so rounding cannot unbalance the entry.
    entry(draft(p, last, 0, "", "ACCRUED COMMISSIONS AND BONUSES",
                {{kWagesSales, commissions}, {kWagesInstallers, bonuses}, {kAccruedWages, -(commissions + bonuses)}}));
    // The deposit due next month joins the employees' withheld tax and the employer's share, both
    // of which were credited to the payroll taxes account this month.
    carry_.payroll_taxes = month.withheld + employer;
    carry_.commissions = commissions;
    carry_.bonuses = bonuses;
  }

  // Holds the generator, the invoice counter and the drafts for the whole year, so one planner
  // must serve all months.
  DemoPlanner plan_;
  Carry carry_;
};

}  // namespace

// Each call starts a fresh planner and leaves the caller's setting unchanged, as the planner
// counts invoices in its own copy.
std::vector<DemoEntry> plan_demo_year(const DemoSetting& setting) { return YearPlan(setting).run(); }

}  // namespace qb::transactions
