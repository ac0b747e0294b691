// How the visible surface reaches the screen: straight in the window's framebuffer where its
// pixels are ours, through one converting blit where they differ, or through a streaming
// texture where the display offers no framebuffer at all.
#pragma once

#include "platform/Surface.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace quorvane::sdl {

class Presenter {
 public:
  enum class Path {
    Framebuffer,  // the visible surface lies in the window's framebuffer
    Converted,    // one blit into the window's framebuffer: converting where its pixels differ
                  // from ours, plain where it is too small to hold the whole frame
    Texture,      // a streaming texture drawn by an SDL renderer
  };

  // Finds a way to show frames in the window and shows it black; throws DisplayUnusable when
  // the display offers none.
  explicit Presenter(SDL_Window* window);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // The visible surface: 801 x 601, or as much of it as the window holds when it lies in the
  // window's framebuffer.
  Surface& visible() { return visible_; }
  Path path() const { return path_; }

  // Pushes the visible surface's rectangle to the screen.
  void show();
  // Pushes the whole window again, black around the last frame (after an expose).
  void repaint();
  // The window's size changed: the framebuffer is made anew, the last frame kept.
  void resized();

 private:
  // Takes the window's framebuffer (or a renderer where there is none) and puts the visible
  // surface in place; false when nothing can show a frame.
  bool attach();
  // Lets go of the framebuffer, keeping the visible surface's image in memory of its own.
  void detach();
  bool attachTexture();
  // Pushes the whole window; false when SDL refuses because the framebuffer went stale.
  bool pushAll();
  void drawTexture();

  SDL_Window* window_;
  Path path_ = Path::Converted;
  Surface visible_;
  SDL_Surface* framebuffer_ = nullptr;  // the window's, owned by SDL
  SDL_Surface* wrapped_ = nullptr;      // the visible surface's own pixels, for the blit
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

}  // namespace quorvane::sdl
