// Helpers for the backend tests: a machine on the test X server, injected events, sound files,
// the disk audio driver's output and screen grabs.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Surface.h"
#include "platform/sdl/SdlMachine.h"

namespace quorvane::sdl::testing {

// Sets (or unsets, with nullopt) an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::optional<std::string>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A small icon picture of one colour.
Surface plainIcon(Pixel colour);

// A machine with its window on the test X server.
std::unique_ptr<SdlMachine> makeMachine(Pixel iconColour = 0x00FF8000);

// Copies the frame onto the machine's visible surface and shows it, as the game's frame copy
// does.
void showFrame(SdlMachine& machine, const Surface& frame);

// Queues an SDL key event for the window.
void pushKey(std::uint32_t windowId, SDL_Keycode key, bool down, bool repeat = false);
// Queues an SDL window event (focus lost, exposed, ...) for the window.
void pushWindowEvent(std::uint32_t windowId, SDL_WindowEventID what);
void pushQuit();

// Writes a 44.1 kHz mono 16-bit WAV file with a sine tone.
void writeToneWav(const std::filesystem::path& file, double seconds, double hertz,
                  std::int16_t amplitude);
// How a PCM WAV file holds its samples.
struct WavShape {
  std::uint32_t rate = 44100;
  std::uint16_t channels = 1;
  std::uint16_t bits = 16;  // 8 (unsigned) or 16
};
// Writes a PCM WAV file `seconds` long: a sine tone at `level` (of full scale, 0 to 1) for
// its first `toneSeconds`, then silence. 16-bit silence is left as a hole in the file, so that
// even hundreds of MB are written at once.
void writeWav(const std::filesystem::path& file, WavShape shape, double seconds, double toneSeconds,
              double hertz, double level);
// Writes a PCM WAV file `seconds` long whose sample bytes are all zero, left as a hole in the
// file: silence in 16 bits, the lowest level in 8.
void writeZeroWav(const std::filesystem::path& file, WavShape shape, double seconds);
void writeBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes);
std::vector<unsigned char> readBytes(const std::filesystem::path& file);

// The 16-bit samples the disk audio driver wrote.
std::vector<std::int16_t> diskSamples(const std::filesystem::path& file);
int peakOf(const std::vector<std::int16_t>& samples);
// How many stretches of sound the samples hold, stretches being parted by at least
// gapSamples silent samples.
int soundBursts(const std::vector<std::int16_t>& samples, std::size_t gapSamples);

// The X screen's pixels as 0x00RRGGBB, row by row.
struct ScreenGrab {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
  Pixel at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};
ScreenGrab grabScreen(int width, int height);

// Runs a shell command and gives its standard output.
std::string commandOutput(const std::string& command);

}  // namespace quorvane::sdl::testing
