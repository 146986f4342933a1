#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Mechanisms/HeskPlatformBase.hpp"

namespace Hesk {

// The first game's lift (type id 51): a platform that moves only while a rider works it. Not built
// yet beyond what its riders call: the moving word, the stop flags and their tests; it has no stop
// records, ropes or wheel, and no update moves it.
class LiftPoint : public PlatformBase
{
public:
    enum StopFlags : u16
    {
        eAtTop = 0x2,
        eAtMiddle = 0x4,
        eAtBottom = 0x8,
        eHasPulley = 0x10,
        eSettling = 0x20,
        eAtStartPoint = 0x40,
        eStopAtNextMiddle = 0x80,
    };

    static constexpr s16 kMoving = 0x1;

    // Stores both speeds; a whole pixel a frame on either axis starts the lift (the third argument
    // is not used). The moving bit is never cleared here.
    void Move_435740(FixedPoint xSpeed, FixedPoint ySpeed, s32 unused);

    // Stopped means not settling onto a stop's exact height.
    bool IsStoppedAtTop() const;
    bool IsStoppedAtBottom() const;
    bool IsStoppedAtMiddle() const;
    bool IsStoppedAtAnyFloor() const;

    s16 mMoving = 0;
    s16 mLiftId = 0;
    u16 mStopFlags = 0;
};

} // namespace Hesk
