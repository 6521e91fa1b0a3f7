/*
 * Quotes fields only where a reader needs it and joins them into records; csv_record passes each
 * field through csv_field, so callers hand in raw text.
 */
#include "export/csv_writer.h"

namespace qb::exports {

std::string csv_field(std::string_view text) {
  bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                (!text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' || text.back() == '\t'));
  if (!quoted) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    // The field a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string csv_record(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += csv_field(fields[i]);
  }
  return out + "\r\n";
}

}  // namespace qb::exports
