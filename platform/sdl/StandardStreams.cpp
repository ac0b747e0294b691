// Standard streams that are open: a launcher may start the game with some of them closed.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/sdl/Host.h"

namespace quorvane::sdl {

void openStandardStreams() {
  // A closed descriptor 2 would otherwise go to the next file or socket opened, the display
  // server's among them, and messages meant for standard error would land there.
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) {
      continue;
    }
    const int null = open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != stream) {
      dup2(null, stream);
      close(null);
    }
  }
  // A standard error that is a pipe nobody reads any more: the write fails, the game goes on.
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace quorvane::sdl
