#pragma once
// The chart of accounts: ACNAME.ACT and ACSORT.ACT.
//
// ACNAME.ACT, record length 45, record 1 = account_count (at most 250); account n in
// record n + 1:
//   bytes 1-2   title code (binary integer): modulo 100 = title length, hundreds unused here
//   bytes 3-6   account number, four digits
//   byte  7     a space
//   bytes 8-45  title; the first (title code mod 100) characters count
// ACSORT.ACT, text: the title order (account_count indices), then the number order.
#include <string>
#include <string_view>
#include <vector>

#include "ledger/files.h"
#include "ledger/lookup.h"
#include "machine/dos.h"

namespace qb::ledger {

inline constexpr const char* kAccountFile = "ACNAME.ACT";
inline constexpr const char* kAccountOrderFile = "ACSORT.ACT";
inline constexpr int kAccountRecordLength = 45;
inline constexpr int kMaxAccounts = 250;
inline constexpr std::size_t kTitleWidth = 38;
inline constexpr const char* kNoSourceAccount = "0000 NO SOURCE ACCOUNT";

struct Chart {
  int account_count = 0;
  std::vector<std::string> account_text;  // 0..account_count; 0 = "0000 NO SOURCE ACCOUNT"
  std::vector<int> title_order;           // positions 0..account_count; position 0 holds 0
  std::vector<int> number_order;
  // The numeric value of the first four characters of account_text(n); 0 for index 0 or
  // an index outside the chart.
  int account_number(int n) const;
};

// A chart from account texts 1..n ("1100 CHECKING"; texts[0] is ignored), both orders
// computed.
Chart build_chart(const std::vector<std::string>& texts);

// The lines of ACSORT.ACT: the title order, then the number order, one index a line.
std::vector<std::string> account_order_lines(const Chart& chart);

// The account number of an account text: the value of its first four characters.
int account_text_number(std::string_view text);

// An ACNAME.ACT record and back. The decoder returns the account text.
machine::Bytes encode_account(int number, std::string_view title, int title_hundreds = 0);
std::string decode_account(const machine::Bytes& record);

Chart load_chart(machine::Dos& dos, const Drives& drives);

// The lookup of an account field: by number when the typed text's whole numeric value is
// not 0, else by title. In the source field of a transaction being entered (not in a
// search) only source accounts are offered.
LookupResult find_account(const Chart& chart, std::string_view typed, bool source_field, bool searching,
                          const Offer& offer);

// The account texts (0..account_count) and both orders, wherever a program keeps them.
struct AccountOrders {
  const std::vector<std::string>& account_text;
  const std::vector<int>& title_order;
  const std::vector<int>& number_order;
};

// The same lookup for the account of a graph: every account is offered, and Enter, Up,
// Down and F3 accept the candidate shown while F2, like any other key but Esc, Left and
// Ctrl-Left, goes on to the next one. An empty text offers every account in title order.
LookupResult find_graph_account(const AccountOrders& accounts, std::string_view typed, const Offer& offer);

}  // namespace qb::ledger
