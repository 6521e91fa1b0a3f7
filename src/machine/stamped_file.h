#pragma once
// Files the machine writes into a book's folders (pictures of graphs, printed jobs), named
// by what they hold and when they were made: "CAPTION-YYYYMMDD-HHMMSS.ext".
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace qb::machine {

// "CAPTION-YYYYMMDD-HHMMSS.ext", and "-2", "-3" ... before the extension for a later attempt
// in the same second. Characters of the caption other than letters, digits and "-" become
// "-"; an empty caption reads `fallback`.
std::string stamped_file_name(std::string_view caption, std::string_view fallback, const std::tm& when, int attempt,
                              std::string_view extension);

// The local time now.
std::tm local_time_now();

// Writes a new file into `folder` (made when missing) under the first such name not yet
// taken: `write` writes it under a temporary name, which becomes the real one only when
// it is whole. Returns the file's path; throws what `write` or the file system throws.
std::filesystem::path write_stamped_file(const std::filesystem::path& folder, std::string_view caption,
                                         std::string_view fallback, std::string_view extension, const std::tm& when,
                                         const std::function<void(const std::filesystem::path&)>& write);

}  // namespace qb::machine
