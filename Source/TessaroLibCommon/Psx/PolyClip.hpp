#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

// Cuts a quad whose vertices 0 and 1 are its top edge and 2 and 3 its bottom edge to the screen
// lines minY..maxY, moving its texture with it (one texel a line). A side whose cut would be more
// than the quad's height is left alone. Ropes and webs of both games draw their segments through it.
void ClipPolyVertically(Poly_FT4* pPoly, s32 minY, s32 maxY);
