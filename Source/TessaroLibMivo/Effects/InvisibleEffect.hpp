#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

class BaseZaduzGameObject;

// Makes the hero see-through: fades the colours of his animation's palette to black under additive
// blending while he carries the invisible flag, and later fades them back. It draws nothing and
// stays with him across screen changes.
class InvisibleEffect : public BaseGameObject
{
public:
    enum class InvisibleState : s16
    {
        eIdle_0 = 0,
        eStartFadeOut_1 = 1,
        eFadingOut_2 = 2,
        eInstant_3 = 3,
        eFadingBack_4 = 4,
        eRestore_5 = 5,
        eFinished_6 = 6,
    };
    enum SavedFlags : u16
    {
        kSemiTrans = 0x1,
        kBlending = 0x2,
        kInstant = 0x4,
    };

    ~InvisibleEffect() override;

    void ctor_45F280(BaseZaduzGameObject* pTarget);
    void InstantInvisibility_45FA00();
    void BecomeInvisible_45F9E0();
    void BecomeVisible_45FA30();
    void ClearInvisibility_45FA50();

    void vUpdate() override { vUpdate_45F4A0(); }
    void vScreenChanged() override {}
    void vUpdate_45F4A0();

    InvisibleState mState = InvisibleState::eIdle_0;
    // The palette as it was, owned.
    u16* mPal1 = nullptr;
    PSX_RECT mPal1Rect = {};
    // The palette being faded, owned.
    u16* mPal2 = nullptr;
    PSX_RECT mPal2Rect = {};
    s32 mTargetId = -1;
    u8 mSavedBlendMode = 0;
    u16 mSavedFlags = 0;
};
