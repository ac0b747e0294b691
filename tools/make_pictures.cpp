// Draws the game's built-in pictures and writes them as 24-bit BMP files into a folder.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

class Image {
 public:
  Image(int width, int height, Rgb fill = kBlack)
      : width_(width),
        height_(height),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const { return pixels_[index(x, y)]; }
  void set(int x, int y, Rgb c) { pixels_[index(x, y)] = c; }

  void fillRect(int x0, int y0, int x1, int y1, Rgb c) {  // inclusive corners
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        set(x, y, c);
      }
    }
  }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

struct PaletteEntry {
  char key;
  Rgb colour;
};

// Copies character art onto the image at (left, top); '.' leaves the pixel as it is.
template <std::size_t Rows, std::size_t Colours>
void stamp(Image& image, int left, int top, const std::array<std::string_view, Rows>& art,
           const std::array<PaletteEntry, Colours>& palette) {
  for (std::size_t row = 0; row < Rows; ++row) {
    for (std::size_t col = 0; col < art[row].size(); ++col) {
      const char key = art[row][col];
      if (key == '.') continue;
      const auto entry = std::find_if(palette.begin(), palette.end(),
                                      [key](const PaletteEntry& e) { return e.key == key; });
      if (entry == palette.end()) {
        throw std::invalid_argument(std::string("no colour for '") + key + "'");
      }
      image.set(left + static_cast<int>(col), top + static_cast<int>(row), entry->colour);
    }
  }
}

// A fixed integer hash, so the grass comes out the same on every run and every machine.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t salt) {
  std::uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// A value in [0, 1) from the hash.
double unit(std::uint32_t x, std::uint32_t y, std::uint32_t salt) {
  return static_cast<double>(hash(x, y, salt) >> 8) / static_cast<double>(1u << 24);
}

std::uint8_t clampLevel(double v, int lo, int hi) {
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v)), lo, hi));
}

// One channel of the pixels spread over lo..hi: the darkest lands on lo, the brightest on hi,
// and the channel's own average on a level between, found so that the tile's average comes out
// at mean; the levels on either side of it follow in straight lines.
std::vector<std::uint8_t> spread(const std::vector<std::array<double, 3>>& pixels, int channel,
                                 int lo, int hi, double mean) {
  double darkest = pixels.front()[channel];
  double brightest = darkest;
  double average = 0.0;
  for (const auto& p : pixels) {
    darkest = std::min(darkest, p[channel]);
    brightest = std::max(brightest, p[channel]);
    average += p[channel] / static_cast<double>(pixels.size());
  }
  const auto levelsFor = [&](double middle) {
    std::vector<std::uint8_t> out;
    out.reserve(pixels.size());
    for (const auto& p : pixels) {
      const double v = p[channel];
      const double level = v <= average
                               ? lo + (middle - lo) * (v - darkest) / (average - darkest)
                               : middle + (hi - middle) * (v - average) / (brightest - average);
      out.push_back(clampLevel(level, lo, hi));
    }
    return out;
  };
  const auto averageOf = [](const std::vector<std::uint8_t>& levels) {
    double sum = 0.0;
    for (const std::uint8_t v : levels) sum += v;
    return sum / static_cast<double>(levels.size());
  };
  // A higher middle level lifts the average: narrow it down until the average settles.
  double low = lo;
  double high = hi;
  for (int step = 0; step < 60; ++step) {
    const double middle = (low + high) / 2.0;
    if (averageOf(levelsFor(middle)) < mean) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return levelsFor((low + high) / 2.0);
}

constexpr int kSkyRows = 505;
constexpr int kGrassTile = 34;

// One 34 x 34 tile of grass: a dark ground with lighter blades that lean a little, wrapping
// at the edges so the tiles join without a seam.
Image grassTile() {
  constexpr int n = kGrassTile;
  // How light each pixel is, 0 the darkest ground.
  std::vector<double> light(n * n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      light[y * n + x] = 0.18 * unit(x, y, 1);
    }
  }
  constexpr int kBlades = 46;
  for (int b = 0; b < kBlades; ++b) {
    const int root = static_cast<int>(unit(b, 0, 2) * n);
    const int base = static_cast<int>(unit(b, 0, 3) * n);
    const int length = 7 + static_cast<int>(unit(b, 0, 4) * 12);
    const double lean = (unit(b, 0, 5) - 0.5) * 0.9;
    const double brightness = 0.45 + 0.55 * unit(b, 0, 6);
    for (int i = 0; i < length; ++i) {
      const double t = static_cast<double>(i) / length;  // 0 at the root, towards 1 at the tip
      const int x = ((root + static_cast<int>(std::lround(lean * i * (1.0 + t)))) % n + n) % n;
      const int y = ((base - i) % n + n) % n;
      const double v = brightness * (0.55 + 0.45 * t);
      light[y * n + x] = std::max(light[y * n + x], v);
    }
  }

  // Dark soil-green to pale sun-lit green; each channel gets a touch of its own noise, small
  // enough that green stays well above red and blue once the channels are spread.
  constexpr double kDark[3] = {58.0, 76.0, 34.0};
  constexpr double kLight[3] = {102.0, 128.0, 82.0};
  std::vector<std::array<double, 3>> colour(n * n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double l = light[y * n + x];
      for (int c = 0; c < 3; ++c) {
        const double jitter = (unit(x, y, 10 + c) - 0.5) * 4.0;
        colour[y * n + x][c] = kDark[c] + (kLight[c] - kDark[c]) * l + jitter;
      }
    }
  }

  // Spread each channel over its span, darkest pixel to brightest, bent so that the tile's
  // average stays on the intended tone.
  constexpr double kMean[3] = {75.0, 98.0, 59.0};
  constexpr int kLo[3] = {56, 70, 27};
  constexpr int kHi[3] = {104, 124, 99};
  std::array<std::vector<std::uint8_t>, 3> levels;
  for (int c = 0; c < 3; ++c) {
    levels[c] = spread(colour, c, kLo[c], kHi[c], kMean[c]);
  }
  Image tile(n, n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const auto i = static_cast<std::size_t>(y * n + x);
      tile.set(x, y, {levels[0][i], levels[1][i], levels[2][i]});
    }
  }
  return tile;
}

// The playfield: a sky darkening from the top down, grass along the bottom.
Image background() {
  constexpr int kWidth = 800;
  constexpr int kHeight = 600;
  Image image(kWidth, kHeight);
  for (int y = 0; y < kSkyRows; ++y) {
    const int level = 192 - (162 * y + 252) / 504;  // 192 - round(162 * y / 504)
    image.fillRect(0, y, kWidth - 1, y, {0, 0, static_cast<std::uint8_t>(level)});
  }
  const Image tile = grassTile();
  for (int y = kSkyRows; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      image.set(x, y, tile.at(x % kGrassTile, (y - kSkyRows) % kGrassTile));
    }
  }
  return image;
}

constexpr std::array<PaletteEntry, 5> kPlayerPalette{{
    {'Y', {255, 255, 187}},  // skin
    {'g', {128, 128, 128}},  // eyes, mouth and shoes
    {'R', {255, 0, 0}},      // shirt
    {'B', {0, 0, 255}},      // trousers
    {'k', kBlack},
}};

// The man the player moves: left arm hanging, right arm held out to catch.
constexpr std::array<std::string_view, 29> kPlayerArt{{
    "..................",  //  0
    "..................",  //  1
    "......YYYY........",  //  2
    ".....YYYYYY.......",  //  3
    ".....YgYYgY.......",  //  4
    ".....YYYYYY.......",  //  5
    ".....YYggYY.......",  //  6
    "......YYYY........",  //  7
    "...RRRRRRRR.......",  //  8
    "..RRRRRRRRR.......",  //  9
    "..RR.RRRRRRRRRRR..",  // 10
    "..RR.RRRRRRRRRRR..",  // 11
    "..RR.RRRRRR.......",  // 12
    "..RR.RRRRRR.......",  // 13
    "..RR.RRRRRR.......",  // 14
    "..RR.RRRRRR.......",  // 15
    "..RR.RRRRRR.......",  // 16
    ".....RRRRRR.......",  // 17
    ".....RRRRRR.......",  // 18
    ".....RRRRRR.......",  // 19
    ".....BBBBBB.......",  // 20
    ".....BB..BB.......",  // 21
    ".....BB..BB.......",  // 22
    ".....BB..BB.......",  // 23
    ".....BB..BB.......",  // 24
    ".....BB..BB.......",  // 25
    "....ggg..ggg......",  // 26
    "..................",  // 27
    "..................",  // 28
}};

Image player() {
  Image image(18, 29);
  stamp(image, 0, 0, kPlayerArt, kPlayerPalette);
  return image;
}

// Black wherever the picture has something, white around it.
Image maskOf(const Image& picture) {
  Image mask(picture.width(), picture.height(), kWhite);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.at(x, y) != kBlack) mask.set(x, y, kBlack);
    }
  }
  return mask;
}

constexpr int kBlockSize = 12;

Image borderedBlock(Rgb border, Rgb fill) {
  Image image(kBlockSize, kBlockSize, border);
  image.fillRect(1, 1, kBlockSize - 2, kBlockSize - 2, fill);
  return image;
}

Image extraBlock() {
  Image image(kBlockSize, kBlockSize, {128, 128, 0});
  image.fillRect(2, 2, 9, 9, {255, 255, 0});
  image.fillRect(3, 4, 3, 8, kBlack);  // the E's stem
  for (const int bar : {4, 6, 8}) image.fillRect(3, bar, 7, bar, kBlack);
  return image;
}

// The classic 16 colours of a VGA screen, under the keys the icon's art uses.
constexpr std::array<PaletteEntry, 16> kVgaPalette{{
    {'k', {0, 0, 0}},
    {'r', {128, 0, 0}},
    {'g', {0, 128, 0}},
    {'o', {128, 128, 0}},
    {'n', {0, 0, 128}},
    {'p', {128, 0, 128}},
    {'t', {0, 128, 128}},
    {'s', {192, 192, 192}},
    {'d', {128, 128, 128}},
    {'R', {255, 0, 0}},
    {'G', {0, 255, 0}},
    {'Y', {255, 255, 0}},
    {'B', {0, 0, 255}},
    {'M', {255, 0, 255}},
    {'C', {0, 255, 255}},
    {'W', {255, 255, 255}},
}};

// The window's icon: a green block falling towards the little man on the grass.
constexpr std::array<std::string_view, 32> kIconArt{{
    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",  //  0
    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",  //  1
    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",  //  2
    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",  //  3
    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",  //  4
    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",  //  5
    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",  //  6
    "nBnnnBnnnBnnnBnnnBnnnBnnnBnnnBnn",  //  7
    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",  //  8
    "nnnBnnnBnnnBnnnBnnnBnnnBnnnBnnnB",  //  9
    "nBnBnBnBnBnBnBnBnBnBnBnBnBnBnBnB",  // 10
    "BnBnBnBnBnBnBnBnBnBnBnBnBnBnBnBn",  // 11
    "nBnBnBnBnBnBnBnBnBnBnBnBnBnBnBnB",  // 12
    "BnBnBnBnBnBnBnBnBnBnBnBnBnBnBnBn",  // 13
    "BBBnBBBnBBBnBBBnBBBnBBBnBBBnBBBn",  // 14
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 15
    "BnBBBnBBBnBBBnBBBnBBBnBBBnBBBnBB",  // 16
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 17
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 18
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 19
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 20
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 21
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 22
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 23
    "gGgggGggGgggggGgggGgGggggGggGggg",  // 24
    "gGggGGgGGgGgggGGgGGgGgGggGGgGggG",  // 25
    "gggggggggggggggggggggggggggggggg",  // 26
    "gggggggggggggggggggggggggggggggg",  // 27
    "gGgggggggGggggggggggGgggggggggGg",  // 28
    "gggggggggggggggggggggggggggggggg",  // 29
    "gggggggGgggggggggggggggggGgggggg",  // 30
    "gggggggggggggggggggggggggggggggg",  // 31
}};

constexpr std::array<std::string_view, 8> kIconBlockArt{{
    "gggggggg",
    "gGGGGGGg",
    "gGWGGGGg",
    "gGGGGGGg",
    "gGGGGGGg",
    "gGGGGGGg",
    "gGGGGGGg",
    "gggggggg",
}};

constexpr std::array<std::string_view, 4> kIconTrailArt{{
    "C.s..s.C",
    "..C..C..",
    "C.s..s.C",
    "..C..C..",
}};

constexpr std::array<std::string_view, 15> kIconManArt{{
    "...YYY....",
    "..YYYYY...",
    "..YkYkY...",
    "..YYYYY...",
    "...YYY....",
    ".RRRRRR...",
    "RRRRRRRRRR",
    "RR.RRRRRRR",
    "RR.RRRR...",
    "RR.RRRR...",
    "...RRRR...",
    "...nnnn...",
    "...nn.nn..",
    "...nn.nn..",
    "..ddd.ddd.",
}};

Image icon() {
  Image image(32, 32);
  stamp(image, 0, 0, kIconArt, kVgaPalette);
  stamp(image, 18, 1, kIconTrailArt, kVgaPalette);
  stamp(image, 18, 5, kIconBlockArt, kVgaPalette);
  stamp(image, 8, 11, kIconManArt, kVgaPalette);
  return image;
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFFu));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFFu);
  put16(out, v >> 16);
}

// A 24-bit uncompressed BMP: file header, BITMAPINFOHEADER, rows bottom-up in blue, green,
// red order, each padded to a multiple of four bytes.
std::vector<std::uint8_t> encodeBmp(const Image& image) {
  constexpr std::uint32_t kHeaderBytes = 14 + 40;
  constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dots an inch
  const auto width = static_cast<std::uint32_t>(image.width());
  const auto height = static_cast<std::uint32_t>(image.height());
  const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
  const std::uint32_t imageBytes = rowBytes * height;

  std::vector<std::uint8_t> out;
  out.reserve(kHeaderBytes + imageBytes);
  out.push_back('B');
  out.push_back('M');
  put32(out, kHeaderBytes + imageBytes);
  put32(out, 0);  // reserved
  put32(out, kHeaderBytes);
  put32(out, 40);  // size of BITMAPINFOHEADER
  put32(out, width);
  put32(out, height);  // positive: bottom-up
  put16(out, 1);       // planes
  put16(out, 24);      // bits per pixel
  put32(out, 0);       // BI_RGB
  put32(out, imageBytes);
  put32(out, kPixelsPerMetre);
  put32(out, kPixelsPerMetre);
  put32(out, 0);  // colours used
  put32(out, 0);  // important colours
  for (int y = image.height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgb c = image.at(x, y);
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    out.resize(out.size() + (rowBytes - width * 3), 0);
  }
  return out;
}

void writeBmp(const std::filesystem::path& path, const Image& image) {
  const std::vector<std::uint8_t> bytes = encodeBmp(image);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_pictures FOLDER\n";
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const Image man = player();
    const Image bad = borderedBlock({128, 0, 0}, {255, 64, 64});
    const Image good = borderedBlock({0, 128, 0}, {0, 192, 0});
    const Image extra = extraBlock();
    const Image blockMask(kBlockSize, kBlockSize, kBlack);
    writeBmp(folder / "background.bmp", background());
    writeBmp(folder / "player.bmp", man);
    writeBmp(folder / "player_mask.bmp", maskOf(man));
    writeBmp(folder / "bad_block.bmp", bad);
    writeBmp(folder / "bad_mask.bmp", blockMask);
    writeBmp(folder / "good_block.bmp", good);
    writeBmp(folder / "good_mask.bmp", blockMask);
    writeBmp(folder / "extra_block.bmp", extra);
    writeBmp(folder / "extra_mask.bmp", blockMask);
    writeBmp(folder / "icon.bmp", icon());
  } catch (const std::exception& e) {
    std::cerr << "make_pictures: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
