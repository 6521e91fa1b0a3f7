// Pictures of the graphics plane: their names, their folder and the PNG written.
#include "machine/picture_output.h"

#include <png.h>

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "machine/machine.h"
#include "support/fixed_time.h"
#include "support/temp_dir.h"

namespace qb::machine {
namespace {

using test::fixed_time;

// The picture's pixels as red, green, blue.
std::vector<png_byte> read_rgb(const std::filesystem::path& file, png_uint_32& width, png_uint_32& height) {
  // libpng's simplified reading takes two steps: the first reads the header and sets width and
  // height, the second fills the buffer. The format must be chosen in between, because
  // PNG_IMAGE_SIZE works out the buffer's size from it.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_file(&image, file.string().c_str())) << image.message;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  // A row stride of 0 packs the rows without gaps, which the index arithmetic in at() relies on.
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  width = image.width;
  height = image.height;
  return rgb;
}

// Three bytes a pixel, row after row. The last pixel (639, 479) starts at (479 * 640 + 639) * 3 =
// 921597, three bytes before the end of a full picture.
Rgb at(const std::vector<png_byte>& rgb, int x, int y) {
  auto i = static_cast<std::size_t>((y * kPictureWidth + x) * 3);
  return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
}

TEST(PictureOutput, NamesSayWhatAndWhen) {
  EXPECT_EQ(picture_file_name("PIE", fixed_time()), "PIE-20261223-143005.png");
  EXPECT_EQ(picture_file_name("BAR-1100", fixed_time(), 2), "BAR-1100-20261223-143005-2.png");
  // Dots, slashes and blanks each become a dash, so a caption cannot lead out of the folder; an
  // empty one falls back to GRAPH.
  EXPECT_EQ(picture_file_name("../x y", fixed_time()), "---x-y-20261223-143005.png");
  EXPECT_EQ(picture_file_name("", fixed_time()), "GRAPH-20261223-143005.png");
}

TEST(PictureOutput, EachFinishedPictureBecomesA640By480PngInTheFolder) {
  qb::test::TempDir dir;
  Machine m;
  Graphics& g = m.graphics;
  g.pictures.set_folder(dir / "GRAPHS");
  g.pictures.set_clock(fixed_time);
  g.set_mode(pc_colour::kBlue, 1);
  g.set_caption("BAR-1100");
  g.point(0, 0, 3);
  g.box(319, 199, 319, 199, 2);
  // Caption and clock are the same for both pictures, so the second name gets -2 instead of
  // replacing the first file.
  g.set_mode(pc_colour::kBlue, 1);  // the next graph: the first is finished
  g.set_caption("BAR-1100");
  g.point(5, 5, 1);
  g.text_mode();
  g.text_mode();  // no picture without the graphics mode
  ASSERT_EQ(g.pictures.written().size(), 2u);
  EXPECT_EQ(g.pictures.written()[0], dir / "GRAPHS" / "BAR-1100-20261223-143005.png");
  EXPECT_EQ(g.pictures.written()[1], dir / "GRAPHS" / "BAR-1100-20261223-143005-2.png");
  EXPECT_TRUE(g.pictures.error().empty());

  png_uint_32 width = 0, height = 0;
  std::vector<png_byte> rgb = read_rgb(g.pictures.written()[0], width, height);
  EXPECT_EQ(width, 640u);
  EXPECT_EQ(height, 480u);
  const Rgb white{255, 255, 255}, blue{0, 0, 170}, magenta{170, 0, 170};
  // Plane pixel (0, 0) covers picture pixels x 0-1 and y 0-2 (200 rows become 480).
  EXPECT_EQ(at(rgb, 1, 2), white);
  EXPECT_EQ(at(rgb, 2, 0), blue);
  EXPECT_EQ(at(rgb, 0, 3), blue);
  // Plane pixel (319, 199) reaches the last picture pixel, so the scaling covers the plane up to
  // its far corner.
  EXPECT_EQ(at(rgb, 639, 479), magenta);
}

TEST(PictureOutput, AFolderThatCannotBeMadeIsReportedAndTheRunGoesOn) {
  qb::test::TempDir dir;
  {
    // A plain file takes the folder's name, so the folder cannot be created.
    std::ofstream blocker(dir / "GRAPHS");
  }
  Machine m;
  m.graphics.pictures.set_folder(dir / "GRAPHS");
  m.graphics.set_mode(pc_colour::kBlack, 1);
  m.graphics.point(1, 1, 1);
  m.graphics.text_mode();
  // The failed write does not throw out of text_mode(): it is kept in error(), no file is listed,
  // and the mode still ends.
  EXPECT_TRUE(m.graphics.pictures.written().empty());
  EXPECT_FALSE(m.graphics.pictures.error().empty());
  EXPECT_FALSE(m.graphics.active());
}

}  // namespace
}  // namespace qb::machine
