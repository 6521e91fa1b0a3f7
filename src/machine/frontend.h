#pragma once
// A front end shows the screen and supplies the keys: the real terminal, or a key script.
#include "machine/keyboard.h"
#include "machine/screen.h"

namespace qb::machine {

class Frontend : public KeySource {
 public:
  // Rings the bell.
  virtual void beep() = 0;
  // Shows the screen now (front ends also show it whenever they wait for or look for a
  // key).
  virtual void present() = 0;
};

}  // namespace qb::machine
