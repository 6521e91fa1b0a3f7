#pragma once
// The function-key legend tables: per program, entry i names F(i) for i = 1..10 (label,
// key name, scan code); entry 0 is the transactions program's "NOT BALANCED" marker.
// Programs compare a key's scan code with key_code(i), never with a literal.
#include <array>
#include <string>

namespace qb::common {

struct KeyEntry {
  std::string key_label;
  std::string key_name;
  int key_code = 0;
};

struct KeyLegend {
  std::array<KeyEntry, 11> entries;
  const std::string& key_label(int i) const { return entries.at(static_cast<std::size_t>(i)).key_label; }
  const std::string& key_name(int i) const { return entries.at(static_cast<std::size_t>(i)).key_name; }
  int key_code(int i) const { return entries.at(static_cast<std::size_t>(i)).key_code; }
};

KeyLegend menu_key_legend();
KeyLegend transactions_key_legend();
KeyLegend statements_key_legend();
// The names, accounts and utilities programs.
KeyLegend book_program_key_legend();

}  // namespace qb::common
