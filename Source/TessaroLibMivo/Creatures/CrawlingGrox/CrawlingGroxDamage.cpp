/*
 * Turns a hit on the crawler into a change of brain, chosen by the type of the object that dealt
 * it. The types listed in Bursts are dealt with first and kill outright; a switch then handles
 * four more. Most cases only set a brain, its sub-state and a timer, and leave the rest of the
 * reaction to that brain. Where a type kills outright, a crawler already in the killed brain is
 * left as it is.
 */
#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"

#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr s16 kToShakingToIdleMotion = 7;
constexpr s16 kEmptyMotion = 13;
constexpr u8 kWordPanic = 10;

// The armed guard's beating.
constexpr FixedPoint kBeatingLoss = FP_FromRaw(0x2147);
constexpr s32 kBeatingShake = 20;
constexpr s32 kEatenDelay = 15;

// Sub-states of the brains the damage sets.
constexpr s16 kPanicHit = 10;
constexpr s16 kPossessedHit = 3;
constexpr s16 kKilledBurst = 2;
constexpr s16 kKilledWait = 3;
constexpr s16 kKilledEaten = 4;

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

bool Bursts(MivoTypes type)
{
    // The cast lets bare numbers such as 86 and 107 stand beside the enumerators.
    switch (static_cast<s32>(type))
    {
        case static_cast<s32>(MivoTypes::eBullet_15):
        case static_cast<s32>(MivoTypes::eDrill_30):
        case static_cast<s32>(MivoTypes::eBaseBomb_46):
        case static_cast<s32>(MivoTypes::eFallingItem_48):
        case 86:
        case static_cast<s32>(MivoTypes::eMineCar_89):
        case 107:
        case static_cast<s32>(MivoTypes::eExplosion_109):
            return true;
        default:
            return false;
    }
}

} // namespace

s16 CrawlingGrox::vTakeDamage_4192B0(BaseGameObject* pFrom)
{
    // The null test has to come before Type() is called on pFrom, and a transformed crawler takes
    // no more hits.
    if (BrainIs(&CrawlingGrox::Brain_5_Transformed_41ADF0) || !pFrom)
    {
        return 1;
    }
    const bool dying = BrainIs(&CrawlingGrox::Brain_4_GetKilled_41A880);
    const MivoTypes type = pFrom->Type();

    if (Bursts(type))
    {
        if (!dying)
        {
            SetBrain(&CrawlingGrox::Brain_4_GetKilled_41A880);
            mBrainSubState = kKilledBurst;
            Event_Broadcast_422BC0(kEventTallekComfort, this);
        }
        return 1;
    }

    switch (type)
    {
        case MivoTypes::eElectricWall_39:
            Grox_Voxcall_SFX_4C04F0(static_cast<GroxSpeak>(kWordPanic), 0, 0, this);
            return 1;

        case MivoTypes::eGrox_125:
            mBrainTimer = Now() + kBeatingShake;
            // Taking FP(1), the health that the shaking-to-idle motion restores, as 0x10000, seven
            // hits leave 5903 raw units and the eighth kills.
            mHealth = mHealth - kBeatingLoss;
            if (mHealth <= FixedPoint{})
            {
                SetBrain(&CrawlingGrox::Brain_4_GetKilled_41A880);
                mBrainSubState = kKilledBurst;
                // The one return of 0: this beating used up the health.
                return 0;
            }
            Set_AnimAndMotion_419890(kToShakingToIdleMotion, 1);
            Grox_Voxcall_SFX_4C04F0(static_cast<GroxSpeak>(kWordPanic), 0, 0, this);
            // Replacing a possessed crawler's brain would end player control, so only its
            // sub-state changes. At 3 the keys rest, since UnderPlayerControl asks for 1.
            if (BrainIs(&CrawlingGrox::Brain_2_PanicGetALocker_419FE0))
            {
                mBrainSubState = kPanicHit;
            }
            else if (BrainIs(&CrawlingGrox::Brain_3_Possessed_41A5B0))
            {
                mBrainSubState = kPossessedHit;
            }
            else
            {
                SetBrain(&CrawlingGrox::Brain_2_PanicGetALocker_419FE0);
                mBrainSubState = kPanicHit;
            }
            return 1;

        case MivoTypes::eDurg_126:
            if (!dying)
            {
                SetBrain(&CrawlingGrox::Brain_4_GetKilled_41A880);
                mBrainSubState = kKilledEaten;
                mVelocityX = FixedPoint{};
                mVelocityY = FixedPoint{};
                mHealth = FixedPoint{};
                MapFollowMe_408D10(1);
                // Hit on frame 200, the timer stands at 215.
                mBrainTimer = Now() + kEatenDelay;
                Set_AnimAndMotion_419890(kEmptyMotion, 1);
                Event_Broadcast_422BC0(kEventTallekComfort, this);
            }
            return 1;

        case MivoTypes::eElectrocute_150:
            if (!dying)
            {
                // Hidden at once; the timer then falls due on the next frame.
                mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
                mHealth = FixedPoint{};
                mBrainTimer = Now() + 1;
                SetBrain(&CrawlingGrox::Brain_4_GetKilled_41A880);
                mBrainSubState = kKilledWait;
                Event_Broadcast_422BC0(kEventTallekComfort, this);
            }
            return 1;

        default:
            return 1;
    }
}
