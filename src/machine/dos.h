#pragma once
// The disk operating system's file layer: drive letters mapped to host folders, 8.3 names,
// random record files, sequential text files and the devices LPT1: and SCRN:. Every failure
// raises DosError with the DOS error code.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "machine/dos_name.h"
#include "machine/faults.h"
#include "machine/sync_points.h"

namespace qb::machine {

class Printer;
class Video;

using Bytes = std::vector<std::uint8_t>;

// A file of fixed-length records numbered from 1. Writing past the end extends the file;
// reading past the end gives zeros. The whole file can also be read and written as bytes
// (the batch writer's log and the text files it rewrites in place).
class RecordFile {
 public:
  RecordFile(int fd, bool writable, int record_length, DosName name, std::filesystem::path host, Faults& faults,
             SyncPoints& sync);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  int record_length() const { return record_length_; }
  const DosName& name() const { return name_; }
  Bytes read(long n) { return read_records(n, 1); }
  // Records first .. first + count - 1 in one read, one after the other (zeros past the end).
  Bytes read_records(long first, long count);
  // The same into `out`, which holds at least count records' bytes (a reader that reads
  // many blocks keeps one buffer for them); only what lies past the end is zeroed.
  void read_records_into(long first, long count, std::uint8_t* out);
  // Writes `bytes`, padded with zeros or cut to the record length.
  void write(long n, const Bytes& bytes);
  // Whole records in the file (a partial last record counts).
  long record_count() const;
  // The file's size in bytes, and cutting it back to a size (to undo an extension).
  long long byte_size() const;
  void truncate(long long bytes);
  // Every byte of the file, and bytes written at an offset (extending the file as needed).
  std::string read_all();
  void write_at(long long offset, std::string_view bytes);
  // Waits until what was written has reached the disk: one sync wait.
  void sync();
  void close();

 private:
  void check_open(const char* op) const;
  void check_writable(const char* op) const;
  void put(long long offset, const std::uint8_t* data, std::size_t size);
  int fd_;
  bool writable_;
  int record_length_;
  DosName name_;
  std::filesystem::path host_;
  Faults& faults_;
  SyncPoints& sync_;
};

// How a file is opened: created when missing (as a random open does), only when it is there
// (a ledger file that is missing is damage, never a new empty file), or, for a caller that
// tells a missing file from a failing one, nothing (a null pointer) when it is not there.
enum class RecordOpen { kCreate, kExisting, kIfThere };

// A sequential input file, read by whole lines or by values.
class InputFile {
 public:
  InputFile(std::string content, DosName name, Faults& faults);
  const DosName& name() const { return name_; }
  // The next line without its line end; error 62 at the end of the file.
  std::string read_line();
  // The next value as text: leading blanks skipped, ended by a comma or the line end.
  // A value in double quotes runs to the closing quote.
  std::string read_text();
  // The next value as a number; an empty value is 0.
  double read_number();
  bool at_end() const;
  // Everything not read yet, as it is.
  std::string read_rest();
  void close() {}

 private:
  void skip_blanks();
  void skip_separator();
  std::string content_;
  std::size_t pos_ = 0;
  DosName name_;
  Faults& faults_;
};

// A sequential output: a disk file (new or appended to) or a device.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  const DosName& name() const { return name_; }
  // Writes text; lines longer than the width are broken with a line end (0: no limit).
  void write(std::string_view text);
  // Writes text and a carriage return and line feed.
  void write_line(std::string_view text) {
    std::string line(text);
    line += "\r\n";
    write(line);
  }
  void set_width(int width) { width_ = width; }
  int width() const { return width_; }
  virtual void close() = 0;

 protected:
  OutputFile(DosName name, Faults& faults) : name_(std::move(name)), faults_(faults) {}
  virtual void emit(std::string_view bytes) = 0;
  DosName name_;
  Faults& faults_;

 private:
  // Whether no line of the text can pass the width from the current column: then it goes
  // out as it is, found with one look for each line feed.
  bool lines_fit(std::string_view text) const;
  // The text with its lines broken at the width, the column moved past it.
  std::string broken_at_width(std::string_view text);
  int width_ = 0;
  int column_ = 0;
};

class Dos {
 public:
  Dos(Faults& faults, SyncPoints& sync, Printer& printer, Video& video);

  void map_drive(char letter, std::filesystem::path folder);
  bool drive_mapped(char letter) const;
  // The host folder of a drive (error 76 when it is not mapped).
  std::filesystem::path drive_folder(char letter) const;
  void set_current_drive(char letter) { current_drive_ = letter; }
  char current_drive() const { return current_drive_; }
  DosName parse(std::string_view name) const { return parse_dos_name(name, current_drive_); }
  // The host path of a file name (bad names are error 64, unmapped drives error 76).
  std::filesystem::path host_path(const DosName& name) const;

  // A record file; with kExisting error 53 when it does not exist, with kIfThere null. A file
  // created here has its folder synced.
  std::unique_ptr<RecordFile> open_record(std::string_view name, int record_length,
                                          RecordOpen mode = RecordOpen::kCreate);
  // A text file for reading, read whole at once; error 53 when it does not exist (null with
  // kIfThere).
  std::unique_ptr<InputFile> open_input(std::string_view name, RecordOpen mode = RecordOpen::kExisting);
  // A new text file (an existing one is replaced), or a device. The new file is written
  // under a temporary name and takes its name when closed: synced, renamed, its folder
  // synced.
  std::unique_ptr<OutputFile> open_output(std::string_view name);
  // A text file to append to (created when missing), or a device; synced when closed.
  std::unique_ptr<OutputFile> open_append(std::string_view name);
  bool exists(std::string_view name) const;
  // Removes the file; its folder is synced.
  void remove(std::string_view name);
  // Syncs every file in the drive's folder, then the folder (a book built in a staging
  // folder, before it takes its name).
  void sync_drive(char letter);

  Faults& faults() { return faults_; }
  SyncPoints& sync_points() { return sync_; }

 private:
  std::unique_ptr<OutputFile> open_writer(std::string_view name, bool append);
  // The host folder of the name's drive (error 76 when it is not mapped), and the host file
  // of the name in another case, or empty.
  const std::filesystem::path& folder_of(const DosName& name) const;
  std::filesystem::path other_case(const DosName& name) const;
  // Opens the host file of the name with `flags` (without O_CREAT): under its own name, else
  // under the same name in another case. -1 with errno when it is not there; `path` is the
  // file opened, or the name's own path when there is none.
  int open_host(const DosName& name, int flags, std::filesystem::path& path) const;
  Faults& faults_;
  SyncPoints& sync_;
  Printer& printer_;
  Video& video_;
  std::map<char, std::filesystem::path> drives_;
  char current_drive_ = 'A';
};

// Syncs the names in a host folder outside the drives (where a book folder was renamed).
void sync_host_folder(const std::filesystem::path& folder, SyncPoints& sync);

}  // namespace qb::machine
