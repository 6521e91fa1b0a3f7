// make_bench_book limits|year FOLDER: makes one of the benchmark books (bench/book_makers.h)
// in FOLDER, which must not exist yet, and prints what it holds as name=value lines.
#include <cstdio>
#include <exception>
#include <string>

#include "book_makers.h"

int main(int argc, char** argv) {
  const std::string kind = argc == 3 ? argv[1] : "";
  if (kind != "limits" && kind != "year") {
    std::fprintf(stderr, "usage: make_bench_book limits|year FOLDER\n");
    return 2;
  }
  try {
    auto facts = qb::bench::make_bench_book(kind == "limits" ? qb::bench::BenchBookKind::kLimits
                                                             : qb::bench::BenchBookKind::kYear,
                                            argv[2]);
    std::printf("transactions=%d\nline_slots=%d\nbusiest_account=%d\nbusiest_slots=%ld\n", facts.transactions,
                facts.line_slots, facts.busiest_account, facts.busiest_slots);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_bench_book: %s\n", e.what());
    return 1;
  }
  return 0;
}
