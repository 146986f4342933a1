#pragma once

#include "Core/Types.hpp"

enum class CameraPos : s16;

// Plays one creature-ambience sequence for as long as it exists, panned away from the side its
// source is on.
class ScopedSeq
{
public:
    ScopedSeq(s8 ambianceId, CameraPos direction) { ctor_4CB210(ambianceId, direction); }
    virtual ~ScopedSeq() { dtor_4CB440(); }
    ScopedSeq(const ScopedSeq&) = delete;
    ScopedSeq& operator=(const ScopedSeq&) = delete;

    void ctor_4CB210(s8 ambianceId, CameraPos direction);
    void dtor_4CB440();

    s16 mRow = -1; // the row; -1 plays nothing
    u32 mVoiceMask = 0;    // keyed off at destruction when not 0
};

inline constexpr s32 kAmbianceSlots = 8;
inline constexpr s16 kAmbianceNear = 55;
inline constexpr s16 kAmbianceFar = 15;

// The row each ambience id plays, -1 none.
inline constexpr s16 kAmbianceRows[kAmbianceSlots] = {22, 21, 23, 24, 26, 25, -1, -1};

extern ScopedSeq* sTopBottomAmbiance_BB3078[kAmbianceSlots];
extern ScopedSeq* sRightAmbiance_BB30D8[kAmbianceSlots];
extern ScopedSeq* sLeftAmbiance_BB3138[kAmbianceSlots];
