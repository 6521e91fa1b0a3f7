#pragma once
// The three numbered message tables of a program, shown by show_message_box: status
// (line 1), instruction (line 2) and escape (line 3). Numbers count from 1; 0 means no line.
#include <string>
#include <vector>

namespace qb::common {

struct MessageTables {
  std::vector<std::string> status{""};  // [0] unused
  std::vector<std::string> instruction{""};
  std::vector<std::string> escape{""};
};

MessageTables menu_messages();
MessageTables transactions_messages();
MessageTables statements_messages();

}  // namespace qb::common
