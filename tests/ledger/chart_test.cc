/*
 * Checks how the chart of accounts is loaded and how an account is looked up in it. The loading
 * tests write ACNAME.ACT (texts) and ACSORT.ACT (orders) byte by byte, then expect either an exact
 * Chart or a LedgerDamage. The lookup tests build a chart in memory and pass find_account and
 * find_graph_account a callback that plays scripted keys, so a case fixes both the candidates
 * offered and the key that ended the search.
 */
#include "ledger/chart.h"

#include <gtest/gtest.h>

#include "ledger/damage.h"
#include "ledger_fixture.h"

namespace qb::ledger {
namespace {

using machine::Key;
using test::concat;
using test::le16;
using test::pad;
using test::text_bytes;

// The filler is 'Z' rather than a space, so a title read past its stated length shows up as stray
// letters.
test::Raw account_record(int code, const std::string& text) {
  return pad(concat({le16(code), text_bytes(text)}), kAccountRecordLength, 'Z');
}

class ChartFiles : public test::LedgerTest {};

TEST_F(ChartFiles, TitleCodeGivesTheTitleLength) {
  // The last two digits of the code are the title length, counted after the four-digit number and
  // its space: 214 gives 14, so 5 + 14 = 19 characters are kept and "XYZ" is dropped; 105 gives 5,
  // which cuts "SALES TAX" to "SALES". The count of 2 stands in a 45-byte record before the
  // accounts.
  write_raw("ACNAME.ACT", concat({pad(le16(2), 45), account_record(214, "1100 CHECKING ACCT.XYZ"),
                                  account_record(105, "4000 SALES TAX")}));
  // One list follows the other: 2, 1 by title, then 1, 2 by number. Numbers may stand on lines of
  // their own or share one with a comma. The title order is kept as stored, although CHECKING
  // sorts before SALES.
  write_text("ACSORT.ACT", "2\r\n1\r\n 1 , 2\r\n");
  Chart chart = load_chart(machine.dos, Drives{});
  ASSERT_EQ(chart.account_count, 2);
  // Index 0 is no record of the file; the loader supplies its text and puts 0 at the head of both
  // orders.
  EXPECT_EQ(chart.account_text[0], "0000 NO SOURCE ACCOUNT");
  EXPECT_EQ(chart.account_text[1], "1100 CHECKING ACCT.");
  EXPECT_EQ(chart.account_text[1].size(), 19u);
  EXPECT_EQ(chart.account_text[2], "4000 SALES");
  EXPECT_EQ(chart.title_order, (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(chart.number_order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(chart.account_number(1), 1100);
  EXPECT_EQ(chart.account_number(0), 0);
  // An index past the count answers 0, as index 0 does, instead of failing.
  EXPECT_EQ(chart.account_number(9), 0);
}

// Each case breaks one of the rules a loaded chart must keep: a count of at most 250 that fits the
// file, two complete orders that name each account once, titles that fit their field, and numbers
// made of digits.
TEST_F(ChartFiles, DamagedChartIsReportedNotTrusted) {
  struct Case {
    const char* what;
    test::Raw names;
    std::string orders;
  };
  auto good = account_record(5, "1100 CHECK");
  // With a count of n the order file must hold 2n whole numbers from 1 to n. For two accounts "1 5
  // 1 2" goes out of range, "1 1 1 2" repeats index 1 and so loses 2, and "1 2 1" is one number
  // short. Code 139 asks for a 39-character title, which the field cannot hold.
  const std::vector<Case> cases{
      {"count past the end of the file", concat({pad(le16(3), 45), good, good}), "1\r\n2\r\n3\r\n1\r\n2\r\n3\r\n"},
      {"count above 250", concat({pad(le16(300), 45), good}), "1\r\n1\r\n"},
      {"order names an index beyond the chart", concat({pad(le16(2), 45), good, good}), "1\r\n5\r\n1\r\n2\r\n"},
      {"order repeats an index", concat({pad(le16(2), 45), good, good}), "1\r\n1\r\n1\r\n2\r\n"},
      {"order ends early", concat({pad(le16(2), 45), good, good}), "1\r\n2\r\n1\r\n"},
      {"order holds a number beyond an int", concat({pad(le16(2), 45), good, good}), "1e300\r\n2\r\n1\r\n2\r\n"},
      {"order holds no number", concat({pad(le16(2), 45), good, good}), "nan\r\n2\r\n1\r\n2\r\n"},
      {"order holds a fraction", concat({pad(le16(2), 45), good, good}), "1.5\r\n2\r\n1\r\n2\r\n"},
      {"title code too long for the field", concat({pad(le16(1), 45), account_record(139, "1100 X")}), "1\r\n1\r\n"},
      {"number is not digits", concat({pad(le16(1), 45), account_record(1, "11A0 X")}), "1\r\n1\r\n"},
  };
  for (const auto& c : cases) {
    write_raw("ACNAME.ACT", c.names);
    write_text("ACSORT.ACT", c.orders);
    EXPECT_THROW(load_chart(machine.dos, Drives{}), LedgerDamage) << c.what;
  }
}

// The message must quote the value as read, before any narrowing to an int: 1.5 may not turn into
// 1, and 1e300, which no int can hold, appears as 1e+300.
TEST_F(ChartFiles, AnOrderEntryThatIsNoIndexIsNamedAsItWasWritten) {
  const std::pair<const char*, const char*> cases[] = {
      {"0", "position 1 holds account index 0,"},       {"7", "position 1 holds account index 7,"},
      {"1.5", "position 1 holds account index 1.5,"},   {"1e300", "position 1 holds account index 1e+300,"},
      {"-3", "position 1 holds account index -3,"},
  };
  // Both accounts are sound and the other three order numbers are valid, so the first entry is the
  // sole cause of the damage.
  write_raw("ACNAME.ACT", concat({pad(le16(2), 45), account_record(5, "1100 CHECK"), account_record(5, "1200 CUSTO")}));
  for (auto [entry, named] : cases) {
    write_text("ACSORT.ACT", std::string(entry) + "\r\n2\r\n1\r\n2\r\n");
    try {
      load_chart(machine.dos, Drives{});
      ADD_FAILURE() << entry << " was taken";
    } catch (const LedgerDamage& damage) {
      EXPECT_NE(std::string(damage.what()).find(named), std::string::npos) << damage.what();
    }
  }
}

// A chart whose titles put non-source accounts among the "CASH" titles.
Chart lookup_chart() {
  // Number order is the order written here. By title it runs 2000, 1200, 3000, 4100, 5000, 1110,
  // 1100, 1000, 4000, so "CASH" meets 4100 and 5000 before the source account 1110. The empty
  // first text fills index 0.
  return build_chart({"", "1000 PETTY CASH", "1100 CHECKING ACCOUNT", "1110 CASH REGISTER", "1200 ACCOUNTS RECEIVABLE",
                      "2000 ACCOUNTS PAYABLE", "3000 CAPITAL", "4000 SALES", "4100 CASH DISCOUNTS",
                      "5000 CASH OVER AND SHORT"});
}

// In the cases below Enter, Down and F3 accept the candidate shown, a space moves to the next,
// Left goes back one, Ctrl-Left ends the search as not found and Esc abandons it.
const Key kEnter = Key::character(machine::key_char::kEnter);
const Key kEsc = Key::character(machine::key_char::kEscape);
const Key kOther = Key::character(' ');
const Key kLeft = Key::extended_key(machine::scan::kLeft);
const Key kCtrlLeft = Key::extended_key(machine::scan::kCtrlLeft);
const Key kDown = Key::extended_key(machine::scan::kDown);
const Key kF3 = Key::extended_key(machine::scan::kF3);

// Answers the candidates offered with `keys` in turn and notes their account numbers.
Offer answering(const Chart& chart, const char* typed, const std::vector<Key>& keys, std::vector<int>& shown) {
  // The callback keeps its own place in the keys, so each call of answering starts from the first
  // one. It refers to chart, keys and shown, which must outlive it.
  return [&chart, typed, &keys, &shown, next = std::size_t{0}](int k) mutable {
    shown.push_back(chart.account_number(k));
    // Running out of keys fails the test, and the Esc ends the search instead of leaving it to go
    // round again.
    if (next >= keys.size()) {
      ADD_FAILURE() << typed << ": more candidates offered than keys";
      return kEsc;
    }
    return keys[next++];
  };
}

TEST(FindAccount, OffersCandidatesThroughTheCallback) {
  struct Case {
    const char* typed;
    bool source;
    bool searching;
    std::vector<Key> keys;
    LookupOutcome outcome;
    int number;                // account number accepted
    std::vector<int> shown;    // account numbers offered, in order
    bool key_passed;
  };
  using O = LookupOutcome;
  // Digits search by number and letters by title, in either case. "1" with space, Left, Down shows
  // 1000, 1100, 1000 and accepts 1000; Left on the first candidate shows it again. A complete
  // number or title is accepted without an offer, so no key comes back. With source set, "cash"
  // skips 4100 and 5000 and offers 1110, but searching lifts that filter and 4100 comes first.
  const std::vector<Case> cases{
      {"1", false, false, {kEnter}, O::Found, 1000, {1000}, true},
      {"1", false, false, {kOther, kEnter}, O::Found, 1100, {1000, 1100}, true},
      {"1", false, false, {kOther, kLeft, kDown}, O::Found, 1000, {1000, 1100, 1000}, true},
      {"1", false, false, {kLeft, kEnter}, O::Found, 1000, {1000, 1000}, true},
      {"11", false, false, {kCtrlLeft}, O::NotFound, 0, {1100}, false},
      {"1", false, false, {kOther, kOther, kOther, kOther}, O::NotFound, 0, {1000, 1100, 1110, 1200}, false},
      {"1", true, false, {kEsc}, O::Abandoned, 0, {1000}, false},
      {"CASH", false, false, {kF3}, O::Found, 4100, {4100}, true},
      {"cash", true, false, {kEnter}, O::Found, 1110, {1110}, true},
      {"CASH", true, true, {kEnter}, O::Found, 4100, {4100}, true},
      {"1100", true, false, {}, O::Found, 1100, {}, false},
      {"4", true, false, {}, O::NotFound, 0, {}, false},
      {"4", false, false, {kEnter}, O::Found, 4000, {4000}, true},
      {"CHECKING", false, false, {kEnter}, O::Found, 1100, {1100}, true},
      {"checking account", false, false, {}, O::Found, 1100, {}, false},
      {"9", false, false, {}, O::NotFound, 0, {}, false},
      {"0", true, false, {}, O::NotFound, 0, {}, false},
      {"5", true, false, {}, O::NotFound, 0, {}, false},
      {"  ", false, false, {}, O::NotFound, 0, {}, false},
  };
  Chart chart = lookup_chart();
  for (const auto& c : cases) {
    std::vector<int> shown;
    Offer offer = answering(chart, c.typed, c.keys, shown);
    LookupResult r = find_account(chart, c.typed, c.source, c.searching, offer);
    EXPECT_EQ(r.outcome, c.outcome) << c.typed;
    if (c.outcome == O::Found) {
      EXPECT_EQ(chart.account_number(r.index), c.number) << c.typed;
    }
    EXPECT_EQ(shown, c.shown) << c.typed;
    // A key is handed back when it accepted a candidate, not when the search ended without one or
    // nothing was offered.
    EXPECT_EQ(r.key.has_value(), c.key_passed) << c.typed;
    if (c.key_passed) {
      EXPECT_EQ(*r.key, c.keys.back()) << c.typed;
    }
    EXPECT_EQ(r.last_shown.has_value(), !c.shown.empty()) << c.typed;
  }
}

TEST(FindGraphAccount, F2GoesOnToTheNextCandidateAndEveryAccountIsOffered) {
  const Key kF2 = Key::extended_key(machine::scan::kF2);
  const Key kUp = Key::extended_key(machine::scan::kUp);
  struct Case {
    const char* typed;
    std::vector<Key> keys;
    LookupOutcome outcome;
    int number;              // account number accepted
    std::vector<int> shown;  // account numbers offered, in order
  };
  using O = LookupOutcome;
  // An empty text matches every title here, so F2 twice walks 2000, 1200, 3000 in title order.
  // Past the last match of "AC" the result is not found; there is no wrapping round to 2000. Up
  // accepts a candidate just as Down does.
  const std::vector<Case> cases{
      {"", {kEnter}, O::Found, 2000, {2000}},  // every title, from the first
      {"", {kF2, kF2, kEnter}, O::Found, 3000, {2000, 1200, 3000}},
      {"AC", {kLeft, kEnter}, O::Found, 2000, {2000, 2000}},  // the first account stays
      {"AC", {kF2, kF2}, O::NotFound, 0, {2000, 1200}},       // past the last match
      {"4000", {}, O::Found, 4000, {}},
      {"40", {kEnter}, O::Found, 4000, {4000}},
      {"CASH", {kF3}, O::Found, 4100, {4100}},
      {"CASH", {kOther, kUp}, O::Found, 5000, {4100, 5000}},
      {"5", {kDown}, O::Found, 5000, {5000}},  // no source-account filter
      {"1", {kEsc}, O::Abandoned, 0, {1000}},
  };
  Chart chart = lookup_chart();
  const AccountOrders accounts{chart.account_text, chart.title_order, chart.number_order};
  for (const auto& c : cases) {
    std::vector<int> shown;
    LookupResult r = find_graph_account(accounts, c.typed, answering(chart, c.typed, c.keys, shown));
    EXPECT_EQ(r.outcome, c.outcome) << c.typed;
    if (c.outcome == O::Found) {
      EXPECT_EQ(chart.account_number(r.index), c.number) << c.typed;
    }
    EXPECT_EQ(shown, c.shown) << "'" << c.typed << "'";
  }
}

TEST(FindAccount, EmptyChartFindsNothing) {
  // Such a chart has index 0 alone, which is no account and must not be offered, even for an empty
  // text that every title would match.
  Chart empty = build_chart({""});
  auto never = [](int) -> Key {
    ADD_FAILURE() << "nothing to offer";
    return kEsc;
  };
  for (const char* typed : {"1", "CASH", "", "1100"})
    EXPECT_EQ(find_account(empty, typed, false, false, never).outcome, LookupOutcome::NotFound) << typed;
}

}  // namespace
}  // namespace qb::ledger
