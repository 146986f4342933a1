#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

#include <array>

class BaseGameObject;

namespace Tessaro {
class Font;
}

// What the head-up-display objects (meters, gas countdowns, status boards) share: the palette of
// their font-2 text, the way they draw a counter, and where the camera is.

inline constexpr std::array<u16, 16> kHudPalette = {0x0000, 0x8001, 0x8401, 0x8420, 0x8021, 0x8420,
                                                    0x8421, 0xCE65, 0x8C65, 0xB18C, 0x9413, 0xCE64,
                                                    0xCE65, 0x98D7, 0xA114, 0xD818};

// The palette as the font constructor takes it.
const u8* HudPaletteBytes();

// Draws the text at (x, y) in grey with colour flicker (unless flicker is switched off), blend
// mode 1, semi-transparent, on layer 22, from slot 0, up to the given limit.
void DrawHudText(Tessaro::Font& font, PrimHeader** ppOt, const char* text, s32 x, s16 y, s32 maxWidth);

// The integer parts of the screen manager's camera position, (0, 0) without one.
PSX_Point HudCameraPosition();

// The objects draw themselves: they join the drawable list when made.
void HudJoinDrawables(BaseGameObject* obj);
// Their tear-down: off the drawable list, and, while the object holds its path record, the record is
// reset so that the object is made again when its camera comes back.
void HudLeaveDrawablesAndRecord(BaseGameObject* obj, bool& holdsRecord, s32 pathRecordId);
