#pragma once
// The names of payees and customers.
//
// NAMES1.ACT, length 30, record 1 unused; name n in record n + 1:
//   bytes 1-2 length L (binary integer)   bytes 3-30 the name, first L characters (L <= 28)
// NAMES2.ACT, length 104, record 1 = name_count (at most 500); name n in record n + 1:
//   bytes 1-14   lengths of fields 2..8 (seven binary integers)
//   bytes 15-104 the seven texts one after the other, the rest spaces; an empty field is
//                stored as one space of length 1
// NAMSORT.ACT, length 2, no header: record i = the name number i-th in alphabetical order.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/files.h"
#include "ledger/lookup.h"
#include "ledger/write_batch.h"
#include "machine/dos.h"

namespace qb::ledger {

inline constexpr const char* kNamesFile = "NAMES1.ACT";
inline constexpr const char* kAddressFile = "NAMES2.ACT";
inline constexpr const char* kNameOrderFile = "NAMSORT.ACT";
inline constexpr int kNameRecordLength = 30;
inline constexpr int kAddressRecordLength = 104;
inline constexpr int kNameOrderRecordLength = 2;
inline constexpr int kMaxNames = 500;
inline constexpr std::size_t kNameWidth = 28;
inline constexpr int kAddressFields = 7;  // fields 2..8
inline constexpr std::size_t kAddressArea = 90;

// Fields 2..8 of a name: address lines 1 and 2, city, state, ZIP, two further details.
using Address = std::array<std::string, kAddressFields>;

struct Names {
  int name_count = 0;
  int names_at_start = 0;
  std::vector<std::string> name_text;  // 0..name_count; 0 is the empty text
  std::vector<int> name_order;         // positions 0..name_count; position 0 holds 0
};

machine::Bytes encode_name(std::string_view name);
std::string decode_name(const machine::Bytes& record);
// std::invalid_argument when the fields do not fit the 90-byte area.
machine::Bytes encode_address(const Address& address);
Address decode_address(const machine::Bytes& record);

Names load_names(machine::Dos& dos, const Drives& drives);
// Fields 2..8 of name n; empty for 0 and for names added since the start.
Address read_address(machine::Dos& dos, const Drives& drives, const Names& names, int n);
// The new name number, or nullopt when the file already holds 500 names.
std::optional<int> add_name(Names& names, std::string_view text);
// Adds to `batch` what writes the names added since the start: each name with an empty
// address, the count in NAMES2.ACT record 1 (`count_record` is that record as it is on file,
// so that its other bytes stay) and the whole order. Nothing when no name was added.
void put_added_names(const Names& names, const Drives& drives, machine::Bytes count_record, WriteBatch& batch);

// The name lookup. A typed text ended with F9 passes over every name that merely starts
// with it; the whole name is still accepted at once.
LookupResult find_name(const Names& names, std::string_view typed, bool ended_with_f9, const Offer& offer);

}  // namespace qb::ledger
