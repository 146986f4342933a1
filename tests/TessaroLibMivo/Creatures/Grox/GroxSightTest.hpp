#pragma once

// A guard and the people it looks at, in the living world: the guard stands at (500, 200) in the
// middle camera, the hero 60 to its right on the same floor, both full size and alive; the hero is
// the controlled character. The guard is made without its constructor: the brains and tests read
// only its fields and its record copy, which a test writes.

#include "Creatures/Grox/Grox.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Math/Math.hpp"

#include "TessaroLibMivo/Core/LivingWorld.hpp"

#include <cstring>

namespace GroxSight {

constexpr s32 kGuardX = 500;
constexpr s32 kFloorY = 200;
constexpr s32 kHeroX = 560;

// The hero without his files.
class BareHero : public Jex
{
};

// The living world's standing figure with 16 frames, so that turns and walks can be at the frames
// their tests name.
constexpr u32 kFiguresResourceId = 4243;
inline Fixtures::AnimResourceDesc SixteenFrameFigure()
{
    Fixtures::AnimResourceDesc desc = LivingWorld::StandingFigure();
    desc.tables[0].frames.assign(16, 0);
    return desc;
}

} // namespace GroxSight

class GroxSightTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        Logging::ForgetNotImplementedWarningsForTests();
        mAnim = PutInHeap(Fixtures::WriteAnimResource(GroxSight::SixteenFrameFigure()).bytes,
                          GroxSight::kFiguresResourceId);
        guard = MakeGuard(GroxSight::kGuardX, GroxSight::kFloorY, false);
        hero = MakeHero(GroxSight::kHeroX, GroxSight::kFloorY);
        sControlledCharacter_5C1B8C = hero;
    }

    void TearDown() override
    {
        sActiveHero_5C1B68 = spJex_554D5C;
        sControlledCharacter_5C1B8C = nullptr;
        unused_BAF7E4 = 0;
        LivingWorldTest::TearDown();
    }

    // Full size: plane 1 at scale 1.0; half size: plane 0 at 0.5.
    Grox* MakeGuard(s32 x, s32 y, bool facingLeft, bool half = false)
    {
        auto* g = mivo_new<Grox>();
        g->ctor_408240(Grox::kResourceSlots);
        g->SetType(MivoTypes::eGrox_125);
        g->mSpriteScale = half ? LivingWorld::Half() : FP(1);
        g->mScale = half ? 0 : 1;
        g->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                 LivingWorld::kFrameH, mAnim, 1, 1);
        g->mPosX = FP(x);
        g->mPosY = FP(y);
        SetFacingLeft(g, facingLeft);
        g->mCurrentMotion = 0;
        g->mNextMotion = -1;
        g->mLeftBoundX = 100;
        g->mRightBoundX = 900;
        return g;
    }

    GroxSight::BareHero* MakeHero(s32 x, s32 y)
    {
        auto* h = mivo_new<GroxSight::BareHero>();
        h->ctor_408240(0);
        h->SetType(MivoTypes::eJex_69);
        h->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                 LivingWorld::kFrameH, mAnim, 1, 1);
        h->mPosX = FP(x);
        h->mPosY = FP(y);
        h->mScale = 1;
        h->mHealth = FP(1);
        sActiveHero_5C1B68 = h;
        return h;
    }

    // Another living thing of the type: a worker, a boss, a possessed guard.
    LivingWorld::Living* MakeOther(s32 x, s32 y, MivoTypes type, FixedPoint scale = FP(1))
    {
        LivingWorld::Living* other = Make(FP(x), FP(y), scale, type);
        other->mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
        other->mHealth = FP(1);
        return other;
    }

    static void SetFacingLeft(BaseAnimatedWithPhysicsGameObject* obj, bool left)
    {
        if (left)
        {
            obj->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        else
        {
            obj->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        }
    }

    static bool FacingLeft(const BaseAnimatedWithPhysicsGameObject* obj)
    {
        return (obj->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    }

    // A field of the guard's record copy.
    static void SetRecordField(Grox* g, s32 offset, s16 value)
    {
        std::memcpy(g->mPathRecordCopy + offset, &value, sizeof(value));
    }

    // The random bytes drawn since the seed was at `from`.
    static s32 DrawsSince(u8 from)
    {
        return static_cast<u8>(sRandomSeed_5D1E10 - from);
    }

    void SetFrame(s32 frame)
    {
        sGnFrame_5C1B84 = static_cast<u32>(frame);
    }

    Grox* guard = nullptr;
    GroxSight::BareHero* hero = nullptr;
};
