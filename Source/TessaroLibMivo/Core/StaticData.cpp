#include "Core/StaticData.hpp"

// The tables are defined in the header as constants; what follows pins, at build time, the two
// properties every reader relies on.

// Rounded to nearest, not truncated: 3.83641 x 65536 is 251422.96...
static_assert(FP_Rounded(3.83641).fpValue == 251423);
// Negative values round away from zero at the half, like positive ones.
static_assert(FP_Rounded(-0.24266).fpValue == -15903);

// The flight tables are read at direction byte / 32, so eight entries must be there.
static_assert(sJexFlyVelX.size() >= 8 && sJexFlyVelY.size() >= 8);
static_assert(sGroxFlyVelX.size() >= 8 && sGroxFlyVelY.size() >= 8);
static_assert(sVornFlyVelX.size() >= 8 && sVornFlyVelY.size() >= 8);
