#include "Hero/Jex.hpp"

#include "Core/GameLists.hpp"
#include "Core/MivoTypes.hpp"
#include "Effects/InvisibleEffect.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Logging/Logging.hpp"
#include "Psx/Primitives.hpp"
#include "Sound/MusicController.hpp"

using namespace JexMotionSupport;

// ---- Death starters ------------------------------------------------------------------------------------

namespace {

void PlayDeathMusic(MusicController::MusicTypes kind, const Jex* hero)
{
    MusicController::PlayMusic_47FD60(kind, hero, 1, 0);
}

} // namespace

void Jex::EndInvisibilityAtOnce()
{
    BaseGameObject* effect = FindById(mInvisibleEffectId);
    if (effect && effect->Type() == MivoTypes::eInvisibleEffect_75 && !effect->mFlags.Get(kDead))
    {
        static_cast<InvisibleEffect*>(effect)->ClearInvisibility_45FA50();
    }
    mInvisibleEffectId = -1;
}

void Jex::ToDie_4588D0()
{
    mJexFlags |= eDead;
    mHealth = FP(0);
    mCurrentMotion = 56;
    mMotionCounter = 0;
    PlayDeathMusic(MusicController::MusicTypes::eNone_0, this);
}

void Jex::ToDieFinal_458910()
{
    EndInvisibilityAtOnce();
    mJexFlags |= eDead;
    mHealth = FP(0);
    mLivingFlags &= ~kHitPending;
    mCurrentMotion = 57;
    mMotionCounter = 0;
    PlayDeathMusic(MusicController::MusicTypes::eDeath_11, this);
}

void Jex::WurmelDeath_459350()
{
    EndInvisibilityAtOnce();
    mJexFlags |= eDead;
    mHealth = FP(0);
    mCurrentMotion = 58;
    mActionState = 0;
    mCollisionLine = nullptr;
    PlayDeathMusic(MusicController::MusicTypes::eDeath_11, this);
}

void Jex::SetAsDead_459430()
{
    mActionState = 1;
}

// Every mine or unexploded bomb the hero lands on goes off.
void Jex::FallOnBombs_44EC10()
{
    if (!gBaseZaduzGameObjects_5C1B7C)
    {
        return;
    }
    PSX_RECT heroRect{};
    vGetBoundingRect(&heroRect, 1);
    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
    {
        auto* obj = static_cast<BaseZaduzGameObject*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i));
        if (!obj)
        {
            break;
        }
        if (obj->Type() != MivoTypes::eMine_88 && obj->Type() != MivoTypes::eUXB_143)
        {
            continue;
        }
        PSX_RECT bombRect{};
        obj->vGetBoundingRect(&bombRect, 1);
        if (BoundingRectsOverlap(heroRect, bombRect))
        {
            obj->vTakeDamage(this);
        }
    }
}
