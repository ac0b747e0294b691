// A picture surface: its persistent image, the picture a clear restores, and its text settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane {

// One pixel of a surface, 0x00RRGGBB.
using Pixel = std::uint32_t;

// How many twips make one pixel of the window (96 pixels an inch).
inline constexpr int kTwipsPerPixel = 15;

// What a surface draws its text with; stays as set until set again.
struct TextSettings {
  std::string fontName;
  float fontSize = 8.0f;       // points
  std::int32_t foreColor = 0;  // colour word 0x00BBGGRR
  float currentX = 0.0f;       // text position, in the surface's pixels
  float currentY = 0.0f;
};

class Surface {
 public:
  Surface() = default;
  // A black surface with no picture: a clear leaves it black.
  Surface(int width, int height);
  // A surface whose persistent image starts as, and clears back to, the picture (row-major).
  Surface(int width, int height, std::vector<Pixel> picture);

  int width() const { return width_; }
  int height() const { return height_; }
  // The size in the window's unit, as the forms run time reports it.
  float widthTwips() const { return static_cast<float>(width_ * kTwipsPerPixel); }
  float heightTwips() const { return static_cast<float>(height_ * kTwipsPerPixel); }

  Pixel pixel(int x, int y) const { return image_[index(x, y)]; }
  void setPixel(int x, int y, Pixel p) { image_[index(x, y)] = p; }
  Pixel* row(int y) { return image_.data() + index(0, y); }
  const Pixel* row(int y) const { return image_.data() + index(0, y); }
  const std::vector<Pixel>& image() const { return image_; }
  const std::vector<Pixel>& picture() const { return picture_; }

  // Restores the persistent image to the picture (black where there is none).
  void cls();

  TextSettings text;

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> image_;
  std::vector<Pixel> picture_;
};

// Colour word 0x00BBGGRR to a pixel 0x00RRGGBB.
constexpr Pixel pixelFromColorWord(std::int32_t color) {
  const auto c = static_cast<std::uint32_t>(color);
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

}  // namespace quorvane
