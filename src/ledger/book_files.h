#pragma once
// The files that make up a book, by their 8.3 names: the data and journal files, the
// report formats, the hand-over files, the help files, the posting intent and the lock.
// Nothing but the book's own writers may write them; a report written to disk is never
// given one of these names.
#include <array>
#include <string_view>

namespace qb::ledger {

inline constexpr std::array<const char*, 2> kHelpFiles = {"QBK1.HLP", "QBK2.HLP"};
// The intent file of the posting batches.
inline constexpr const char* kPostingIntentFile = "POSTING.JRN";

// True when `name` (an 8.3 name without a drive, in any case) is one of the book's files.
bool is_book_file(std::string_view name);

}  // namespace qb::ledger
