#pragma once

// The rasteriser's start-up self-checks, in order: the sprite rectangle intersection, the polygon
// conversions, the edge slopes and fixed-point scales, and a run of the type-6 frame decoder.
void PsxRender_Tests();
