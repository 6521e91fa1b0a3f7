#pragma once
// Where the book is: a folder named on the command line, or the default book in the
// user's data folder, prepared on first use.
#include <filesystem>
#include <optional>
#include <string>

#include "ledger/book_creator.h"

namespace qb::app {

// Creates a book as create_book does; a demo book also gets its sample year, recorded
// while the book is still in its staging folder. When the sample year cannot be recorded,
// no book appears and BookError is thrown.
void create_new_book(const std::filesystem::path& folder, const ledger::BookOptions& options);

// $XDG_DATA_HOME/quillbook, or ~/.local/share/quillbook when that is unset, empty or not
// absolute; nothing when neither is known.
std::optional<std::filesystem::path> default_book_path(const char* xdg_data_home, const char* home);
// On first use (no folder, or an empty one) creates the demo book there. Otherwise creates
// the folder and, where missing, the files the title and the menu need: the
// hand-over files HARDWARE.LDG, PROG.LDG, PROG1.LDG and the help files. Existing files are
// left as they are. Throws std::filesystem::filesystem_error or std::runtime_error.
void ensure_default_book(const std::filesystem::path& path);
// Puts this program's help files into the book where they are missing or differ (they are
// the program's own, not the user's data), so an older book gets the help of this release.
void refresh_help_files(const std::filesystem::path& path);
// Empty when the folder can be used as a book, else why not.
std::string book_folder_problem(const std::filesystem::path& path);

}  // namespace qb::app
