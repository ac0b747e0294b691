// Picture surfaces: creation and the clear back to the picture.
#include "platform/Surface.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace quorvane {

Surface::Surface(int width, int height)
    : width_(width),
      height_(height),
      image_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

Surface::Surface(int width, int height, std::vector<Pixel> picture)
    : width_(width), height_(height), picture_(std::move(picture)) {
  picture_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  image_ = picture_;
}

void Surface::cls() {
  if (picture_.empty()) {
    std::fill(image_.begin(), image_.end(), 0);
  } else {
    std::memcpy(image_.data(), picture_.data(), picture_.size() * sizeof(Pixel));
  }
}

}  // namespace quorvane
