#pragma once

// What the dog's motions and its movement steps share: small questions about the dog's facing,
// frame and place, and its music requests. Only the dog's own files include it.

#include "Creatures/BeastBody.hpp"
#include "Creatures/Durg/Durg.hpp"

#include "Core/Grid.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Math/FixedPoint.hpp"
#include "Sound/MusicController.hpp"

#include <array>
#include <cstddef>

namespace DurgBody {

using BeastBody::MusicTypes;

// Heights at full size; the sprite scale shrinks them.
inline constexpr s32 kWallProbeHeight = 20;
// The fall slow-down a fall starts with: 0.3.
inline constexpr FixedPoint kFallSlowdown = FP_FromRaw(19660);
// Walking looks two blocks ahead (18 frames of its speed); everything else four frames.
inline constexpr s32 kWalkLookAhead = 18;
inline constexpr s32 kLookAhead = 4;
// The first speed of a walk and of a run: a ninth and a third of a block.
inline constexpr s32 kWalkSpeedDivisor = 9;
inline constexpr s32 kRunSpeedDivisor = 3;

using BeastBody::Ahead;
using BeastBody::AtLastFrame;
using BeastBody::FacesLeft;
using BeastBody::FrameSpeed;
using BeastBody::GridBlock;
using BeastBody::InActiveCamera;
using BeastBody::InOrNextToActiveCamera;
using BeastBody::Now;
using BeastBody::RequestMusic;
using BeastBody::RequestMusicNearby;

} // namespace DurgBody
