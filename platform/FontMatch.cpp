// Font look-up through fontconfig, with a setup of our own that is freed with the matcher.
#include "platform/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <stdexcept>

namespace quorvane {
namespace {

// Lets unique_ptr free each fontconfig pattern on every path out of matchFont, throws included.
struct PatternDestroyer {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

using PatternPtr = std::unique_ptr<FcPattern, PatternDestroyer>;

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
  // Every weight and slant the name carried is removed first, so a name that asks for bold still
  // ends with only the regular, upright values added below.
  FcPatternDel(pattern.get(), FC_WEIGHT);
  FcPatternDel(pattern.get(), FC_SLANT);
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  // Config substitution, then default substitution, must both run before FcFontMatch, because the
  // match is made against the filled-in pattern.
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
  // The file text belongs to match; it is copied into the std::string here, before match frees it
  // on return.
  return FontSource{reinterpret_cast<const char*>(file), index};
}

}  // namespace

struct FontMatcher::Config {
  struct Destroyer {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
  };
  std::unique_ptr<FcConfig, Destroyer> fc;
};

FontMatcher::FontMatcher() : config_(std::make_unique<Config>()) {}

FontMatcher::~FontMatcher() = default;

const FontSource& FontMatcher::find(const std::string& name) {
  auto found = found_.find(name);
  if (found == found_.end()) {
    // A failed load leaves fc empty, so the next look-up tries again; a name whose matchFont
    // throws is not stored either, so it is retried on the next call.
    if (!config_->fc) {
      config_->fc.reset(FcInitLoadConfigAndFonts());
      if (!config_->fc) {
        throw std::runtime_error("Cannot load the fontconfig setup to look up fonts");
      }
    }
    found = found_.emplace(name, matchFont(config_->fc.get(), name)).first;
  }
  // The reference stays valid as more names are added, since unordered_map does not move its
  // elements when it grows.
  return found->second;
}

}  // namespace quorvane
