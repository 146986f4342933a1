// The hero and the path records that act on him as he passes (continue points, death drops,
// switch resetters), the platform opening under him, and his flight through a bird portal.

#include "Hero/Jex.hpp"

#include "Core/Grid.hpp"
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Hero/BirdPortal.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Hero/JexSounds.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Mechanisms/PlatformBase.hpp"
#include "Mechanisms/WorkWheel.hpp"
#include "Psx/Primitives.hpp"

#include <algorithm>

using namespace JexMotionSupport;

namespace {

// Continue point (kind 0).
constexpr s32 kContinuePointScale = 16;  // u16: 0 any, 1 full size only, 2 half size only
constexpr s32 kContinuePointSaveId = 18; // u16
constexpr u16 kContinuePointAnyScale = 0;
constexpr u16 kContinuePointFullScale = 1;
constexpr u16 kContinuePointHalfScale = 2;

// Switch resetter (kind 76).
constexpr TlvTypes kSwitchResetterKind = static_cast<TlvTypes>(76);
constexpr s32 kResetterClearSwitches = 16; // u16, 1 = yes
constexpr s32 kResetterFirstSwitch = 18;   // s16
constexpr s32 kResetterLastSwitch = 20;    // s16
constexpr s32 kResetterKeepSwitch = 22;    // s16
constexpr s32 kResetterResetPath = 24;     // u16, 1 = yes
constexpr s32 kResetterPathToReset = 26;   // u16
constexpr s32 kResetterEveryTime = 28;     // u16, 1 = act even when used
// Ids 0 and 1 are the fixed off and on switches.
constexpr s32 kFirstClearableSwitch = 2;
constexpr s32 kLastSwitch = kSwitchStatesCount - 1;

// A record that has acted keeps this state.
constexpr u8 kRecordUsed = 1;

// A death drop spares the hero in the mine car on this level: its tracks run over drops.
constexpr s16 kMineCarLevel = static_cast<s16>(LevelIds::eLevel1_1);
constexpr s16 kDeathDropVoice = 15;

constexpr s16 kWalkOffEdgeMotion = 93;
constexpr s16 kHopBeginMotion = 27;

// Portal steps (mPortalSubState).
constexpr s16 kPortalFlyingIn = 0;
constexpr s16 kPortalInside = 1;
constexpr s16 kPortalComingOut = 2;
// The steps do not run in numeric order: 0 flying in, 1 inside, 4 arrived, then 2 coming out.
constexpr s16 kPortalArrived = 4;

// Any scale value other than 0, 1 or 2 matches nothing, so such a continue point is ignored. Exact
// comparison works because 1 and 0.5 are both exact in binary fixed point.
bool ContinuePointScaleMatches(u16 scale, FixedPoint spriteScale)
{
    switch (scale)
    {
        case kContinuePointAnyScale:
            return true;
        case kContinuePointFullScale:
            return FP_Equal(spriteScale, FP_FromInteger(1));
        case kContinuePointHalfScale:
            return FP_Equal(spriteScale, FP_FromDouble(0.5));
        default:
            return false;
    }
}

// The record's range of switches is outside input: it is clamped to the switches that may be
// cleared, so a wide or wild range neither runs long nor logs each id outside the table.
void ClearSwitchRange(s16 first, s16 last, s16 keep)
{
    // A range of 0 to 5 with 3 kept clears 2, 4 and 5. A range whose first id is above its last
    // runs no passes at all.
    const s32 from = std::max<s32>(first, kFirstClearableSwitch);
    const s32 to = std::min<s32>(last, kLastSwitch);
    for (s32 id = from; id <= to; ++id)
    {
        if (id != keep)
        {
            SwitchStates_Set_465FF0(static_cast<u16>(id), 0);
        }
    }
}

} // namespace

void Jex::vOn_TLV_Collision_44B5D0(Path_TLV* pTlv)
{
    // Records can overlap, so each one at his position gets its turn: TlvAfter gives the next one
    // at the same point, and null ends the walk. A null pTlv does nothing.
    for (Path_TLV* tlv = pTlv; tlv; tlv = TlvAfter(tlv, mPosX, mPosY))
    {
        switch (tlv->mTlvType)
        {
            case TlvTypes::ContinuePoint_0:
                // Acts once per record, and only while he is alive and not being electrocuted, so
                // a dying hero does not set a new restart point. The save itself is only requested
                // here, through the flag and the stored id.
                if (tlv->mTlvState == 0 &&
                    ContinuePointScaleMatches(ReadRecordField<u16>(tlv, kContinuePointScale), mSpriteScale) &&
                    FP_Greater(mHealth, FP_FromInteger(0)) && !(mLivingFlags & kElectrocuted))
                {
                    tlv->mTlvState = kRecordUsed;
                    mJexFlags2 |= eWriteRestartSave;
                    mContinuePointSaveId = static_cast<s16>(ReadRecordField<u16>(tlv, kContinuePointSaveId));
                }
                break;

            case TlvTypes::DeathDrop_4:
                // Both conditions are needed: in the mine car on another level, or on foot on this
                // one, he still dies. The break leaves only the switch, so further records at the
                // same point are still handled.
                if (sControlledCharacter_5C1B8C && sControlledCharacter_5C1B8C->Type() == MivoTypes::eMineCar_89 &&
                    gMap_5C3030.currentLevel == kMineCarLevel)
                {
                    break;
                }
                // The drop neither tests nor sets mTlvState, so unlike the other two kinds it acts
                // on each call that reaches it.
                Tallek_SFX_457EC0(kDeathDropVoice, 0, 0, this);
                Event_Broadcast_422BC0(kEventNoise, this);
                Event_Broadcast_422BC0(kEventSuspiciousNoise, this);
                Event_Broadcast_422BC0(kEventLoudNoise, this);
                Event_Broadcast_422BC0(kEventSpeaking, this);
                ToDie_4588D0();
                break;

            case kSwitchResetterKind:
                // A used resetter acts again only if its every-time field is exactly 1.
                if (tlv->mTlvState == 0 || ReadRecordField<u16>(tlv, kResetterEveryTime) == 1)
                {
                    // Marked before the path reset below, so that a reset covering this very
                    // record would have the last word on its state.
                    tlv->mTlvState = kRecordUsed;
                    if (ReadRecordField<u16>(tlv, kResetterClearSwitches) == 1)
                    {
                        const s16 first = ReadRecordField<s16>(tlv, kResetterFirstSwitch);
                        const s16 last = ReadRecordField<s16>(tlv, kResetterLastSwitch);
                        const s16 keep = ReadRecordField<s16>(tlv, kResetterKeepSwitch);
                        ClearSwitchRange(first, last, keep);
                    }
                    if (ReadRecordField<u16>(tlv, kResetterResetPath) == 1)
                    {
                        Path::Reset_TLVs_4DBCF0(ReadRecordField<u16>(tlv, kResetterPathToReset));
                    }
                }
                break;

            default:
                break;
        }
    }
}

// Takes him off his platform and does nothing if he is not on one. It requests the walk-off
// motion, so code that calls it to start a jump or a fall must set its own motion afterwards, as
// the hop, the running jump and the letting go of a ledge do.
void Jex::vOnTrapDoorOpen_45A570()
{
    auto* platform = dynamic_cast<PlatformBase*>(FindById(mPlatformId));
    BaseGameObject* wheel = FindById(mWorkWheelId);
    if (!platform)
    {
        return;
    }
    // A dead hero keeps the motion he is in, but is still taken off the platform.
    if (!(mJexFlags & eDead))
    {
        vSetMotion(kWalkOffEdgeMotion);
    }
    // The platform has to be told before the id is cleared, since the id is his only link to it.
    platform->vRemoveCount(this);
    mPlatformId = -1;
    mLastLineY = mPosY;
    if (wheel && wheel->Type() == MivoTypes::eWorkWheel_148)
    {
        static_cast<WorkWheel*>(wheel)->vStopTurning_4E3A60(0);
    }
}

// Narrows the general portal search to portals of the hero's own type; a portal of another type
// counts as none found.
BirdPortal* Jex::vIntoBirdPortal_44E970(s16 gridBlocks)
{
    BirdPortal* portal = vIntoBirdPortal_408FD0(gridBlocks);
    if (portal && portal->mPortalType == PortalType::Jex_0)
    {
        return portal;
    }
    return nullptr;
}

void Jex::IntoPortalStates_451990()
{
    // Called once per frame by the jump motions in place of their own movement, for as long as
    // mBirdPortalId is set. An id that no longer leads to a portal changes nothing.
    BaseGameObject* found = FindById(mBirdPortalId);
    if (!found || found->Type() != MivoTypes::eBirdPortal_99)
    {
        return;
    }
    auto* portal = static_cast<BirdPortal*>(found);

    switch (mPortalSubState)
    {
        case kPortalFlyingIn:
        {
            PSX_RECT rect = {};
            vGetBoundingRect(&rect, 1);
            // He vanishes only when his whole body is past the portal: flying right, his left edge
            // must be beyond it; flying left, his right edge, which rect.w holds. With the portal
            // at 500 and him flying right, a left edge of 500 is not enough but 501 is.
            if ((FP_Greater(mVelocityX, FP_FromInteger(0)) && FP_Greater(FP_FromInteger(rect.x), portal->mXPos)) ||
                (FP_Less(mVelocityX, FP_FromInteger(0)) && FP_Less(FP_FromInteger(rect.w), portal->mXPos)))
            {
                mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
                mVelocityX = FP_FromInteger(0);
                mVelocityY = FP_FromInteger(0);
                portal->vKillPortalClipper_499610();
                portal->vGiveVortaal_499680(1);
                mPortalSubState = kPortalInside;
            }
            // The jump motions skip their own collision step during the flight, so gravity is
            // added here at the same 1.8 per frame, or 0.9 at half size.
            mVelocityY = FP_Add(mVelocityY, FP_Multiply(mSpriteScale, FP_FromDouble(1.8)));
            mPosX = FP_Add(mPosX, mVelocityX);
            mPosY = FP_Add(mPosY, mVelocityY);
            break;
        }

        case kPortalInside:
            if (portal->vJexInsidePortal_499850())
            {
                LevelIds level = LevelIds::eNone;
                u16 path = 0;
                u16 camera = 0;
                CameraSwapEffects effect = CameraSwapEffects::eInstantChange_0;
                u16 movieId = 0;
                portal->vGetMapChange_499AE0(&level, &path, &camera, &effect, &movieId);
                // The camera change is only asked for here. Placing him at the exit waits for the
                // next call, through kPortalArrived.
                gMap_5C3030.SetActiveCam_480D30(level, static_cast<s16>(path), static_cast<s16>(camera), effect,
                                                static_cast<s16>(movieId), 0);
                mPortalSubState = kPortalArrived;
            }
            break;

        case kPortalArrived:
        {
            portal->vExitPortal_499870();
            mPortalSubState = kPortalComingOut;
            const bool faceLeft = portal->mEnterSide == 1;
            if (faceLeft)
            {
                mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
            }
            else
            {
                mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
            }
            const FixedPoint grid = GridSize();
            // He starts one block behind the exit, so that the hop carries him out through it.
            // With the exit at 400 and a block of 25, he starts at 425 facing left or at 375
            // facing right.
            mPosX = faceLeft ? FP_Add(portal->mExitX, grid) : FP_Subtract(portal->mExitX, grid);
            mPosY = portal->mExitY;
            mLastLineY = portal->mExitY;
            // The flight's speed and any slowing left from it are cleared, so that the hop out
            // starts from rest.
            mVelocityY = FP_FromInteger(0);
            mXDeceleration = FP_FromInteger(0);
            break;
        }

        case kPortalComingOut:
            if (portal->vPortalExit_JexExitting_499A00())
            {
                portal->vPortalClipper(0);
                mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
                mCurrentMotion = kHopBeginMotion;
                portal->vIncreaseTimerAndKillPortalClipper_499A20();
                // Clearing the id hands him back to the ordinary hop code; while it is set, motion
                // 28 would come straight back here. The sub-state stays at 2 and is set to 0 when
                // the next portal is recorded.
                mBirdPortalId = -1;
            }
            break;

        default:
            break;
    }
}
