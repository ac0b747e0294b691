// The game's start-up and its tick: four screens, each built whole every 10 ms.
#include "game/Game.h"

#include <string>

namespace quorvane {
namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kYellow = 0x00FFFF;  // colour word 0x00BBGGRR: red and green full
constexpr std::int16_t kSpriteBox = 32;     // what the screens ask for; the pictures are smaller

}  // namespace

void Game::onFormLoad() {
  state = screen::kTitle;
  playerY = kPlayerY;
  playerX = kPlayerStartX;
  points = 0;
  lives = kStartingLives;
  blockCount = kLastBlock;
  initBlocks();
  services_.setGameDisplayMode();
  services_.setCursorVisible(0);
}

void Game::onTimerTick() {
  // The screen of this tick is the one it begins in, whatever the tick changes.
  switch (state) {
    case screen::kPlaying:
      playingTick();
      break;
    case screen::kTitle:
      titleTick();
      break;
    case screen::kGameOver:
      gameOverTick();
      break;
    case screen::kHelp:
      helpTick();
      break;
    default:
      break;  // no screen: nothing at all happens
  }
}

void Game::playingTick() {
  Services& s = services_;
  s.clearBuffer();
  readKeys();
  moveBlocks();
  checkCatches();
  s.drawSprite(playerX, playerY, kSpriteBox, kSpriteBox, sprite::kPlayer);
  drawBlocks();
  s.setFontName(kScoreFont.name);
  s.setFontSize(kScoreFont.points);
  s.setForeColor(kWhite);
  s.printText("Points : " + std::to_string(points), 10, 10);
  s.printText("Lives : " + std::to_string(lives), 10, 27);
  s.flipFrame();
}

void Game::titleTick() {
  Services& s = services_;
  s.clearBuffer();
  readKeys();
  drawHeading();
  s.printText("Made by Dovralin", 320, 150);
  // "Entter" is spelt so on purpose: the game's own text, shown exactly as it always has been.
  s.printText("<Entter> New Game", 320, 180);
  s.printText("<Space>  Help", 320, 210);
  s.printText("<Esc>    Quit", 320, 240);
  s.flipFrame();
}

void Game::gameOverTick() {
  Services& s = services_;
  s.clearBuffer();
  drawHeading();
  s.printText("Game over", 320, 150);
  s.printText("Score : " + std::to_string(points), 320, 180);
  s.flipFrame();
  s.pause(kGameOverPauseMs);
  state = screen::kTitle;
  // The next game starts fresh: without this it would start with no lives and never end.
  lives = kStartingLives;
  points = 0;
  playerX = kPlayerStartX;
  initBlocks();
}

void Game::helpTick() {
  Services& s = services_;
  s.clearBuffer();
  readKeys();
  drawHeading();
  s.printText("Try to catch good blocks:", 320, 150);
  s.printText("and let the bad go off screen:", 320, 180);
  s.printText("and try catch extra blocks too: ", 320, 210);
  s.drawSprite(550, 150, kSpriteBox, kSpriteBox, sprite::kGoodBlock);
  s.drawSprite(550, 180, kSpriteBox, kSpriteBox, sprite::kBadBlock);
  s.drawSprite(550, 210, kSpriteBox, kSpriteBox, sprite::kExtraBlock);
  s.printText("Press <A> to quit to main menu", 320, 250);
  s.flipFrame();
}

void Game::drawHeading() {
  Services& s = services_;
  s.setFontName(kHeadingFont.name);
  s.setFontSize(kHeadingFont.points);
  s.setForeColor(kWhite);
  s.printText("Quorvane", 300, 30);
  s.setFontName(kLinesFont.name);
  s.setFontSize(kLinesFont.points);
  s.setForeColor(kYellow);
}

}  // namespace quorvane
