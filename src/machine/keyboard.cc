/*
 * Reads keys from the pushed buffer first and then from the source, passing each through one break
 * filter.
 */
#include "machine/keyboard.h"

namespace qb::machine {

// Gives nothing for a break that is to be ignored; read and poll then loop on to the next key, so
// callers never see it.
std::optional<Key> Keyboard::filter(Key key) {
  bool is_break = key.ch == key_char::kCtrlC || (key.ch == 0 && key.scan == scan::kCtrlBreak);
  if (!is_break) return key;
  if (break_enabled) throw BreakPressed();
  return std::nullopt;
}

Key Keyboard::read() {
  for (;;) {
    Key key;
    if (!buffer_.empty()) {
      key = buffer_.front();
      buffer_.pop_front();
    } else {
      if (!source_) throw InputExhausted();
      key = source_->wait_key();
    }
    if (auto k = filter(key)) return *k;
  }
}

std::optional<Key> Keyboard::poll() {
  for (;;) {
    std::optional<Key> key;
    if (!buffer_.empty()) {
      key = buffer_.front();
      buffer_.pop_front();
    } else if (source_) {
      key = source_->poll_key();
    }
    if (!key) return std::nullopt;
    if (auto k = filter(*key)) return k;
  }
}

}  // namespace qb::machine
