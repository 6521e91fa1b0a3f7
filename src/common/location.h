#pragma once
// A failed location: which guarded operation of a program failed. The number is what the
// fatal error screen shows. Each program numbers its own operations (below 900); the
// dialogue's own operations use the numbers here.
namespace qb::common {

struct Location {
  int line = 0;
  constexpr bool operator==(const Location&) const = default;
};

// The locations under which a program's error handler sees its report output fail
// (common/report_output.h).
struct ReportLocations {
  Location open;
  Location write;
  Location printer_setup;
  Location close;  // the disk file taking its name, the printer taking the job
};

namespace location {
// Opening the help file (record file of 16-byte records).
inline constexpr Location kOpenHelpFile{900};
// Reading a help page from the open help file: the case tables send this to the help
// recovery.
inline constexpr Location kReadHelpPage{910};
// A printed list (list_output.h): opening its output, the printer set-up, a line written,
// and closing the output.
inline constexpr Location kOpenListOutput{920};
inline constexpr Location kListPrinterSetup{930};
inline constexpr Location kWriteList{940};
inline constexpr Location kCloseListOutput{950};
}  // namespace location

}  // namespace qb::common
