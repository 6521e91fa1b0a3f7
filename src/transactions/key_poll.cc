/*
 * Limits how often a working loop looks at the keyboard: both lookups ask due() first and share
 * its time stamp, so a look by one also holds back the other.
 */
#include "transactions/key_poll.h"

namespace qb::transactions {

bool KeyPoll::due() {
  auto now = std::chrono::steady_clock::now();
  if (last_ && now - *last_ < kInterval) return false;
  // Moved only when a look is granted, so frequent calls cannot put off the next one.
  last_ = now;
  return true;
}

std::optional<common::KeyPress> KeyPoll::check_pause() {
  if (!due()) return std::nullopt;
  return common::check_pause(ui_);
}

std::optional<common::KeyPress> KeyPoll::poll() {
  if (!due()) return std::nullopt;
  auto key = ui_.rt.machine.keyboard.poll();
  if (!key) return std::nullopt;
  if (key->extended()) return common::KeyPress{0, key->scan};
  return common::KeyPress{key->ch, 0};
}

}  // namespace qb::transactions
