// The printer's costs for a report of ten 80-column pages: reading the print stream into
// pages, making the PDF of them, and the first PDF of a run, which also finds and loads the
// font.
#include <benchmark/benchmark.h>

#include <string>

#include "machine/pdf_pages.h"
#include "machine/printed_pages.h"

namespace qb::bench {
namespace {

const machine::ControlSequences kCodes{std::string("\x0F\0\0\0\0", 5), std::string("\x12\0\0\0\0", 5)};

// Ten pages of 60 lines: a title in a box, then account lines with amounts.
std::string ten_page_report() {
  std::string stream = kCodes.narrow;
  for (int page = 1; page <= 10; ++page) {
    stream += "\r\n" + std::string(30, ' ') + "\xDA" + std::string(18, '\xC4') + "\xBF\r\n";
    stream += std::string(30, ' ') + "\xB3  BALANCE SHEET   \xB3\r\n";
    stream += std::string(30, ' ') + "\xC0" + std::string(18, '\xC4') + "\xD9\r\n";
    for (int line = 0; line < 57; ++line)
      stream += "      " + std::to_string(1000 + line) + " ACCOUNT NUMBER " + std::to_string(line) +
                std::string(20, ' ') + std::to_string(12345 + line * 17) + ".00\r\n";
    stream += "\f\r\n";
  }
  return stream + kCodes.narrow;
}

void BM_ReadPrintStream(benchmark::State& state) {
  const std::string stream = ten_page_report();
  for (auto _ : state) benchmark::DoNotOptimize(machine::read_print_stream(stream, kCodes));
}
BENCHMARK(BM_ReadPrintStream);

void BM_MakePdf(benchmark::State& state) {
  const machine::PrintedJob job = machine::read_print_stream(ten_page_report(), kCodes);
  machine::PdfMaker pdf;
  pdf.make(job);  // the font, once
  for (auto _ : state) benchmark::DoNotOptimize(pdf.make(job));
}
BENCHMARK(BM_MakePdf)->Unit(benchmark::kMillisecond);

void BM_FirstPdfOfARun(benchmark::State& state) {
  const machine::PrintedJob job = machine::read_print_stream(ten_page_report(), kCodes);
  for (auto _ : state) {
    machine::PdfMaker pdf;
    benchmark::DoNotOptimize(pdf.make(job));
  }
}
BENCHMARK(BM_FirstPdfOfARun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qb::bench
