// The built-in pictures: found among the embedded files and decoded with SDL's BMP reader.
#include "platform/Pictures.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_rwops.h>
#include <SDL2/SDL_surface.h>

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/EmbeddedFiles.h"

namespace quorvane {
namespace {

std::string_view fileName(Picture picture) {
  switch (picture) {
    case Picture::Background:
      return "background.bmp";
    case Picture::Player:
      return "player.bmp";
    case Picture::PlayerMask:
      return "player_mask.bmp";
    case Picture::BadBlock:
      return "bad_block.bmp";
    case Picture::BadMask:
      return "bad_mask.bmp";
    case Picture::GoodBlock:
      return "good_block.bmp";
    case Picture::GoodMask:
      return "good_mask.bmp";
    case Picture::ExtraBlock:
      return "extra_block.bmp";
    case Picture::ExtraMask:
      return "extra_mask.bmp";
    case Picture::Icon:
      return "icon.bmp";
  }
  // Reached only for a value outside the named enumerators, because the switch returns for each of
  // them.
  throw std::invalid_argument("unknown picture " + std::to_string(static_cast<int>(picture)));
}

struct FreeSurface {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

// Adds SDL's own last error to the message, as in "cannot decode player.bmp: " followed by SDL's
// text.
[[noreturn]] void fail(std::string_view name, std::string_view what) {
  throw std::runtime_error("cannot " + std::string(what) + " " + std::string(name) + ": " +
                           SDL_GetError());
}

// Holds a surface's pixels still while they are read.
class SurfaceLock {
 public:
  explicit SurfaceLock(SDL_Surface* surface) : surface_(surface) {
    // A surface is locked only when SDL says it needs locking, and the destructor unlocks under
    // the same test, so the two calls stay paired.
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) {
      throw std::runtime_error(std::string("cannot lock a picture: ") + SDL_GetError());
    }
  }
  ~SurfaceLock() {
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  }
  SurfaceLock(const SurfaceLock&) = delete;
  SurfaceLock& operator=(const SurfaceLock&) = delete;

 private:
  SDL_Surface* surface_;
};

}  // namespace

std::span<const unsigned char> pictureFile(Picture picture) {
  return assets::embeddedFile(fileName(picture));
}

Surface loadPicture(Picture picture) {
  const std::string_view name = fileName(picture);
  const std::span<const unsigned char> file = assets::embeddedFile(name);
  // SDL_RWFromConstMem takes an int size, so larger files are refused here instead of being cut
  // short by the cast below; an empty span is reported as not built in.
  if (file.empty() || file.size() > static_cast<std::size_t>(INT_MAX)) {
    throw std::runtime_error("picture " + std::string(name) + " is not built in");
  }

  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (stream == nullptr) fail(name, "open");
  const SurfacePtr loaded(SDL_LoadBMP_RW(stream, 1));  // closes the stream either way
  if (!loaded) fail(name, "decode");
  // Whatever depth the BMP has, the copy below always sees four bytes a pixel: one 32-bit value
  // with red, green and blue in its low 24 bits.
  const SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0));
  if (!converted) fail(name, "convert");

  const int width = converted->w;
  const int height = converted->h;
  std::vector<Pixel> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  {
    // The lock covers only the read loop and ends before the converted surface is freed at the end
    // of the function.
    const SurfaceLock lock(converted.get());
    const auto* bytes = static_cast<const unsigned char*>(converted->pixels);
    for (int y = 0; y < height; ++y) {
      // Rows are stepped by the surface's pitch, which can exceed width * 4 when SDL pads its
      // rows.
      const unsigned char* source = bytes + static_cast<std::ptrdiff_t>(y) * converted->pitch;
      for (int x = 0; x < width; ++x) {
        std::uint32_t value = 0;
        // memcpy reads the value without assuming that the byte address is aligned.
        std::memcpy(&value, source + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
        // The unused top byte is masked off so that each Pixel has the 0x00RRGGBB form.
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x)] = value & 0x00FFFFFFu;
      }
    }
  }
  return Surface(width, height, std::move(pixels));
}

Sprites loadSprites() {
  constexpr Picture kSprites[] = {Picture::Player,     Picture::PlayerMask, Picture::BadBlock,
                                  Picture::BadMask,    Picture::GoodBlock,  Picture::GoodMask,
                                  Picture::ExtraBlock, Picture::ExtraMask};
  Sprites sprites;
  // Keeps this list as long as the sprite array, so a sprite added to only one of them fails to
  // compile.
  static_assert(std::size(kSprites) == std::tuple_size_v<decltype(sprites)>);
  // The list order sets the indices: each sprite lands at an even index, with its mask right after
  // it.
  for (std::size_t i = 0; i < std::size(kSprites); ++i) {
    sprites[i] = loadPicture(kSprites[i]);
  }
  return sprites;
}

Surfaces loadSurfaces(Surface& visible) {
  // The background is decoded before the sprites, and a failure in any of them throws before
  // anything is returned.
  return Surfaces{visible, loadPicture(Picture::Background), loadSprites()};
}

}  // namespace quorvane
