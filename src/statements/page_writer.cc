/*
 * Gathers text into a line, sends it whole to the sink, and breaks the report into pages. The
 * caller writes a line, adjusts line_counter if it wrote more than one, and calls page_check,
 * which reads the keyboard and then either counts the line or closes the page and opens the next.
 * The last key is kept in the shared run state, and that is how Escape stops the report.
 */
#include "statements/page_writer.h"

#include <algorithm>
#include <cmath>

namespace qb::statements {

std::string spaces(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }

std::string pad_cut(std::string_view text, int width) {
  std::string out(text.substr(0, static_cast<std::size_t>(std::max(width, 0))));
  out.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return out;
}

PageWriter::PageWriter(common::ReportSink& sink, RunState& run, Page page, bool compute_only)
    : sink_(sink), run_(run), page_(std::move(page)), compute_only_(compute_only) {}

void PageWriter::flush() {
  if (!compute_only_ && !line_.empty()) sink_.write(line_);
  // Cleared even when nothing is sent, so a compute-only run does not pile up text.
  line_.clear();
}

void PageWriter::end_line() {
  line_ += " \r\n";
  flush();
}

void PageWriter::empty_line() {
  line_ += "\r\n";
  flush();
}

bool PageWriter::page_check(bool forced, bool next_is_break) {
  flush();
  int key = sink_.poll_key();
  // Space pauses the report until another key, which then counts as the key pressed and may be
  // Escape.
  if (key == kSpaceKey) key = sink_.wait_any_key();
  run_.last_key = key;
  if (stopped()) {
    sink_.ring_bell();
    page_end();
    return false;
  }
  if (line_counter < run_.page_lines && !forced) {
    ++line_counter;
    return true;
  }
  if (compute_only_) return true;
  // One above the page length is the value start() sets: no page is open yet, so only a heading is
  // due.
  if (line_counter != run_.page_lines + 1) {
    footing();
    page_end();
    if (stopped()) return false;  // Escape at the key that ends a screen page
    if (next_is_break) return true;
  }
  heading();
  return true;
}

void PageWriter::finish() {
  ++line_counter;
  footing();
  page_end();
}

void PageWriter::footing() {
  if (sink_.kind() != common::OutputKind::Screen) {
    // On paper, blank lines bring the footing to a fixed depth; a counter of 46 adds two.
    for (int i = line_counter; i < 48; ++i) end_line();
  }
  for (const std::string& line : page_.footing) {
    write(line);
    end_line();
  }
}

void PageWriter::page_end() {
  flush();
  if (sink_.kind() == common::OutputKind::Screen) {
    if (!stopped() && !compute_only_) run_.last_key = sink_.wait_any_key();
  } else {
    write("\f\r\n");
    flush();
  }
}

void PageWriter::heading() {
  double centre = page_.wide_print ? 66 : 40;
  empty_line();
  for (const std::string& line : page_.heading) {
    // A 5-character line centred at 40 gets 38 blanks; one too long for its centre gets none, as
    // spaces() takes a negative count as 0.
    write(spaces(static_cast<int>(std::lround(centre - line.size() / 2.0))));
    write(line);
    end_line();
  }
  line_counter = 0;
  if (page_.column_headings) page_.column_headings(*this);
  ++line_counter;
}

}  // namespace qb::statements
