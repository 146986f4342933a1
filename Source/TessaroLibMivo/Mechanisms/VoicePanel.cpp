/*
 * Sets up, places, shows and animates a panel object that the caller owns, and reads the
 * controlled character's position and the voice-command buffer on its behalf. No state is kept
 * here: results go into the panel passed in or back to the caller. InitLook leaves the panel
 * hidden, so SetShown has to turn the render flag on afterwards.
 */
#include "Mechanisms/VoicePanel.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Voxcall.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Resources/ResourceManager.hpp"

namespace VoicePanel {

void InitLook(BaseAnimatedWithPhysicsGameObject& panel, bool halfScale)
{
    const FlatAnimRecord rec = AnimRec_Mivo(kAnimIdle);
    u8** ppRes = panel.Add_Resource_4DC130(ResourceManager::Resource_Anim, kAnimResourceId);
    panel.Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    panel.mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    panel.mAnimation.mRenderLayer = kRenderLayer;
    if (halfScale)
    {
        panel.mSpriteScale = FP_FromDouble(0.5);
        panel.mScale = 0;
    }
    else
    {
        panel.mSpriteScale = FP_FromInteger(1);
        panel.mScale = 1;
    }
}

void PlaceAt(BaseAnimatedWithPhysicsGameObject& panel, const Path_TLV* pTlv, s32 x, s32 y)
{
    PSX_Point heroStart = {};
    gMap_5C3030.Get_Jex_Spawn_Pos_4806D0(&heroStart);
    // Each axis is decided alone, on the value before the hero start is taken off. With a hero
    // start of 120, x = 500 gives 380; x = 0 on a record from 100 to 200 gives its middle, 150.
    panel.mPosX = FP_FromInteger(x > 0 ? x - heroStart.x : (pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    panel.mPosY = FP_FromInteger(y > 0 ? y - heroStart.y : (pTlv->mTopLeft.y + pTlv->mBottomRight.y) / 2);
}

bool CharacterInside(s16 x1, s16 y1, s16 x2, s16 y2)
{
    const auto* character = static_cast<const BaseAnimatedWithPhysicsGameObject*>(sControlledCharacter_5C1B8C);
    if (!character)
    {
        return false;
    }
    // Whole units are compared, so a character at 100.5 still counts as inside an edge at 100.
    const s32 x = FP_GetExponent(character->mPosX);
    const s32 y = FP_GetExponent(character->mPosY);
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

void SetShown(BaseAnimatedWithPhysicsGameObject& panel, bool shown)
{
    if (shown)
    {
        panel.mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    }
    else
    {
        panel.mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    }
}

void ShowSpeaking(BaseAnimatedWithPhysicsGameObject& panel)
{
    panel.mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(kAnimSpeak).mFrameTableOffset, nullptr);
}

s32 RingPosition(s32 lastSeen)
{
    // Handing back the caller's own position makes a missing buffer look like one that has not
    // moved.
    return pEventSystem_5BC11C ? pEventSystem_5BC11C->mWritePos : lastSeen;
}

s16 LastWord()
{
    return pEventSystem_5BC11C ? pEventSystem_5BC11C->mLastWord : kSilence;
}

} // namespace VoicePanel
