/*
 * Checks the entry rules as plain functions, with no screen or book files: reading and showing
 * amounts, checking dates against a company's fiscal year, and choosing type names and document
 * numbers. The cases pair typed text with the stored form and stored values with the text shown,
 * so both directions are covered.
 */
#include "transactions/entry_rules.h"

#include <gtest/gtest.h>

#include "ledger/company.h"

namespace qb::transactions {
namespace {

// Values 11 and 12 are the year-end month and the two-digit fiscal year. The year always ends in
// December here, so the last accepted date is 12/31 of fiscal_year.
ledger::Company calendar_company(const char* fiscal_year) {
  std::array<std::string, 14> ci{};
  ci[1] = "TEST";
  ci[11] = "12";
  ci[12] = fiscal_year;
  return ledger::company_from_values(ci);
}

TEST(EntryRules, Amounts) {
  struct Case { const char* text; bool cents; const char* value; int sign; };
  // The value never carries the sign, which is returned apart: -1, 1, or 0 when none was typed.
  // With cents set, digits without a point count cents, so "5" is 0.05.
  for (Case c : {Case{"250.00-", false, "250", -1}, Case{"+250", false, "250", 1}, Case{"", false, "0", 0},
                 Case{"12.5", false, "12.5", 0}, Case{"1250", true, "12.5", 0}, Case{"5", true, "0.05", 0},
                 Case{"12.50", true, "12.5", 0}, Case{"9999999.99", false, "9999999.99", 0}}) {
    auto a = parse_amount(c.text, c.cents);
    ASSERT_TRUE(a) << c.text;
    EXPECT_EQ(a->value, *ledger::Decimal::parse(c.value)) << c.text;
    EXPECT_EQ(a->sign, c.sign) << c.text;
  }
  for (const char* bad : {"12.00", "1.2.3", "12.345", "1-2", "10000000", "abc", "--5"})
    EXPECT_FALSE(parse_amount(bad, std::string_view(bad) == "12.00")) << bad;
  EXPECT_FALSE(parse_amount("10000000", false));
  // The edit text drops the sign too, and in cents mode the point: "1250" reads back as 12.50.
  EXPECT_EQ(amount_edit_text(*ledger::Decimal::parse("-12.5"), true, false), "1250");
  EXPECT_EQ(amount_edit_text(*ledger::Decimal::parse("-12.5"), false, false), "12.50");
  EXPECT_EQ(amount_edit_text(ledger::Decimal(), false, true), "");
}

// Dates are typed month first, or day first when the flag is set, and come back as year, month,
// day: "022984" gives "840229". A refused date gives no value.
TEST(EntryRules, Dates) {
  auto c84 = calendar_company("84");
  EXPECT_EQ(check_date("022984", false, c84), "840229");
  auto c83 = calendar_company("83");
  EXPECT_FALSE(check_date("022983", false, c83));
  EXPECT_FALSE(check_date("043183", false, c83));
  EXPECT_FALSE(check_date("010184", false, c83));  // after the fiscal year
  EXPECT_EQ(check_date("311283", true, c83), "831231");
  EXPECT_EQ(check_date("123182", false, c83), "821231");  // before the year is accepted
  auto c00 = calendar_company("00");
  EXPECT_EQ(check_date("022900", false, c00), "000229");  // 2000 was a leap year
  EXPECT_EQ(check_date("123199", false, c00), "991231");  // 1999 is before 2000's year end
  auto c26 = calendar_company("26");
  EXPECT_FALSE(check_date("010127", false, c26));
  EXPECT_EQ(shown_date("830517", false), "05/17/83");
  EXPECT_EQ(shown_date("830517", true), "17/05/83");
  EXPECT_EQ(shown_date("", false), "__/__/__");
}

TEST(EntryRules, TypeNamesMarksAndDocuments) {
  struct Case { int number; int direction; const char* name; };
  // Names are padded to 12 characters, so a shorter one overwrites a longer one on screen. The
  // same direction means opposite things for 1250 and 2100: a debit is an invoice to a customer
  // but a credit memo from a supplier.
  for (Case c : {Case{1100, -1, "CHECK       "}, Case{1100, 1, "DEPOSIT     "}, Case{1250, 1, "INVOICE     "},
                 Case{1250, -1, "CREDIT MEMO "}, Case{2100, -1, "INVOICE     "}, Case{2100, 1, "CREDIT MEMO "},
                 Case{1450, 1, "            "}, Case{0, 1, "            "}})
    EXPECT_EQ(transaction_type_name(c.number, c.direction), c.name) << c.number << " " << c.direction;
  EXPECT_EQ(direction_mark(-1), "(-)");
  EXPECT_EQ(direction_mark(0), "(\xF1)");
  EXPECT_EQ(direction_name(1), "(DEBIT)       ");
  EXPECT_EQ(document_default(1100, -1, ledger::Decimal(1040)), "1041");
  EXPECT_EQ(document_default(1250, 1, ledger::Decimal(344)), "345");
  // Deposits and supplier invoices take no number from the account's sequence, so nothing is
  // offered.
  EXPECT_FALSE(document_default(1100, 1, ledger::Decimal(1040)));
  EXPECT_FALSE(document_default(2100, -1, ledger::Decimal(5)));
  // Leading zeros go from a numeric document; other text is shown as it is.
  EXPECT_EQ(shown_document("0123"), "123");
  EXPECT_EQ(shown_document("AB"), "AB");
}

}  // namespace
}  // namespace qb::transactions
