/*
 * Builds, stores, loads and searches the chart of accounts. A Chart comes either from build_chart,
 * which computes both sort orders, or from load_chart, which reads them and refuses an order that
 * is not a full rearrangement of the accounts. In both cases index 0 holds the fixed text for no
 * source account and real accounts start at 1. The two lookups share account_rules, which picks
 * number or title search from the typed text; each then adds its own restrictions before
 * run_lookup does the search.
 */
#include "ledger/chart.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "helpers/text_order.h"
#include "ledger/account_classes.h"
#include "ledger/damage.h"
#include "ledger/encoding.h"
#include "machine/dos_error.h"

namespace qb::ledger {
namespace {
constexpr std::size_t kTitleOffset = 5;  // the title starts at the sixth character of a text
constexpr std::size_t kCompareWhole = 50;
constexpr std::uint8_t kEnterKey = 13;

// Guarantees that positions 0..n exist whatever length the sort returned: missing places are
// filled with 0 and surplus ones dropped.
std::vector<int> fit_order(std::vector<int> index, int n) {
  index.resize(static_cast<std::size_t>(n) + 1);
  return index;
}


// A value read from an order as a person would write it: "0", "1.5", "1e+300".
std::string plain_number(double v) {
  std::ostringstream text;
  // The default of 6 digits would show 1234567 as 1.23457e+06; with 15 the message shows the value
  // as it was read.
  text.precision(15);
  text << v;
  return text.str();
}

// Accepts exactly count different indices in 1..count. With three accounts, 2 3 1 passes, while 2
// 2 1 fails at position 2 because account 2 is already used. Position 0 stays 0. The stream is
// left just after the last value, so a second call reads the next order from the same file.
std::vector<int> read_order(machine::InputFile& in, int count, const char* which) {
  std::vector<int> order(static_cast<std::size_t>(count) + 1, 0);
  std::vector<bool> seen(static_cast<std::size_t>(count) + 1, false);
  for (int p = 1; p <= count; ++p) {
    // Two places below report an early end, one before a read and one after a failed read. At
    // position p only p - 1 values have been taken.
    const auto ends = [&] {
      return LedgerDamage(kAccountOrderFile, 0, std::string(which) + " ends after " + std::to_string(p - 1) +
                                                    " of " + std::to_string(count) + " accounts");
    };
    if (in.at_end()) throw ends();
    double v = 0;
    try {
      v = in.read_number();
    } catch (const machine::DosError& e) {
      // A file cut after a line break and a blank holds no further value: the order ends.
      if (e.code() != machine::dos_code::kInputPastEnd) throw;
      throw ends();
    }
    // Checked as read, before it becomes an index: "1e300" or "nan" is no index either.
    bool index = v >= 1 && v <= count && v == std::floor(v);
    // The conversion waits for the range check, since turning a double outside int's range into an
    // int is undefined. An unfit value becomes 0, and the test below stops at !index before
    // looking it up.
    int k = index ? static_cast<int>(v) : 0;
    if (!index || seen[static_cast<std::size_t>(k)])
      throw LedgerDamage(kAccountOrderFile, 0, std::string(which) + " position " + std::to_string(p) +
                                                   " holds account index " + plain_number(v) +
                                                   ", which is no unused account of the chart");
    seen[static_cast<std::size_t>(k)] = true;
    order[static_cast<std::size_t>(p)] = k;
  }
  return order;
}

}  // namespace

int account_text_number(std::string_view text) { return static_cast<int>(whole_value(text.substr(0, 4))); }

int Chart::account_number(int n) const {
  // The count and the vector are separate public fields, so both limits are tested before
  // indexing.
  if (n <= 0 || n > account_count || static_cast<std::size_t>(n) >= account_text.size()) return 0;
  return account_text_number(account_text[static_cast<std::size_t>(n)]);
}

// The count is one less than the number of texts, as entry 0 is a placeholder. An empty list still
// gives a chart with entry 0 and no accounts.
Chart build_chart(const std::vector<std::string>& texts) {
  Chart chart;
  chart.account_count = texts.empty() ? 0 : static_cast<int>(texts.size()) - 1;
  chart.account_text = texts;
  if (chart.account_text.empty()) chart.account_text.emplace_back();
  chart.account_text[0] = kNoSourceAccount;
  // Titles are cut out only for sorting. A text of five characters or fewer has no title and sorts
  // as blank.
  std::vector<std::string> titles(chart.account_text.size());
  for (std::size_t i = 1; i < titles.size(); ++i)
    titles[i] = chart.account_text[i].size() > kTitleOffset ? chart.account_text[i].substr(kTitleOffset) : "";
  chart.title_order = fit_order(helpers::sort_index(titles, chart.account_count), chart.account_count);
  // Sorts the whole text, so the number decides first and the title only settles equal numbers.
  chart.number_order = fit_order(helpers::sort_index(chart.account_text, chart.account_count), chart.account_count);
  return chart;
}

std::vector<std::string> account_order_lines(const Chart& chart) {
  std::vector<std::string> lines;
  // The title order must come first because load_chart reads the two in this sequence and nothing
  // in the file separates them. Three accounts give six lines; position 0 is not written.
  for (const auto* order : {&chart.title_order, &chart.number_order})
    for (int p = 1; p <= chart.account_count; ++p) lines.push_back(int_line((*order)[static_cast<std::size_t>(p)]));
  return lines;
}

machine::Bytes encode_account(int number, std::string_view title, int title_hundreds) {
  machine::Bytes record(kAccountRecordLength, ' ');
  // The title is cut before its length goes into the code, so the code never claims more
  // characters than the record holds. "CHECKING" with title_hundreds 2 gives 208, from which the
  // decoder takes 8 by modulo 100.
  title = title.substr(0, std::min(title.size(), kTitleWidth));
  put_int(record, 0, title_hundreds * 100 + static_cast<int>(title.size()));
  std::string digits = std::to_string(number);
  put_text_right(record, 2, 4, digits);
  // Right-aligned digits leave blanks in front, which the decoder would reject: 75 becomes "0075".
  // The loop stops before offset 6, whose blank separates number and title.
  for (std::size_t i = 2; i < 6; ++i)
    if (record[i] == ' ') record[i] = '0';
  put_text(record, 7, kTitleWidth, title);
  return record;
}

// Damage is thrown without file or record, as only the caller knows them; load_chart decodes
// through decode_at with both. The negative test comes first because a negative remainder would
// turn into a huge length.
std::string decode_account(const machine::Bytes& record) {
  int code = get_int(record, 0);
  if (code < 0) throw LedgerDamage("", 0, "title code " + std::to_string(code) + " is negative");
  auto length = static_cast<std::size_t>(code % 100);
  if (length > kTitleWidth)
    throw LedgerDamage("", 0, "title code " + std::to_string(code) + " gives a title longer than 38 characters");
  // Five characters for number and separator, then the title: code 208 gives 13 characters. The
  // longest, 43 from offset 2, ends exactly at the record's 45 bytes, which is why the length is
  // checked beforehand.
  std::string text = get_text(record, 2, 5 + length);
  for (std::size_t i = 0; i < 4; ++i)
    if (text[i] < '0' || text[i] > '9') throw LedgerDamage("", 0, "account number \"" + text.substr(0, 4) + "\" is not four digits");
  return text;
}

Chart load_chart(machine::Dos& dos, const Drives& drives) {
  auto file = open_ledger_file(dos, ledger_path(kAccountFile, Disk::Data, drives), kAccountRecordLength);
  // The checks build on each other: record 1 must exist before the count is read, the count must
  // be in range before it sizes the chart, and then all count + 1 records must be there.
  require_records(*file, 1, "ACNAME.ACT holds the account count in record 1");
  int count = read_count(*file);
  if (count < 0 || count > kMaxAccounts)
    throw LedgerDamage(kAccountFile, 1, "account count " + std::to_string(count) + " is outside 0..250");
  require_records(*file, count + 1, "ACNAME.ACT counts " + std::to_string(count) + " accounts");
  Chart chart;
  chart.account_count = count;
  chart.account_text.assign(static_cast<std::size_t>(count) + 1, "");
  chart.account_text[0] = kNoSourceAccount;
  // Record 1 is the count, so record r holds account r - 1.
  for_each_record(*file, 2, count + 1, [&](long r, const machine::Bytes& record) {
    chart.account_text[static_cast<std::size_t>(r - 1)] =
        decode_at(kAccountFile, static_cast<int>(r), [&] { return decode_account(record); });
  });
  file->close();
  auto in = open_ledger_text(dos, ledger_path(kAccountOrderFile, Disk::Data, drives));
  chart.title_order = read_order(*in, count, "title order");
  chart.number_order = read_order(*in, count, "number order");
  in->close();
  return chart;
}

namespace {

// "1100" searches whole texts in number order; "CHECK" has the value 0 and searches titles, and so
// does "0000". The rules keep pointers and views into the caller's texts, orders and typed text,
// which must outlive them. The AccountOrders itself may be a temporary, as it only refers to
// vectors held elsewhere.
LookupRules account_rules(const AccountOrders& accounts, std::string_view typed) {
  bool by_number = whole_value(typed) != 0;
  std::size_t offset = by_number ? 0 : kTitleOffset;
  const std::vector<std::string>& texts = accounts.account_text;
  auto candidate = [&texts, offset](int k) -> std::string_view {
    if (k < 0 || static_cast<std::size_t>(k) >= texts.size()) return {};
    std::string_view text = texts[static_cast<std::size_t>(k)];
    return text.size() > offset ? text.substr(offset) : std::string_view();
  };
  LookupRules rules;
  rules.count = texts.empty() ? 0 : static_cast<int>(texts.size()) - 1;
  rules.order = by_number ? &accounts.number_order : &accounts.title_order;
  rules.candidate = candidate;
  // Four typed characters are a complete account number and need no choice, whereas "110" could
  // still become 1100 or 1101. Anything else must equal the whole candidate.
  rules.accept_at_once = [typed, by_number, candidate](int k) {
    return (by_number && typed.size() == 4) || helpers::compare_text(typed, candidate(k), kCompareWhole) == 0;
  };
  return rules;
}

}  // namespace

LookupResult find_account(const Chart& chart, std::string_view typed, bool source_field, bool searching,
                          const Offer& offer) {
  LookupRules rules = account_rules(AccountOrders{chart.account_text, chart.title_order, chart.number_order}, typed);
  // Keeps the search within the chart's own count if the text vector is longer.
  rules.count = std::min(rules.count, chart.account_count);
  // Skips non-source accounts only during entry; a search must still find every account. The rule
  // refers to the local chart, which is fine because the lookup ends before this function returns.
  if (source_field && !searching)
    rules.skip = [&](int k) { return !is_source_account_number(chart.account_number(k)); };
  return run_lookup(typed, rules, offer);
}

LookupResult find_graph_account(const AccountOrders& accounts, std::string_view typed, const Offer& offer) {
  LookupRules rules = account_rules(accounts, typed);
  rules.accepts = [](const machine::Key& key) {
    // Extended keys are told apart by scan code and the others by character, so the kind of key is
    // settled first.
    if (!key.extended()) return key.ch == kEnterKey;
    using namespace machine::scan;
    return key.scan == kUp || key.scan == kDown || key.scan == kF3;
  };
  return run_lookup(typed, rules, offer);
}

}  // namespace qb::ledger
