#include "app/session.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/printer_choice.h"
#include "app/programs.h"
#include "common/handover.h"
#include "ledger/book_writer.h"

namespace qb::app {

namespace {

// The printer's control sequences, from HARDWARE.LDG as it is now. The programs read the
// file under their error handlers; the printer only looks, and one it cannot read tells
// it no sequences.
machine::ControlSequences printer_control_sequences(const machine::Dos& dos) {
  try {
    machine::DosName name = dos.parse(ledger::kHardwareFile);
    std::ifstream in(dos.host_path(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    machine::Faults none;
    machine::InputFile file(text.str(), name, none);
    common::HardwareConfig config = common::read_hardware_entries(file);
    return {config.printer_sequence(0), config.printer_sequence(1)};
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

void prepare_session(machine::Machine& machine, resident::Resident& resident, const std::filesystem::path& book,
                     const PrinterSettings& printer) {
  resident.install();
  machine.printer.set_sink(make_printer(printer, book, std::getenv("HOME")));
  machine.printer.set_control_sequences([&dos = machine.dos] { return printer_control_sequences(dos); });
  machine.dos.map_drive('A', book);
  machine.dos.set_current_drive('A');
  register_programs(machine.loader, helpers::Runtime{machine, resident});
}

int run_session(machine::Machine& machine, std::string_view first) {
  try {
    return machine.loader.run(std::string(first));
  } catch (const machine::InputExhausted&) {
    return kScriptEndedStatus;
  } catch (const machine::BreakPressed&) {
    return kBreakStatus;
  }
}

}  // namespace qb::app
