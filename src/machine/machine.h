#pragma once
// The stand-in PC: text screen and display service, graphics plane, keyboard, speaker,
// files by drive letter, printer and program loader. It knows nothing of bookkeeping.
#include <cstdint>

#include "machine/dos.h"
#include "machine/faults.h"
#include "machine/frontend.h"
#include "machine/graphics.h"
#include "machine/keyboard.h"
#include "machine/loader.h"
#include "machine/printer.h"
#include "machine/screen.h"
#include "machine/sync_points.h"
#include "machine/video.h"

namespace qb::machine {

namespace equipment {
// Bits 4-5 of the equipment byte: the display the machine starts in.
constexpr std::uint8_t kDisplayMask = 0x30;
constexpr std::uint8_t kColour80 = 0x20;
constexpr std::uint8_t kMonochrome = 0x30;
}  // namespace equipment

class Machine {
 public:
  Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  void attach(Frontend* frontend);
  Frontend* frontend() { return frontend_; }

  // Shows the screen on the front end now, as it stands: for what is drawn before work that
  // takes a while (a message box), since front ends otherwise show it when they look for a
  // key.
  void present();

  // The speaker.
  void beep();
  long beeps() const { return beeps_; }

  Screen screen;
  Video video{screen};
  Graphics graphics{screen};
  Keyboard keyboard;
  Faults faults;
  SyncPoints sync;
  Printer printer;
  Dos dos{faults, sync, printer, video};
  Loader loader{faults};
  std::uint8_t equipment_byte = equipment::kColour80;

 private:
  Frontend* frontend_ = nullptr;
  long beeps_ = 0;
};

}  // namespace qb::machine
