#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"
#include "Renderer/DirectQuads.hpp"
#include "Screen/BaseFG1Reader.hpp"

#include <span>

// A partial chunk of the second game's foreground layout as both games draw it: a quad per display
// buffer whose pixels the renderer copies from the camera picture where the chunk's row masks have
// a bit set. Foreground layer n is drawn at the ordering-table layer of the screen manager's
// foreground tiles of that layer.
inline constexpr s16 kFg1MaskedOtLayers[BaseFG1Reader::kForegroundLayers] = {4, 18, 23, 37};

// Fills a cleared block's parts from the chunk: its ordering-table layer, its row masks (masks
// holds height x u32, at most 16 are kept) and both quads, each quad's extra pointer naming the
// masks kept. A layer outside 0 to 3 is fatal.
void Fg1_SetUpMaskedBlock(const Fg1Chunk& chunk, std::span<const u8> masks, Poly_FT4 (&polys)[2],
                          u32 (&blockMasks)[BaseFG1Reader::kMaxMaskHeight], DirectQuadData (&maskData)[2],
                          s16& otLayer);
