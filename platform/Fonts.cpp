// Text output on a surface: font lookup through fontconfig, letters drawn by SDL2_ttf.
#include "platform/Fonts.h"

#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_surface.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorvane {

namespace {

// Text is laid out at 96 pixels an inch, as on the window it was designed for.
constexpr unsigned kDotsPerInch = 96;

// Score texts change all the time; once this many texts are cached, the cache starts over.
constexpr std::size_t kMaxCachedTexts = 512;

// Where a font name leads: the font file and the face inside it.
struct FontSource {
  std::string file;
  long index = 0;
};

// The ink of one rendered text: coverage 0..255 over the box that holds every painted
// pixel, placed relative to the top-left corner of the text's character cell.
struct CoverageMask {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // row-major, width * height
};

struct FontKeyView {
  std::string_view name;
  int points;
};

struct FontKey {
  std::string name;
  int points;
};

struct FontKeyHash {
  using is_transparent = void;
  std::size_t operator()(const FontKeyView& k) const {
    return std::hash<std::string_view>{}(k.name) * 31u + static_cast<std::size_t>(k.points);
  }
  std::size_t operator()(const FontKey& k) const { return (*this)(FontKeyView{k.name, k.points}); }
};

struct FontKeyEqual {
  using is_transparent = void;
  static FontKeyView view(const FontKey& k) { return {k.name, k.points}; }
  static FontKeyView view(const FontKeyView& k) { return k; }
  template <typename A, typename B>
  bool operator()(const A& a, const B& b) const {
    const FontKeyView x = view(a);
    const FontKeyView y = view(b);
    return x.points == y.points && x.name == y.name;
  }
};

struct FontCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

struct SurfaceFreer {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

// One opened font at one size, with the texts already rendered in it.
struct SizedFont {
  std::unique_ptr<TTF_Font, FontCloser> font;
  std::unordered_map<std::string, CoverageMask> texts;
};

struct PatternDestroyer {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

using PatternPtr = std::unique_ptr<FcPattern, PatternDestroyer>;

struct ConfigDestroyer {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

using ConfigPtr = std::unique_ptr<FcConfig, ConfigDestroyer>;

// Asks fontconfig for the regular face that best matches the name.
FontSource matchFont(FcConfig* config, const std::string& name) {
  const auto* fcName = reinterpret_cast<const FcChar8*>(name.c_str());
  PatternPtr pattern(FcNameParse(fcName));
  if (!pattern) {
    // Not in fontconfig's name syntax: take the whole thing as a family name.
    pattern.reset(FcPatternCreate());
    if (!pattern || !FcPatternAddString(pattern.get(), FC_FAMILY, fcName)) {
      throw std::runtime_error("Cannot look up the font \"" + name + "\" with fontconfig");
    }
  }
  FcPatternDel(pattern.get(), FC_WEIGHT);
  FcPatternDel(pattern.get(), FC_SLANT);
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  if (!FcConfigSubstitute(config, pattern.get(), FcMatchPattern)) {
    throw std::runtime_error("Cannot look up the font \"" + name +
                             "\": fontconfig ran out of memory");
  }
  FcDefaultSubstitute(pattern.get());

  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config, pattern.get(), &result));
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) {
    throw std::runtime_error("No font is installed that can stand in for \"" + name +
                             "\" (fontconfig found no font file)");
  }
  int index = 0;
  if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) {
    index = 0;
  }
  return FontSource{reinterpret_cast<const char*>(file), index};
}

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

// Reads the coverage of a blended rendering and keeps only the box around its ink.
CoverageMask maskFromRendering(SDL_Surface* rendered) {
  SurfacePtr converted;
  if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted.reset(SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) {
      throw std::runtime_error(std::string("Cannot convert rendered text: ") + SDL_GetError());
    }
    rendered = converted.get();
  }
  const bool locked = SDL_MUSTLOCK(rendered);
  if (locked && SDL_LockSurface(rendered) != 0) {
    throw std::runtime_error(std::string("Cannot read rendered text: ") + SDL_GetError());
  }
  const int w = rendered->w;
  const int h = rendered->h;
  const auto alphaAt = [rendered](int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(rendered->pixels) +
                      static_cast<std::ptrdiff_t>(y) * rendered->pitch;
    std::uint32_t p = 0;
    std::memcpy(&p, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof p);
    return static_cast<std::uint8_t>(p >> 24);
  };

  int minX = w;
  int minY = h;
  int maxX = -1;
  int maxY = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (alphaAt(x, y) != 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
  }

  CoverageMask mask;
  if (maxX >= 0) {
    mask.left = minX;
    mask.top = minY;
    mask.width = maxX - minX + 1;
    mask.height = maxY - minY + 1;
    mask.coverage.resize(static_cast<std::size_t>(mask.width) *
                         static_cast<std::size_t>(mask.height));
    auto out = mask.coverage.begin();
    for (int y = minY; y <= maxY; ++y) {
      for (int x = minX; x <= maxX; ++x) {
        *out++ = alphaAt(x, y);
      }
    }
  }
  if (locked) {
    SDL_UnlockSurface(rendered);
  }
  return mask;
}

// Mixes one channel of the foreground into the background by the coverage.
constexpr Pixel mixChannel(Pixel fg, Pixel bg, Pixel coverage) {
  return (fg * coverage + bg * (255u - coverage) + 127u) / 255u;
}

// Paints the mask's ink in the colour with its cell's top-left corner at (x, y), clipped to
// the surface.
void blend(Surface& surface, const CoverageMask& mask, int x, int y, Pixel color) {
  const long long left = static_cast<long long>(x) + mask.left;
  const long long top = static_cast<long long>(y) + mask.top;
  const long long firstColumn = std::max(0LL, -left);
  const long long firstRow = std::max(0LL, -top);
  const long long lastColumn = std::min<long long>(mask.width, surface.width() - left);
  const long long lastRow = std::min<long long>(mask.height, surface.height() - top);
  if (firstColumn >= lastColumn || firstRow >= lastRow) {
    return;
  }
  const Pixel fgR = (color >> 16) & 0xFFu;
  const Pixel fgG = (color >> 8) & 0xFFu;
  const Pixel fgB = color & 0xFFu;
  for (long long my = firstRow; my < lastRow; ++my) {
    Pixel* out = surface.row(static_cast<int>(top + my)) + left;
    const std::uint8_t* in = mask.coverage.data() + my * mask.width;
    for (long long mx = firstColumn; mx < lastColumn; ++mx) {
      const Pixel a = in[mx];
      if (a == 0) {
        continue;
      }
      if (a == 255) {
        out[mx] = color;
        continue;
      }
      const Pixel bg = out[mx];
      out[mx] = (mixChannel(fgR, (bg >> 16) & 0xFFu, a) << 16) |
                (mixChannel(fgG, (bg >> 8) & 0xFFu, a) << 8) | mixChannel(fgB, bg & 0xFFu, a);
    }
  }
}

}  // namespace

struct Fonts::Impl {
  // Our own fontconfig setup, loaded on the first look-up and freed with us.
  ConfigPtr config;
  std::unordered_map<std::string, FontSource> sources;
  std::unordered_map<FontKey, SizedFont, FontKeyHash, FontKeyEqual> fonts;
  std::size_t cachedTexts = 0;

  const FontSource& source(const std::string& name) {
    auto found = sources.find(name);
    if (found == sources.end()) {
      if (!config) {
        config.reset(FcInitLoadConfigAndFonts());
        if (!config) {
          throw std::runtime_error("Cannot load the fontconfig setup to look up fonts");
        }
      }
      found = sources.emplace(name, matchFont(config.get(), name)).first;
    }
    return found->second;
  }

  SizedFont& font(const std::string& name, int points) {
    auto found = fonts.find(FontKeyView{name, points});
    if (found != fonts.end()) {
      return found->second;
    }
    const FontSource& src = source(name);
    TTF_Font* opened =
        TTF_OpenFontIndexDPI(src.file.c_str(), points, src.index, kDotsPerInch, kDotsPerInch);
    if (!opened) {
      throw std::runtime_error("Cannot open the font file " + src.file + " for \"" + name +
                               "\": " + TTF_GetError());
    }
    SizedFont sized;
    sized.font.reset(opened);
    return fonts.emplace(FontKey{name, points}, std::move(sized)).first->second;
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
    SurfacePtr surface(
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

std::string Fonts::fontFile(const std::string& name) {
  return impl_->source(name).file;
}

}  // namespace quorvane
