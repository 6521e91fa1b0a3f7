/*
 * Makes a demo book in a temporary folder, keeps the content of its files in memory, and lets each
 * input damage the copy on disk. An input's edits are worked out in memory from the kept content,
 * then written; the caller's reader runs on the result through drive A:. Each file an edit names
 * goes into touched_, which is how restore knows what to write back. Only those files are
 * rewritten, so an input costs little however large the book is.
 */
#include "fuzz/book_folder.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "ledger/book_creator.h"
#include "ledger/damage.h"
#include "machine/dos_error.h"
#include "transactions/demo_year.h"

namespace qb::fuzz {
namespace fs = std::filesystem;
namespace {

enum Edit { kWrite = 0, kReplace = 1, kCut = 2, kRemove = 3 };
constexpr std::size_t kEditHeader = 5;

// mkdtemp replaces the XXXXXX in place, so it needs a writable string, and it makes a folder of a
// new name, which keeps fuzz processes running side by side apart.
fs::path make_root() {
  std::string pattern = (fs::temp_directory_path() / "quillbook-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("quillbook fuzz: cannot make a temporary folder");
    std::abort();
  }
  return pattern;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

BookFolder::BookFolder(std::vector<std::string> files) : root_(make_root()), book_(root_ / "book"), files_(std::move(files)) {
  ledger::BookOptions options;
  options.demo = true;
  options.today = std::make_pair(2026, 1);
  ledger::create_book(book_, options);
  transactions::add_demo_year(book_);
  // Taken after add_demo_year, so the kept content includes the year's transactions.
  for (const auto& entry : fs::directory_iterator(book_))
    if (entry.is_regular_file()) original_[entry.path().filename().string()] = read_file(entry.path());
  // A name the book lacks must stop here: original_[name] would later add an empty entry for it
  // and pass that off as the file's content.
  for (const auto& name : files_) {
    if (!original_.count(name)) {
      std::fprintf(stderr, "quillbook fuzz: the book holds no %s\n", name.c_str());
      std::abort();
    }
  }
  machine_.dos.map_drive('A', book_);
  machine_.dos.set_current_drive('A');
}

// The error_code form reports a failed removal without throwing, which a destructor must not do.
BookFolder::~BookFolder() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void BookFolder::write_file(const std::string& name, const std::string& content) {
  std::ofstream out(book_ / name, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

// Edits of one file build on each other in changed, and the file is written once at the end. A
// tail shorter than a header is ignored. files_ must hold at least one name, as its size is the
// divisor.
void BookFolder::apply(const std::uint8_t* data, std::size_t size) {
  std::map<std::string, std::string> changed;
  std::size_t at = 0;
  while (at + kEditHeader <= size) {
    const std::string& name = files_[data[at] % files_.size()];
    int edit = data[at + 1] % 4;
    std::size_t offset = data[at + 2] | (static_cast<std::size_t>(data[at + 3]) << 8);
    // The loop condition keeps this subtraction from wrapping. A stated length of 10 with 3 bytes
    // left gives 3.
    std::size_t length = std::min<std::size_t>(data[at + 4], size - at - kEditHeader);
    std::string bytes(reinterpret_cast<const char*>(data + at + kEditHeader), length);
    at += kEditHeader + length;

    // Recorded for removals too, since those leave nothing in changed.
    touched_.insert(name);
    auto it = changed.find(name);
    if (it == changed.end()) it = changed.emplace(name, original_[name]).first;
    std::string& content = it->second;
    switch (edit) {
      case kWrite:
        // replace throws when the offset lies past the end, so the content grows first. With 100
        // bytes, offset 120 and length 4 it becomes 124 bytes, and 100 to 119 are zero.
        if (content.size() < offset + length) content.resize(offset + length, '\0');
        content.replace(offset, length, bytes);
        break;
      case kReplace: content = bytes; break;
      // The minimum keeps a cut past the end from lengthening the file.
      case kCut: content.resize(std::min(content.size(), offset)); break;
      // Earlier edits of the file are dropped with its entry. A later edit in the same input
      // starts again from the original content and brings the file back.
      case kRemove: changed.erase(it); fs::remove(book_ / name); break;
    }
  }
  for (const auto& [name, content] : changed) write_file(name, content);
}

void BookFolder::read_edited(const std::uint8_t* data, std::size_t size,
                             const std::function<void(machine::Dos&)>& read) {
  apply(data, size);
  try {
    read(machine_.dos);
  } catch (const ledger::LedgerDamage&) {
  } catch (const machine::DosError&) {
  }
  restore();
}

// Writing creates a missing file, so removed files return in the same way as changed ones.
void BookFolder::restore() {
  for (const auto& name : touched_) write_file(name, original_[name]);
  touched_.clear();
}

}  // namespace qb::fuzz
