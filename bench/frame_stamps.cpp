// Loaded with LD_PRELOAD: stamps each frame a program shows through SDL (its monotonic and its
// CPU time) and writes the stamps, when the program ends, to the file FRAME_STAMPS names.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

struct Stamp {
  std::int64_t monotonicNs = 0;  // 0 marks a place taken but not yet filled
  std::int64_t cpuNs = 0;
};

// Room for almost three hours at 100 frames a second; frames beyond it are only counted.
constexpr std::size_t kCapacity = std::size_t{1} << 20;

// Everything the library keeps, set aside before the program starts: a frame costs no
// allocation and no I/O.
struct Recorder {
  std::array<Stamp, kCapacity> stamps{};
  std::atomic<std::size_t> count{0};
  std::array<char, 4096> path{};  // empty: FRAME_STAMPS was not set
  pid_t pid = 0;                  // the process that stamped, the one to write the file
};

Recorder& recorder() {
  static constinit Recorder r;
  return r;
}

std::int64_t nowNs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

// Writing uses only what a signal handler may call: open, write, close and our own digits.
class Writer {
 public:
  explicit Writer(int fd) : fd_(fd) {}
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer() { flush(); }

  Writer& text(const char* s) {
    while (*s != '\0') {
      put(*s++);
    }
    return *this;
  }
  Writer& number(std::int64_t value) {
    if (value < 0) {
      put('-');
    }
    std::array<char, 20> digits{};
    std::size_t n = 0;
    auto magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : std::uint64_t(value);
    do {
      digits[n++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    while (n > 0) {
      put(digits[--n]);
    }
    return *this;
  }

 private:
  void put(char c) {
    if (used_ == buffer_.size()) {
      flush();
    }
    buffer_[used_++] = c;
  }
  void flush() {
    std::size_t done = 0;
    while (done < used_) {
      const ssize_t n = ::write(fd_, buffer_.data() + done, used_ - done);
      if (n <= 0) {
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    used_ = 0;
  }

  int fd_;
  std::array<char, 8192> buffer_{};
  std::size_t used_ = 0;
};

// A header line, then one line a frame: "monotonic_ns cpu_ns".
void writeStamps() {
  Recorder& r = recorder();
  const std::size_t count = r.count.load();
  if (r.path[0] == '\0' || count == 0 || r.pid != getpid()) {
    return;
  }
  const int fd = ::open(r.path.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    return;
  }
  {
    const std::size_t kept = count < kCapacity ? count : kCapacity;
    Writer out(fd);
    out.text("# frame stamps of pid ").number(r.pid);
    out.text(": monotonic_ns cpu_ns; realtime_minus_monotonic_ns ");
    out.number(nowNs(CLOCK_REALTIME) - nowNs(CLOCK_MONOTONIC));
    out.text(" dropped ").number(static_cast<std::int64_t>(count - kept)).text("\n");
    for (std::size_t i = 0; i < kept; ++i) {
      const Stamp s = r.stamps[i];
      if (s.monotonicNs != 0) {
        out.number(s.monotonicNs).text(" ").number(s.cpuNs).text("\n");
      }
    }
  }
  ::close(fd);
}

void writeAndDie(int signal) {
  writeStamps();
  raise(signal);  // the handler is reset already: the signal ends the program once we return
}

// A program that leaves SIGTERM and SIGINT to their default would die without its exit
// code running; there the stamps are written by a handler of ours. A program that takes them
// itself (SDL's handler turns them into a quit request; the game blocks them and reads them on
// a thread of its own, so that ours never runs) ends through exit, where the destructor writes
// them.
void catchIfUnhandled(int signal) {
  struct sigaction current {};
  if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
      (current.sa_flags & SA_SIGINFO) != 0) {
    return;
  }
  struct sigaction ours {};
  ours.sa_handler = writeAndDie;
  ours.sa_flags = SA_RESETHAND;
  sigemptyset(&ours.sa_mask);
  sigaction(signal, &ours, nullptr);
}

// Runs at the first frame, once the program has set up its signals.
bool arm() {
  Recorder& r = recorder();
  r.pid = getpid();
  const char* path = std::getenv("FRAME_STAMPS");
  if (path == nullptr || *path == '\0' || std::strlen(path) >= r.path.size()) {
    static constexpr char kWarning[] = "frame_stamps: FRAME_STAMPS names no file; no stamps\n";
    [[maybe_unused]] const ssize_t n = ::write(2, kWarning, sizeof kWarning - 1);
    return false;
  }
  std::memcpy(r.path.data(), path, std::strlen(path) + 1);
  catchIfUnhandled(SIGTERM);
  catchIfUnhandled(SIGINT);
  return true;
}

// One stamp a shown frame, also when one present call is made through another.
class Present {
 public:
  Present() { ++depth(); }
  Present(const Present&) = delete;
  Present& operator=(const Present&) = delete;
  ~Present() {
    if (--depth() == 0) {
      stamp();
    }
  }

 private:
  static int& depth() {
    thread_local int d = 0;
    return d;
  }
  static void stamp() {
    static const bool armed = arm();
    if (!armed) {
      return;
    }
    const std::int64_t monotonic = nowNs(CLOCK_MONOTONIC);
    const std::int64_t cpu = nowNs(CLOCK_PROCESS_CPUTIME_ID);
    Recorder& r = recorder();
    const std::size_t i = r.count.fetch_add(1);
    if (i < kCapacity) {
      r.stamps[i] = Stamp{monotonic, cpu};
    }
  }
};

template <typename Function>
Function next(const char* name) {
  void* found = dlsym(RTLD_NEXT, name);
  if (found == nullptr) {
    std::abort();  // the program calls an SDL function that no library after us has
  }
  Function f = nullptr;
  static_assert(sizeof f == sizeof found);
  std::memcpy(&f, &found, sizeof f);
  return f;
}

__attribute__((destructor)) void writeAtExit() {
  writeStamps();
}

}  // namespace

extern "C" {

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static const auto real = next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
  const Present present;
  return real(window);
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static const auto real =
      next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
  const Present present;
  return real(window, rects, count);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  const Present present;
  real(renderer);
}

}  // extern "C"
