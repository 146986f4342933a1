/*
 * Turns what lies at the hero's position into his next motion. The lookups go two ways: path
 * records come from the map by point, and live objects come from the global object list by type,
 * point or rectangle. HandleDoAction_429A70 only returns a motion number and leaves switching to
 * its caller, while the hoist, run-entry and pick-up methods write mCurrentMotion themselves. The
 * record that was chosen is left in mCurrentTlv and the object in mPickupObject, so that the
 * motion started here can go on with them.
 */
#include "Hero/HeskJex.hpp"

#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Hazards/HeskBaseThrowable.hpp"
#include "Hazards/HeskBoomMachine.hpp"
#include "Hazards/HeskThrowableTotalIndicator.hpp"
#include "Input/HeskInputKeys.hpp"
#include "Input/HeskInputObject.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskPathHoist.hpp"
#include "Map/HeskPathRecordField.hpp"
#include "Map/HeskTlvTypes.hpp"
#include "Mechanisms/HeskDoor.hpp"
#include "Mechanisms/HeskLever.hpp"
#include "Mechanisms/HeskPullRingRope.hpp"
#include "Sound/HeskSfx.hpp"

namespace Hesk {

namespace {

namespace Keys = InputKeys;

// These numbers are motion indexes, the n of the Motion_n handlers and of sJex_motion_table, so
// they must change together with that table.
constexpr s16 kMotionShrug = 36;
constexpr s16 kMotionHoistBegin = 16;
constexpr s16 kMotionHoistBeginLong = 99;
constexpr s16 kMotionStandingTurn = 2;
constexpr s16 kMotionWellBegin = 77;
constexpr s16 kMotionToWellBegin = 80;
constexpr s16 kMotionLeverUse = 101;
constexpr s16 kMotionGrenadeMachineUse = 90;
constexpr s16 kMotionDoorEnter = 156;
constexpr s16 kMotionSlapBomb = 127;
constexpr s16 kMotionPickupItem = 149;
constexpr s16 kMotionCrouchIdle = 19;

// Taller than this (times the scale) is a long hoist.
constexpr s32 kShortHoistHeight = 95;
// The lever is found this far above the feet.
constexpr s32 kLeverAboveFeet = 5;
constexpr s32 kGrenadeMachineAboveFeet = 25;
constexpr s32 kRingRopeReach = 80;
constexpr s32 kPickupCountAboveHero = 30;
// A run enters a door or a well only once the step has begun.
constexpr s16 kRunEntryAfterFrame = 3;
constexpr SoundEffect kPickUpSound = 33;

// A well record's first payload word: 0 for the full-size hero, 1 for the half-size one.
constexpr s32 kWellScaleField = 24;

// In a PSX_RECT as used here w and h are the right and bottom edges, not sizes. Edges count as
// touching: a box ending at x 100 meets one starting at x 100.
bool RectsTouch(const PSX_RECT& a, const PSX_RECT& b)
{
    return a.x <= b.w && a.w >= b.x && a.y <= b.h && a.h >= b.y;
}

s16 Pixel(FixedPoint v)
{
    return static_cast<s16>(FP_GetExponent(v));
}

} // namespace

// Besides choosing the motion this already acts on the world: it may pull the lever, press the
// machine's button or set mCurrentTlv, so call it only when the action is really to happen.
s16 Jex::HandleDoAction_429A70()
{
    // A mount motion other than 0 wins over every record at the hero's feet.
    if (const s16 mountMotion = TryMountYarb_42E600())
    {
        return mountMotion;
    }

    const s32 grid = FP_GetExponent(GridSize());
    const s32 x = FP_GetExponent(mPosX);
    Path_TLV* tlv = nullptr;
    // Passing the last record back in continues the search after it, so overlapping records are
    // tried in turn until one yields a motion.
    while ((tlv = gMap_507BA8.TLV_Get_At_446060(tlv, mPosX, mPosY, mPosX, mPosY)) != nullptr)
    {
        switch (static_cast<TlvTypes>(tlv->mTlvType))
        {
        case TlvTypes::WellLocal_11:
            mCurrentTlv = tlv;
            return kMotionWellBegin;

        case TlvTypes::WellExpress_45:
            mCurrentTlv = tlv;
            return kMotionToWellBegin;

        case TlvTypes::Lever_26:
        {
            // The lever stands one cell beyond the end of its record that the hero is at, and he
            // must face it.
            s32 leverX = 0;
            // With a grid of 25 and a record from 100 to 150, a hero at 110 is 10 from the left
            // end, so he must face right and the lever is sought at 135. At 140 he must face left
            // and it is sought at 115.
            if (x - tlv->mTopLeft.x < grid)
            {
                if (FacingLeft())
                {
                    return kMotionShrug;
                }
                leverX = x + grid;
            }
            else if (tlv->mBottomRight.x - x < grid)
            {
                if (!FacingLeft())
                {
                    return kMotionShrug;
                }
                leverX = x - grid;
            }
            else
            {
                // Between the two ends there is no lever to reach. This leaves only the switch, so
                // the loop goes on to the next record.
                break;
            }
            auto* lever = static_cast<Lever*>(
                FindObjectOfType_418280(Types::eLever_97, FP_FromInteger(leverX), mPosY - FP(kLeverAboveFeet)));
            if (lever)
            {
                // The argument tells the lever which side the pull comes from: 1 when the hero
                // stands to its left.
                lever->VPull(mPosX < lever->mPosX ? 1 : 0);
                return kMotionLeverUse;
            }
            break;
        }

        case TlvTypes::BoomMachine_97:
        {
            auto* machine = static_cast<BoomMachine*>(FindObjectOfType_418280(
                Types::eBoomMachine_41, mPosX, mPosY - Scaled(mSpriteScale, kGrenadeMachineAboveFeet)));
            // Unlike a lever that isn't found, a missing machine or a button that is off ends the
            // search at once with the shrug.
            if (!machine || !machine->VIsButtonOn())
            {
                return kMotionShrug;
            }
            machine->VHandleButton();
            return kMotionGrenadeMachineUse;
        }

        default:
            break;
        }
    }
    return kMotionShrug;
}

void Jex::TryHoist_423420()
{
    // The short hoist is the default: with no hoist record here, or one of the wrong width for his
    // scale, he still jumps up, and mCurrentTlv stays as it was.
    mCurrentMotion = kMotionHoistBegin;
    const s16 x = Pixel(mPosX);
    const s16 y = Pixel(mPosY);
    auto* hoist = static_cast<Path_Hoist*>(gMap_507BA8.TLV_Get_At_446260(x, y, x, y, TlvTypes::Hoist_3));
    if (!hoist || !hoist->IsWidthForScale(this))
    {
        return;
    }
    // The limit shrinks with the hero: a height of 60 is a short hoist at full scale but a long
    // one at half scale.
    const s16 height = static_cast<s16>(hoist->mBottomRight.y - hoist->mTopLeft.y);
    const s16 motion =
        FP_FromInteger(height) <= Scaled(mSpriteScale, kShortHoistHeight) ? kMotionHoistBegin : kMotionHoistBeginLong;
    if (hoist->IsFacingGrabDirection(this))
    {
        mCurrentMotion = motion;
    }
    else
    {
        // The standing turn ends by the motion it was asked to lead to, so the hoist waits in
        // mNextMotion while he turns.
        mNextMotion = motion;
        mCurrentMotion = kMotionStandingTurn;
    }
    mCurrentTlv = hoist;
}

s16 Jex::RunTryEnterDoor_4259C0()
{
    if (!Input().IsAnyHeld(Keys::kUp) || (mLivingFlags & kElectrocuting) ||
        mAnimation.mCurrentFrame <= kRunEntryAfterFrame)
    {
        return 0;
    }
    const s16 x = Pixel(mPosX);
    const s16 y = Pixel(mPosY);
    Path_TLV* door = gMap_507BA8.TLV_Get_At_446260(x, y, x, y, TlvTypes::Door_6);
    if (!door || !NearDoorIsOpen())
    {
        return 0;
    }
    mCurrentTlv = door;
    mSubState = 0;
    mCurrentMotion = kMotionDoorEnter;
    // He is centred on the door before the map follows him, so the camera works from the final
    // position. A door from 100 to 150 puts him at 125.
    mPosX = FP_FromInteger((door->mTopLeft.x + door->mBottomRight.x) / 2);
    MapFollowMe_401D30(1);
    return 1;
}

s16 Jex::NearDoorIsOpen()
{
    PSX_RECT hero = {};
    VGetBoundingRect(&hero, 1);
    auto* door = static_cast<Door*>(FirstObjectWhere([&](BaseGameObject* obj) {
        // Only an animated object has a rectangle to overlap.
        if (obj->mTypeId != Types::eDoor_21 || !obj->mFlags.Get(kIsAnimatedObject))
        {
            return false;
        }
        PSX_RECT box = {};
        static_cast<Door*>(obj)->VGetBoundingRect(&box, 1);
        return RectsTouch(hero, box);
    }));
    if (!door)
    {
        // Having no door object in touch counts as open, so a door record alone is enough to
        // enter.
        return 1;
    }
    return door->VIsOpen() ? 1 : 0;
}

bool Jex::WellFitsScale(const Path_TLV* well) const
{
    const s16 wellScale = PathRecordField(well, kWellScaleField);
    const bool fullScale = mSpriteScale == FP_FromInteger(1);
    // Any scale other than 1 counts as half size, and a record holding neither 0 nor 1 fits no
    // hero.
    return (wellScale == 0 && fullScale) || (wellScale == 1 && !fullScale);
}

s16 Jex::RunTryEnterWell_425880()
{
    if (!Input().IsAnyHeld(Keys::kUp) || mAnimation.mCurrentFrame <= kRunEntryAfterFrame)
    {
        return 0;
    }
    const s16 x = Pixel(mPosX);
    const s16 y = Pixel(mPosY);
    Path_TLV* well = gMap_507BA8.TLV_Get_At_446260(x, y, x, y, TlvTypes::WellLocal_11);
    s16 motion = kMotionWellBegin;
    // A local well that is absent or of the wrong size still leaves the express well to be tried.
    // Record and motion are replaced together, and the hero isn't changed until one fits.
    if (!well || !WellFitsScale(well))
    {
        well = gMap_507BA8.TLV_Get_At_446260(x, y, x, y, TlvTypes::WellExpress_45);
        motion = kMotionToWellBegin;
        if (!well || !WellFitsScale(well))
        {
            return 0;
        }
    }
    mJexFlags1.Clear(eInWell);
    mCurrentTlv = well;
    mCurrentMotion = motion;
    return 1;
}

PullRingRope* Jex::GetPullRope_422580()
{
    return static_cast<PullRingRope*>(FirstObjectWhere([this](BaseGameObject* obj) {
        if (obj->mTypeId != Types::ePullRingRope_68 || !obj->mFlags.Get(kIsAnimatedObject))
        {
            return false;
        }
        auto* rope = static_cast<PullRingRope*>(obj);
        PSX_RECT box = {};
        rope->VGetBoundingRect(&box, 1);
        // With the rope at y 100 and full scale, a hero at y 180 is in reach and one at 181 is
        // not. Sideways he must be strictly inside the box.
        return mPosY <= rope->mPosY + Scaled(mSpriteScale, kRingRopeReach) && mPosX > FP_FromInteger(box.x) &&
               mPosX < FP_FromInteger(box.w);
    }));
}

void Jex::PickUpThrowabe_Or_PressBomb_428260(FixedPoint x, s32 y, s16 actNow)
{
    const FixedPoint pointY = FP_FromInteger(y);
    auto* found = static_cast<BaseZaduzGameObject*>(FirstObjectWhere([&](BaseGameObject* obj) {
        // Only a living object carries the pick-up rectangle.
        auto* item = obj->mFlags.Get(kCanBePickedUp) ? dynamic_cast<BaseZaduzGameObject*>(obj) : nullptr;
        return item && x >= item->mPickupLeft && x <= item->mPickupRight && pointY >= item->mPickupTop &&
               pointY <= item->mPickupBottom;
    }));
    if (!found)
    {
        return;
    }
    // This reference belongs to mPickupObject and keeps the object counted while a later motion
    // still needs it.
    ++found->mRefCount;
    mPickupObject = found;

    const auto letGo = [this] {
        // The count is lowered through the pointer, so this must come before the pointer is
        // cleared.
        --mPickupObject->mRefCount;
        mPickupObject = nullptr;
    };
    switch (found->mTypeId)
    {
    case Types::eTimedMine_8:
    case Types::eUXB_99:
        mCurrentMotion = kMotionSlapBomb;
        if (actNow)
        {
            letGo();
        }
        return;

    case Types::eMine_57:
        // A mine is neither taken nor slapped: the reference is given back and the motion stays as
        // it was.
        letGo();
        return;

    case Types::eGrenade_40:
    case Types::eMeat_54:
    case Types::eRock_70:
        break;

    default:
        return;
    }

    mCurrentMotion = kMotionPickupItem;
    auto* throwable = dynamic_cast<BaseThrowable*>(found);
    // The count is raised before the indicator is built, because the indicator is handed the new
    // total: 1 held plus an item worth 2 shows 3.
    mThrowableCount = static_cast<s8>(mThrowableCount + (throwable ? throwable->VGetCount() : 0));
    if (!bThrowableIndicatorExists_504C70)
    {
        if (auto* indicator = hesk_new<ThrowableTotalIndicator>())
        {
            indicator->ctor_41B520(mPosX, mPosY - Scaled(mSpriteScale, kPickupCountAboveHero), mAnimation.mRenderLayer,
                                   mAnimation.mSpriteScale, mThrowableCount, 1);
        }
    }
    if (!actNow)
    {
        // The pick-up motion takes it at its own frame.
        return;
    }
    SFX_Play_43AD70(kPickUpSound, 0, this);
    --found->mRefCount;
    found->VOnPickUpOrSlapped();
    mPickupObject = nullptr;
    // Replaces the pick-up motion set above: the item is already taken, so he goes straight to
    // crouching.
    mCurrentMotion = kMotionCrouchIdle;
}

} // namespace Hesk
