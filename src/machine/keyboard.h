#pragma once
// The keyboard: keys as the programs expect them, an ordinary character or the character 0
// with a scan code, read blocking or by polling.
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>

#include "machine/key_codes.h"

namespace qb::machine {

struct Key {
  std::uint8_t ch = 0;    // the character; 0 for an extended key
  std::uint8_t scan = 0;  // the scan code of an extended key
  bool extended() const { return ch == 0; }
  bool operator==(const Key&) const = default;
  static Key character(std::uint8_t c) { return Key{c, 0}; }
  static Key extended_key(std::uint8_t scan) { return Key{0, scan}; }
};

// Thrown by a key source that has no more keys to give (the end of a key script).
struct InputExhausted : std::runtime_error {
  InputExhausted() : std::runtime_error("no more keys") {}
};

// Where keys come from: the front end.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // Waits for the next key; the program is idle until it comes.
  virtual Key wait_key() = 0;
  // A key if one has been pressed, without waiting.
  virtual std::optional<Key> poll_key() = 0;
};

class Keyboard {
 public:
  void set_source(KeySource* source) { source_ = source; }
  // Blocking read.
  Key read();
  // A key if one is waiting; it is taken.
  std::optional<Key> poll();
  // Keys pushed here are read before the source's (used by tests and type-ahead).
  void push(Key key) { buffer_.push_back(key); }
  // Ctrl-Break handling: when enabled, Ctrl-C or Ctrl-Break ends the run; otherwise both are
  // ignored.
  bool break_enabled = true;

 private:
  std::optional<Key> filter(Key key);
  KeySource* source_ = nullptr;
  std::deque<Key> buffer_;
};

// Thrown when Ctrl-Break is pressed while it is enabled.
struct BreakPressed : std::runtime_error {
  BreakPressed() : std::runtime_error("Ctrl-Break") {}
};

}  // namespace qb::machine
