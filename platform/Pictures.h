// The game's built-in pictures, decoded from the BMP files built into the executable.
#pragma once

#include <cstddef>
#include <span>

#include "platform/Surfaces.h"

namespace quorvane {

enum class Picture {
  Background,  // 800 x 600
  Player,      // 18 x 29, and its mask
  PlayerMask,
  BadBlock,  // 12 x 12 each, with their masks
  BadMask,
  GoodBlock,
  GoodMask,
  ExtraBlock,
  ExtraMask,
  Icon,  // 32 x 32, 16 colours
};

// The picture's BMP file as built into the executable.
std::span<const unsigned char> pictureFile(Picture picture);

// Decodes a built-in picture; throws std::runtime_error when it cannot.
Surface loadPicture(Picture picture);

// The eight sprite pictures: player, its mask, bad block, its mask, good block, its mask, extra
// block, its mask.
Sprites loadSprites();

// The window's surfaces as it is created: visible the window's visible surface (given),
// backBuffer the background, sprites(0..7) player, its mask, bad block, its mask, good block, its
// mask, extra block, its mask.
Surfaces loadSurfaces(Surface& visible);

}  // namespace quorvane
