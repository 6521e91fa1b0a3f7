/*
 * Saves a graphics plane as a colour-mapped PNG and keeps the paths of the files made.
 * PictureOutput::write() picks the time and has a stamped name chosen, and write_png() scales the
 * plane and writes it under that name. write_png() throws on failure, while write() catches the
 * exception and keeps its text.
 */
#include "machine/picture_output.h"

#include <array>
#include <stdexcept>

#include "machine/drawing_libraries.h"
#include "machine/graphics.h"
#include "machine/stamped_file.h"

namespace qb::machine {
namespace {

constexpr std::array<Rgb, 16> kPcColours = {{{0, 0, 0},
                                             {0, 0, 170},
                                             {0, 170, 0},
                                             {0, 170, 170},
                                             {170, 0, 0},
                                             {170, 0, 170},
                                             {170, 85, 0},
                                             {170, 170, 170},
                                             {85, 85, 85},
                                             {85, 85, 255},
                                             {85, 255, 85},
                                             {85, 255, 255},
                                             {255, 85, 85},
                                             {255, 85, 255},
                                             {255, 255, 85},
                                             {255, 255, 255}}};

}  // namespace

// Only the low four bits count, so any number stays inside the table: 17 gives colour 1.
Rgb pc_colour_rgb(int colour_number) { return kPcColours[static_cast<std::size_t>(colour_number & 0x0F)]; }

std::string picture_file_name(std::string_view caption, const std::tm& when, int attempt) {
  return stamped_file_name(caption, "GRAPH", when, attempt, "png");
}

void write_png(const std::filesystem::path& file, const Graphics& plane) {
  // The pixels are stored as positions in this map, so its order must follow the plane's own
  // colour indexes.
  std::array<png_color, Graphics::kColours> colour_map{};
  for (int c = 0; c < Graphics::kColours; ++c) {
    Rgb rgb = pc_colour_rgb(plane.colour_number(c));
    colour_map[static_cast<std::size_t>(c)] = png_color{rgb.r, rgb.g, rgb.b};
  }
  std::vector<png_byte> indexes(static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
  for (int y = 0; y < kPictureHeight; ++y) {
    // Multiplying before dividing keeps the integer scaling exact enough: with 200 plane rows,
    // picture rows 0 to 2 show row 0, rows 3 and 4 show row 1, and row 479 shows row 199.
    const int py = y * Graphics::kHeight / kPictureHeight;
    for (int x = 0; x < kPictureWidth; ++x)
      indexes[static_cast<std::size_t>(y) * kPictureWidth + static_cast<std::size_t>(x)] =
          static_cast<png_byte>(plane.pixel(x * Graphics::kWidth / kPictureWidth, py));
  }
  // libpng's simplified interface needs the structure zeroed before its fields are filled in.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kPictureWidth;
  image.height = kPictureHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = Graphics::kColours;
  const std::string path = file.string();
  int ok = png().png_image_write_to_file(&image, path.c_str(), 0, indexes.data(), kPictureWidth, colour_map.data());
  std::string why = image.message;
  png().png_image_free(&image);
  if (!ok) throw std::runtime_error("cannot write " + path + ": " + why);
}

std::tm PictureOutput::now() const { return clock_ ? clock_() : local_time_now(); }

void PictureOutput::write(const Graphics& plane, std::string_view caption) {
  // Having no folder means pictures are switched off, which is not recorded as an error.
  if (!folder_) return;
  try {
    written_.push_back(write_stamped_file(*folder_, caption, "GRAPH", "png", now(),
                                          [&](const std::filesystem::path& file) { write_png(file, plane); }));
  } catch (const std::exception& e) {
    // Later failures do not replace the first one.
    if (error_.empty()) error_ = e.what();
  }
}

}  // namespace qb::machine
