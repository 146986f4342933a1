#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

// Palette slots in video memory.
//
// No palette area is set up yet, so there is never room: allocating finds nothing and freeing
// has nothing to give back.

// 1 with out's x and y at the palette's place and w = colours; 0 when there is no room, out left
// as it was.
s16 Pal_Allocate_483110(PSX_RECT& out, u32 colours);
// Gives back the slots of a palette of 16, 64 or 256 colours at the position.
void Pal_free_483390(PSX_Point position, s16 colours);
