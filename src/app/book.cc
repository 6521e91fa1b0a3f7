#include "app/book.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ledger/book_creator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "app/help_files.h"
#include "transactions/demo_year.h"

namespace qb::app {
namespace {

namespace fs = std::filesystem;

// The hardware configuration of a new book: one drive (A:) for the data and journal
// files, a colour display, and printer sequences of code 0 (nothing to switch).
std::string new_hardware_file() {
  std::string text = " 0 \r\n";
  for (int e = 1; e <= 5; ++e) text += "0\r\n";
  for (int e = 6; e <= 15; ++e) text += " 0 \r\n";
  text += "A\r\nA\r\nY\r\n";
  return text;
}

// Whether the file holds exactly these bytes: its size first, then its bytes in one read.
bool holds(const fs::path& file, std::string_view bytes) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{};
  bool same = ::fstat(fd, &st) == 0 && static_cast<std::size_t>(st.st_size) == bytes.size();
  if (same) {
    std::unique_ptr<char[]> have(new char[bytes.size()]);  // not filled first: the read fills it
    same = ::read(fd, have.get(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
           std::string_view(have.get(), bytes.size()) == bytes;
  }
  ::close(fd);
  return same;
}

void write_if_missing(const fs::path& path, std::string_view bytes) {
  if (fs::exists(path)) return;
  fs::path partial = path;
  partial += ".new";
  {
    std::ofstream out(partial, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + partial.string());
  }
  fs::rename(partial, path);
}

}  // namespace

void create_new_book(const fs::path& folder, const ledger::BookOptions& options) {
  ledger::BookOptions with_year = options;
  if (options.demo)
    with_year.fill = [](const fs::path& staging) {
      try {
        transactions::add_demo_year(staging);
      } catch (const std::exception& e) {
        throw ledger::BookError(std::string("cannot record the demo year: ") + e.what());
      }
    };
  ledger::create_book(folder, with_year);
}

std::optional<fs::path> default_book_path(const char* xdg_data_home, const char* home) {
  if (xdg_data_home && *xdg_data_home && fs::path(xdg_data_home).is_absolute())
    return fs::path(xdg_data_home) / "quillbook";
  if (home && *home) return fs::path(home) / ".local" / "share" / "quillbook";
  return std::nullopt;
}

void ensure_default_book(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path / "COMPINF.ACT", ec) && (!fs::exists(path, ec) || fs::is_empty(path, ec))) {
    // First use: the demo book, so that a new user finds a living set of books.
    ledger::BookOptions options;
    options.demo = true;
    options.extra_files = {{"QBK1.HLP", std::string(embedded_help_file(1))},
                           {"QBK2.HLP", std::string(embedded_help_file(2))}};
    if (fs::exists(path, ec)) fs::remove(path, ec);
    fs::create_directories(path.parent_path());
    create_new_book(path, options);
    return;
  }
  fs::create_directories(path);
  write_if_missing(path / "HARDWARE.LDG", new_hardware_file());
  write_if_missing(path / "PROG.LDG", " 1 \r\n");
  write_if_missing(path / "PROG1.LDG", " 1 \r\n");
  write_if_missing(path / "QBK1.HLP", embedded_help_file(1));
  write_if_missing(path / "QBK2.HLP", embedded_help_file(2));
}

void refresh_help_files(const fs::path& path) {
  for (int disk : {1, 2}) {
    fs::path file = path / (disk == 1 ? "QBK1.HLP" : "QBK2.HLP");
    // Anything but a help file in its place (a folder, say) is left for the programs,
    // whose error handling reports it.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) continue;
    std::string_view wanted = embedded_help_file(disk);
    if (holds(file, wanted)) continue;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(wanted.data(), static_cast<std::streamsize>(wanted.size()));
  }
}

std::string book_folder_problem(const fs::path& path) {
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) return "no such folder";
  if (ec) return ec.message();
  if (!fs::is_directory(st)) return "not a folder";
  fs::directory_iterator it(path, ec);
  if (ec) return ec.message();
  // A folder without any of the files a book starts from is no book at all (a book with
  // one of them missing is the programs' to report). The names are looked up as they are
  // written first; the folder is read through only for names in another case.
  constexpr std::array<std::string_view, 5> kStartFiles{"HARDWARE.LDG", "PROG.LDG", "COMPINF.ACT", "DATA.ACT",
                                                        "MONTH.JRN"};
  for (std::string_view known : kStartFiles)
    if (fs::exists(path / known, ec)) return {};
  for (const auto& entry : it) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (std::find(kStartFiles.begin(), kStartFiles.end(), name) != kStartFiles.end()) return {};
  }
  return "it holds no book (make one with: quillbook new FOLDER)";
}

}  // namespace qb::app
