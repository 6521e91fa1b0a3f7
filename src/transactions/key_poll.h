#pragma once
// Looking at the keyboard while a long search or report works. A real terminal answers a
// look only after a short wait, so the keyboard is looked at now and then (the first time
// at once, then at most every kInterval), never once per record.
#include <chrono>
#include <optional>

#include "common/keys.h"

namespace qb::transactions {

class KeyPoll {
 public:
  static constexpr std::chrono::milliseconds kInterval{20};

  explicit KeyPoll(common::Ui& ui) : ui_(ui) {}
  // The key waiting, if the keyboard was looked at; a space pauses until the next key,
  // which is then the key returned (check_pause).
  std::optional<common::KeyPress> check_pause();
  // The key waiting, if the keyboard was looked at, without the pause.
  std::optional<common::KeyPress> poll();

 private:
  bool due();
  common::Ui& ui_;
  std::optional<std::chrono::steady_clock::time_point> last_;
};

}  // namespace qb::transactions
