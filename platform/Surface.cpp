// Picture surfaces: creation, copies, the clear back to the picture, and moving the image.
#include "platform/Surface.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace quorvane {
namespace {

// Negative sizes count as zero, so a surface asked for at -3 x 5 gets no pixels.
std::size_t area(int width, int height) {
  return static_cast<std::size_t>(std::max(width, 0)) *
         static_cast<std::size_t>(std::max(height, 0));
}

}  // namespace

Surface::Surface(int width, int height)
    : width_(width),
      height_(height),
      pitch_(width),
      own_(area(width, height), 0),
      pixels_(own_.data()) {}

Surface::Surface(int width, int height, std::vector<Pixel> picture)
    : width_(width), height_(height), pitch_(width), picture_(std::move(picture)) {
  // The picture is padded with black or cut to exactly width x height, so every row read below
  // lies inside it.
  picture_.resize(area(width, height), 0);
  // The image starts as a copy of the picture, and the picture stays unchanged for cls.
  own_ = picture_;
  pixels_ = own_.data();
  plainRows_.resize(static_cast<std::size_t>(std::max(height, 0)));
  for (int y = 0; y < height; ++y) {
    const Pixel* first = picture_.data() + static_cast<std::ptrdiff_t>(y) * width;
    // Marks rows of one colour so that cls can fill them instead of copying them; a zero-width row
    // counts as plain.
    plainRows_[static_cast<std::size_t>(y)] =
        std::all_of(first, first + width, [first](Pixel p) { return p == *first; });
  }
}

Surface::Surface(const Surface& other)
    : text(other.text),
      width_(other.width_),
      height_(other.height_),
      pitch_(other.width_),
      own_(other.image()),
      pixels_(own_.data()),
      picture_(other.picture_),
      plainRows_(other.plainRows_) {}

Surface& Surface::operator=(const Surface& other) {
  if (this != &other) {
    *this = Surface(other);
  }
  return *this;
}

Surface::Surface(Surface&& other) noexcept {
  takeFrom(other);
}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this != &other) {
    takeFrom(other);
  }
  return *this;
}

void Surface::takeFrom(Surface& other) noexcept {
  // Read before own_ moves: a moved vector keeps its buffer, so an image at home stays valid,
  // while a lent image keeps the other surface's pointer.
  const bool home = other.isHome();
  text = std::move(other.text);
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  pitch_ = std::exchange(other.pitch_, 0);
  own_ = std::move(other.own_);  // the buffer moves with its address
  other.own_.clear();
  pixels_ = home ? own_.data() : other.pixels_;
  other.pixels_ = nullptr;
  picture_ = std::move(other.picture_);
  other.picture_.clear();
  plainRows_ = std::move(other.plainRows_);
  other.plainRows_.clear();
}

std::vector<Pixel> Surface::image() const {
  std::vector<Pixel> image(area(width_, height_));
  for (int y = 0; y < height_; ++y) {
    std::copy_n(row(y), width_, image.begin() + static_cast<std::ptrdiff_t>(y) * width_);
  }
  return image;
}

void Surface::cls() {
  const auto rowBytes = static_cast<std::size_t>(width_) * sizeof(Pixel);
  for (int y = 0; y < height_; ++y) {
    if (picture_.empty()) {
      std::memset(row(y), 0, rowBytes);
      continue;
    }
    // A row of one colour is filled: nothing to read.
    const Pixel* from = picture_.data() + static_cast<std::ptrdiff_t>(y) * width_;
    if (plainRows_[static_cast<std::size_t>(y)]) {
      std::fill_n(row(y), width_, *from);
    } else {
      std::memcpy(row(y), from, rowBytes);
    }
  }
}

void Surface::copyInto(Pixel* memory, int width, int height, int pitch) const {
  const int keepWidth = std::min(width, width_);
  // For example, a 4 x 2 image copied into 3 x 3 room keeps three pixels of each of its two rows,
  // and the third row is all black.
  for (int y = 0; y < height; ++y) {
    Pixel* out = memory + static_cast<std::ptrdiff_t>(y) * pitch;
    const int kept = y < height_ ? keepWidth : 0;
    // memmove is used because the room may overlap the image being copied.
    if (kept > 0) std::memmove(out, row(y), static_cast<std::size_t>(kept) * sizeof(Pixel));
    std::fill(out + kept, out + width, Pixel{0});
  }
}

void Surface::moveTo(Pixel* memory, int width, int height, int pitch) {
  if (!picture_.empty() || memory == nullptr || width < 0 || height < 0 || pitch < width) {
    throw std::invalid_argument("a surface can move only its own image into room that fits");
  }
  if (memory != pixels_) copyInto(memory, width, height, pitch);
  pixels_ = memory;
  width_ = width;
  height_ = height;
  pitch_ = pitch;
  own_.clear();
  own_.shrink_to_fit();
}

void Surface::moveHome(int width, int height) {
  if (!picture_.empty() || width < 0 || height < 0) {
    throw std::invalid_argument("a surface with a picture keeps its size");
  }
  std::vector<Pixel> home(area(width, height));
  // Copies while width_ and pitch_ still describe the old image, which row() needs; they change
  // only after the copy.
  copyInto(home.data(), width, height, width);
  own_ = std::move(home);
  pixels_ = own_.data();
  width_ = width;
  height_ = height;
  pitch_ = width;
}

}  // namespace quorvane
