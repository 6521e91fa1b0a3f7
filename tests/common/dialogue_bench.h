#pragma once
// One program's dialogue on a headless machine: Ui, an error frame with a case table the
// test sets, and a help file written by the test.
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "common/ui.h"
#include "machine/headless/headless_frontend.h"
#include "machine/machine.h"
#include "resident/resident.h"
#include "support/temp_dir.h"

namespace qb::test {

struct DialogueBench {
  DialogueBench() {
    resident.install();
    machine.dos.map_drive('A', dir.path());
    machine.attach(&frontend);
    frontend.set_record_attributes(true);
  }
  void keys(std::string_view script) { frontend.add_script(script); }
  void write(const std::string& name, std::string_view bytes) {
    std::ofstream out(dir / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string read(const std::string& name) const { return host_bytes(dir / name); }
  std::string text(int row, int col, int length) const { return machine.screen.text_at(row, col, length); }
  int attr(int row, int col) const { return machine.screen.at(row, col).attr; }

  TempDir dir;
  machine::Machine machine;
  resident::Resident resident{machine};
  machine::HeadlessFrontend frontend{machine.screen, {}};
  common::Ui ui{helpers::Runtime{machine, resident}};
  std::function<common::ErrorCase(common::Location, int)> table = [](common::Location, int) {
    return common::ErrorCase::fatal();
  };
  common::ErrorFrame errors{ui, common::kMenuWording, [this](common::Location w, int c) { return table(w, c); }};
};

// A help file of 16-byte records: index records first, then each page's text records.
// `pages` maps a page number to its text, which must be a whole number of records.
inline std::string help_file_bytes(const std::vector<std::pair<int, std::string>>& pages, int index_records) {
  std::string index(static_cast<std::size_t>(16 * index_records), '\0');
  std::string texts;
  int next = index_records + 1;
  for (const auto& [page, text] : pages) {
    int records = static_cast<int>(text.size() / 16);
    std::size_t at = static_cast<std::size_t>(4 * page);
    index[at] = static_cast<char>(next);
    index[at + 2] = static_cast<char>(records - 1);
    texts += text;
    next += records;
  }
  return index + texts;
}

}  // namespace qb::test
