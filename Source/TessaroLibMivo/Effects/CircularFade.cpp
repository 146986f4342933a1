#include "Effects/CircularFade.hpp"

#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Game/GameLoop.hpp"

namespace {
constexpr s16 kFadeStep = 12;
} // namespace

CircularFade::~CircularFade()
{
    // An unfinished fade releases the world.
    if (!(mFadeFlags & kFadeDone))
    {
        --sNum_CamSwappers_5C1B66;
    }
}

void CircularFade::ctor_4CE100(FixedPoint x, FixedPoint y, FixedPoint scale, s16 direction, s8 destroyWhenDone)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    mFlags.Set(kUpdateDuringCameraSwap);
    mFadeLevel = direction ? 0 : 255;
    vFadeIn_4CE300(direction, destroyWhenDone);

    // Drawn for its done flag only, until the spotlight picture is built.
    if (gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Push_Back(this);
    }
    mFlags.Set(kDrawable);

    mSpriteScale = scale + scale;
    mPosX = x;
    mPosY = y;
    SetRGB(mFadeLevel, mFadeLevel, mFadeLevel);
}

void CircularFade::vFadeIn_4CE300(s16 direction, s8 destroyWhenDone)
{
    ++sNum_CamSwappers_5C1B66;
    mFadeFlags = static_cast<u16>(mFadeFlags & ~(kFadeClosing | kFadeDone | kFadeDestroyWhenDone));
    if (direction)
    {
        mFadeFlags |= kFadeClosing;
    }
    if (destroyWhenDone)
    {
        mFadeFlags |= kFadeDestroyWhenDone;
    }
    mStep = direction ? kFadeStep : static_cast<s16>(-kFadeStep);
}

s32 CircularFade::vDone_4CE0B0()
{
    return (mFadeFlags & kFadeDone) ? 1 : 0;
}

void CircularFade::vUpdate_4CE380()
{
    if (mFadeFlags & kFadeDone)
    {
        return;
    }
    s32 level = mFadeLevel + mStep;
    if (mFadeFlags & kFadeClosing)
    {
        level = level >= 256 ? 255 : level;
    }
    else
    {
        level = level < 0 ? 0 : level;
    }
    mFadeLevel = static_cast<s16>(level);
}

void CircularFade::vRender_4CE3F0(PrimHeader** /*ppOt*/)
{
    const s16 c = static_cast<u8>(mFadeLevel * 60 / 100);
    SetRGB(c, c, c);

    const bool atEnd = (mFadeLevel == 255 && (mFadeFlags & kFadeClosing)) || (mFadeLevel == 0 && !(mFadeFlags & kFadeClosing));
    if (!atEnd)
    {
        return;
    }
    if (!(mFadeFlags & kFadeDone))
    {
        mFadeFlags |= kFadeDone;
        --sNum_CamSwappers_5C1B66;
    }
    if (mFadeFlags & kFadeDestroyWhenDone)
    {
        mFlags.Set(kDead);
    }
}

CircularFade* Make_Circular_Fade_4CE8C0(FixedPoint x, FixedPoint y, FixedPoint scale, s16 direction, s8 destroyWhenDone,
                                        s8 survivesListClear)
{
    CircularFade* pFade = mivo_new<CircularFade>();
    if (!pFade)
    {
        return nullptr;
    }
    pFade->ctor_4CE100(x, y, scale, direction, destroyWhenDone);
    if (survivesListClear)
    {
        pFade->mFlags.Set(BaseGameObject::kKeepOnDestroyAll);
    }
    else
    {
        pFade->mFlags.Clear(BaseGameObject::kKeepOnDestroyAll);
    }
    return pFade;
}
