#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

#include <array>

// Jolts the whole picture for 14 frames without moving anything: one screen-offset record at the
// bottom of the ordering table displaces the frame, and the strip the displacement uncovers is
// cleared to black. While it lives it can tell the world about the shake.
class ScreenShake : public BaseGameObject
{
public:
    // 16 pairs of 368-wide screen pixels, indexed by the counter; only 13 down to 0 are drawn.
    static constexpr std::array<PSX_Pos16, 16> kOffsets = {{
        {0, -1},  {-1, 0}, {1, -1}, {-1, 1}, {0, -2},  {-2, 0}, {2, -2}, {-2, 2},
        {0, -3},  {-3, 0}, {3, -3}, {-3, 3}, {0, -9},  {-9, 0}, {9, -9}, {-9, 9},
    }};
    static constexpr s16 kStartCount = 16;
    // The counter must be below this for anything to be drawn.
    static constexpr s16 kFirstDrawnCount = 14;

    ~ScreenShake() override;

    // The hero's fatal falls, bomb and orb blasts pass (1, 0); creatures' falls, the greeter's zap
    // and the mine car (0, 0). A softer shake never raises the event.
    void ctor_4ACF70(s16 enableShakeEvent, s16 softerShakes);

    void vUpdate() override { vUpdate_4AD0E0(); }
    void vRender(PrimHeader** ppOt) override { vRender_4AD120(ppOt); }
    void vUpdate_4AD0E0();
    void vRender_4AD120(PrimHeader** ppOt);

    // One per display buffer.
    Prim_ScreenOffset mScreenOffset[2] = {};
    s16 mShakeNumber = 0;
    s16 mEnableShakeEvent = 0;
    // Halves the offsets.
    s16 mSofterShakes = 0;
};
