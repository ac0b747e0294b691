// What the game needs of the machine it runs on: keys, cursor, sleep, sound, display mode,
// clock, program folder, end of program and showing a frame.
#pragma once

#include <cstdint>
#include <string>

#include "platform/DisplayMode.h"
#include "platform/Surface.h"

namespace quorvane {

// Key codes as the game polls them.
namespace vk {
inline constexpr std::int32_t kReturn = 0x0D;
inline constexpr std::int32_t kEscape = 0x1B;
inline constexpr std::int32_t kSpace = 0x20;
inline constexpr std::int32_t kLeft = 0x25;
inline constexpr std::int32_t kRight = 0x27;
inline constexpr std::int32_t kA = 0x41;
}  // namespace vk

// Thrown by Machine::endProgram; unwinds whatever was running and ends the program.
struct ProgramEnded {};

// Sound flag: start the sound and return at once.
inline constexpr std::int32_t kSndAsync = 1;

// The frame the game copies onto the visible surface: its back buffer, 800 x 600.
inline constexpr int kFrameWidth = 800;
inline constexpr int kFrameHeight = 600;
// The visible surface's own size: one pixel wider and taller than the frame copied onto it.
inline constexpr int kVisibleWidth = kFrameWidth + 1;
inline constexpr int kVisibleHeight = kFrameHeight + 1;

class Machine {
 public:
  virtual ~Machine() = default;

  // Non-zero when the key is down now (0x8000 bit) or was pressed since the previous
  // query of this key (bit 0); the query takes that press report.
  virtual std::int16_t getAsyncKeyState(std::int32_t virtualKey) = 0;
  // show 1 shows the mouse cursor over the game, 0 hides it.
  virtual void showCursor(std::int32_t show) = 0;
  // Holds the game's thread for the given milliseconds: no tick runs, the last frame stays.
  virtual void sleep(std::int32_t milliseconds) = 0;
  // Starts the sound file playing and returns at once; '\' in the name separates folders.
  virtual void playSound(const std::string& file, std::int32_t flags) = 0;
  // Fills the record with the display mode in force.
  virtual void queryDisplayMode(DisplayMode& mode) = 0;
  // Applies the mode (flags: kCdsFullscreen or kCdsUpdateRegistry); 0 when it was applied.
  virtual std::int32_t changeDisplayMode(const DisplayMode& mode, std::uint32_t flags) = 0;
  // Seconds since midnight, local time.
  virtual float secondsSinceMidnight() = 0;
  // The folder that holds the program, without a final separator.
  virtual std::string programFolder() = 0;
  // Ends the program at once, by throwing ProgramEnded.
  [[noreturn]] virtual void endProgram() = 0;
  // The game window's visible surface, at the window's top-left corner: kVisibleWidth x
  // kVisibleHeight, or as much of that as the window holds. It starts black, and keeps the
  // last frame copied onto it until the next copy.
  virtual Surface& visibleSurface() = 0;
  // Puts what was copied onto the visible surface on the screen now.
  virtual void showFrame() = 0;
};

}  // namespace quorvane
