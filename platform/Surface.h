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
  // A copy keeps its image in memory of its own, wherever the original's lies.
  Surface(const Surface& other);
  Surface& operator=(const Surface& other);
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;
  ~Surface() = default;

  int width() const { return width_; }
  int height() const { return height_; }
  // The size in twips, the window's unit (15 to the pixel).
  float widthTwips() const { return static_cast<float>(width_ * kTwipsPerPixel); }
  float heightTwips() const { return static_cast<float>(height_ * kTwipsPerPixel); }

  Pixel pixel(int x, int y) const { return row(y)[x]; }
  void setPixel(int x, int y, Pixel p) { row(y)[x] = p; }
  Pixel* row(int y) { return pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_; }
  const Pixel* row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_; }
  // Pixels from the start of one row to the start of the next.
  int pitch() const { return pitch_; }
  // The whole image, row after row.
  std::vector<Pixel> image() const;
  const std::vector<Pixel>& picture() const { return picture_; }

  // Restores the persistent image to the picture (black where there is none).
  void cls();

  // For a surface without a picture whose image is shown from memory that something else
  // owns, such as a window's framebuffer: moves the image there (rows `pitch` pixels apart,
  // room for width x height) and draws there from then on. What fits of the image is kept;
  // the rest of the room turns black.
  void moveTo(Pixel* memory, int width, int height, int pitch);
  // Moves the image back into memory of the surface's own, width x height, keeping what fits.
  void moveHome(int width, int height);
  // Whether the image lies in memory of the surface's own.
  bool isHome() const { return pixels_ == own_.data(); }

  TextSettings text;

 private:
  // Copies what fits of this image into the room, blackening the rest of it.
  void copyInto(Pixel* memory, int width, int height, int pitch) const;
  // Takes the other surface's image, picture and settings, leaving it empty.
  void takeFrom(Surface& other) noexcept;

  int width_ = 0;
  int height_ = 0;
  int pitch_ = 0;
  std::vector<Pixel> own_;   // the image, while the surface keeps it itself
  Pixel* pixels_ = nullptr;  // the image's first row: in own_, or lent from elsewhere
  std::vector<Pixel> picture_;
  std::vector<std::uint8_t> plainRows_;  // per row of the picture: all of one colour
};

// Colour word 0x00BBGGRR to a pixel 0x00RRGGBB.
constexpr Pixel pixelFromColorWord(std::int32_t color) {
  const auto c = static_cast<std::uint32_t>(color);
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

}  // namespace quorvane
