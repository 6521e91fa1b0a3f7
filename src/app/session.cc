#include "app/session.h"

#include "app/programs.h"

#include <cstdlib>
#include <memory>

namespace qb::app {

void prepare_session(machine::Machine& machine, resident::Resident& resident, const std::filesystem::path& book) {
  resident.install();
  // The printer: a command named by QUILLBOOK_PRINTER (such as "lp"), else a spool file in
  // the book.
  const char* command = std::getenv("QUILLBOOK_PRINTER");
  if (command && *command) machine.printer.set_sink(std::make_unique<machine::CommandSink>(command));
  else machine.printer.set_sink(std::make_unique<machine::SpoolSink>(book / kPrinterSpoolFile));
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
