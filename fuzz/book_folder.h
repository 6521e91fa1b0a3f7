#pragma once
// A book on disk for the fuzz targets whose readers need files: the demo book with its first
// month of transactions, made once per process, which each input then changes and which is
// put back as it was after the input has been read.
//
// An input is a list of edits, each
//   byte 0     the file: an index into the target's list of file names (taken modulo its size)
//   byte 1     what to do (modulo 4): 0 write the data at the offset, 1 replace the whole file
//              by the data, 2 cut the file at the offset, 3 remove the file
//   bytes 2-3  the offset, little-endian
//   byte 4     the length n of the data
//   n bytes    the data (cut short where the input ends)
// so that a small input changes a realistic book in a few places, and several files can
// change together (a count and the records it counts).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "machine/machine.h"

namespace qb::fuzz {

class BookFolder {
 public:
  // `files`: the names the edits of an input choose from; each must be a file of the book.
  explicit BookFolder(std::vector<std::string> files);
  ~BookFolder();
  BookFolder(const BookFolder&) = delete;
  BookFolder& operator=(const BookFolder&) = delete;

  // Applies the edits of an input to the book, runs `read` on drive A: (the book, the
  // current drive) and puts the book back as it was. The damage the readers may report
  // (LedgerDamage, a DOS error) ends `read`; any other exception passes on.
  void read_edited(const std::uint8_t* data, std::size_t size, const std::function<void(machine::Dos&)>& read);

 private:
  void apply(const std::uint8_t* data, std::size_t size);
  void restore();
  void write_file(const std::string& name, const std::string& content);
  std::filesystem::path root_;
  std::filesystem::path book_;
  std::vector<std::string> files_;
  std::map<std::string, std::string> original_;
  std::set<std::string> touched_;
  machine::Machine machine_;
};

}  // namespace qb::fuzz
