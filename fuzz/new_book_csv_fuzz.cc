// The CSV readers of `quillbook new`: the bytes as an accounts file and as a names file. Bad
// input is a std::runtime_error that names the file; anything else is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "ledger/book_input.h"
#include "ledger/csv.h"

namespace {

// The file the bytes are read from, removed when the process ends.
struct CsvFile {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("quillbook-fuzz-" + std::to_string(getpid()) + ".csv");
  ~CsvFile() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};

const std::filesystem::path& csv_file() {
  static const CsvFile file;
  return file.path;
}

template <class Read>
void expect_clean_refusal(Read&& read) {
  try {
    read(csv_file());
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()).find(csv_file().filename().string()) == std::string::npos) {
      std::fprintf(stderr, "the refusal does not name the file: %s\n", e.what());
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(csv_file(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  expect_clean_refusal([](const std::filesystem::path& p) { qb::ledger::read_csv(p); });
  expect_clean_refusal([](const std::filesystem::path& p) { qb::ledger::read_accounts_csv(p); });
  expect_clean_refusal([](const std::filesystem::path& p) { qb::ledger::read_names_csv(p); });
  return 0;
}
