#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

class BaseZaduzGameObject;
class PalleteOverwriter;

// Shows a living object being electrocuted: its tint fully bright and two or three bands of solid
// colour swept through its palette; at the end the target is damaged (or only hidden) and what was
// changed is put back.
class Electrocute : public BaseGameObject
{
public:
    static constexpr s32 kMostOverwriters = 3;

    ~Electrocute() override;

    // bExtraOverwriter: a third, black band after the white and the blue ones. bKillTarget: damage
    // the target at the end; otherwise it is hidden.
    void ctor_4E5E80(BaseZaduzGameObject* pTarget, s16 bExtraOverwriter, s16 bKillTarget);

    void vUpdate() override { vUpdate_4E6240(); }
    void vScreenChanged() override { vScreenChanged_4E65E0(); }
    void vUpdate_4E6240();
    void vScreenChanged_4E65E0();

    // Ends the effect at once: puts back what it changed and damages the target whatever the
    // damage flag says.
    virtual void vStop_4E6150();
    // 1-based index of the last band (counting from the last) that has run through the palette;
    // 0 while none has.
    virtual s32 vSub_4E6630();

    // -1 once finished.
    s32 mTargetId = -1;
    // The target's tint before the effect (read by save records while it runs).
    s16 mRed = 0;
    s16 mGreen = 0;
    s16 mBlue = 0;
    s16 mKillTarget = 0;
    s16 mPalOverwriterCount = 0;
    PalleteOverwriter* mPalOverwriters[kMostOverwriters] = {};
    s16 mExtraOverwriter = 0;
    // Owned; only for the targets whose palette is put back.
    u16* mPalData = nullptr;
    // 0 brighten, 1 make the bands, 2 wait for the last band, 3 finished.
    s16 mState = 0;
    PSX_RECT mPalDataRect = {};

private:
    void DeleteOverwriters();
    void RestorePalette(BaseZaduzGameObject* pTarget);
};
