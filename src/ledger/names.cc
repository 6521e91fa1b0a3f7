/*
 * Keeps the name list in memory and moves it to and from its record files. Loading takes the count
 * first, then the texts and the alphabetical order, each checked against that count. New names
 * change memory only, until put_added_names queues everything past names_at_start in a write
 * batch. Addresses stay on disk and are read one at a time, and find_name searches the loaded list
 * through run_lookup.
 */
#include "ledger/names.h"

#include <stdexcept>

#include "helpers/text_order.h"
#include "ledger/damage.h"
#include "ledger/encoding.h"

namespace qb::ledger {
namespace {
constexpr std::size_t kAreaOffset = 14;
constexpr std::size_t kCompareWhole = 50;

std::unique_ptr<machine::RecordFile> open(machine::Dos& dos, const Drives& drives, const char* name, int length) {
  return open_ledger_file(dos, ledger_path(name, Disk::Data, drives), length);
}
}  // namespace

machine::Bytes encode_name(std::string_view name) {
  machine::Bytes record(kNameRecordLength, ' ');
  put_counted_text(record, 0, kNameWidth, name);
  return record;
}

std::string decode_name(const machine::Bytes& record) { return get_counted_text(record, 0, kNameWidth); }

// Two-byte lengths stand at the front, one for each field, and the texts follow back to back from
// byte 14. An empty field is stored as one blank of length 1, so a field that is just one blank
// comes back empty too. Fields "AB", "" and "C" get lengths 2, 1, 1 and take bytes 14-15, 16 and
// 17.
machine::Bytes encode_address(const Address& address) {
  machine::Bytes record(kAddressRecordLength, ' ');
  std::size_t at = kAreaOffset;
  for (std::size_t i = 0; i < address.size(); ++i) {
    std::string text = address[i].empty() ? " " : address[i];
    if (at + text.size() > record.size()) throw std::invalid_argument("address fields longer than 90 characters");
    put_int(record, 2 * i, static_cast<int>(text.size()));
    put_text(record, at, text.size(), text);
    at += text.size();
  }
  return record;
}

Address decode_address(const machine::Bytes& record) {
  Address address;
  std::size_t at = kAreaOffset;
  for (std::size_t i = 0; i < address.size(); ++i) {
    int length = get_int(record, 2 * i);
    // Each length is checked before its text is taken, since it also moves the start of every
    // later field. A length of 0 passes and gives an empty text. The error carries no file or
    // record, because only bytes are known here; read_address calls this through decode_at, which
    // is given both.
    if (length < 0 || at + static_cast<std::size_t>(length) > kAreaOffset + kAddressArea)
      throw LedgerDamage("", 0, "address field " + std::to_string(i + 2) + " of length " + std::to_string(length) +
                                    " runs past the end of the record");
    std::string text = get_text(record, at, static_cast<std::size_t>(length));
    address[i] = text == " " ? "" : text;
    at += static_cast<std::size_t>(length);
  }
  return address;
}

Names load_names(machine::Dos& dos, const Drives& drives) {
  auto addresses = open(dos, drives, kAddressFile, kAddressRecordLength);
  require_records(*addresses, 1, "NAMES2.ACT holds the name count in record 1");
  int count = read_count(*addresses);
  if (count < 0 || count > kMaxNames)
    throw LedgerDamage(kAddressFile, 1, "name count " + std::to_string(count) + " is outside 0..500");
  std::string counted = "NAMES2.ACT counts " + std::to_string(count) + " names";
  // Name n stands in record n + 1, behind the count record, so the files of texts and addresses
  // need count + 1 records.
  if (count > 0) require_records(*addresses, count + 1, counted);
  addresses->close();

  Names names;
  // names_at_start stays at the number of names on file while name_count grows, and the difference
  // tells which names are still to be written.
  names.name_count = names.names_at_start = count;
  names.name_text.assign(static_cast<std::size_t>(count) + 1, "");
  auto texts = open(dos, drives, kNamesFile, kNameRecordLength);
  if (count > 0) require_records(*texts, count + 1, counted);
  for_each_record(*texts, 2, count + 1, [&](long r, const machine::Bytes& record) {
    names.name_text[static_cast<std::size_t>(r - 1)] =
        decode_at(kNamesFile, static_cast<int>(r), [&] { return decode_name(record); });
  });
  texts->close();

  auto order = open(dos, drives, kNameOrderFile, kNameOrderRecordLength);
  // The order file has no header record: position i is record i, so count records are enough.
  require_records(*order, count, counted);
  names.name_order.assign(static_cast<std::size_t>(count) + 1, 0);
  std::vector<bool> seen(static_cast<std::size_t>(count) + 1, false);
  for_each_record(*order, 1, count, [&](long i, const machine::Bytes& record) {
    int n = get_int(record, 0);
    // The range test comes first so that the subscript into seen is valid. As count records must
    // each name a different number in 1..count, the order holds every name exactly once; with 3
    // names, the records 1, 3, 3 fail at record 3.
    if (n < 1 || n > count || seen[static_cast<std::size_t>(n)])
      throw LedgerDamage(kNameOrderFile, static_cast<int>(i), "name number " + std::to_string(n) +
                                                                  " is no unused name of the " + std::to_string(count) +
                                                                  " names");
    seen[static_cast<std::size_t>(n)] = true;
    names.name_order[static_cast<std::size_t>(i)] = n;
  });
  order->close();
  return names;
}

Address read_address(machine::Dos& dos, const Drives& drives, const Names& names, int n) {
  // A name added since loading has no address record yet, so it gets a blank address instead of a
  // read past the names on file.
  if (n < 1 || n > names.names_at_start) return Address{};
  auto file = open(dos, drives, kAddressFile, kAddressRecordLength);
  require_records(*file, n + 1, "name " + std::to_string(n) + " needs record " + std::to_string(n + 1));
  Address address = decode_at(kAddressFile, n + 1, [&] { return decode_address(file->read(n + 1)); });
  file->close();
  return address;
}

// The new name takes the next number and existing names keep theirs; only their positions in
// name_order change. Equal texts are not looked for, so the same text can be added twice under two
// numbers.
std::optional<int> add_name(Names& names, std::string_view text) {
  if (names.name_count >= kMaxNames) return std::nullopt;
  names.name_count += 1;
  names.name_text.resize(static_cast<std::size_t>(names.name_count) + 1);
  names.name_text[static_cast<std::size_t>(names.name_count)] = std::string(text);
  names.name_order = helpers::sort_index(names.name_text, names.name_count);
  names.name_order.resize(static_cast<std::size_t>(names.name_count) + 1);
  return names.name_count;
}

// The Names are not changed here, so a second call with the same names_at_start queues the same
// records again. count_record is a copy of the caller's record 1: its leading integer is replaced
// and its other bytes are written as given.
void put_added_names(const Names& names, const Drives& drives, machine::Bytes count_record, WriteBatch& batch) {
  if (names.name_count == names.names_at_start) return;
  std::string texts = ledger_path(kNamesFile, Disk::Data, drives);
  std::string addresses = ledger_path(kAddressFile, Disk::Data, drives);
  std::string order = ledger_path(kNameOrderFile, Disk::Data, drives);
  machine::Bytes empty = encode_address(Address{});
  for (int n = names.names_at_start + 1; n <= names.name_count; ++n) {
    batch.put_record(texts, kNameRecordLength, n + 1, encode_name(names.name_text[static_cast<std::size_t>(n)]));
    batch.put_record(addresses, kAddressRecordLength, n + 1, empty);
  }
  // The whole order is queued, not just the added names, because one new name moves every name
  // sorted after it.
  for (int i = 1; i <= names.name_count; ++i) {
    machine::Bytes record(kNameOrderRecordLength, 0);
    put_int(record, 0, names.name_order[static_cast<std::size_t>(i)]);
    batch.put_record(order, kNameOrderRecordLength, i, record);
  }
  put_int(count_record, 0, names.name_count);
  batch.put_record(addresses, kAddressRecordLength, 1, count_record);
}

LookupResult find_name(const Names& names, std::string_view typed, bool ended_with_f9, const Offer& offer) {
  // The views point into name_text, so offer must leave the names unchanged while the lookup runs.
  auto candidate = [&](int n) -> std::string_view {
    if (n < 0 || static_cast<std::size_t>(n) >= names.name_text.size()) return {};
    return names.name_text[static_cast<std::size_t>(n)];
  };
  LookupRules rules;
  rules.count = names.name_count;
  rules.order = &names.name_order;
  rules.candidate = candidate;
  // The comparison runs over 50 characters instead of the typed length, so a longer name does not
  // count as equal: typed "Smith" accepts "Smith" without a key, while "Smithson" has to be
  // offered.
  rules.accept_at_once = [&](int n) { return helpers::compare_text(typed, candidate(n), kCompareWhole) == 0; };
  // After F9 nothing is offered, so the result is either a whole match or NotFound.
  rules.pass_over_rest = ended_with_f9;
  return run_lookup(typed, rules, offer);
}

}  // namespace qb::ledger
