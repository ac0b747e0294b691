// The floor program: only what any 10-ms game of this kind must do, to measure the game against.
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
using Clock = std::chrono::steady_clock;  // CLOCK_MONOTONIC, as clock_nanosleep below
constexpr Clock::duration kTick = std::chrono::milliseconds(10);

// The background every frame starts from: a sky going from deep to pale blue down the frame.
std::vector<std::uint32_t> skyPicture() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const auto light = static_cast<std::uint32_t>(y * 160 / kHeight);
    const std::uint32_t colour = (light << 16) | (light << 8) | (0x60 + light * 9 / 16);
    std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * kWidth, kWidth, colour);
  }
  return pixels;
}

void sleepUntil(Clock::time_point when) {
  const auto since = when.time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  const timespec at{static_cast<time_t>(seconds.count()),
                    static_cast<long>(std::chrono::nanoseconds(since - seconds).count())};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

bool quitAsked() {
  SDL_Event event;
  bool quit = false;
  while (SDL_PollEvent(&event) != 0) {
    quit = quit || event.type == SDL_QUIT;
  }
  return quit;
}

struct SdlSession {
  SdlSession() : ok(SDL_Init(SDL_INIT_VIDEO) == 0) {}
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession() { SDL_Quit(); }
  bool ok;
};

using WindowPtr = std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

WindowPtr openWindow() {
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
    return {nullptr, SDL_DestroyWindow};
  }
  return {
      SDL_CreateWindow("floor", 0, 0, desktop.w, desktop.h,
                       SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN),
      SDL_DestroyWindow};
}

// Every 10 ms until a quit request: events, background into the frame, frame onto the window.
void run(SDL_Window* window, SDL_Surface* frame) {
  const std::vector<std::uint32_t> sky = skyPicture();
  SDL_Rect shown{0, 0, kWidth, kHeight};
  auto next = Clock::now();
  while (!quitAsked()) {
    std::memcpy(frame->pixels, sky.data(), sky.size() * sizeof(std::uint32_t));
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (target != nullptr) {
      SDL_Rect at = shown;
      SDL_BlitSurface(frame, nullptr, target, &at);
      SDL_UpdateWindowSurfaceRects(window, &shown, 1);
    }
    next = std::max(next + kTick, Clock::now());
    sleepUntil(next);
  }
}

}  // namespace

int main() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const SdlSession sdl;
  if (!sdl.ok) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  const WindowPtr window = openWindow();
  // The background is copied in one piece: the frame's rows follow each other without a gap.
  const SurfacePtr frame{
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888),
      SDL_FreeSurface};
  if (window == nullptr || frame == nullptr || frame->pitch != kWidth * 4) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  run(window.get(), frame.get());
  return 0;
}
