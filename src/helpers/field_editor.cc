/*
 * Runs one loop that redraws the whole field, reads a key and changes only buffer, index and the
 * insert flag; the next pass shows the result. index runs from 0 to the width, where the cursor
 * stands one past the last cell. The buffer keeps its length throughout, since a removal is
 * matched by an added fill character and an insertion by a dropped last character.
 */
#include "helpers/field_editor.h"

#include "helpers/screen_helpers.h"

namespace qb::helpers {
namespace {

using machine::key_char::kBackspace;
using machine::key_char::kEnter;
using machine::key_char::kEscape;

// "AB_C__" gives 4: a fill character between others counts, those at the end do not.
int content_length(const std::string& buffer) {
  auto last = buffer.find_last_not_of(kFieldFill);
  return last == std::string::npos ? 0 : static_cast<int>(last) + 1;
}

void delete_at(std::string& buffer, int index) {
  int width = static_cast<int>(buffer.size());
  // With the cursor past the last cell, Del has nothing to remove.
  if (index >= width) return;
  buffer.erase(static_cast<std::size_t>(index), 1);
  buffer.push_back(kFieldFill);
}

}  // namespace

FieldEdit field_editor(Runtime& rt, std::string& buffer, bool upcase) {
  machine::Video& video = rt.machine.video;
  const auto [row, col] = get_cursor(rt);
  const int width = static_cast<int>(buffer.size());
  video.write_chars(machine::CharRequest{0x09, ' ', 0x0F, width});
  int index = 0;
  bool insert = false;
  for (;;) {
    video.set_cursor_shape(31, 1);
    video.set_cursor(row, col);
    video.print(buffer);
    video.set_cursor_shape(1, 31);
    video.set_cursor(row, col + index);
    machine::Key key = rt.machine.keyboard.read();
    if (key.extended()) {
      switch (key.scan) {
        case machine::scan::kDel: delete_at(buffer, index); break;
        case machine::scan::kLeft:
          if (index == 0) video.put_char(7); else --index;
          break;
        case machine::scan::kRight:
          if (index == width) video.put_char(7); else ++index;
          break;
        case machine::scan::kHome: index = 0; break;
        case machine::scan::kEnd: index = content_length(buffer); break;
        case machine::scan::kCtrlEnd:
          for (int i = index; i < width; ++i) buffer[static_cast<std::size_t>(i)] = kFieldFill;
          break;
        case machine::scan::kIns: insert = !insert; break;
        default: return FieldEdit{content_length(buffer), key.scan};
      }
      continue;
    }
    int ch = key.ch;
    if (ch == kEnter) return FieldEdit{content_length(buffer), 0};
    // Esc empties the field and goes on editing; it does not end the field, and insert mode stays
    // as it was.
    if (ch == kEscape) {
      buffer.assign(static_cast<std::size_t>(width), kFieldFill);
      index = 0;
    } else if (ch == kBackspace) {
      if (index == 0) {
        video.put_char(7);
      } else {
        --index;
        delete_at(buffer, index);
      }
    } else if (ch >= 32 && ch <= 127) {
      if (index == width) {
        video.put_char(7);
        continue;
      }
      if (insert) {
        // In insert mode with "ABCD" and index 1, typing X gives "AXBC", and the D is lost.
        buffer.insert(buffer.begin() + index, ' ');
        buffer.pop_back();
      }
      char c = static_cast<char>(ch);
      if (upcase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      buffer[static_cast<std::size_t>(index)] = c;
      ++index;
    }
  }
}

}  // namespace qb::helpers
