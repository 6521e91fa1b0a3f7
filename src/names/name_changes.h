#pragma once
// The changes the names program makes to the names files, each as one batch: a name
// added, a name or its address changed, a name removed. NAMSORT.ACT is written whole
// after every change, in compare_text order (the order the name lookups search).
//
// Removing name n gives its number to the last name, so that the numbers stay 1..count:
// NAMES1.ACT and NAMES2.ACT record n + 1 take the last name's records, every transaction
// that names the last name names n, and the three files are cut to the new count.
// REQUIRES: no transaction names n (name_references is 0).
#include <string>

#include "ledger/files.h"
#include "ledger/names.h"
#include "ledger/write_batch.h"

namespace qb::names {

// What the changes read (through the batch writer's files) and where they write.
struct NamesBook {
  ledger::BatchWriter& writer;
  ledger::Drives drives;
  int transaction_count = 0;
};

struct NameRecord {
  std::string name;
  ledger::Address address;
};

// The batch and the names as they are once it is on file.
struct NameChange {
  ledger::WriteBatch batch;
  ledger::Names names;
};

// The address fields of every name 1..count ([0] empty).
std::vector<ledger::Address> read_addresses(const NamesBook& book, int count);
// How many transactions name n.
int name_references(const NamesBook& book, int n);

// std::length_error when the file already holds 500 names.
NameChange add_name(const NamesBook& book, const ledger::Names& names, const NameRecord& record);
NameChange change_name(const NamesBook& book, const ledger::Names& names, int n, const NameRecord& record);
NameChange remove_name(const NamesBook& book, const ledger::Names& names, int n);

}  // namespace qb::names
