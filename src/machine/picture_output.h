#pragma once
// Where the graphics plane's finished pictures go: PNG files of 640x480 in a folder, named
// by what they show and when they were drawn ("PIE-20261223-143005.png").
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb::machine {

class Graphics;

inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;

// The red, green and blue of PC colour number 0..15.
struct Rgb {
  unsigned char r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
Rgb pc_colour_rgb(int colour_number);

// The picture's file name (machine/stamped_file.h): "CAPTION-YYYYMMDD-HHMMSS.png"; an empty
// caption reads "GRAPH".
std::string picture_file_name(std::string_view caption, const std::tm& when, int attempt = 1);

// Writes the plane as a PNG of 640x480 colour-mapped pixels: each plane pixel two wide and
// 2.4 high, so the picture keeps the 4:3 shape of the old screen. Throws
// std::runtime_error when the file cannot be written.
void write_png(const std::filesystem::path& file, const Graphics& plane);

class PictureOutput {
 public:
  using Clock = std::function<std::tm()>;
  // Pictures go into `folder`, made when the first one comes; without one none are written.
  void set_folder(std::optional<std::filesystem::path> folder) { folder_ = std::move(folder); }
  const std::optional<std::filesystem::path>& folder() const { return folder_; }
  // The local time used in the names; tests set a fixed one.
  void set_clock(Clock clock) { clock_ = std::move(clock); }

  // Writes the picture under a new name. A failure is kept (see error()) and does not stop
  // the program, which has no part in the pictures.
  void write(const Graphics& plane, std::string_view caption);
  const std::vector<std::filesystem::path>& written() const { return written_; }
  // The first failure, or empty.
  const std::string& error() const { return error_; }

 private:
  std::tm now() const;
  std::optional<std::filesystem::path> folder_;
  Clock clock_;
  std::vector<std::filesystem::path> written_;
  std::string error_;
};

}  // namespace qb::machine
