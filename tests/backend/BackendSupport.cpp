// Helpers for the backend tests: environment, temporary folders, events, WAV files, grabs.
#include "BackendSupport.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

#include "platform/Blit.h"

namespace quorvane::sdl::testing {
namespace fs = std::filesystem;

// Remembers the variable's value before changing it, so the destructor can put back exactly what
// the test found, whether it was set or not.
ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) {
    previous_ = old;
  }
  if (value) {
    setenv(name_.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

// A variable that was absent before the scope is removed again, even if the test set it in
// between.
ScopedEnv::~ScopedEnv() {
  if (previous_) {
    setenv(name_.c_str(), previous_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

TempFolder::TempFolder() {
  // mkdtemp fills in the six X's of the pattern in place, which is why the string's own buffer is
  // passed and then kept as the path.
  std::string pattern = (fs::temp_directory_path() / "quorvane-backend-XXXXXX").string();
  // Throwing here means every TempFolder that exists has a folder made for it.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder");
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overloads keep the destructor from throwing; the walk stops at the first error,
  // and remove_all still runs.
  std::error_code error;
  // Make anything the test locked readable again so that it can go.
  for (auto it = fs::recursive_directory_iterator(path_, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // Adds the owner's read, write and search bits, so that folders a test made unreadable can be
    // entered and emptied.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  }
  fs::remove_all(path_, error);
}

Surface plainIcon(Pixel colour) {
  return Surface(32, 32, std::vector<Pixel>(32 * 32, colour));
}

std::unique_ptr<SdlMachine> makeMachine(Pixel iconColour) {
  // A machine whose end overruns its grace fails the test run loudly, rather than ending it
  // with the status the game would end with.
  return std::make_unique<SdlMachine>(plainIcon(iconColour), [](int status) {
    std::fprintf(stderr, "FAIL: the machine took longer than its grace to end (status %d)\n",
                 status);
    // Status 3 differs from the 0 and 1 the game ends with, so an overrun cannot pass for a normal
    // end.
    _exit(3);
  });
}

void showFrame(SdlMachine& machine, const Surface& frame) {
  // The whole frame is copied to the visible surface's top left corner before it is shown.
  bitBlt(machine.visibleSurface(), 0, 0, frame.width(), frame.height(), frame, 0, 0,
         RasterOp::SrcCopy);
  machine.showFrame();
}

void pushKey(std::uint32_t windowId, SDL_Keycode key, bool down, bool repeat) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = windowId;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = key;
  // The scancode is derived from the keycode, so code that reads either field sees the same key.
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&event);
}

void pushWindowEvent(std::uint32_t windowId, SDL_WindowEventID what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = windowId;
  event.window.event = static_cast<Uint8>(what);
  SDL_PushEvent(&event);
}

void pushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

namespace {

// Low byte first, as WAV's little-endian fields require.
void put16(std::vector<unsigned char>& out, std::uint32_t value) {
  out.push_back(static_cast<unsigned char>(value & 0xFF));
  out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void put32(std::vector<unsigned char>& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

// Byte by byte, as put16 does: GCC 12 at -O3 wrongly warns of an overflow when a range is
// inserted at the end of the still empty header.
void putTag(std::vector<unsigned char>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<unsigned char>(tag[i]));
  }
}

// A PCM WAV file's header, for `dataBytes` bytes of samples.
std::vector<unsigned char> wavHeader(WavShape shape, std::uint32_t dataBytes) {
  // Bytes per frame: two 16-bit channels give 2 × 2 = 4.
  const std::uint32_t frameBytes = shape.channels * (shape.bits / 8u);
  std::vector<unsigned char> wav;
  putTag(wav, "RIFF");
  // The RIFF size counts everything after its own 8 bytes: "WAVE" (4), the fmt chunk (8 + 16) and
  // the data chunk's header (8), which make 36, plus the samples.
  put32(wav, 36 + dataBytes);
  putTag(wav, "WAVE");
  putTag(wav, "fmt ");
  put32(wav, 16);
  put16(wav, 1);  // PCM
  put16(wav, shape.channels);
  put32(wav, shape.rate);
  // Bytes per second: 44100 Hz with 4-byte frames gives 176400.
  put32(wav, shape.rate * frameBytes);
  put16(wav, frameBytes);
  put16(wav, shape.bits);
  putTag(wav, "data");
  put32(wav, dataBytes);
  return wav;
}

}  // namespace

void writeToneWav(const fs::path& file, double seconds, double hertz, std::int16_t amplitude) {
  constexpr std::uint32_t kRate = 44100;
  // Truncates: 0.5 s gives 22050 frames, so 44100 bytes of mono 16-bit samples.
  const auto frames = static_cast<std::uint32_t>(seconds * kRate);
  std::vector<unsigned char> wav = wavHeader({kRate, 1, 16}, frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double s = std::sin(2.0 * std::numbers::pi * hertz * i / kRate);
    // The cast through int16 keeps a negative sample's two's complement bits in the unsigned value
    // put16 writes.
    put16(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(amplitude * s)));
  }
  writeBytes(file, wav);
}

void writeWav(const fs::path& file, WavShape shape, double seconds, double toneSeconds,
              double hertz, double level) {
  const std::size_t sampleBytes = shape.bits / 8u;
  const std::size_t frameBytes = shape.channels * sampleBytes;
  const auto frames = static_cast<std::size_t>(seconds * shape.rate);
  // The tone never runs past the sound's end, however long toneSeconds is.
  const auto toneFrames = std::min(frames, static_cast<std::size_t>(toneSeconds * shape.rate));
  std::vector<unsigned char> wav =
      wavHeader(shape, static_cast<std::uint32_t>(frames * frameBytes));
  const std::size_t start = wav.size();
  const std::size_t fileSize = start + frames * frameBytes;
  // 16-bit silence is zero bytes, which the file gets as a hole: large files are written at once.
  const unsigned char silence = sampleBytes == 1 ? 0x80 : 0x00;
  // For 16-bit sound only the header and the tone are built in memory; resize_file below pads the
  // rest with zero bytes. An 8-bit file is built whole, since its silence is not zero.
  wav.resize(silence == 0x00 ? start + toneFrames * frameBytes : fileSize, silence);
  for (std::size_t i = 0; i < toneFrames; ++i) {
    const double s = level * std::sin(2.0 * std::numbers::pi * hertz * i / shape.rate);
    for (std::size_t c = 0; c < shape.channels; ++c) {
      unsigned char* at = &wav[start + i * frameBytes + c * sampleBytes];
      if (sampleBytes == 1) {
        // At level 1 the 8-bit samples run from 1 to 255 around 128.
        at[0] = static_cast<unsigned char>(128 + std::lround(127 * s));
      } else {
        // A negative rounded value wraps into the same two's complement bits when converted to
        // uint16.
        const auto value = static_cast<std::uint16_t>(std::lround(32767 * s));
        at[0] = static_cast<unsigned char>(value & 0xFF);
        at[1] = static_cast<unsigned char>(value >> 8);
      }
    }
  }
  writeBytes(file, wav);
  // A no-op for 8-bit files, which are already at full size.
  fs::resize_file(file, fileSize);
}

void writeZeroWav(const fs::path& file, WavShape shape, double seconds) {
  const std::size_t frameBytes = shape.channels * (shape.bits / 8u);
  const auto dataBytes = static_cast<std::size_t>(seconds * shape.rate) * frameBytes;
  const std::vector<unsigned char> header = wavHeader(shape, static_cast<std::uint32_t>(dataBytes));
  writeBytes(file, header);
  // The samples are all zero bytes, added by extending the file, so large sizes cost no writing.
  fs::resize_file(file, header.size() + dataBytes);
}

void writeBytes(const fs::path& file, const std::vector<unsigned char>& bytes) {
  // trunc replaces any earlier contents rather than overwriting the start of them.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::int16_t> diskSamples(const fs::path& file) {
  const std::vector<unsigned char> bytes = readBytes(file);
  // Reads the whole file as little-endian 16-bit samples; an odd last byte is dropped.
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return samples;
}

int peakOf(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (const std::int16_t s : samples) {
    // Widening to int before abs lets -32768 give 32768 instead of overflowing.
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  return peak;
}

int soundBursts(const std::vector<std::int16_t>& samples, std::size_t gapSamples) {
  int bursts = 0;
  // Starting the silent run at the gap makes the first nonzero sample open a burst. With a gap of
  // 3, the samples 1 0 0 1 0 0 0 1 give 2 bursts.
  std::size_t silentRun = gapSamples;
  for (const std::int16_t s : samples) {
    if (s == 0) {
      ++silentRun;
      continue;
    }
    if (silentRun >= gapSamples) {
      ++bursts;
    }
    silentRun = 0;
  }
  return bursts;
}

ScreenGrab grabScreen(int width, int height) {
  ScreenGrab grab{width, height, {}};
  // Asks ImageMagick's import for the root window as raw 8-bit RGB on standard output.
  const std::string command = "import -silent -window root -depth 8 rgb:-";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return grab;
  }
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<unsigned char> rgb(count * 3);
  const std::size_t got = std::fread(rgb.data(), 1, rgb.size(), pipe);
  pclose(pipe);
  // A failed or short read leaves the grab without pixels, which callers can tell from a full one.
  if (got != rgb.size()) {
    return grab;
  }
  grab.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Packs each pixel as 0xRRGGBB.
    grab.pixels[i] = (Pixel{rgb[3 * i]} << 16) | (Pixel{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
  }
  return grab;
}

// Reads the command's output to its end; the command's exit status is not looked at, and a failed
// popen gives nothing.
std::string commandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return output;
  }
  std::array<char, 4096> buffer{};
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    output.append(buffer.data(), got);
  }
  pclose(pipe);
  return output;
}

}  // namespace quorvane::sdl::testing
