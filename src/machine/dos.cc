#include "machine/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "machine/dos_error.h"
#include "machine/number_text.h"
#include "machine/printer.h"
#include "machine/video.h"

namespace qb::machine {
namespace {

[[noreturn]] void fail_errno(int err, const DosName& name, FileOp op) {
  throw DosError(dos_code_from_errno(err), name.full(), file_op_name(op));
}

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::uint8_t error_code_of_status(std::uint8_t status) {
  if (status & printer_status::kOutOfPaper) return dos_code::kOutOfPaper;
  if (status & printer_status::kTimeOut) return dos_code::kDeviceTimeout;
  return dos_code::kDeviceFault;
}

// One sync wait: the file's data, and its size, on the disk.
void sync_data(int fd, const DosName& name, const std::filesystem::path& host, Faults& faults, SyncPoints& sync) {
  faults.check(FileOp::Sync, name.key());
  if (!sync.enabled()) return;
  sync.count_wait();
  while (::fdatasync(fd) != 0)
    if (errno != EINTR) fail_errno(errno, name, FileOp::Sync);
  sync.file_synced(host);
}

// One sync wait: the names in the folder of `host` (after `name` was created, renamed or
// removed) on the disk.
void sync_folder(const std::filesystem::path& host, const DosName& name, Faults& faults, SyncPoints& sync) {
  faults.check(FileOp::Sync, name.key());
  if (!sync.enabled()) return;
  std::filesystem::path folder = host.parent_path();
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail_errno(errno, name, FileOp::Sync);
  sync.count_wait();
  int result = ::fsync(fd);
  int err = errno;
  ::close(fd);
  if (result != 0) fail_errno(err, name, FileOp::Sync);
  sync.folder_synced(folder);
}

// Reads from `fd` until `out` holds the file's `size` bytes (the size fstat gave), or the
// file ends first; a file that says it holds nothing is read until a read gives nothing.
// `offset` >= 0 reads with pread from there, else with read from where the file stands.
// One read for a whole file in the usual case.
void read_whole(int fd, long long size, long long offset, std::string& out, const DosName& name) {
  const bool sized = size > 0;
  out.resize(static_cast<std::size_t>(sized ? size : 4096));
  std::size_t got = 0;
  for (;;) {
    if (got == out.size()) {
      if (sized) break;
      out.resize(out.size() * 2);
    }
    ssize_t r = offset >= 0 ? ::pread(fd, out.data() + got, out.size() - got, static_cast<off_t>(offset + got))
                            : ::read(fd, out.data() + got, out.size() - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      fail_errno(errno, name, FileOp::Read);
    }
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  out.resize(got);
}

long long file_size(int fd, const DosName& name) {
  struct stat st{};
  if (::fstat(fd, &st) != 0) fail_errno(errno, name, FileOp::Read);
  return S_ISREG(st.st_mode) ? static_cast<long long>(st.st_size) : 0;
}

// A disk file being written. A new file is written under a temporary name beside it and
// takes its real name only when it is closed, synced first, so that an interrupted write or
// a power loss never leaves a half-written file in place of the old one. Appending writes in
// place and syncs when closed. What is written is gathered and handed to the file in large
// writes; a write the file refuses (a full disk) keeps what it did not take, so that
// closing again, once there is room, writes it.
class HostOutput : public OutputFile {
 public:
  struct Target {
    std::filesystem::path temp;  // empty when appending
    std::filesystem::path final_path;
    bool created = false;  // an appended file that did not exist before
  };
  HostOutput(int fd, Target target, DosName name, Faults& faults, SyncPoints& sync)
      : OutputFile(std::move(name), faults), fd_(fd), target_(std::move(target)), sync_(sync) {}
  ~HostOutput() override {
    if (fd_ >= 0) {
      ::close(fd_);
      discard_temp();
    }
  }
  void close() override {
    if (fd_ < 0) return;
    faults_.check(FileOp::Close, name_.key());
    flush();
    const std::filesystem::path& written = target_.temp.empty() ? target_.final_path : target_.temp;
    try {
      sync_data(fd_, name_, written, faults_, sync_);
    } catch (...) {
      ::close(fd_);
      fd_ = -1;
      discard_temp();
      throw;
    }
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
      int err = errno;
      discard_temp();
      fail_errno(err, name_, FileOp::Close);
    }
    if (!target_.temp.empty() && ::rename(target_.temp.c_str(), target_.final_path.c_str()) != 0) {
      int err = errno;
      discard_temp();
      fail_errno(err, name_, FileOp::Close);
    }
    if (!target_.temp.empty() || target_.created) sync_folder(target_.final_path, name_, faults_, sync_);
  }

 protected:
  void emit(std::string_view bytes) override {
    if (fd_ < 0) throw DosError(dos_code::kBadFileMode, name_.full(), "write");
    faults_.check(FileOp::Write, name_.key());
    if (faults_.disk_full() && !bytes.empty()) fail_errno(ENOSPC, name_, FileOp::Write);
    pending_.append(bytes);
    if (pending_.size() - written_ >= kWriteBytes) flush();
  }

 private:
  static constexpr std::size_t kWriteBytes = 128 * 1024;

  void flush() {
    while (written_ < pending_.size()) {
      ssize_t n = ::write(fd_, pending_.data() + written_, pending_.size() - written_);
      if (n < 0) {
        if (errno == EINTR) continue;
        fail_errno(errno, name_, FileOp::Write);
      }
      if (n == 0) fail_errno(ENOSPC, name_, FileOp::Write);
      written_ += static_cast<std::size_t>(n);
    }
    pending_.clear();
    written_ = 0;
  }

  void discard_temp() {
    std::error_code ec;
    if (!target_.temp.empty()) std::filesystem::remove(target_.temp, ec);
  }
  int fd_;
  Target target_;
  SyncPoints& sync_;
  std::string pending_;      // written by the program, not yet by the file
  std::size_t written_ = 0;  // the part of pending_ the file took
};

class PrinterOutput : public OutputFile {
 public:
  PrinterOutput(Printer& printer, DosName name, Faults& faults)
      : OutputFile(std::move(name), faults), printer_(printer) {
    set_width(80);
  }
  // A job given up before the printer took it is not printed later with the next one.
  ~PrinterOutput() override {
    if (!closed_) printer_.discard_job();
  }
  // The printer takes the job; when it does not, the job stays, and closing again sends
  // it again.
  void close() override {
    if (closed_) return;
    faults_.check(FileOp::Close, name_.key());
    if (!printer_.end_job()) throw DosError(dos_code::kDeviceFault, name_.full(), "close");
    closed_ = true;
  }

 protected:
  void emit(std::string_view bytes) override {
    faults_.check(FileOp::Write, name_.key());
    std::uint8_t status = printer_.request(PrinterRequest{PrinterRequest::kPrint, bytes});
    if (status & printer_status::kErrorBits)
      throw DosError(error_code_of_status(status), name_.full(), "write");
  }

 private:
  Printer& printer_;
  bool closed_ = false;
};

class ScreenOutput : public OutputFile {
 public:
  ScreenOutput(Video& video, DosName name, Faults& faults)
      : OutputFile(std::move(name), faults), video_(video) {}
  void close() override {}

 protected:
  void emit(std::string_view bytes) override {
    faults_.check(FileOp::Write, name_.key());
    video_.print(bytes);
  }

 private:
  Video& video_;
};

}  // namespace

// ---- RecordFile ----

RecordFile::RecordFile(int fd, bool writable, int record_length, DosName name, std::filesystem::path host,
                       Faults& faults, SyncPoints& sync)
    : fd_(fd),
      writable_(writable),
      record_length_(record_length),
      name_(std::move(name)),
      host_(std::move(host)),
      faults_(faults),
      sync_(sync) {}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RecordFile::check_open(const char* op) const {
  if (fd_ < 0) throw DosError(dos_code::kBadFileMode, name_.full(), op);
}

void RecordFile::check_writable(const char* op) const {
  if (!writable_) throw DosError(dos_code::kWriteProtected, name_.full(), op);
}

Bytes RecordFile::read_records(long first, long count) {
  Bytes out(count > 0 ? static_cast<std::size_t>(record_length_) * static_cast<std::size_t>(count) : 0, 0);
  read_records_into(first, count, out.data());
  return out;
}

void RecordFile::read_records_into(long first, long count, std::uint8_t* out) {
  check_open("read");
  faults_.check(FileOp::Read, name_.key());
  if (first < 1 || count < 0) throw DosError(dos_code::kBadRecordNumber, name_.full(), "read");
  const std::size_t size = static_cast<std::size_t>(record_length_) * static_cast<std::size_t>(count);
  off_t offset = static_cast<off_t>(first - 1) * record_length_;
  std::size_t got = 0;
  while (got < size) {
    ssize_t r = ::pread(fd_, out + got, size - got, offset + static_cast<off_t>(got));
    if (r < 0) {
      if (errno == EINTR) continue;
      fail_errno(errno, name_, FileOp::Read);
    }
    if (r == 0) break;  // past the end: the rest reads as zeros
    got += static_cast<std::size_t>(r);
  }
  std::fill(out + got, out + size, std::uint8_t{0});
}

void RecordFile::put(long long offset, const std::uint8_t* data, std::size_t size) {
  if (faults_.disk_full() && offset + static_cast<long long>(size) > byte_size())
    fail_errno(ENOSPC, name_, FileOp::Write);
  std::size_t done = 0;
  while (done < size) {
    ssize_t w = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (w < 0) {
      if (errno == EINTR) continue;
      fail_errno(errno, name_, FileOp::Write);
    }
    if (w == 0) fail_errno(ENOSPC, name_, FileOp::Write);
    done += static_cast<std::size_t>(w);
  }
}

void RecordFile::write(long n, const Bytes& bytes) {
  check_open("write");
  faults_.check(FileOp::Write, name_.key());
  if (n < 1) throw DosError(dos_code::kBadRecordNumber, name_.full(), "write");
  check_writable("write");
  Bytes record(static_cast<std::size_t>(record_length_), 0);
  std::memcpy(record.data(), bytes.data(), std::min(bytes.size(), record.size()));
  put(static_cast<long long>(n - 1) * record_length_, record.data(), record.size());
}

void RecordFile::write_at(long long offset, std::string_view bytes) {
  check_open("write");
  faults_.check(FileOp::Write, name_.key());
  if (offset < 0) throw DosError(dos_code::kBadRecordNumber, name_.full(), "write");
  check_writable("write");
  put(offset, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string RecordFile::read_all() {
  check_open("read");
  faults_.check(FileOp::Read, name_.key());
  std::string out;
  const long long size = file_size(fd_, name_);
  if (size > 0) read_whole(fd_, size, 0, out, name_);
  return out;
}

long RecordFile::record_count() const {
  check_open("read");
  struct stat st{};
  if (::fstat(fd_, &st) != 0) fail_errno(errno, name_, FileOp::Read);
  return static_cast<long>((st.st_size + record_length_ - 1) / record_length_);
}

long long RecordFile::byte_size() const {
  check_open("read");
  struct stat st{};
  if (::fstat(fd_, &st) != 0) fail_errno(errno, name_, FileOp::Read);
  return static_cast<long long>(st.st_size);
}

void RecordFile::truncate(long long bytes) {
  check_open("write");
  faults_.check(FileOp::Truncate, name_.key());
  check_writable("write");
  if (::ftruncate(fd_, static_cast<off_t>(bytes)) != 0) fail_errno(errno, name_, FileOp::Truncate);
}

void RecordFile::sync() {
  check_open("sync");
  sync_data(fd_, name_, host_, faults_, sync_);
}

void RecordFile::close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  faults_.check(FileOp::Close, name_.key());
  if (::close(fd) != 0) fail_errno(errno, name_, FileOp::Close);
}

// ---- InputFile ----

InputFile::InputFile(std::string content, DosName name, Faults& faults)
    : content_(std::move(content)), name_(std::move(name)), faults_(faults) {
  // A DOS end-of-file mark ends the text.
  auto eof = content_.find('\x1A');
  if (eof != std::string::npos) content_.resize(eof);
}

bool InputFile::at_end() const { return pos_ >= content_.size(); }

std::string InputFile::read_rest() {
  faults_.check(FileOp::Read, name_.key());
  std::string rest = content_.substr(std::min(pos_, content_.size()));
  pos_ = content_.size();
  return rest;
}

std::string InputFile::read_line() {
  faults_.check(FileOp::Read, name_.key());
  if (at_end()) throw DosError(dos_code::kInputPastEnd, name_.full(), "read");
  std::size_t end = content_.find_first_of("\r\n", pos_);
  if (end == std::string::npos) end = content_.size();
  std::string line = content_.substr(pos_, end - pos_);
  pos_ = end;
  if (pos_ < content_.size() && content_[pos_] == '\r') ++pos_;
  if (pos_ < content_.size() && content_[pos_] == '\n') ++pos_;
  return line;
}

void InputFile::skip_blanks() {
  while (pos_ < content_.size() && (content_[pos_] == ' ' || content_[pos_] == '\t')) ++pos_;
}

void InputFile::skip_separator() {
  skip_blanks();
  if (pos_ >= content_.size()) return;
  if (content_[pos_] == ',') {
    ++pos_;
  } else if (content_[pos_] == '\r') {
    ++pos_;
    if (pos_ < content_.size() && content_[pos_] == '\n') ++pos_;
  } else if (content_[pos_] == '\n') {
    ++pos_;
  }
}

std::string InputFile::read_text() {
  faults_.check(FileOp::Read, name_.key());
  // Blank lines before a value are passed over, as a value reader does.
  while (pos_ < content_.size() &&
         (content_[pos_] == ' ' || content_[pos_] == '\t' || content_[pos_] == '\n'))
    ++pos_;
  if (at_end()) throw DosError(dos_code::kInputPastEnd, name_.full(), "read");
  std::string value;
  if (content_[pos_] == '"') {
    std::size_t close = content_.find('"', pos_ + 1);
    if (close == std::string::npos) close = content_.size();
    value = content_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = std::min(close + 1, content_.size());
    skip_separator();
    return value;
  }
  std::size_t end = content_.find_first_of(",\r\n", pos_);
  if (end == std::string::npos) end = content_.size();
  value = content_.substr(pos_, end - pos_);
  pos_ = end;
  skip_separator();
  return value;
}

namespace {
// The characters that end a number's text.
bool is_number_end(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

double InputFile::read_number() {
  faults_.check(FileOp::Read, name_.key());
  while (pos_ < content_.size() &&
         (content_[pos_] == ' ' || content_[pos_] == '\t' || content_[pos_] == '\n' || content_[pos_] == '\r'))
    ++pos_;
  if (at_end()) throw DosError(dos_code::kInputPastEnd, name_.full(), "read");
  std::size_t end = pos_;
  while (end < content_.size() && !is_number_end(content_[end])) ++end;
  const std::string_view token = std::string_view(content_).substr(pos_, end - pos_);
  pos_ = end;
  skip_separator();
  if (token.empty()) return 0.0;
  if (std::optional<double> plain = plain_number_value(token)) return *plain;
  try {
    std::size_t used = 0;
    double v = std::stod(std::string(token), &used);
    return v;
  } catch (...) {
    return 0.0;  // a value that is no number reads as 0, as the value reader does
  }
}

// ---- OutputFile ----

namespace {

// The column after the text, which starts at `column`: the characters after its last line end.
int column_after(std::string_view text, int column) {
  for (std::size_t i = text.size(); i > 0; --i)
    if (text[i - 1] == '\r' || text[i - 1] == '\n') return static_cast<int>(text.size() - i);
  return column + static_cast<int>(text.size());
}

}  // namespace

bool OutputFile::lines_fit(std::string_view text) const {
  if (width_ <= 0) return true;
  // A line (up to its line feed, carriage return included) no longer than the room left
  // holds no run that could pass the width. What is left fits when it is no longer than
  // the room; else a line feed must end a line within the room, and the text goes on
  // after the last one there (the lines before it are shorter still).
  auto room = static_cast<std::size_t>(std::max(width_ - column_, 0));
  std::size_t start = 0;
  while (text.size() - start > room) {
    const auto* lf = static_cast<const char*>(memrchr(text.data() + start, '\n', room + 1));
    if (!lf) return false;
    start = static_cast<std::size_t>(lf - text.data()) + 1;
    room = static_cast<std::size_t>(width_);
  }
  return true;
}

void OutputFile::write(std::string_view text) {
  if (!lines_fit(text)) {
    emit(broken_at_width(text));
    return;
  }
  column_ = column_after(text, column_);
  emit(text);
}

std::string OutputFile::broken_at_width(std::string_view text) {
  // Each run between line ends is taken whole, broken with a line end where it would run
  // past the width. The next carriage return is looked for once and kept until the runs
  // pass it (a line's "\r\n" ends two runs).
  std::size_t next_cr = 0;
  bool cr_known = false;
  auto next_end = [&](std::size_t from) {
    if (!cr_known || next_cr < from) {
      const auto* cr = static_cast<const char*>(std::memchr(text.data() + from, '\r', text.size() - from));
      next_cr = cr ? static_cast<std::size_t>(cr - text.data()) : text.size();
      cr_known = true;
    }
    const auto* lf = static_cast<const char*>(std::memchr(text.data() + from, '\n', next_cr - from));
    return lf ? static_cast<std::size_t>(lf - text.data()) : next_cr;
  };
  std::string out;
  out.reserve(text.size() + text.size() / 64 + 4);
  std::size_t copied = 0;  // text before this is in `out`
  std::size_t i = 0;
  int column = column_;
  while (i < text.size()) {
    const std::size_t stop = next_end(i);
    while (stop - i > static_cast<std::size_t>(std::max(width_ - column, 0))) {
      // The run passes the width: it breaks where the width ends (at once when the line
      // is already full).
      const std::size_t take = static_cast<std::size_t>(std::max(width_ - column, 0));
      out.append(text.substr(copied, i + take - copied));
      out += "\r\n";
      copied = i + take;
      i += take;
      column = 0;
    }
    column += static_cast<int>(stop - i);
    i = stop;
    if (i == text.size()) break;
    column = 0;
    ++i;
  }
  column_ = column;
  out.append(text.substr(copied));
  return out;
}

// ---- Dos ----

Dos::Dos(Faults& faults, SyncPoints& sync, Printer& printer, Video& video)
    : faults_(faults), sync_(sync), printer_(printer), video_(video) {}

void Dos::map_drive(char letter, std::filesystem::path folder) {
  drives_[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] = std::move(folder);
}

bool Dos::drive_mapped(char letter) const { return drives_.count(letter) != 0; }

std::filesystem::path Dos::drive_folder(char letter) const {
  auto it = drives_.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  if (it == drives_.end()) throw DosError(dos_code::kPathNotFound, std::string(1, letter) + ":", "open");
  return it->second;
}

const std::filesystem::path& Dos::folder_of(const DosName& name) const {
  auto it = drives_.find(name.drive);
  if (it == drives_.end()) throw DosError(dos_code::kPathNotFound, name.full(), "open");
  return it->second;
}

std::filesystem::path Dos::other_case(const DosName& name) const {
  // A book copied from elsewhere may hold the same names in another case. The folder is
  // read with readdir, which makes no path of each entry: it is read for every name not
  // found as it is, such as each report file written the first time.
  const std::filesystem::path folder = folder_of(name);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return {};
  std::filesystem::path found;
  while (const dirent* entry = ::readdir(dir)) {
    if (same_name_ignoring_case(entry->d_name, name.name)) {
      found = folder / entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

std::filesystem::path Dos::host_path(const DosName& name) const {
  std::filesystem::path exact = folder_of(name) / name.name;
  std::error_code ec;
  if (std::filesystem::exists(exact, ec)) return exact;
  std::filesystem::path other = other_case(name);
  return other.empty() ? exact : other;
}

int Dos::open_host(const DosName& name, int flags, std::filesystem::path& path) const {
  path = folder_of(name) / name.name;
  int fd = ::open(path.c_str(), flags);
  if (fd >= 0 || errno != ENOENT) return fd;
  std::filesystem::path other = other_case(name);
  if (other.empty()) {
    errno = ENOENT;
    return -1;
  }
  path = other;
  return ::open(path.c_str(), flags);
}

std::unique_ptr<RecordFile> Dos::open_record(std::string_view text, int record_length, RecordOpen mode) {
  DosName name = parse(text);
  if (name.is_device()) throw DosError(dos_code::kBadFileMode, name.full(), "open");
  faults_.check(FileOp::Open, name.key());
  std::filesystem::path path;
  bool writable = true;
  bool created = false;
  int fd = open_host(name, O_RDWR | O_CLOEXEC, path);
  if (fd < 0 && errno == ENOENT && mode == RecordOpen::kCreate) {
    if (faults_.disk_full()) fail_errno(ENOSPC, name, FileOp::Open);
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    created = fd >= 0;
  }
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    // A write-protected disk can still be read; writes then fail as write-protected.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    writable = false;
  }
  if (fd < 0 && errno == ENOENT && mode == RecordOpen::kIfThere) return nullptr;
  if (fd < 0) fail_errno(errno, name, FileOp::Open);
  auto file = std::make_unique<RecordFile>(fd, writable, record_length, name, path, faults_, sync_);
  if (created) sync_folder(path, name, faults_, sync_);
  return file;
}

std::unique_ptr<InputFile> Dos::open_input(std::string_view text, RecordOpen mode) {
  DosName name = parse(text);
  if (name.is_device()) throw DosError(dos_code::kBadFileMode, name.full(), "open");
  faults_.check(FileOp::Open, name.key());
  std::filesystem::path path;
  int fd = open_host(name, O_RDONLY | O_CLOEXEC, path);
  if (fd < 0 && errno == ENOENT && mode == RecordOpen::kIfThere) return nullptr;
  if (fd < 0) fail_errno(errno, name, FileOp::Open);
  std::string content;
  try {
    read_whole(fd, file_size(fd, name), -1, content, name);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return std::make_unique<InputFile>(std::move(content), name, faults_);
}

std::unique_ptr<OutputFile> Dos::open_writer(std::string_view text, bool append) {
  DosName name = parse(text);
  faults_.check(FileOp::Open, name.key());
  if (name.device == "LPT1") return std::make_unique<PrinterOutput>(printer_, name, faults_);
  if (name.device == "SCRN") return std::make_unique<ScreenOutput>(video_, name, faults_);
  auto path = host_path(name);
  if (append) {
    std::error_code ec;
    bool created = !std::filesystem::exists(path, ec);
    if (created && faults_.disk_full()) fail_errno(ENOSPC, name, FileOp::Open);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_APPEND, 0644);
    if (fd < 0) fail_errno(errno, name, FileOp::Open);
    return std::make_unique<HostOutput>(fd, HostOutput::Target{{}, path, created}, name, faults_, sync_);
  }
  if (faults_.disk_full()) fail_errno(ENOSPC, name, FileOp::Open);
  // A leading dot keeps the temporary name out of reach of any 8.3 name.
  auto temp = path.parent_path() / ("." + path.filename().string() + ".new");
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail_errno(errno, name, FileOp::Open);
  return std::make_unique<HostOutput>(fd, HostOutput::Target{temp, path, false}, name, faults_, sync_);
}

std::unique_ptr<OutputFile> Dos::open_output(std::string_view name) { return open_writer(name, false); }
std::unique_ptr<OutputFile> Dos::open_append(std::string_view name) { return open_writer(name, true); }

bool Dos::exists(std::string_view text) const {
  DosName name = parse(text);
  if (name.is_device()) return true;
  if (!drive_mapped(name.drive)) return false;
  std::error_code ec;
  return std::filesystem::exists(host_path(name), ec);
}

void Dos::remove(std::string_view text) {
  DosName name = parse(text);
  faults_.check(FileOp::Write, name.key());
  std::error_code ec;
  auto path = host_path(name);
  std::filesystem::remove(path, ec);
  if (ec) throw DosError(dos_code_from_errno(ec.value()), name.full(), "remove");
  sync_folder(path, name, faults_, sync_);
}

void Dos::sync_drive(char letter) {
  auto it = drives_.find(letter);
  if (it == drives_.end()) throw DosError(dos_code::kPathNotFound, std::string(1, letter) + ":", "sync");
  DosName folder_name{letter, "", ""};
  for (const auto& entry : std::filesystem::directory_iterator(it->second)) {
    if (!entry.is_regular_file()) continue;
    DosName name{letter, entry.path().filename().string(), ""};
    int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail_errno(errno, name, FileOp::Sync);
    try {
      sync_data(fd, name, entry.path(), faults_, sync_);
    } catch (...) {
      ::close(fd);
      throw;
    }
    ::close(fd);
  }
  sync_folder(it->second / ".", folder_name, faults_, sync_);
}

void sync_host_folder(const std::filesystem::path& folder, SyncPoints& sync) {
  Faults none;
  sync_folder(folder / ".", DosName{'A', folder.filename().string(), ""}, none, sync);
}

}  // namespace qb::machine
