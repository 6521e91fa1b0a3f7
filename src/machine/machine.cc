/*
 * Connects the parts: the video bell sounds through the machine's beep, and beeps are counted even
 * with no front end attached.
 */
#include "machine/machine.h"

namespace qb::machine {

Machine::Machine() {
  video.set_bell([this] { beep(); });
}

void Machine::attach(Frontend* frontend) {
  frontend_ = frontend;
  keyboard.set_source(frontend);
}

void Machine::present() {
  if (frontend_) frontend_->present();
}

void Machine::beep() {
  ++beeps_;
  if (frontend_) frontend_->beep();
}

}  // namespace qb::machine
