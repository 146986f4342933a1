#pragma once

#include "Core/Types.hpp"
#include "Map/CameraPositions.hpp"
#include "Sound/HeskScopedSeq.hpp"

namespace Hesk {

struct Path_TLV;

// The ambiences sounding from the cameras above and below, to the right and to the left: one slot
// per kind, so a kind sounds once per side however many sources it has.
extern ScopedSeq* sTopBottomAmbiance_9F11D0[kAmbianceKinds];
extern ScopedSeq* sRightAmbiance_9F1228[kAmbianceKinds];
extern ScopedSeq* sLeftAmbiance_9F1280[kAmbianceKinds];

// Empties the tables without stopping anything (once, at start-up).
void SND_Init_Ambiance_4765C0();
// Stops and destroys every ambience of the tables.
void SND_Reset_Ambiance_4765E0();

// The ambience a path record of a neighbouring camera asks for, on the side of that camera; a new
// creature ambience also brings a music trigger.
void Start_Sounds_for_TLV_476640(CameraPos position, Path_TLV* tlv);
// Starts the kind on the position's side unless it sounds there already.
void Start_Grox_sounds_476960(CameraPos position, s8 kind);
// Stops the kind on the position's side.
void Stop_grox_sounds_476A20(CameraPos position, s8 kind);

} // namespace Hesk
