#pragma once
// The resident services: one object that stays for the whole working period and serves
// every program: the colour override of the display service, the help buffer with its
// renderer and the screen exchange, Ctrl-Break off and on, and the printer guard.
#include <cstdint>
#include <string_view>

#include "machine/machine.h"

namespace qb::resident {

class Resident {
 public:
  static constexpr int kHelpBufferBytes = 4000;
  // How often the printer guard asks again before it lets an error through.
  static constexpr int kPrinterRetries = 50;

  explicit Resident(machine::Machine& machine) : machine_(machine) {}
  Resident(const Resident&) = delete;
  Resident& operator=(const Resident&) = delete;

  // Installs the services once; a second start finds them resident and does nothing.
  // Returns true when this call installed them.
  bool install();
  bool installed() const { return installed_; }

  // Service F4h: the override attribute (0 = none).
  void set_attribute(std::uint8_t attr) { attribute_ = attr; }
  std::uint8_t attribute() const { return attribute_; }

  // Exchanges the visible text screen with the help buffer.
  void swap_screen();
  // Renders escape-coded help text into the help buffer.
  void render_text(std::string_view text, bool monochrome);
  const machine::Screen::Cells& help_buffer() const { return help_; }

  // Services F2h and F3h.
  void break_off() { machine_.keyboard.break_enabled = false; }
  void break_on() { machine_.keyboard.break_enabled = true; }

  // Services F5h and F6h: each call installs or removes the printer guard.
  void printer_retry_on();
  void printer_retry_off();
  bool printer_guard_on() const { return machine_.printer.hooked(); }
  // The pause between two tries of the guard; tests set it to zero.
  int printer_retry_pause_ms = 100;

  // What the display service hook does to a character-writing request.
  void display_hook(machine::CharRequest& request) const;

 private:
  machine::Machine& machine_;
  bool installed_ = false;
  std::uint8_t attribute_ = 0;
  bool monochrome_ = false;
  machine::Screen::Cells help_{};
};

}  // namespace qb::resident
