// Back buffer, sprites, frame copy, text, cursor, pause and sound.
#include "services/Services.h"

#include <cmath>

#include "platform/Blit.h"

namespace quorvane {

void Services::clearBuffer() {
  surfaces_.backBuffer.cls();
}

void Services::drawSprite(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
                          std::int16_t sprite) {
  // The mask clears where the sprite shows, then the picture is XOR-ed into the hole; the
  // blit cuts the request to the picture's size, so a 32 x 32 request draws just the picture.
  const Surface& mask = surfaces_.sprites.at(static_cast<std::size_t>(sprite + 1));
  bitBlt(surfaces_.backBuffer, x, y, width, height, mask, 0, 0, RasterOp::SrcAnd);
  const Surface& picture = surfaces_.sprites.at(static_cast<std::size_t>(sprite));
  bitBlt(surfaces_.backBuffer, x, y, width, height, picture, 0, 0, RasterOp::SrcInvert);
}

void Services::flipFrame() {
  // The visible surface's size comes in twips and is taken as a pixel count: far larger than
  // either surface, so the blit copies the whole back buffer.
  Surface& visible = surfaces_.visible;
  const auto width = static_cast<std::int32_t>(std::lround(visible.widthTwips()));
  const auto height = static_cast<std::int32_t>(std::lround(visible.heightTwips()));
  bitBlt(visible, 0, 0, width, height, surfaces_.backBuffer, 0, 0, RasterOp::SrcCopy);
  machine_.showFrame();
}

void Services::printText(const std::string& text, std::int16_t x, std::int16_t y) {
  surfaces_.backBuffer.text.currentX = static_cast<float>(x);
  surfaces_.backBuffer.text.currentY = static_cast<float>(y);
  fonts_.print(surfaces_.backBuffer, text);
}

void Services::setFontName(const std::string& name) {
  surfaces_.backBuffer.text.fontName = name;
}

void Services::setFontSize(double size) {
  surfaces_.backBuffer.text.fontSize = static_cast<float>(size);
}

void Services::setForeColor(std::int32_t color) {
  surfaces_.backBuffer.text.foreColor = color;
}

void Services::setCursorVisible(std::int16_t flag) {
  machine_.showCursor(flag == 0 ? 0 : 1);
}

void Services::pause(std::int32_t milliseconds) {
  machine_.sleep(milliseconds);
}

void Services::playSound(const std::string& file, std::int16_t flags) {
  machine_.playSound(file, static_cast<std::int32_t>(flags));
}

}  // namespace quorvane
