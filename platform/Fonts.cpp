// Text output on a surface: font lookup through fontconfig, letters drawn by SDL2_ttf.
#include "platform/Fonts.h"

#include <SDL2/SDL_surface.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/FontMatch.h"
#include "platform/TextMask.h"

namespace quorvane {

namespace {

// Text is laid out at 96 pixels an inch, as on the window it was designed for.
constexpr unsigned kDotsPerInch = 96;

// Score texts change all the time; once this many texts are cached, the cache starts over.
constexpr std::size_t kMaxCachedTexts = 512;

struct FontCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

struct SurfaceFreer {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// One opened font at one size, with the texts already rendered in it.
struct SizedFont {
  std::unique_ptr<TTF_Font, FontCloser> font;
  std::map<std::string, CoverageMask, std::less<>> texts;
};

// The whole point size SDL2_ttf is asked for.
int wholePoints(float size) {
  if (!std::isfinite(size)) {
    return 1;
  }
  return static_cast<int>(std::clamp(std::lround(size), 1L, 1000L));
}

// A text position in pixels, truncated to a whole pixel; false where it is no position at all.
bool wholePixel(float position, int& pixel) {
  if (std::isnan(position)) {
    return false;
  }
  constexpr float kFar = 1.0e9f;
  pixel = static_cast<int>(std::clamp(position, -kFar, kFar));
  return true;
}

}  // namespace

struct Fonts::Impl {
  FontMatcher matcher;
  // Opened once per name and size and never resized, so that each keeps its glyph cache.
  std::map<std::pair<std::string, int>, SizedFont> fonts;
  std::size_t cachedTexts = 0;

  SizedFont& font(const std::string& name, int points) {
    auto found = fonts.find({name, points});
    if (found != fonts.end()) {
      return found->second;
    }
    const FontSource& src = matcher.find(name);
    TTF_Font* opened =
        TTF_OpenFontIndexDPI(src.file.c_str(), points, src.index, kDotsPerInch, kDotsPerInch);
    if (!opened) {
      throw std::runtime_error("Cannot open the font file " + src.file + " for \"" + name +
                               "\": " + TTF_GetError());
    }
    SizedFont sized;
    sized.font.reset(opened);
    return fonts.emplace(std::pair{name, points}, std::move(sized)).first->second;
  }

  const CoverageMask& mask(SizedFont& sized, const std::string& text) {
    if (auto found = sized.texts.find(text); found != sized.texts.end()) {
      return found->second;
    }
    if (cachedTexts >= kMaxCachedTexts) {
      for (auto& [key, f] : fonts) {
        f.texts.clear();
      }
      cachedTexts = 0;
    }
    CoverageMask rendered;
    // White letters: the blended rendering's alpha is the coverage.
    std::unique_ptr<SDL_Surface, SurfaceFreer> surface(
        TTF_RenderUTF8_Blended(sized.font.get(), text.c_str(), {255, 255, 255, 255}));
    if (surface) {
      rendered = maskFromRendering(surface.get());
    }
    // A text the font cannot render is remembered as one without ink.
    ++cachedTexts;
    return sized.texts.emplace(text, std::move(rendered)).first->second;
  }
};

Fonts::Fonts() : impl_(std::make_unique<Impl>()) {
  if (TTF_Init() != 0) {
    throw std::runtime_error(std::string("Cannot start SDL2_ttf: ") + TTF_GetError());
  }
}

Fonts::~Fonts() {
  impl_.reset();  // closes every font before the library goes
  TTF_Quit();
}

void Fonts::print(Surface& surface, const std::string& text) {
  if (text.empty()) {
    return;
  }
  const TextSettings& settings = surface.text;
  int x = 0;
  int y = 0;
  if (!wholePixel(settings.currentX, x) || !wholePixel(settings.currentY, y)) {
    return;
  }
  SizedFont& sized = impl_->font(settings.fontName, wholePoints(settings.fontSize));
  const CoverageMask& mask = impl_->mask(sized, text);
  if (mask.coverage.empty()) {
    return;
  }
  blend(surface, mask, x, y, pixelFromColorWord(settings.foreColor));
}

void Fonts::open(const std::string& name, float points) {
  impl_->font(name, wholePoints(points));
}

std::string Fonts::fontFile(const std::string& name) {
  return impl_->matcher.find(name).file;
}

}  // namespace quorvane
