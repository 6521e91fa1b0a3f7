#pragma once
// The names program's state for one run: the book session and the names in memory with
// their address fields.
#include <vector>

#include "common/book_program.h"
#include "ledger/names.h"
#include "names/name_changes.h"

namespace qb::names {

struct NamesState {
  explicit NamesState(helpers::Runtime rt) : book(rt) {}

  common::BookSession book;
  ledger::Names names;
  std::vector<ledger::Address> addresses;  // by name number; [0] empty
  int selection = 0;                       // the running menu item

  common::Ui& ui() { return book.ui; }
  NamesBook names_book() { return NamesBook{*book.writer, book.drives, book.transaction_count}; }
};

// The menu items, by selection.
inline constexpr int kListChange = 1;
inline constexpr int kAddNames = 2;
inline constexpr int kRemoveNames = 3;
inline constexpr int kPrintList = 4;

// The help pages of the names program.
namespace help_page {
inline constexpr int kMenu = 300;
inline constexpr int kList = 301;
inline constexpr int kReview = 302;
inline constexpr int kName = 303;
inline constexpr int kAddressLine = 304;
inline constexpr int kCityStateZip = 305;
inline constexpr int kDetails = 306;
inline constexpr int kRemoveList = 307;
inline constexpr int kRemoveConfirm = 308;
inline constexpr int kOutput = 309;
inline constexpr int kFileName = 310;
inline constexpr int kFileFull = 311;
}  // namespace help_page

// The menu item's name (the heading of its screen).
const std::string& item_name(int selection);

// Reads the names and their address fields again.
void load_names(NamesState& st);
// Writes a change as one batch and takes the names as they now are.
void apply_change(NamesState& st, NameChange change);

}  // namespace qb::names
