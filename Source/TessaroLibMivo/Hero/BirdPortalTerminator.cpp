/*
 * Sets up one additive, orange-tinted glow whose render layer follows its scale, and dims it a
 * step at a time when its owner asks.
 */
#include "Hero/BirdPortalTerminator.hpp"

#include "Animation/AnimResources.hpp"
#include "Resources/ResourceManager.hpp"

namespace {

constexpr s16 kLayerFullSize = 39;
constexpr s16 kLayerHalfSize = 20;
constexpr u8 kBlendAdditive = 1;

// Each shift drops its own remainder: 255 gives 127 + 63 = 190, the next step 95 + 47 = 142, and 1
// goes straight to 0.
s16 Faded(s16 c)
{
    return static_cast<s16>((c >> 1) + (c >> 2));
}

} // namespace

void BirdPortalTerminator::ctor_497960(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, PortalType /*type*/)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eBirdPortalTerminator_74);

    const FlatAnimRecord rec = AnimRec_Mivo(AnimId::BirdPortal_TerminatorGrow_657);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    mSpriteScale = scale;
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    // With this flag set the set-up ends here, before position and colour are written.
    if (mFlags.Get(kListAddFailed))
    {
        return;
    }
    mAnimation.mBlendMode = kBlendAdditive;
    mAnimation.mRenderLayer = FP_Equal(scale, FP_FromInteger(1)) ? kLayerFullSize : kLayerHalfSize;
    mVisualFlags &= ~kApplyShadowZoneColour;
    mPosX = xpos;
    mPosY = ypos;
    mRed = 255;
    mGreen = 128;
    mBlue = 64;
}

void BirdPortalTerminator::Fadeout_497AC0()
{
    mRed = Faded(mRed);
    mGreen = Faded(mGreen);
    mBlue = Faded(mBlue);
}
