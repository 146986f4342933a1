#pragma once

#include "Animation/Animation.hpp"
#include "Animation/FrameCallbacks.hpp"
#include "Core/Types.hpp"
#include "Sound/GameSound.hpp"

#include <array>

class BaseGameObject;
class BaseZaduzGameObject;

// The hero's and the workers' voices and body sounds, and the hero-and-worker frame commands.
// Both sound functions scale the volume by their owner: two thirds on the half-size plane, and by
// the owner's camera when it is not the hero (nothing beyond the neighbouring cameras).

inline constexpr s32 kTallekSfxCount = 29;
inline constexpr s32 kEnvironmentSfxCount = 30;
// Indexed by the worker-voice sound; 0-2, 14 and 26 are empty (14 and 26 play sequences).
extern const std::array<SfxDefinition, kTallekSfxCount> sTallek_sfx_table;
// Indexed by the entries Environment_SFX_457A40 derives from its sounds.
extern const std::array<SfxDefinition, kEnvironmentSfxCount> sEnvironmentSfx_table;

// Volume 0 means the entry's default.
void Tallek_SFX_457EC0(s16 sound, s16 volume, s32 pitch, BaseZaduzGameObject* pOwner);
// The sound engine's result, 0 when nothing played.
s32 Environment_SFX_457A40(s16 sound, s32 volume, s32 minPitch, BaseZaduzGameObject* pOwner);

// The throwing frame: releases the active hero's held throwable in the throw direction.
s32 Animation_OnFrame_Jex_455F80(BaseGameObject* pObj, s16* pData);

// The hero-and-worker frame-command table: a frame names a command by its index.
extern const TFrameCallBackType kJex_Tallek_Anim_Frame_Fns[5];
