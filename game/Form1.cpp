// The window's start-up and its tick: the four screens, each built whole every 10 ms.
#include "game/Form1.h"

#include <string>

namespace quorvane {
namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kYellow = 0x00FFFF;  // colour word 0x00BBGGRR: red and green full

}  // namespace

void Form1::onFormLoad() {
  state = screen::kTitle;
  playerY = 478;
  playerX = 50;
  points = 0;
  lives = 3;
  blockCount = 45;
  initBlocks();
  module1_.setGameDisplayMode();
  module1_.setCursorVisible(0);
}

void Form1::onTimerTick() {
  Module1& m = module1_;
  const std::int16_t current = state;  // the screen of this tick, whatever the tick changes
  if (current == screen::kPlaying) {
    m.clearBuffer();
    readKeys();
    moveBlocks();
    checkCatches();
    m.drawSprite(playerX, playerY, 32, 32, 0);
    drawBlocks();
    m.setFontName("Arial");
    m.setFontSize(14);
    m.setForeColor(kWhite);
    m.printText("Points : " + std::to_string(points), 10, 10);
    m.printText("Lives : " + std::to_string(lives), 10, 27);
    m.flipFrame();
  } else if (current == screen::kTitle) {
    m.clearBuffer();
    readKeys();
    m.setFontName("Arial");
    m.setFontSize(27);
    m.setForeColor(kWhite);
    m.printText("Quorvane", 300, 30);
    m.setFontSize(12);
    m.setForeColor(kYellow);
    m.printText("Made by Dovralin", 320, 150);
    m.printText("<Entter> New Game", 320, 180);
    m.printText("<Space>  Help", 320, 210);
    m.printText("<Esc>    Quit", 320, 240);
    m.flipFrame();
  } else if (current == screen::kGameOver) {
    m.clearBuffer();
    m.setFontName("Arial");
    m.setFontSize(27);
    m.setForeColor(kWhite);
    m.printText("Quorvane", 300, 30);
    m.setFontSize(12);
    m.setForeColor(kYellow);
    m.printText("Game over", 320, 150);
    m.printText("Score : " + std::to_string(points), 320, 180);
    m.flipFrame();
    m.pause(6000);
    state = screen::kTitle;
    // The next game starts fresh: without this it would start with no lives and never end.
    lives = 3;
    points = 0;
    playerX = 50;
    initBlocks();
  } else if (current == screen::kHelp) {
    m.clearBuffer();
    readKeys();
    m.setFontName("Arial");
    m.setFontSize(27);
    m.setForeColor(kWhite);
    m.printText("Quorvane", 300, 30);
    m.setFontSize(12);
    m.setForeColor(kYellow);
    m.printText("Try to catch good blocks:", 320, 150);
    m.printText("and let the bad go off screen:", 320, 180);
    m.printText("and try catch extra blocks too: ", 320, 210);
    m.drawSprite(550, 150, 32, 32, 4);
    m.drawSprite(550, 180, 32, 32, 2);
    m.drawSprite(550, 210, 32, 32, 6);
    m.printText("Press <A> to quit to main menu", 320, 250);
    m.flipFrame();
  }
}

}  // namespace quorvane
