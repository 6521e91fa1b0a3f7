#include "machine/printed_pages.h"

#include <algorithm>

#include "machine/cp437.h"

namespace qb::machine {

namespace {

constexpr char kBackspace = 8;
constexpr char kTab = 9;
constexpr char kLineFeed = 10;
constexpr char kFormFeed = 12;
constexpr char kCarriageReturn = 13;
constexpr char kDelete = 127;
constexpr int kTabStop = 8;

bool is_control(char c) { return static_cast<unsigned char>(c) < 32 || c == kDelete; }

// The print head over the paper: the line being printed, the lines of the page so far, and
// the mode the last control sequence chose.
class PageReader {
 public:
  PageReader(const ControlSequences& sequences, int form_lines)
      : sequences_(sequences),
        form_lines_(form_lines),
        distinct_(!sequences.wide.empty() && !sequences.narrow.empty() && sequences.wide != sequences.narrow) {}

  std::vector<PrintedPage> read(std::string_view stream) {
    for (std::size_t i = 0; i < stream.size();) {
      if (std::size_t used = control_sequence_at(stream.substr(i))) {
        i += used;
        continue;
      }
      take(stream[i++]);
    }
    if (!line_.empty()) keep_line();
    end_page();
    return std::move(pages_);
  }

 private:
  enum class Mode { kUnknown, kWide, kNarrow };

  // The length of the control sequence the stream starts with (its mode is then set), or 0.
  std::size_t control_sequence_at(std::string_view rest) {
    if (!distinct_) return 0;
    if (rest.substr(0, sequences_.wide.size()) == sequences_.wide) {
      mode_ = Mode::kWide;
      return sequences_.wide.size();
    }
    if (rest.substr(0, sequences_.narrow.size()) == sequences_.narrow) {
      mode_ = Mode::kNarrow;
      return sequences_.narrow.size();
    }
    return 0;
  }

  // 80 columns in the narrow mode; the wide carriage otherwise, which takes any line.
  int carriage_width() const { return mode_ == Mode::kNarrow ? kNarrowColumns : kWideColumns; }

  void take(char c) {
    switch (c) {
      case kCarriageReturn: column_ = 0; return;
      case kLineFeed: line_feed(); return;
      case kFormFeed: form_feed(); return;
      case kTab: column_ = std::min((column_ / kTabStop + 1) * kTabStop, carriage_width()); return;
      case kBackspace: column_ = std::max(column_ - 1, 0); return;
      default: break;
    }
    if (is_control(c)) return;
    // A blank only moves the head, so blanks past the end of the carriage are lost; a
    // character there is printed at the start of the next line.
    if (c == ' ') {
      ++column_;
      return;
    }
    if (column_ >= carriage_width()) line_feed();
    std::size_t at = static_cast<std::size_t>(column_++);
    if (line_.size() <= at) line_.resize(at + 1, ' ');
    // Printing over a character (after a carriage return or a backspace) keeps the first.
    if (line_[at] == ' ') line_[at] = c;
    printed_ = true;
    if (mode_ == Mode::kWide) wide_printed_ = true;
  }

  void keep_line() {
    line_.erase(line_.find_last_not_of(' ') + 1);
    lines_.push_back(std::move(line_));
    line_.clear();
  }

  // The paper moves one line (and the head back to the left edge); a full page goes on to
  // the next.
  void line_feed() {
    keep_line();
    column_ = 0;
    if (static_cast<int>(lines_.size()) == form_lines_) end_page();
  }

  void form_feed() {
    if (!line_.empty()) keep_line();
    column_ = 0;
    end_page();
  }

  void end_page() {
    if (printed_) {
      PrintedPage page;
      while (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
      std::size_t longest = 0;
      for (const auto& l : lines_) longest = std::max(longest, l.size());
      page.columns = wide_printed_ || longest > static_cast<std::size_t>(kNarrowColumns) ? kWideColumns
                                                                                          : kNarrowColumns;
      page.lines = std::move(lines_);
      pages_.push_back(std::move(page));
    }
    lines_.clear();
    printed_ = false;
    wide_printed_ = false;
  }

  const ControlSequences& sequences_;
  const int form_lines_;
  const bool distinct_;
  Mode mode_ = Mode::kUnknown;
  std::vector<PrintedPage> pages_;
  std::vector<std::string> lines_;
  std::string line_;
  int column_ = 0;
  bool printed_ = false;       // anything but blanks on this page
  bool wide_printed_ = false;  // ... in the wide mode
};

}  // namespace

std::string PrintedJob::text() const {
  std::string out;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0 && !on_form()) out += '\f';
    for (const auto& line : pages[p].lines) {
      out += cp437_to_utf8(line);
      out += '\n';
    }
    if (on_form()) out += '\f';
  }
  return out;
}

PrintedJob read_print_stream(std::string_view stream, const ControlSequences& sequences, int form_lines) {
  PrintedJob job;
  job.form_lines = form_lines;
  job.pages = PageReader(sequences, form_lines).read(stream);
  return job;
}

}  // namespace qb::machine
