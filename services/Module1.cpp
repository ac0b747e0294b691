// Back buffer, sprites, frame copy, text, cursor, pause and sound.
#include "services/Module1.h"

#include <cmath>

#include "platform/Blit.h"

namespace quorvane {

void Module1::clearBuffer() {
  form_.pPuskuri.cls();
}

void Module1::drawSprite(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
                         std::int16_t sprite) {
  // The mask clears where the sprite shows, then the picture is XOR-ed into the hole; the
  // blit cuts the request to the picture's size, so a 32 x 32 request draws just the picture.
  const Surface& mask = form_.kuva.at(static_cast<std::size_t>(sprite + 1));
  bitBlt(form_.pPuskuri, x, y, width, height, mask, 0, 0, RasterOp::SrcAnd);
  const Surface& picture = form_.kuva.at(static_cast<std::size_t>(sprite));
  bitBlt(form_.pPuskuri, x, y, width, height, picture, 0, 0, RasterOp::SrcInvert);
}

void Module1::flipFrame() {
  // The visible surface's size comes in twips and is taken as a pixel count: far larger than
  // either surface, so the blit copies the whole back buffer.
  Surface& visible = form_.pKuva;
  const auto width = static_cast<std::int32_t>(std::lround(visible.widthTwips()));
  const auto height = static_cast<std::int32_t>(std::lround(visible.heightTwips()));
  bitBlt(visible, 0, 0, width, height, form_.pPuskuri, 0, 0, RasterOp::SrcCopy);
  machine_.showFrame();
}

void Module1::printText(const std::string& text, std::int16_t x, std::int16_t y) {
  form_.pPuskuri.text.currentX = static_cast<float>(x);
  form_.pPuskuri.text.currentY = static_cast<float>(y);
  fonts_.print(form_.pPuskuri, text);
}

void Module1::setFontName(const std::string& name) {
  form_.pPuskuri.text.fontName = name;
}

void Module1::setFontSize(double size) {
  form_.pPuskuri.text.fontSize = static_cast<float>(size);
}

void Module1::setForeColor(std::int32_t color) {
  form_.pPuskuri.text.foreColor = color;
}

void Module1::setCursorVisible(std::int16_t flag) {
  machine_.showCursor(flag == 0 ? 0 : 1);
}

void Module1::pause(std::int32_t milliseconds) {
  machine_.sleep(milliseconds);
}

void Module1::playSound(const std::string& file, std::int16_t flags) {
  machine_.playSound(file, static_cast<std::int32_t>(flags));
}

}  // namespace quorvane
