// The beast's everyday brains: the patrol to and fro on its floor with its pauses, cries and answers,
// and the chase of what it sees, with the charge, the lunge, the trampling and the meal; and the
// senses both stand on.
#include "Creatures/Vorn/VornMind.hpp"

#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Core/Voxcall.hpp"
#include "Events/Events.hpp"
#include "Hero/Jex.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Psx/Primitives.hpp"
#include "Sound/GameSound.hpp"

#include <array>

namespace {

using namespace VornMind;
using BeastBody::MusicTypes;

// Sub-states of the patrol brain, held in mBrainSubState and written to the save record by number,
// so renumbering changes what an existing save means. The chase uses the same numbers for other
// things, which is why a change of brain has to come with a state from the new brain's own list.
enum PatrolState : s16
{
    ePatrolDecide_0 = 0,
    ePatrolMoving_1 = 1,
    ePatrolTurning_2 = 2,
    ePatrolPause_3 = 3,
    ePatrolHowling_4 = 4,
    ePatrolShrieking_5 = 5,
    ePatrolOnLift_6 = 6,
    ePatrolKicking_7 = 7,
    ePatrolAnswering_8 = 8,
    // Entered from the chase when the prey turns invisible; it leads on to the stamping and then
    // back to deciding.
    ePatrolLostInvisible_9 = 9,
    ePatrolStamping_10 = 10,
    ePatrolFalling_11 = 11,
};

// Sub-states of the chase brain. State 4 serves both a lift ride and a heard chant, and 9 to 12
// deal with prey that is already dead.
enum ChaseState : s16
{
    eChaseStart_0 = 0,
    eChaseStandOff_1 = 1,
    eChaseApproach_2 = 2,
    eChaseTurning_3 = 3,
    eChaseLiftOrChant_4 = 4,
    eChaseLanded_5 = 5,
    eChaseSettle_6 = 6,
    eChaseRunJump_7 = 7,
    eChaseAttack_8 = 8,
    eChaseToBody_9 = 9,
    eChaseTurnToBody_10 = 10,
    eChaseTrampling_11 = 11,
    eChaseEating_12 = 12,
    eChaseRousingHowl_13 = 13,
    eChaseShrieking_14 = 14,
    eChaseAnswering_15 = 15,
    eChaseSpinWait_16 = 16,
};

// Prey that is neither the hero nor a worker of the kinds built so far.
constexpr auto kPreyKind81 = static_cast<MivoTypes>(81);
constexpr auto kPreyKind127 = static_cast<MivoTypes>(127);

// A random byte below the chance walks, else the patrol runs; by PatrolType.
constexpr std::array<s32, 4> kWalkChance = {256, 192, 128, 64};

// The patrol's cries need a gap of more than 150 frames since mLastCallTime. The chances below are
// compared with a random byte, so 3 means 3 in 256 for each update that draws.
constexpr s32 kCallGap = 150;
constexpr s32 kCallChance = 3;
constexpr s32 kPauseCallChance = 30;
constexpr s32 kStandOffCallGap = 60;
constexpr s32 kStandOffCallChance = 16;
constexpr s32 kStampFrames = 30;
// How far ahead a patrolling beast looks for the end of its line: three blocks at a run, one in
// any other motion.
constexpr s32 kLineEndBlocksRunning = 3;
constexpr s32 kLineEndBlocks = 1;
// Height differences below this count as the same floor, both for jumping a gap and for eating a
// body.
constexpr s32 kOnSameFloorY = 5;
// The jump over a gap is taken only this near a grid column.
constexpr s32 kJumpColumnSlack = 6;
constexpr s32 kJumpLandingBlocks = 3;
constexpr s32 kElectricWallBelow = 10;
constexpr s32 kLungeBlocks = 3;
constexpr s32 kWurmelNearBlocks = 3;
constexpr s32 kFastSpeed = 5;

constexpr s16 kSoundKill = 64;
constexpr s16 kHeroVoiceHurt = 9;

// Slam door and enemy stopper fields.
constexpr s32 kSlamDoorStart = 16;
constexpr s32 kSlamDoorSwitch = 20;
constexpr s32 kStopperDirection = 16;
constexpr s32 kStopperSwitch = 18;
constexpr u16 kStopsBothWays = 2;

// The hero's ledge hangs.
constexpr s16 kHeroLedgeHang = 67;
constexpr s16 kHeroLedgeHangWobble = 69;

// The returned number is a state of the fighting brain, so the caller must return it unchanged
// rather than one of its own states.
s16 ToFight(Vorn& vorn, Vorn& other)
{
    vorn.SetBrain(&Vorn::Brain_2_Fighting_4A5840);
    vorn.mFightTargetId = other.mObjectId;
    vorn.mNextMotion = Vorn::eStand_0;
    return kFightStart;
}

// The sub-state handed back is a patrol state; ToPatrol_4AA600 leaves setting it to the caller.
s16 ToPatrolWith(Vorn& vorn, s16 nextMotion, s16 subState)
{
    vorn.mNextMotion = nextMotion;
    vorn.ToPatrol_4AA600();
    return subState;
}

bool IsPossessedVorn(const BaseZaduzGameObject& obj)
{
    return obj.Type() == MivoTypes::eVorn_112 && IsPossessed(obj);
}

bool Alive(const BaseZaduzGameObject& obj)
{
    return obj.mHealth > FixedPoint{};
}

bool SameSpriteScale(const BaseAnimatedWithPhysicsGameObject& a, const BaseAnimatedWithPhysicsGameObject& b)
{
    return a.mSpriteScale == b.mSpriteScale;
}

// The rectangle's y and h are averaged as its top and bottom edges, h not being taken as a height:
// 100 and 140 give 120.
s32 MiddleY(BaseAnimatedWithPhysicsGameObject& obj)
{
    PSX_RECT rect{};
    obj.vGetBoundingRect(&rect, 1);
    return (rect.y + rect.h) / 2;
}

// The end of the line ahead, or a way blocked up to the bounds of the patrol.
bool PatrolMustTurn(Vorn& vorn)
{
    // A runner gets the longer look ahead. The bounds are checked here with checkBounds 1, which
    // the chase does not do.
    const s32 blocks = vorn.mCurrentMotion == Vorn::eRun_2 ? kLineEndBlocksRunning : kLineEndBlocks;
    return vorn.Check_IsOnEndOfLine_408E90(FacingDirection(vorn), static_cast<s16>(blocks)) ||
           vorn.Handle_SlamDoor_or_EnemyStopper_4A4830(vorn.mVelocityX, 1);
}

s32 WalkChance(const Vorn& vorn)
{
    // A record's type outside the table walks, as type 0 does.
    const s16 type = vorn.mPatrolType;
    // The draw is a byte from 0 to 255, so the chance of 256 for type 0 is met by any draw. With
    // type 2 a draw of 127 walks and 128 runs.
    return type >= 0 && type < static_cast<s16>(kWalkChance.size()) ? kWalkChance[static_cast<std::size_t>(type)]
                                                                       : kWalkChance[0];
}

// The answer to a heard word, once standing: patrol and chase differ only in where it leads.
s16 Answer(Vorn& vorn, s16 shriekState, s16 howlState, s16 waitState)
{
    // Nothing is counted until the beast stands. The word waits in mLastWordHeard meanwhile, and
    // the answering states must not call WordTest, which would overwrite it.
    if (!Standing(vorn))
    {
        return waitState;
    }
    // Counted once for each answer given, against the limit that WordTest checks.
    ++vorn.mResponses;
    if (vorn.mLastWordHeard == kWordShriek)
    {
        vorn.mNextMotion = Vorn::eShriek_30;
        vorn.mLastCallTime = Now();
        return shriekState;
    }
    if (vorn.mLastWordHeard == kWordHowl)
    {
        vorn.mNextMotion = Vorn::eHowlBegin_26;
        return howlState;
    }
    return waitState;
}

// The patrol's pause after a turn, in the bounds of the side it now faces.
void StartPause(Vorn& vorn)
{
    // The wait is in frames and its end is stored as a frame number. The pause lasts while mTimer
    // >= Now(): a wait of 10 drawn at frame 100 ends at frame 111.
    const s16 wait = FacesLeft(vorn) ? Math_RandomRange_496AB0(vorn.mLeftPauseMin, vorn.mLeftPauseMax)
                                     : Math_RandomRange_496AB0(vorn.mRightPauseMin, vorn.mRightPauseMax);
    vorn.mTimer = Now() + wait;
}

// The sub-state of a riding beast once its lift stops or goes.
s16 LiftRideState(Vorn& vorn, s16 riding, s16 done)
{
    // A platform that no longer exists is forgotten here, so the stale id is not looked up again.
    // A beast on no platform, or on one that is not a lift, also gets the done state.
    if (!LivingById(vorn.mPlatformId))
    {
        vorn.mPlatformId = -1;
        return done;
    }
    LiftPoint* lift = LiftRidden(vorn);
    if (lift && !lift->vOnAnyFloor_461920())
    {
        return riding;
    }
    return done;
}

bool RectsOverlap(BaseAnimatedWithPhysicsGameObject& a, BaseAnimatedWithPhysicsGameObject& b)
{
    PSX_RECT ra{};
    PSX_RECT rb{};
    a.vGetBoundingRect(&ra, 1);
    b.vGetBoundingRect(&rb, 1);
    return BoundingRectsOverlap(ra, rb);
}

// What an attack can hurt, which is wider than what the beast hunts: Wurmels and unpossessed
// beasts of its own kind are here but are not picked as targets by FindJexOrQel_4A4FD0.
bool IsPrey(MivoTypes type)
{
    return type == MivoTypes::eJex_69 || type == kPreyKind81 || type == MivoTypes::eTallek_110 ||
           type == kPreyKind127 || type == MivoTypes::eWurmel_50 || type == MivoTypes::eVorn_112;
}

} // namespace

namespace VornMind {

// In the camera the turn is queued as the next motion. Out of it the turn becomes the current
// motion at once and the queue is emptied with -1, so the chase's turning state finds eTurn_3
// already running.
void Turn(Vorn& vorn)
{
    if (InCamera(vorn))
    {
        vorn.mNextMotion = Vorn::eTurn_3;
        return;
    }
    vorn.mCurrentMotion = Vorn::eTurn_3;
    vorn.mNextMotion = -1;
    vorn.MapFollowMe_408D10(1);
}

// Hearing a word uses it up: LastSpeak_4A56F0 notes the write position, so the next call gets -2
// for the same word. Call it once per update, and only where the result is acted on. After three
// answers words are still consumed but no longer answered.
bool WordTest(Vorn& vorn)
{
    vorn.mLastWordHeard = vorn.LastSpeak_4A56F0();
    return vorn.mResponses < vorn.mMaxResponses &&
           (vorn.mLastWordHeard == kWordHowl || vorn.mLastWordHeard == kWordShriek);
}

bool ChantHeard(const Vorn& vorn)
{
    return Event_Is_Event_In_Range_422C30(kEventJexOhm, vorn.mPosX, vorn.mPosY, -1) != nullptr;
}

// Null for no platform, for one that is gone and for a platform of another type, so callers can go
// straight on to ask whether the lift is at a floor.
LiftPoint* LiftRidden(const Vorn& vorn)
{
    BaseZaduzGameObject* platform = LivingById(vorn.mPlatformId);
    if (!platform || platform->Type() != MivoTypes::eLiftPoint_78)
    {
        return nullptr;
    }
    return dynamic_cast<LiftPoint*>(platform);
}

} // namespace VornMind

s16 Vorn::LastSpeak_4A56F0()
{
    // The counter is left alone out of the camera, so a word said meanwhile can still count as new
    // once the beast is in view.
    if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 1) || !pEventSystem_5BC11C)
    {
        return -1;
    }
    // An unchanged write position means nothing was said since the last call. If several words
    // were pushed in between, only the latest is returned.
    if (pEventSystem_5BC11C->mWritePos == mLastVoxcallCounter)
    {
        return pEventSystem_5BC11C->mLastWord != -1 ? -2 : -1;
    }
    mLastVoxcallCounter = pEventSystem_5BC11C->mWritePos;
    return pEventSystem_5BC11C->mLastWord;
}

// The ray runs between the middles of the two bounding rectangles. With no collision lines loaded
// nothing can block it, so the answer is true.
bool Vorn::LineOfSightTo_4A52D0(BaseAnimatedWithPhysicsGameObject* pObj)
{
    if (!sCollisions_DArray_5C1128)
    {
        return true;
    }
    const FixedPoint fromY = FP_FromInteger(MiddleY(*this));
    const FixedPoint toY = FP_FromInteger(MiddleY(*pObj));
    PathLine* line = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    // The mask picks the lines that block sight by the beast's scale: the low four bits for scale
    // 1, the high four otherwise.
    const u32 mask = mScale == 1 ? 0x0Fu : 0xF0u;
    return !sCollisions_DArray_5C1128->Raycast_417A60(mPosX, fromY, pObj->mPosX, toY, &line, &hitX, &hitY, mask);
}

// Used for whatever target the beast has, not just the hero. It tests neither life nor
// invisibility, so a dead target can stay in sight, and the trampling and eating states depend on
// that.
bool Vorn::CanSeeJex_4A51A0(BaseAnimatedWithPhysicsGameObject* pObj)
{
    if (!SameSpriteScale(*this, *pObj))
    {
        return false;
    }
    if (pObj->Type() == MivoTypes::eJex_69)
    {
        const s16 heroMotion = static_cast<BaseZaduzGameObject*>(pObj)->mCurrentMotion;
        if (heroMotion == kHeroLedgeHang || heroMotion == kHeroLedgeHangWobble)
        {
            // Hanging from a ledge it is seen exactly when level with the beast, whatever lies between.
            return vOnSameYLevel(pObj) != 0;
        }
    }
    // Y grows downward, so the target must stand less than a wall height above the beast. At full
    // size with the beast at y 300 the limit is 255: a target at 256 passes, one at 255 does not.
    if (!(pObj->mPosY > mPosY - WallHeight(*this)) || !LineOfSightTo_4A52D0(pObj))
    {
        return false;
    }
    // A wall ahead hides only a target on the beast's own level; for one higher or lower the ray
    // alone decides.
    return !(vOnSameYLevel(pObj) && WallAhead(*this, 1));
}

bool Vorn::FindJexOrQel_4A4FD0()
{
    // The rays (sight, then a wall) go last: the other tests cost next to nothing.
    const auto takes = [this](BaseZaduzGameObject& obj) {
        return Alive(obj) && SameSpriteScale(obj, *this) && !IsInvisible(obj) && CanSeeJex_4A51A0(&obj) &&
               !WallToward(*this, obj);
    };

    // The hero is tried before the list, so he is chosen even when other prey is nearer. The list
    // search then takes the first match in list order, not the closest.
    Jex* hero = sActiveHero_5C1B68;
    if (hero && takes(*hero))
    {
        mTargetId = hero->mObjectId;
        return true;
    }
    if (!gBaseGameObject_list_BB47C4)
    {
        return false;
    }
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* item = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!item)
        {
            break;
        }
        // The flag has to be tested before the static_cast below, which does no check of its own.
        if (item == this || !item->mFlags.Get(BaseGameObject::kIsZaduzObject))
        {
            continue;
        }
        auto* obj = static_cast<BaseZaduzGameObject*>(item);
        const MivoTypes type = obj->Type();
        // One of its own kind is hunted only while possessed; others are left to
        // FindVornToFight_4A4E20.
        const bool hunted = type == kPreyKind81 || type == MivoTypes::eTallek_110 || type == kPreyKind127 ||
                            IsPossessedVorn(*obj);
        if (hunted && takes(*obj))
        {
            mTargetId = obj->mObjectId;
            return true;
        }
    }
    // mTargetId is written only on success, so a failed search leaves the old id in place.
    return false;
}

BaseZaduzGameObject* Vorn::Find_Wurmel_4A4C90()
{
    if (!gBaseGameObject_list_BB47C4)
    {
        return nullptr;
    }
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* item = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!item)
        {
            break;
        }
        if (item->Type() != MivoTypes::eWurmel_50)
        {
            continue;
        }
        auto* wurmel = dynamic_cast<BaseZaduzGameObject*>(item);
        // Both must be in the camera, and it is the Wurmel's facing that is tested, not the
        // beast's. The ray for a wall comes last, after the cheaper tests have failed most
        // candidates.
        if (wurmel && Alive(*wurmel) && InCamera(*wurmel) && InCamera(*this) && wurmel->vOnSameYLevel(this) &&
            wurmel->vIsObjNearby(Blocks(*this, kWurmelNearBlocks), this) && wurmel->vIsFacingMe(this) &&
            !WallToward(*this, *wurmel))
        {
            return wurmel;
        }
    }
    return nullptr;
}

bool Vorn::Handle_SlamDoor_or_EnemyStopper_4A4830(FixedPoint velX, s16 checkBounds)
{
    const FixedPoint block = GridBlock(*this);
    // Only the size of velX matters; the side comes from the facing. At a speed of exactly 5 it
    // looks one block ahead, above 5 two blocks, so that a runner notices an obstacle sooner.
    FixedPoint d = FP_Abs(velX) > FP_FromInteger(kFastSpeed) ? block * FP_FromInteger(2) : block;
    if (FacesLeft(*this))
    {
        d = -d;
    }
    // Numbered like the stopper's direction field, so that the two can be compared directly: 0
    // left, 1 right.
    const u16 ownDirection = FacesLeft(*this) ? 0 : 1;

    if (WallHit_408750(WallHeight(*this), d))
    {
        return true;
    }
    // Without a loaded path there are no records to look up, and the wall test above is the whole
    // answer.
    if (!sPath_dword_BB47C0)
    {
        return false;
    }
    const auto x1 = static_cast<s16>(FP_GetExponent(mPosX));
    const auto y1 = static_cast<s16>(FP_GetExponent(FP_Abs(mPosY)));
    // The far corner of the search box lies d ahead, so x2 is less than x1 when the beast faces
    // left.
    const auto x2 = static_cast<s16>(FP_GetExponent(mPosX + d));
    const auto y2 = static_cast<s16>(FP_GetExponent(mPosY - block));

    if (Path_TLV* door = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x1, y1, x2, y2, TlvTypes::SlamDoor_85))
    {
        mPathRecord = door;
        const u16 start = ReadRecordField<u16>(door, kSlamDoorStart);
        const bool on = SwitchStates_Get_466020(ReadRecordField<u16>(door, kSlamDoorSwitch)) != 0;
        // The switch reverses the door's starting state: start 1 blocks while the switch is off,
        // start 0 while it is on. Any other start value does not block.
        if ((start == 1 && !on) || (start == 0 && on))
        {
            return true;
        }
    }
    if (Path_TLV* stopper = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x1, y1, x2, y2, TlvTypes::EnemyStopper_47))
    {
        mPathRecord = stopper;
        const u16 direction = ReadRecordField<u16>(stopper, kStopperDirection);
        // A stopper blocks only while its switch is on, and only a beast going its way unless its
        // direction is 2.
        if ((direction == ownDirection || direction == kStopsBothWays) &&
            SwitchStates_Get_466020(ReadRecordField<u16>(stopper, kStopperSwitch)) != 0)
        {
            return true;
        }
    }
    // The bounds hold the patrol alone. The chase passes 0 here and may follow its prey past them.
    if (checkBounds)
    {
        // Facing left only the left bound counts, and likewise on the right. A beast that has
        // turned round at a bound can therefore walk away from it instead of being stopped again.
        const TlvTypes bound = FacesLeft(*this) ? TlvTypes::VornLeftBound_43 : TlvTypes::VornRightBound_44;
        if (sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x1, y1, x2, y2, bound))
        {
            return true;
        }
    }
    return false;
}

void Vorn::KillTarget_4A7F20(BaseZaduzGameObject* pTarget)
{
    // No attack lands out of the camera, and the fighting brain is kept out of this path
    // altogether.
    if (Is_In_Current_Camera_424A70() != CameraPos::eCamCurrent_0 || BrainIs(&Vorn::Brain_2_Fighting_4A5840))
    {
        return;
    }
    // Under possession, touch alone does no harm: it must be kicking, stamping or spinning. An
    // unpossessed beast is not limited by motion here.
    if (IsPossessed(*this) && mCurrentMotion != eLegKick_38 && mCurrentMotion != eStamp_21 &&
        mCurrentMotion != eAttackSpin_32)
    {
        return;
    }

    // The qualifying test for both the given target and the list search. A possessed beast in the
    // middle of its own attack spin cannot be hit, which protects it from others spinning against
    // it.
    const auto hits = [this](BaseZaduzGameObject& obj) {
        // The ray for a wall goes last: the other tests cost next to nothing.
        return obj.mFlags.Get(BaseGameObject::kIsZaduzObject) && &obj != this && IsPrey(obj.Type()) &&
               obj.mScale == mScale && Alive(obj) && !IsInvisible(obj) &&
               !(IsPossessedVorn(obj) && obj.mCurrentMotion == eAttackSpin_32) && RectsOverlap(*this, obj) &&
               !WallToward(*this, obj);
    };
    // The sounds play only if the victim accepted the damage, and the hero adds his own cry.
    const auto strike = [this](BaseZaduzGameObject& obj) {
        if (!obj.vTakeDamage(this))
        {
            return false;
        }
        SFX_Play_46FA90(static_cast<SoundEffect>(kSoundKill), 0, FP_FromInteger(1));
        if (obj.Type() == MivoTypes::eJex_69)
        {
            Tallek_SFX_457EC0(kHeroVoiceHurt, 0, 0, &obj);
        }
        return true;
    };

    // With a target given no other object is tried, even if that one does not qualify.
    if (pTarget)
    {
        if (hits(*pTarget))
        {
            strike(*pTarget);
        }
        return;
    }
    if (!gBaseZaduzGameObjects_5C1B7C)
    {
        return;
    }
    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
    {
        auto* obj = static_cast<BaseZaduzGameObject*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i));
        if (!obj)
        {
            break;
        }
        // At most one victim per call. An object that refuses the damage does not end the search,
        // so the next one touched can still be struck.
        if (hits(*obj) && strike(*obj))
        {
            return;
        }
    }
}

// The tests before the switch run on every update and override any sub-state, in this order: a
// rival, prey, the chant, a moving lift. A state in the switch is reached only when none of them
// applies.
s16 Vorn::Brain_0_Patrol_4AA630()
{
    if (Vorn* other = FindVornToFight_4A4E20())
    {
        return ToFight(*this, *other);
    }
    if (FindJexOrQel_4A4FD0())
    {
        SetBrain(&Vorn::Brain_1_ChasingEnemy_4A6470);
        BaseZaduzGameObject* target = LivingById(mTargetId);
        // FindJexOrQel_4A4FD0 yields one of its own kind only if possessed. The beast howls first
        // and enters the stand-off directly, because eChaseStart_0 would replace the charge time
        // set here with the ordinary attack delay.
        if (target && target->Type() == MivoTypes::eVorn_112)
        {
            mNextMotion = eHowlBegin_26;
            mChargeNotBefore = Now() + kPossessedChargeDelay;
            return eChaseStandOff_1;
        }
        mNextMotion = eStand_0;
        return eChaseStart_0;
    }
    // The chant is ignored while the hero is invisible. Otherwise the howl is queued again on each
    // update for as long as it is heard.
    if (ChantHeard(*this) && !(sActiveHero_5C1B68 && IsInvisible(*sActiveHero_5C1B68)))
    {
        mNextMotion = eHowlBegin_26;
        return ePatrolHowling_4;
    }
    LiftPoint* lift = LiftRidden(*this);
    // The sub-state test lets a beast already riding through to the switch, where LiftRideState
    // notices the end of the ride.
    if (lift && !lift->vOnAnyFloor_461920() && mBrainSubState != ePatrolOnLift_6)
    {
        mNextMotion = eStand_0;
        return ePatrolOnLift_6;
    }
    BeastBody::RequestMusicNearby(*this, MusicTypes::ePatrol_4);

    s16 state = mBrainSubState;
    // A fall can begin in any state, so the motion overrides the stored state. The beast then
    // stays in the falling state until it stands and decides afresh.
    if (mCurrentMotion == eJumpToFall_8)
    {
        state = ePatrolFalling_11;
    }

    switch (state)
    {
    case ePatrolDecide_0:
        {
        if (Standing(*this) && WordTest(*this))
        {
            return ePatrolAnswering_8;
        }
        if (PatrolMustTurn(*this))
        {
            mNextMotion = eTurn_3;
            return ePatrolTurning_2;
        }
        const u8 draw = Math_NextRandom();
        mNextMotion = draw < WalkChance(*this) ? eWalk_1 : eRun_2;
        return ePatrolMoving_1;
    }

    case ePatrolMoving_1:
        {
        if (WordTest(*this))
        {
            mNextMotion = eStand_0;
            return ePatrolAnswering_8;
        }
        if (Find_Wurmel_4A4C90())
        {
            mNextMotion = eLegKick_38;
            return ePatrolKicking_7;
        }
        if (PatrolMustTurn(*this))
        {
            mNextMotion = eTurn_3;
            return ePatrolTurning_2;
        }
        const u8 draw = Math_NextRandom();
        // The draw is made on every moving update, about 3 chances in 256, but it counts only once
        // more than 150 frames have passed since the last cry.
        if (draw < kCallChance && WrappingDifference(Now(), mLastCallTime) > kCallGap)
        {
            mNextMotion = eShriek_30;
            mLastCallTime = Now();
            return ePatrolShrieking_5;
        }
        return ePatrolMoving_1;
    }

    case ePatrolTurning_2:
        if (MotionEnded(*this, eTurn_3))
        {
            mNextMotion = eStand_0;
            StartPause(*this);
            return ePatrolPause_3;
        }
        return ePatrolTurning_2;

    case ePatrolPause_3:
        {
        if (WordTest(*this))
        {
            mNextMotion = eStand_0;
            return ePatrolAnswering_8;
        }
        if (Find_Wurmel_4A4C90())
        {
            mNextMotion = eLegKick_38;
            return ePatrolKicking_7;
        }
        if (mTimer >= Now())
        {
            return ePatrolPause_3;
        }
        const u8 draw = Math_NextRandom();
        // One draw at the end of each pause: below 30 and with the gap passed it howls, otherwise
        // it goes back to deciding.
        if (draw >= kPauseCallChance || WrappingDifference(Now(), mLastCallTime) <= kCallGap)
        {
            return ePatrolDecide_0;
        }
        mNextMotion = eHowlBegin_26;
        mLastCallTime = Now();
        return ePatrolHowling_4;
    }

    case ePatrolHowling_4:
        // The howl must reach its last frame and the chant must be silent. The second test matters
        // when the hero is invisible and the check above no longer holds the beast here.
        if (MotionEnded(*this, eHowlBegin_26) && !ChantHeard(*this))
        {
            mNextMotion = eStand_0;
            return ePatrolDecide_0;
        }
        return ePatrolHowling_4;

    case ePatrolShrieking_5:
        if (MotionEnded(*this, eShriek_30))
        {
            mNextMotion = eStand_0;
            return ePatrolDecide_0;
        }
        return ePatrolShrieking_5;

    case ePatrolOnLift_6:
        return LiftRideState(*this, ePatrolOnLift_6, ePatrolDecide_0);

    case ePatrolKicking_7:
        if (MotionEnded(*this, eLegKick_38))
        {
            mNextMotion = eStand_0;
            return ePatrolDecide_0;
        }
        return ePatrolKicking_7;

    case ePatrolAnswering_8:
        return Answer(*this, ePatrolShrieking_5, ePatrolHowling_4, ePatrolAnswering_8);

    case ePatrolLostInvisible_9:
        if (MotionEnded(*this, eHowlBegin_26))
        {
            mNextMotion = eStamp_21;
            mTimer = Now() + kStampFrames;
            return ePatrolStamping_10;
        }
        return ePatrolLostInvisible_9;

    case ePatrolStamping_10:
        // Both conditions are needed, so a stamp is never cut off midway. Started at frame 100,
        // the timer is 130, and the first last frame from 131 on ends the stamping.
        if (AtLastFrame(*this) && mTimer < Now())
        {
            mNextMotion = eStand_0;
            return ePatrolDecide_0;
        }
        return ePatrolStamping_10;

    case ePatrolFalling_11:
        return Standing(*this) ? ePatrolDecide_0 : ePatrolFalling_11;

    default:
        return state;
    }
}

s16 Vorn::Brain_1_ChasingEnemy_4A6470()
{
    if (Vorn* other = FindVornToFight_4A4E20())
    {
        return ToFight(*this, *other);
    }
    BaseZaduzGameObject* target = LivingById(mTargetId);
    // Sight may be lost for the grace period before the chase is dropped. Last seen at frame 100
    // with a grace of 20, an unseen target is given up at 121. A target that no longer exists ends
    // the chase at once.
    if (!target || (Now() > mLostSightUntil && !CanSeeJex_4A51A0(target)))
    {
        mTargetId = -1;
        return ToPatrolWith(*this, eStand_0, ePatrolDecide_0);
    }
    // Invisibility gets no grace: the id is cleared and the beast howls and stamps as a patroller.
    if (IsInvisible(*target))
    {
        mTargetId = -1;
        return ToPatrolWith(*this, eHowlBegin_26, ePatrolLostInvisible_9);
    }
    const bool seen = CanSeeJex_4A51A0(target);
    if (seen)
    {
        // Renewed on each update that sees the target, which also sets the limit for a chase that
        // has just begun.
        mLostSightUntil = Now() + mLostSightGrace;
    }
    if (ChantHeard(*this))
    {
        mNextMotion = eHowlBegin_26;
        return eChaseLiftOrChant_4;
    }
    LiftPoint* lift = LiftRidden(*this);
    // As in the patrol, a beast already in the lift state passes on to the switch, so that the end
    // of the ride can be noticed.
    if (lift && !lift->vOnAnyFloor_461920() && mBrainSubState != eChaseLiftOrChant_4)
    {
        mNextMotion = eStand_0;
        return eChaseLiftOrChant_4;
    }
    BeastBody::RequestMusicNearby(*this, MusicTypes::eChase_8);

    const auto near = [&](s32 blocks) { return vIsObjNearby(Blocks(*this, blocks), target) != 0; };
    const bool sameLevel = vOnSameYLevel(target) != 0;

    switch (mBrainSubState)
    {
    case eChaseStart_0:
        mChargeNotBefore = Now() + mAttackDelay;
        return eChaseStandOff_1;

    case eChaseStandOff_1:
        {
        if (Standing(*this) && WordTest(*this))
        {
            return eChaseAnswering_15;
        }
        if (!vIsFacingMe(target))
        {
            Turn(*this);
            return eChaseTurning_3;
        }
        // Close prey is attacked without waiting for mChargeNotBefore: a kick within one block, a
        // lunge from there to one and a half.
        if (vIsObjNearby(GridBlock(*this) * FP_FromDouble(1.5), target) && sameLevel)
        {
            mNextMotion = near(1) ? eLegKick_38 : eAttackLunge_37;
            return eChaseAttack_8;
        }
        // The charge needs the target in sight on this very update; the grace period is not
        // enough. If the way is blocked it stays in the stand-off.
        if (seen && Now() >= mChargeNotBefore)
        {
            if (Handle_SlamDoor_or_EnemyStopper_4A4830(mVelocityX, 0))
            {
                return eChaseStandOff_1;
            }
            mNextMotion = eRun_2;
            return eChaseApproach_2;
        }
        const u8 draw = Math_NextRandom();
        if (draw < kStandOffCallChance && WrappingDifference(Now(), mLastCallTime) > kStandOffCallGap)
        {
            mNextMotion = eShriek_30;
            mLastCallTime = Now();
            return eChaseShrieking_14;
        }
        return eChaseStandOff_1;
    }

    case eChaseApproach_2:
        return Chase_Approach();

    case eChaseTurning_3:
        if (mCurrentMotion == eTurn_3)
        {
            if (AtLastFrame(*this))
            {
                mNextMotion = eStand_0;
                return eChaseStandOff_1;
            }
            return eChaseTurning_3;
        }
        // The turn has not started yet, so it is queued again on each update until the motion
        // takes it. A shriek reaching its last frame cancels it for a stand, and the stand-off
        // checks the facing anew.
        mNextMotion = eTurn_3;
        if (MotionEnded(*this, eShriek_30))
        {
            mNextMotion = eStand_0;
            return eChaseStandOff_1;
        }
        return eChaseTurning_3;

    case eChaseLiftOrChant_4:
        if (near(1) && sameLevel)
        {
            mNextMotion = eLegKick_38;
            return eChaseAttack_8;
        }
        // Also the way out after a chant: with no moving lift under the beast this returns the
        // stand-off as soon as the chant falls silent.
        return LiftRideState(*this, eChaseLiftOrChant_4, eChaseStandOff_1);

    case eChaseLanded_5:
    case eChaseSettle_6:
        return Standing(*this) ? static_cast<s16>(eChaseStandOff_1) : mBrainSubState;

    case eChaseRunJump_7:
        return mCurrentMotion == eRunJumpEnd_13 ? eChaseStandOff_1 : eChaseRunJump_7;

    case eChaseAttack_8:
        if (!MotionEnded(*this, eAttackLunge_37) && !MotionEnded(*this, eLegKick_38))
        {
            return eChaseAttack_8;
        }
        // A living target means the attack missed or was not fatal, so it squares up again. A dead
        // one is walked to and trampled.
        if (Alive(*target))
        {
            return eChaseStandOff_1;
        }
        if (vIsFacingMe(target))
        {
            // If the body is already within a block no walk is queued, and the next state starts
            // trampling straight away.
            if (!near(1))
            {
                mNextMotion = eWalk_1;
            }
            return eChaseToBody_9;
        }
        mNextMotion = eTurn_3;
        return eChaseTurnToBody_10;

    case eChaseToBody_9:
        if (near(1))
        {
            mNextMotion = eStamp_21;
            mTimer = Now() + kStampFrames;
            return eChaseTrampling_11;
        }
        return eChaseToBody_9;

    case eChaseTurnToBody_10:
        if (MotionEnded(*this, eTurn_3))
        {
            if (!near(1))
            {
                mNextMotion = eWalk_1;
            }
            return eChaseToBody_9;
        }
        return eChaseTurnToBody_10;

    case eChaseTrampling_11:
        if (mTimer < Now())
        {
            // A body 5 or more above or below is not on its floor and cannot be eaten, so it
            // shrieks instead; a difference of 4 still counts as the same floor.
            if (FP_Abs(target->mPosY - mPosY) >= FP_FromInteger(kOnSameFloorY))
            {
                mNextMotion = eShriek_30;
                return eChaseShrieking_14;
            }
            mNextMotion = eStandToFeed_35;
            return eChaseEating_12;
        }
        return eChaseTrampling_11;

    case eChaseEating_12:
        // The meal repeats by queuing the feed motion after each gulp. No case here leaves it;
        // only the tests before the switch do, such as the body being gone or out of sight past
        // the grace.
        if (MotionEnded(*this, eFeedToGulp_33))
        {
            mNextMotion = eStandToFeed_35;
        }
        return eChaseEating_12;

    case eChaseRousingHowl_13:
        if (!ChantHeard(*this))
        {
            mCurrentMotion = eHowlBegin_26;
        }
        return eChaseRousingHowl_13;

    case eChaseShrieking_14:
        if (MotionEnded(*this, eShriek_30))
        {
            mNextMotion = eStand_0;
            return eChaseStandOff_1;
        }
        return eChaseShrieking_14;

    case eChaseAnswering_15:
        return Answer(*this, eChaseShrieking_14, eChaseRousingHowl_13, eChaseAnswering_15);

    case eChaseSpinWait_16:
        // A spin that carries it off an edge goes to the landing state, which waits until it
        // stands.
        if (mCurrentMotion == eJumpToFall_8)
        {
            return eChaseLanded_5;
        }
        return mCurrentMotion == eAttackSpin_32 ? eChaseSpinWait_16 : eChaseStandOff_1;

    default:
        return mBrainSubState;
    }
}

// One update of the run toward the target. The order sets priority: words and obstacles first,
// then the jump, which must come before the facing and attack tests or the beast would miss its
// take-off point.
s16 Vorn::Chase_Approach()
{
    BaseZaduzGameObject* target = LivingById(mTargetId);
    if (!target)
    {
        return eChaseApproach_2;
    }
    if (WordTest(*this))
    {
        mNextMotion = eStand_0;
        return eChaseAnswering_15;
    }
    if (Handle_SlamDoor_or_EnemyStopper_4A4830(mVelocityX, 0))
    {
        mNextMotion = eStand_0;
        return eChaseStandOff_1;
    }

    // The jump goes by the direction of movement, not the facing, and a velocity of zero counts as
    // rightward.
    const bool goingLeft = mVelocityX < FixedPoint{};
    const s16 direction = goingLeft ? 1 : 0;
    const s32 x = FP_GetExponent(mPosX);
    const s32 offColumn = x - SnapToXGrid_449930(mSpriteScale, x);
    // A distance of 5 from the snapped column passes and 6 does not, on either side. This
    // arithmetic comes first, so the line is queried only near a column.
    if ((offColumn < 0 ? -offColumn : offColumn) < kJumpColumnSlack && Check_IsOnEndOfLine_408E90(direction, 1))
    {
        // True for a target higher up, level, or less than 5 below. For a lower one it normally
        // does not jump, unless an electric wall record lies one block on and 10 below.
        bool overGap = target->mPosY - mPosY < FP_FromInteger(kOnSameFloorY);
        if (!overGap && sPath_dword_BB47C0)
        {
            const FixedPoint side = goingLeft ? -GridBlock(*this) : GridBlock(*this);
            const auto px = static_cast<s16>(FP_GetExponent(mPosX + side));
            const auto py = static_cast<s16>(FP_GetExponent(mPosY + FP_FromInteger(kElectricWallBelow)));
            overGap = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(px, py, px, py, TlvTypes::ElectricWall_38) != nullptr;
        }
        // The line must end within one block but not by the test at three blocks; without floor to
        // land on there is no jump.
        if (overGap && !Check_IsOnEndOfLine_408E90(direction, kJumpLandingBlocks))
        {
            ToJump_4A75E0();
            // Empties the queue so that a motion queued earlier does not replace the jump.
            mNextMotion = -1;
            return eChaseRunJump_7;
        }
    }

    if (!vIsFacingMe(target))
    {
        Turn(*this);
        return eChaseTurning_3;
    }
    // Within a seventh of a block of a possessed rival it spins instead of lunging, but it has to
    // be roused by a finished howl first.
    if (vIsObjNearby(GridBlock(*this) / FP_FromInteger(7), target) && IsPossessedVorn(*target))
    {
        if (!mRoused)
        {
            mNextMotion = eHowlBegin_26;
            return eChaseRousingHowl_13;
        }
        const u8 draw = Math_NextRandom();
        // One value in 256, drawn on each update, so the spin comes after an unpredictable delay
        // while it keeps approaching.
        if (draw == 0)
        {
            mNextMotion = eAttackSpin_32;
            return eChaseSpinWait_16;
        }
        return eChaseApproach_2;
    }
    // The lunge is taken only from a run and on the same level. A wall between them sends it back
    // to the stand-off instead.
    if (vIsObjNearby(Blocks(*this, kLungeBlocks), target) && mCurrentMotion == eRun_2 && vOnSameYLevel(target))
    {
        if (WallToward(*this, *target))
        {
            mNextMotion = eStand_0;
            return eChaseStandOff_1;
        }
        mNextMotion = eAttackLunge_37;
        return eChaseAttack_8;
    }
    if (mCurrentMotion == eJumpToFall_8)
    {
        return eChaseLanded_5;
    }
    // Standing with nothing queued would leave it stuck in the approach, so the run is started
    // again.
    if (Standing(*this) && mNextMotion == -1)
    {
        mNextMotion = eRun_2;
    }
    return eChaseApproach_2;
}
