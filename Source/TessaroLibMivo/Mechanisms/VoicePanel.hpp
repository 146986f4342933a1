#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

class BaseAnimatedWithPhysicsGameObject;
struct Path_TLV;

// What the two speaking panels (the security door and the boss switch) share: their look, where
// they stand, when they show, and how they hear the voice-command buffer.
namespace VoicePanel {

inline constexpr s32 kAnimResourceId = 6027;
inline constexpr s32 kAnimIdle = 817;
inline constexpr s32 kAnimSpeak = 818;
inline constexpr s16 kRenderLayer = 22;

// The word a listener takes for "nothing new"; the buffer's silence mark is -1.
inline constexpr s16 kNothingNew = -2;
inline constexpr s16 kSilence = -1;

// The idle animation from the panels' resource, hidden, on the panels' layer, at the size given.
void InitLook(BaseAnimatedWithPhysicsGameObject& panel, bool halfScale);

// The record's point less the path's hero start, or the middle of the record's rectangle along an
// axis whose value is 0 or less.
void PlaceAt(BaseAnimatedWithPhysicsGameObject& panel, const Path_TLV* pTlv, s32 x, s32 y);

// The controlled character's whole position lies in the rectangle, edges included.
bool CharacterInside(s16 x1, s16 y1, s16 x2, s16 y2);

void SetShown(BaseAnimatedWithPhysicsGameObject& panel, bool shown);
// The panel's speaking animation, set again each time it speaks.
void ShowSpeaking(BaseAnimatedWithPhysicsGameObject& panel);

// The buffer's write position and newest word; without a buffer nothing is ever heard.
s32 RingPosition(s32 lastSeen);
s16 LastWord();

} // namespace VoicePanel
