/*
 * A front end without a terminal: blocking reads and polls both take keys from the front of one
 * queue, and each blocking read first records the screen being waited on.
 */
#include "machine/headless/headless_frontend.h"

#include "machine/graphics_view.h"

namespace qb::machine {

HeadlessFrontend::HeadlessFrontend(const Screen& screen, std::vector<ScriptKey> keys)
    : screen_(screen), keys_(keys.begin(), keys.end()) {}

void HeadlessFrontend::add_keys(const std::vector<ScriptKey>& keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

void HeadlessFrontend::record() {
  if (!recording_) return;
  if (graphics_ && graphics_->active()) {
    screens_.push_back(screen_record(graphics_screen(*graphics_), record_attributes_));
    return;
  }
  screens_.push_back(screen_record(screen_, record_attributes_));
}

std::string screen_record(const Screen& screen, bool attributes) {
  std::string text = screen.to_string();
  if (attributes)
    for (int r = 1; r <= Screen::kRows; ++r) text += screen.row_attributes(r) + "\n";
  return text;
}

Key HeadlessFrontend::wait_key() {
  // Recorded before the queue is tested, so the screen on which the script ran out is kept too.
  record();
  if (keys_.empty()) throw InputExhausted();
  Key key = keys_.front().key;
  keys_.pop_front();
  return key;
}

std::optional<Key> HeadlessFrontend::poll_key() {
  // Only the front key is looked at: one not marked `ahead` hides any marked keys behind it until
  // wait_key takes it.
  if (keys_.empty() || !keys_.front().ahead) return std::nullopt;
  Key key = keys_.front().key;
  keys_.pop_front();
  return key;
}

void HeadlessFrontend::write_screens(std::ostream& out) const {
  for (std::size_t i = 0; i < screens_.size(); ++i) {
    // The separator goes before every screen but the first, so none follows the last.
    if (i) out << "\f\n";
    out << screens_[i];
  }
}

}  // namespace qb::machine
