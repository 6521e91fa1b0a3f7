/*
 * Builds a name from caption and time, then writes the file in two steps. The content goes to a
 * .part file beside the final name, and a rename within the folder follows once the writer has
 * returned. If either step throws, the partial file is removed and the exception passed on.
 */
#include "machine/stamped_file.h"

#include <cctype>
#include <cstdio>

namespace qb::machine {

std::string stamped_file_name(std::string_view caption, std::string_view fallback, const std::tm& when, int attempt,
                              std::string_view extension) {
  std::string name;
  // The cast is needed because isalnum is undefined for negative char values.
  for (char c : caption) name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '-';
  if (name.empty()) name = fallback;
  char stamp[96];
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 202401.
  std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", when.tm_year + 1900, when.tm_mon + 1,
                when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
  name += stamp;
  if (attempt > 1) name += "-" + std::to_string(attempt);
  name += '.';
  name += extension;
  return name;
}

std::tm local_time_now() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

std::filesystem::path write_stamped_file(const std::filesystem::path& folder, std::string_view caption,
                                         std::string_view fallback, std::string_view extension, const std::tm& when,
                                         const std::function<void(const std::filesystem::path&)>& write) {
  std::filesystem::create_directories(folder);
  std::filesystem::path file;
  for (int attempt = 1;; ++attempt) {
    file = folder / stamped_file_name(caption, fallback, when, attempt, extension);
    if (!std::filesystem::exists(file)) break;
  }
  std::filesystem::path partial = file;
  partial += ".part";
  try {
    write(partial);
    std::filesystem::rename(partial, file);
  } catch (...) {
    // The error_code overload keeps a failed removal from throwing in place of the original
    // exception.
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    throw;
  }
  return file;
}

}  // namespace qb::machine
