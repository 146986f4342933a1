#pragma once

#include "Core/Types.hpp"
#include "Map/CameraPositions.hpp"

namespace Hesk {

using CameraPos = ::CameraPos;

// The creature and machine ambiences of the neighbouring cameras, one per kind.
inline constexpr s32 kAmbianceKinds = 7;

// Owns one ambience sequence: it plays from construction, panned away from the side its source
// is on, and stops with the object. Made with hesk_new (zero-filled), then ctor_476400.
class ScopedSeq
{
public:
    ScopedSeq() = default;
    virtual ~ScopedSeq();
    ScopedSeq(const ScopedSeq&) = delete;
    ScopedSeq& operator=(const ScopedSeq&) = delete;

    // Starts the kind's sequence, for ever. A kind past the table plays nothing (an error line).
    ScopedSeq* ctor_476400(u8 kind, CameraPos position);

    s16 mSeqId;     // -1 when the kind has no sequence
    u32 mVoiceMask; // voices released with the object when not 0
};

} // namespace Hesk
