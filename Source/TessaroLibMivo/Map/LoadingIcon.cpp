/*
 * Draws the loading icon at once, outside the frame's render pass, using a temporary particle only
 * for its animation. The icon goes through a local ordering table twice, at rows 220 and 476, and
 * only then is the display environment set. The particle is marked dead and
 * bHideLoadingIcon_5C1BAA records that the icon has been shown.
 */
#include "Map/LoadingIcon.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoMemory.hpp"
#include "Effects/Particle.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Resources/ResourceManager.hpp"

s16 bHideLoadingIcon_5C1BAA = 0;
s32 loading_ticks_5C1BAC = 0;

namespace {

constexpr s32 kIconOtLayers = 43;
constexpr s16 kScreenWidth = 640;
constexpr s16 kScreenHeight = 240;
// Once where the frame is shown and once 256 rows lower, where a second display buffer would be.
constexpr s32 kIconX = 320;
constexpr s32 kIconY = 220;
constexpr s32 kIconSecondBufferY = 476;

// Clears, fills and draws the table in one go, so the same local array can serve both positions.
// The final sync ends one drawing before the table is cleared for the next.
void DrawIconInto(PrimHeader** ppOt, Animation& animation, s32 y)
{
    PSX_ClearOTag_4F6290(ppOt, kIconOtLayers);
    animation.vRender_40B820(kIconX, y, ppOt, 0, 0);
    PSX_DrawOTag_4F6540(ppOt);
    PSX_DrawSync_4F6280(0);
}

} // namespace

void Game_ShowLoadingIcon_482D80()
{
    const FlatAnimRecord record = AnimRec_Mivo(AnimId::Loading_Icon_694);
    u8** ppLoadingAnimRes =
        ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(record.mResourceId), 0, 0);
    // If the animation is not loaded, or no particle can be made below, the method leaves with
    // bHideLoadingIcon_5C1BAA still clear.
    if (!ppLoadingAnimRes)
    {
        return;
    }

    Particle* pParticle = mivo_new<Particle>();
    if (!pParticle)
    {
        return;
    }
    pParticle->ctor_4CC4C0(FixedPoint{}, FixedPoint{}, record.mFrameTableOffset, record.mMaxW, record.mMaxH,
                           ppLoadingAnimRes);
    pParticle->mAnimation.mAnimFlags &= ~AnimationBase::eBit15_SemiTrans;
    pParticle->mAnimation.mAnimFlags |= AnimationBase::eBit16_Blending;
    pParticle->mAnimation.mRenderLayer = 0;

    PSX_DRAWENV drawEnv{};
    PSX_SetDefDrawEnv_4F5AA0(&drawEnv, 0, 0, kScreenWidth, kScreenHeight);
    PSX_PutDrawEnv_4F5980(&drawEnv);
    PSX_DrawSync_4F6280(0);

    PrimHeader* ot[kIconOtLayers] = {};
    DrawIconInto(ot, pParticle->mAnimation, kIconY);
    DrawIconInto(ot, pParticle->mAnimation, kIconSecondBufferY);

    PSX_DISPENV dispEnv{};
    PSX_SetDefDispEnv_4F55A0(&dispEnv, 0, 0, kScreenWidth, kScreenHeight);
    PSX_PutDispEnv_4F5890(&dispEnv);

    // The delete pass removes it; the icon was drawn straight to the screen.
    pParticle->mFlags.Set(BaseGameObject::kDead);
    bHideLoadingIcon_5C1BAA = 1;
}
