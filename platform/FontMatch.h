// Finding a font by name with fontconfig: the regular face that best matches, or its substitute.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace quorvane {

// Where a font name leads: the font file and the face inside it.
struct FontSource {
  std::string file;
  long index = 0;
};

class FontMatcher {
 public:
  FontMatcher();
  ~FontMatcher();
  FontMatcher(const FontMatcher&) = delete;
  FontMatcher& operator=(const FontMatcher&) = delete;

  // The font that stands for the name; each name is looked up once. Throws
  // std::runtime_error when no font at all can stand in.
  const FontSource& find(const std::string& name);

 private:
  struct Config;
  std::unique_ptr<Config> config_;  // our own fontconfig setup, loaded on the first look-up
  std::unordered_map<std::string, FontSource> found_;
};

}  // namespace quorvane
