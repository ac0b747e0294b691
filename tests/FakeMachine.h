// A fake machine for the tests: scripted keys, a settable clock, and a record of every call.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Machine.h"

namespace quorvane::testing {

class FakeMachine : public Machine {
 public:
  // Keys held down now, and keys pressed since their last query (taken by the query).
  std::set<std::int32_t> down;
  std::set<std::int32_t> pressed;
  std::vector<std::int32_t> keyQueries;

  // Every call that reaches the machine, in order, as text ("cursor 0", "sleep 6000", ...).
  std::vector<std::string> calls;
  std::vector<std::int32_t> cursorCalls;
  std::vector<std::pair<std::string, std::int32_t>> sounds;
  std::vector<DisplayMode> queriesReceived;
  std::vector<std::pair<DisplayMode, std::uint32_t>> changes;
  Surface visible{kVisibleWidth, kVisibleHeight};
  int framesShown = 0;
  std::vector<Pixel> lastFrame;  // kept only while keepFrames is set
  bool keepFrames = true;

  // What the machine answers.
  DisplayMode modeInForce;
  std::int32_t changeResult = kDispChangeSuccessful;
  float clock = 0.0f;
  std::string folder = "/opt/quorvane";
  // Runs inside sleep(), as if time passed there (keys pressed during a pause, say).
  std::function<void(std::int32_t)> onSleep;

  std::int16_t getAsyncKeyState(std::int32_t virtualKey) override {
    keyQueries.push_back(virtualKey);
    int answer = down.contains(virtualKey) ? 0x8000 : 0;
    if (pressed.erase(virtualKey) != 0) answer |= 1;
    return static_cast<std::int16_t>(answer);
  }
  void showCursor(std::int32_t show) override {
    cursorCalls.push_back(show);
    calls.push_back("cursor " + std::to_string(show));
  }
  void sleep(std::int32_t milliseconds) override {
    calls.push_back("sleep " + std::to_string(milliseconds));
    if (onSleep) onSleep(milliseconds);
  }
  void playSound(const std::string& file, std::int32_t flags) override {
    sounds.emplace_back(file, flags);
    calls.push_back("sound " + file);
  }
  void queryDisplayMode(DisplayMode& mode) override {
    queriesReceived.push_back(mode);
    const auto size = mode.dmSize;
    const auto extra = mode.dmDriverExtra;
    mode = modeInForce;
    mode.dmSize = size;
    mode.dmDriverExtra = extra;
    calls.push_back("query");
  }
  std::int32_t changeDisplayMode(const DisplayMode& mode, std::uint32_t flags) override {
    changes.emplace_back(mode, flags);
    calls.push_back("change " + std::to_string(flags));
    if (changeResult == kDispChangeSuccessful) modeInForce = mode;
    return changeResult;
  }
  float secondsSinceMidnight() override { return clock; }
  std::string programFolder() override { return folder; }
  [[noreturn]] void endProgram() override {
    calls.push_back("end");
    throw ProgramEnded{};
  }
  Surface& visibleSurface() override { return visible; }
  void showFrame() override {
    ++framesShown;
    if (keepFrames) lastFrame = visible.image();
    calls.push_back("frame");
  }
};

}  // namespace quorvane::testing
