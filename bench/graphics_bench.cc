// The graphics plane's costs: drawing a pie chart, showing the plane as the terminal's
// 80x25 screen of blocks (done at every redraw while a graph is shown) and writing its
// PNG picture.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_books.h"
#include "machine/graphics_view.h"
#include "machine/machine.h"
#include "machine/picture_output.h"
#include "statements/pie_drawing.h"

namespace qb::bench {
namespace {

void draw_default_pie(machine::Graphics& plane) {
  statements::PieSettings settings = statements::default_pie_settings(12);
  statements::draw_pie_chart(plane, settings, {392293, 254125, 138168}, true);
}

void BM_DrawPieChart(benchmark::State& state) {
  machine::Machine m;
  for (auto _ : state) draw_default_pie(m.graphics);
}
BENCHMARK(BM_DrawPieChart);

void BM_PlaneAsTerminalScreen(benchmark::State& state) {
  machine::Machine m;
  draw_default_pie(m.graphics);
  for (auto _ : state) benchmark::DoNotOptimize(machine::graphics_screen(m.graphics));
}
BENCHMARK(BM_PlaneAsTerminalScreen);

void BM_WritePicture(benchmark::State& state) {
  machine::Machine m;
  draw_default_pie(m.graphics);
  const auto file = bench_folder() / "pie.png";
  for (auto _ : state) machine::write_png(file, m.graphics);
}
BENCHMARK(BM_WritePicture);

}  // namespace
}  // namespace qb::bench
