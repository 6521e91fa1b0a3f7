#pragma once
// Books for the benchmarks, made once per run in a folder of their own that is removed
// at the end of the run.
#include <filesystem>

namespace qb::bench {

// The run's folder under the system's temporary folder.
const std::filesystem::path& bench_folder();

// A demo book of a whole calendar year with its sample year, and its help files.
const std::filesystem::path& demo_book();
// A demo book whose journal holds the most transactions a book can hold, 32,767, written
// straight into the journal files. The line-slot count is a 16-bit number as well, so
// each of them is one line slot: a source account with the amount 0.
const std::filesystem::path& full_journal_book();
inline constexpr int kFullJournal = 32767;

// Replaces `copy` with a copy of `book`.
void copy_book(const std::filesystem::path& book, const std::filesystem::path& copy);

}  // namespace qb::bench
