/*
 * Opens ledger files through the DOS layer, turning an absent file into LedgerDamage, and converts
 * between text lines and values. Both openers pass the result of a kIfThere open through one
 * check, so a caller gets either a usable file or an exception. Reading lines builds on the text
 * opener, and the record check on an open file feeds its size into the check that takes plain
 * numbers. No state is kept between calls.
 */
#include "ledger/files.h"

#include <algorithm>

#include <charconv>

#include "ledger/damage.h"
#include "ledger/encoding.h"

namespace qb::ledger {

std::string ledger_path(std::string_view name, Disk disk, const Drives& drives) {
  char drive = disk == Disk::Data ? drives.data : drives.journal;
  return std::string(1, drive) + ":" + std::string(name);
}

namespace {

// A file of the book that is not there is damage, never a new empty file.
template <class File>
std::unique_ptr<File> present(std::unique_ptr<File> file, machine::Dos& dos, std::string_view path) {
  if (!file) throw LedgerDamage(dos.parse(path).name, 0, "the file is missing");
  return file;
}

}  // namespace

std::unique_ptr<machine::RecordFile> open_ledger_file(machine::Dos& dos, std::string_view path, int record_length) {
  return present(dos.open_record(path, record_length, machine::RecordOpen::kIfThere), dos, path);
}

std::unique_ptr<machine::InputFile> open_ledger_text(machine::Dos& dos, std::string_view path) {
  return present(dos.open_input(path, machine::RecordOpen::kIfThere), dos, path);
}

// Records are numbered from 1, so the count sits at offset 0 of the first one. It is returned
// unchecked: refusing a negative count is left to the caller.
int read_count(machine::RecordFile& file) { return get_int(file.read(1), 0); }

void require_records(machine::RecordFile& file, long records, const std::string& what) {
  // The integer division leaves out an incomplete last record: 100 bytes at a length of 32 make 3
  // records.
  require_held(file.name().name, file.byte_size() / file.record_length(), records, what);
}

void require_held(const std::string& file, long long held, long records, const std::string& what) {
  if (held < records)
    throw LedgerDamage(file, 0, what + ", but the file holds only " + std::to_string(held) + " record" +
                                    (held == 1 ? "" : "s"));
}

// A file the book should hold and does not: damage. (A drive that is not there, or a file
// that cannot be opened, is a DosError for the program's error cases.)
void require_file(machine::Dos& dos, std::string_view path) {
  machine::DosName name = dos.parse(path);
  if (dos.drive_mapped(name.drive) && !dos.exists(path)) throw LedgerDamage(name.name, 0, "the file is missing");
}

long whole_value(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long v = 0;
  // Capping after each digit keeps v * 10 from overflowing however long the number is: 12345678
  // reaches 1234567, is held to 1000000 and stays there.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = std::min(v * 10 + (text[i] - '0'), 1'000'000L);
  return negative ? -v : v;
}

std::vector<std::string> read_text_lines(machine::Dos& dos, std::string_view path) {
  auto in = open_ledger_text(dos, path);
  std::vector<std::string> lines;
  while (!in->at_end()) lines.push_back(in->read_line());
  in->close();
  return lines;
}

void write_text_lines(machine::Dos& dos, std::string_view path, const std::vector<std::string>& lines) {
  auto out = dos.open_output(path);
  out->write(text_of_lines(lines));
  out->close();
}

std::string text_of_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

std::string int_line(long value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

std::optional<long> parse_int_line(std::string_view line) {
  auto first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  line.remove_prefix(first);
  auto last = line.find_last_not_of(" \t");
  line = line.substr(0, last + 1);
  // from_chars takes a minus sign but no plus, so a plus has to come off first.
  if (!line.empty() && line.front() == '+') line.remove_prefix(1);
  long value = 0;
  auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
  // The number must use up the trimmed line: "12A" gives nullopt here where whole_value gives 12,
  // and so does a number too large for long.
  if (ec != std::errc() || end != line.data() + line.size()) return std::nullopt;
  return value;
}

std::string quote_line(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string unquote_line(std::string_view line) {
  // With fewer than two characters size() - 2 would wrap round. The two dropped characters are not
  // compared with quotes.
  if (line.size() < 2) return "";
  return std::string(line.substr(1, line.size() - 2));
}

}  // namespace qb::ledger
