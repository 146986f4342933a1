/*
 * Runs a ring that a creature pulls down and that springs back up, as a four-state machine stepped
 * once per update. vPull_49BBD0 stores the puller's id and starts the descent, and the update then
 * moves ring and puller together until a frame counter runs out. The ring stays down until
 * vMarkAsPulled_49B610 sets the release flag; the next update then applies the action to the
 * switch and sends the ring up. Puller and rope are kept as object ids and looked up afresh, so
 * either may vanish between updates.
 */
#include "Mechanisms/PullRingRope.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/Rope.hpp"
#include "Events/Events.hpp"
#include "Map/LevelChecks.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Mechanisms/PulledSwitch.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <iterator>

namespace {

constexpr s32 kAnimIdle = 660;
constexpr s32 kAnimSpringingBack = 661;
constexpr s32 kAnimPulledDown = 662;

constexpr s16 kFullScaleLayer = 27;
constexpr s16 kHalfScaleLayer = 8;

// The ring hangs this far below its record's top, and the rope's length further.
constexpr s32 kRingBelowRecordTop = 24;
constexpr s32 kRopeXOffset = 2;
constexpr s32 kRopeAboveRing = 16;

// Speeds and frame counts go together: at full scale 6 frames of 2 down and 3 frames of 4 up both
// make 12. Change one alone and the ring drifts from its resting place with each pull.
constexpr s32 kPullSpeed = 2;
constexpr s32 kReleaseSpeed = 4;

constexpr SoundEffect kSfxPull = static_cast<SoundEffect>(56);
constexpr s16 kPullSoundFrame = 2;
constexpr SoundEffect kSfxHeldDown = static_cast<SoundEffect>(80);

// Indexed by the sound kind less one; the same sound switching on and off.
constexpr PannedSwitchSound kRingSounds[] = {
    {static_cast<SoundEffect>(20), 60, 10},
    {static_cast<SoundEffect>(8), 60, 10},
    {static_cast<SoundEffect>(57), 75, 15},
};

const PannedSwitchSound* SoundOfKind(s16 kind)
{
    // The range test comes before the index: kind 3 gives entry 2 with effect 57, while kind 0
    // would read before the table. Callers take null as silence.
    return kind >= 1 && kind <= static_cast<s16>(std::size(kRingSounds)) ? &kRingSounds[kind - 1] : nullptr;
}

} // namespace

void PullRingRope::ctor_49B2D0(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 switchId = ReadRecordField<u16>(pTlv, PullRingRopeRecord::kSwitchId);
    const u16 action = ReadRecordField<u16>(pTlv, PullRingRopeRecord::kAction);
    const u16 ropeLength = ReadRecordField<u16>(pTlv, PullRingRopeRecord::kRopeLength);
    const s16 scale = ReadRecordField<s16>(pTlv, PullRingRopeRecord::kScale);
    const s16 onSound = ReadRecordField<s16>(pTlv, PullRingRopeRecord::kOnSound);
    const s16 offSound = ReadRecordField<s16>(pTlv, PullRingRopeRecord::kOffSound);
    const s16 soundDirection = ReadRecordField<s16>(pTlv, PullRingRopeRecord::kSoundDirection);

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::ePullRingRope_103);

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimIdle);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, kAnimResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    SetTint_425600(kPulledSwitchTints, static_cast<LevelIds>(gMap_5C3030.currentLevel));
    mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;

    mPosX = FP_FromInteger((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y + kRingBelowRecordTop);
    mSwitchId = switchId;
    mAction = action;
    mTlvInfo = tlvInfo;
    mState = eIdle_0;
    mCounter = 0;
    // With a record top at 100 and a rope length of 50, the ring rests at 100 + 24 + 50 = 174.
    mPosY = FP_Add(mPosY, FP_FromInteger(ropeLength));

    if (scale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mAnimation.mRenderLayer = kHalfScaleLayer;
        mScale = 0;
    }
    else
    {
        mSpriteScale = FP_FromInteger(1);
        mAnimation.mRenderLayer = kFullScaleLayer;
        mScale = 1;
    }

    // The snap needs the sprite scale chosen just above, and must come before the rope is made,
    // since the rope takes its x from the snapped position.
    mPosX = FP_FromInteger(SnapToXGrid_449930(mSpriteScale, FP_GetExponent(mPosX)));
    mOnSound = onSound;
    mOffSound = offSound;
    mSoundDirection = soundDirection;
    mPullerId = -1;

    // If no memory is left, mRopeId stays -1 and the ring works without a rope.
    if (Rope* rope = mivo_new<Rope>())
    {
        // The rope's lower end is the ring's y and its upper end lies ropeLength higher: 174 and
        // 124 for the ring at 174 with length 50.
        const s32 bottom = FP_GetExponent(mPosY);
        rope->ctor_4A0A70(static_cast<u16>(FP_GetExponent(FP_Add(mPosX, FP_FromInteger(kRopeXOffset)))),
                          static_cast<s16>(bottom - ropeLength), static_cast<u16>(bottom), mSpriteScale);
        mRopeId = rope->mObjectId;
        PlaceRope(rope);
    }

    mVisualFlags |= kPurpleLightTarget;
}

void PullRingRope::dtor_49B660()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
    if (Rope* rope = FindRope())
    {
        // The rope is only marked dead here, not deleted. The lookup by id also covers a rope that
        // went before the ring.
        rope->mFlags.Set(kDead);
    }
}

Rope* PullRingRope::FindRope() const
{
    // The lookup asks for the rope type as well as the id, which is what makes the cast valid.
    return mRopeId == -1 ? nullptr : static_cast<Rope*>(sObjectIds_5C1B70.Find(mRopeId, MivoTypes::eRope_108));
}

void PullRingRope::PlaceRope(Rope* pRope) const
{
    // At full scale a ring at 174 puts the rope at 158. The floor drops any fraction.
    pRope->mPosY = FP_Floor(FP_Subtract(mPosY, Scaled(mSpriteScale, kRopeAboveRing)));
}

void PullRingRope::SetAnimation(s32 animId)
{
    mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(animId).mFrameTableOffset, nullptr);
}

s16 PullRingRope::vPull_49BBD0(BaseGameObject* pFrom)
{
    if (!pFrom || mState != eIdle_0)
    {
        return 0;
    }
    mPullerId = pFrom->mObjectId;
    mState = ePullingDown_1;
    // The velocity is kept positive in both directions: the descent adds it and the spring back
    // subtracts it.
    mVelocityY = Scaled(mSpriteScale, kPullSpeed);
    mCounter = kPullFrames;
    SetAnimation(kAnimPulledDown);
    SFX_Play_46FA90(kSfxPull, 0, FP_FromInteger(1));
    return 1;
}

s32 PullRingRope::vIsNotBeingPulled_49BC90()
{
    return mState != ePullingDown_1 ? 1 : 0;
}

void PullRingRope::vMarkAsPulled_49B610()
{
    mRingFlags |= kReleased;
}

void PullRingRope::vUpdate_49B720()
{
    BaseGameObject* puller = sObjectIds_5C1B70.Find_449CF0(mPullerId);
    Rope* rope = FindRope();

    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    // A dying puller is forgotten before the states run, so it is not moved any more; a ring on
    // its way down finishes the descent alone.
    if (puller && puller->mFlags.Get(kDead))
    {
        mPullerId = -1;
        puller = nullptr;
    }

    switch (mState)
    {
        case ePullingDown_1:
            if (mAnimation.mCurrentFrame == kPullSoundFrame)
            {
                SFX_Play_46FA90(kSfxPull, 0, FP_FromInteger(1));
            }
            mPosY = FP_Add(mPosY, mVelocityY);
            // Only a drawn object has a place to be carried down from.
            if (puller && puller->mFlags.Get(kIsAnimatedObject))
            {
                auto* carried = static_cast<BaseAnimatedWithPhysicsGameObject*>(puller);
                carried->mPosY = FP_Add(carried->mPosY, mVelocityY);
            }
            // The move comes before the count, so a counter of 6 gives exactly six moves, the last
            // on the update that reaches the bottom.
            if (--mCounter == 0)
            {
                mVelocityY = FixedPoint{};
                // The flag from the previous release is still set at this point, as springing back
                // does not clear it. Left set, it would release the ring on the very next update.
                mRingFlags &= ~static_cast<u32>(kReleased);
                mState = eHeldDown_2;
                if (CurrentLevelIn({1, 5, 6, 8, 9}))
                {
                    SFX_Play_46FA90(kSfxHeldDown, 0, FP_FromInteger(1));
                }
            }
            break;

        case eHeldDown_2:
            if (mRingFlags & kReleased)
            {
                mVelocityY = Scaled(mSpriteScale, kReleaseSpeed);
                mPullerId = -1;
                mState = eSpringingBack_3;
                mCounter = kReleaseFrames;
                SetAnimation(kAnimSpringingBack);
                s32 value = 0;
                // The sound depends on a real change: setting a switch that is already 1 is
                // silent, while toggling it from 0 to 1 plays the on sound.
                if (OperatePulledSwitch(mSwitchId, mAction, &value))
                {
                    if (const PannedSwitchSound* sound = SoundOfKind(value ? mOnSound : mOffSound))
                    {
                        PlayPannedSwitchSound(*sound, mSoundDirection);
                    }
                }
            }
            break;

        case eSpringingBack_3:
            mPosY = FP_Subtract(mPosY, mVelocityY);
            if (--mCounter == 0)
            {
                mVelocityY = FixedPoint{};
                mState = eIdle_0;
                SetAnimation(kAnimIdle);
            }
            break;

        default:
            break;
    }

    if (rope)
    {
        // Placed after the state has moved the ring, so the rope never trails it by a frame.
        PlaceRope(rope);
    }
}

void PullRingRope::vScreenChanged_49BCB0()
{
    // The ring outlives a screen change only while its puller can still be found. The id is -1
    // before the first pull and again after a release, so an unused ring goes.
    if (!sObjectIds_5C1B70.Find_449CF0(mPullerId))
    {
        mFlags.Set(kDead);
    }
}
