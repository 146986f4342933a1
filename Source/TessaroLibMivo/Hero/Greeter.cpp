/*
 * Runs a rolling guard machine that patrols a floor line, chases what its motion detector reports
 * and electrocutes the hero or a worker within reach. The per-frame update acts on mBrainState,
 * then probes the path records and walls ahead, tests for the end of the floor line, and moves
 * last, so a turn or knockback decided on the way already changes that frame's step. Helpers that
 * start a turn, a speech or a knockback set the state, speed and animation together, and most
 * waiting states end on the animation's last frame. Damage either knocks the greeter back or blows
 * it up, and mIntact carries that outcome to the destructor. Saving copies these fields into a
 * fixed record; restoring checks the record, constructs a greeter from its map record and lays the
 * saved fields over it.
 */
#include "Hero/Greeter.hpp"

#include "Core/AnimatedStateHead.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/Electrocute.hpp"
#include "Effects/Explosion.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/ScreenShake.hpp"
#include "Effects/Shadow.hpp"
#include "Effects/ZapLine.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/Bullet.hpp"
#include "Hazards/MotionDetector.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

constexpr s32 kAnimChase = 243;
constexpr s32 kAnimFall = 244;
constexpr s32 kAnimKnockback = 245;
constexpr s32 kAnimRoll = 246;
constexpr s32 kAnimSpeak = 247;
constexpr s32 kAnimTurn = 248;

constexpr s32 kGreeterResource = 307;
constexpr s32 kMetalResource = 365;
constexpr s32 kExplosionResource = 301;
constexpr s32 kBlowResource = 25;
constexpr s32 kFlareResource = 6002;
constexpr s32 kBeamResource = 6001;
constexpr s32 kSplineResource = 355;

// The layer, like the collision masks below, is chosen by size: a greeter has either full or half
// scale, picked once in the constructor.
constexpr s16 kLayerFullSize = 33;
constexpr s16 kLayerHalfSize = 14;
constexpr s16 kZapLayer = 28;

constexpr s32 kFloorRay = 24;
// The half-size masks are the full-size ones shifted left by four bits: 1 becomes 16 and 6 becomes
// 0x60. Mixing the two sets would test a greeter against lines of the other scale.
constexpr u32 kFloorMaskFull = 1;
constexpr u32 kFloorMaskHalf = 16;
constexpr u32 kWallMaskFull = 6;
constexpr u32 kWallMaskHalf = 0x60;

// Patrol and chase speeds are pixels per frame before scaling by the sprite; the knockback speed
// is used unscaled at either size.
constexpr s32 kPatrolSpeed = 3;
constexpr s32 kChaseSpeed = 5;
constexpr s32 kKnockbackSpeed = 2;
constexpr s32 kRollSoundEvery = 14;
constexpr s32 kChaseSoundEvery = 8;
constexpr s16 kRollVolume = 10;
// The wall look-ahead counts frames, not pixels: it multiplies the current velocity, so a faster
// greeter looks further ahead.
constexpr s32 kWallHeight = 40;
constexpr s32 kWallLookAhead = 3;
constexpr s32 kZapReach = 60;
constexpr s32 kZapCentreLift = 4;
constexpr s32 kZapRayLift = 25;
constexpr s16 kZapFrames = 8;
constexpr u32 kSparkPieces = 10;
constexpr s16 kSparkSpeedShift = 11;

// Speech delays are in frames, counted from construction for the first greeting and from the end
// of a speech, zap or knockback for later ones.
constexpr s32 kFirstSpeechLow = 70;
constexpr s32 kFirstSpeechHigh = 210;
constexpr s32 kNextSpeechLow = 160;
constexpr s32 kNextSpeechHigh = 200;
constexpr s32 kSpeechLength = 25;
constexpr s16 kVoiceVolume = 100;
constexpr s16 kVoicePitch = 700;

// Both probes count frames of travel. At a patrol speed of 3, four frames ahead is 12 pixels; at a
// chase speed of 5 it is 20.
constexpr s32 kProbeAhead = 4;
constexpr s32 kProbeNear = 2;
// Raw 16.16 values: 26214 / 65536 is about 0.4, the share of the falling speed kept by a bounce,
// and 0x1CCCC is about 1.8, passed as the acceleration of a fall.
constexpr s32 kBounceRaw = 26214;
constexpr s32 kFallAccelerationRaw = 0x1CCCC;

constexpr s32 kReachX = 356;
constexpr s32 kReachY = 240;

constexpr s32 kHalfScaleRaw = 0x8000;
constexpr s32 kFullScaleRaw = 0x10000;

constexpr s32 kSoundRoll = 31;
constexpr s32 kSoundZap1 = 49;
constexpr s32 kSoundZap2 = 50;
constexpr s32 kSoundLand = 120;
constexpr s32 kSoundKnockback = 121;

// Signed, so that it compares directly with the s32 frame fields kept in the object and its save
// record.
s32 Frame()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

// The rectangle's w and h hold the right and bottom edges, not sizes, so the centre is the mean of
// the two edges: x 100 and w 140 give 120.
s32 CentreX(const PSX_RECT& r)
{
    return (r.x + r.w) / 2;
}

s32 CentreY(const PSX_RECT& r)
{
    return (r.y + r.h) / 2;
}

bool AnimLoaded(s32 resourceId)
{
    return ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(resourceId), 0,
                                                     0) != nullptr;
}

// The flag is raised and never cleared, so one variable can gather the outcome of several calls
// and tell the caller whether any file was loaded.
void LoadIfMissing(const char* file, s32 resourceId, bool& loaded)
{
    if (!AnimLoaded(resourceId))
    {
        ResourceManager::LoadResourceFile_49C170(file, nullptr);
        loaded = true;
    }
}

std::string Hex(u32 raw)
{
    std::ostringstream text;
    text << "0x" << std::hex << raw;
    return text.str();
}

// Does not return, so callers go on after their check without handling the bad value.
[[noreturn]] void RecordFault(const char* field, s32 offset, const std::string& value, const std::string& expected)
{
    std::ostringstream text;
    text << "Greeter save record: " << field << " (offset " << offset << ") is " << value << ", " << expected;
    Sys_FatalError(text.str().c_str());
}

// The detector is kept by id rather than by pointer, so one that has gone away yields null. An id
// of -1 means none, and the type test rejects an id that belongs to another kind of object.
MotionDetector* FindDetector(s32 id)
{
    BaseGameObject* obj = id == -1 ? nullptr : sObjectIds_5C1B70.Find_449CF0(id);
    return obj && obj->Type() == MivoTypes::eMotionDetector_91 ? static_cast<MotionDetector*>(obj) : nullptr;
}

// Accepts a null detector, so it can be chained straight onto FindDetector; the result is null
// when either link is missing.
BaseGameObject* FindLaser(const MotionDetector* detector)
{
    BaseGameObject* obj = detector && detector->mLaserId != -1 ? sObjectIds_5C1B70.Find_449CF0(detector->mLaserId)
                                                                : nullptr;
    return obj && obj->Type() == MivoTypes::eMotionDetectorLaser_111 ? obj : nullptr;
}

// Tests a square, not a circle, around a point 4 pixels above the given position, and the limit is
// exclusive. At full scale the reach is 60: with the greeter at x 500, a target centred at 559 is
// within reach and one at 560 is not.
bool WithinReach(s32 cx, s32 cy, FixedPoint x, FixedPoint y, FixedPoint scale)
{
    const s32 reach = FP_GetExponent(Scaled(scale, kZapReach));
    return std::abs(cx - FP_GetExponent(x)) < reach && std::abs(cy - FP_GetExponent(FP_Subtract(y, FP(kZapCentreLift)))) < reach;
}

} // namespace

// Builds the greeter from its map record. The restore path calls this too and then overwrites much
// of what is set here, so anything not overwritten there keeps the value derived from the record.
void Greeter::ctor_4465B0(Path_TLV* pTlv, s32 tlvInfo)
{
    ctor_408240(0);
    SetType(MivoTypes::eGreeter_64);

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimRoll);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    mVisualFlags |= kPurpleLightTarget;

    // A nonzero scale field means half size. mScale is 0 for half and 1 for full, and it later
    // selects the floor and wall masks, so it has to agree with mSpriteScale and the layer.
    if (ReadRecordField<s16>(pTlv, GreeterRecord::kScale))
    {
        mAnimation.mRenderLayer = kLayerHalfSize;
        mSpriteScale = FP_FromRaw(kHalfScaleRaw);
        mScale = 0;
    }
    else
    {
        mAnimation.mRenderLayer = kLayerFullSize;
        mSpriteScale = FP_FromRaw(kFullScaleRaw);
        mScale = 1;
    }

    mFlags.Set(kHitByThrowables);
    FaceRight(ReadRecordField<s16>(pTlv, GreeterRecord::kStartDirection) == 0);
    mRecordValue = FP(ReadRecordField<s16>(pTlv, GreeterRecord::kValue));
    mBrainState = GreeterStates::Patrol_0;
    mIntact = 1;
    mRecord = tlvInfo;

    // Starts midway between the record's left and right edges: 100 and 148 give 124.
    mPosX = FP((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    mPosY = FP(pTlv->mTopLeft.y);
    if (sCollisions_DArray_5C1128)
    {
        PathLine* line = nullptr;
        FixedPoint hitX{};
        FixedPoint hitY{};
        // Looks up to 24 pixels below the record's top for a floor of the greeter's own scale and
        // snaps to it. Without a hit the greeter stays at the record's top with no collision line
        // from here.
        if (sCollisions_DArray_5C1128->Raycast_417A60(mPosX, mPosY, mPosX, FP_Add(mPosY, FP(kFloorRay)), &line, &hitX,
                                                      &hitY, mScale ? kFloorMaskFull : kFloorMaskHalf))
        {
            mCollisionLine = line;
            mPosY = hitY;
        }
    }

    // The detector is handed this greeter, and only its id is remembered. The greeter marks it
    // dead in its own destructor.
    if (auto* detector = mivo_new<MotionDetector>())
    {
        detector->ctor_4683B0(nullptr, 0, this);
        mDetectorId = detector->mObjectId;
    }
    mMotionLeft = 0;
    mMotionRight = 0;
    mNextSpeechFrame = Frame() + Math_RandomRange_496AB0(kFirstSpeechLow, kFirstSpeechHigh);

    Add_Resource_4DC130(ResourceManager::Resource_Anim, kMetalResource);
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kExplosionResource);
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kBlowResource);
    mHits = 0;
    if (Shadow* shadow = mivo_new<Shadow>())
    {
        shadow->ctor_4AC990();
        mShadow = shadow;
    }
    mLivingFlags |= kCanSetOffExplosives;
    mChasing = 0;
}

Greeter::~Greeter()
{
    // A greeter restored as not drawable is still in the drawable and animation lists, which the
    // base leaves only for drawable objects.
    if (!mFlags.Get(kListAddFailed))
    {
        mFlags.Set(kDrawable);
    }
    // Blown up, it stays gone; otherwise it is made again on the next visit.
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mRecord), -1, 0, mIntact ? 0 : 1);
    // Marked dead rather than deleted here. The lookup by id copes with a detector that has
    // already gone.
    if (MotionDetector* detector = FindDetector(mDetectorId))
    {
        detector->mFlags.Set(kDead);
    }
}

bool Greeter::FacingRight() const
{
    return (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

void Greeter::FaceRight(bool right)
{
    if (right)
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }
    else
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    }
}

bool Greeter::LastFrame() const
{
    return (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame) != 0;
}

void Greeter::SetAnim(s32 animId)
{
    mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(animId).mFrameTableOffset, nullptr);
}

CameraPos Greeter::Direction()
{
    return gMap_5C3030.GetDirection_4811A0(mLevelId, mPathId, mPosX, mPosY);
}

FixedPoint Greeter::LaserX() const
{
    const BaseGameObject* laser = FindLaser(FindDetector(mDetectorId));
    return laser ? static_cast<const BaseAnimatedWithPhysicsGameObject*>(laser)->mPosX : FixedPoint{};
}

// Stops the greeter and enters Speak_2, which returns to patrol when the animation ends. A caller
// that wants something else to follow, such as a chase, must set mBrainState after this call.
void Greeter::RandomishSpeak_447A70(GreeterSpeak speak)
{
    mBrainState = GreeterStates::Speak_2;
    mVelocityX = FixedPoint{};
    SetAnim(kAnimSpeak);
    mSpeechEndFrame = Frame() + kSpeechLength;
    s32 word = static_cast<s32>(speak);
    if (speak == GreeterSpeak::eGreeting_1000)
    {
        // A greeting picks one of words 0 to 3 from the frame number: frame 1002 gives word 2.
        // Other values are used as the word itself.
        word = Frame() % 4;
    }
    Grox_Voxcall_SFX_4C04F0(static_cast<GroxSpeak>(word), kVoiceVolume, kVoicePitch, this);
}

// Only starts the turn. The facing flips when the turn animation ends, and until then the zero
// speed holds the greeter in place. A caller can overwrite the state afterwards to have the turn
// lead into a chase.
void Greeter::ChangeDirection_447BD0()
{
    mBrainState = GreeterStates::Turn_1;
    mVelocityX = FixedPoint{};
    SetAnim(kAnimTurn);
    // Patrol counts its rolling sound from this frame.
    mTurnFrame = Frame();
}

void Greeter::BounceBackFromShot_447B10()
{
    mBrainState = GreeterStates::Knockback_5;
    // Pushes against the facing: a greeter facing right gets -2. Callers that want a certain
    // direction must therefore set the facing first.
    mVelocityX = FP(FacingRight() ? -kKnockbackSpeed : kKnockbackSpeed);
    // Drops motion seen before the hit, so the patrol that follows does not react to a stale
    // sighting.
    mMotionLeft = 0;
    mMotionRight = 0;
    SetAnim(kAnimKnockback);
    SFX_Play_46FC20(static_cast<SoundEffect>(kSoundKnockback), 0, Direction(), mSpriteScale);
}

void Greeter::vOnThrowableHit_447DB0(BaseGameObject* /*pFrom*/)
{
    BounceBackFromShot_447B10();
}

// Zero health makes later damage calls return early, kDead marks the object for removal, and a
// cleared mIntact tells the destructor that the greeter must not come back. The explosion and gibs
// are optional: if either cannot be allocated, the greeter still dies.
void Greeter::BlowUp_447E50()
{
    mHealth = FixedPoint{};
    if (auto* explosion = mivo_new<Explosion>())
    {
        explosion->ctor_4A1200(mPosX, FP_Subtract(mPosY, Scaled(mSpriteScale, 5)), mSpriteScale, 0);
    }
    if (auto* gibs = mivo_new<Gibs>())
    {
        gibs->ctor_40FB40(GibType::eMetal_5, mPosX, FP_Add(mPosY, FP(50)), FixedPoint{}, FixedPoint{}, mSpriteScale, 0);
    }
    mFlags.Set(kDead);
    mIntact = 0;
}

// Returns 0 when already dead or out of health, which keeps a second hit from setting off another
// explosion, and 1 when the damage was taken.
s16 Greeter::vTakeDamage_447C20(BaseGameObject* pFrom)
{
    if (mFlags.Get(kDead) || FP_GetExponent(mHealth) == 0)
    {
        return 0;
    }
    const MivoTypes type = pFrom ? pFrom->Type() : MivoTypes::eNone_0;
    switch (type)
    {
        // The facing is set before the knockback because the knockback moves against it: a shot
        // travelling left turns the greeter right, which gives a speed of -2, along with the shot.
        // Hits up to kBulletsSurvived only knock it back; the next one destroys it.
        case MivoTypes::eBullet_15:
        {
            const auto* bullet = static_cast<const Bullet*>(pFrom);
            // Towards the shooter: a shot travelling left came from the right.
            FaceRight(FP_LessEqual(bullet->mXDistance, FixedPoint{}));
            mHits++;
            if (mHits > kBulletsSurvived)
            {
                BlowUp_447E50();
            }
            else
            {
                BounceBackFromShot_447B10();
            }
            break;
        }
        case MivoTypes::eSlamDoor_122:
            BounceBackFromShot_447B10();
            break;
        case MivoTypes::eElectrocute_150:
            // Hides the sprite before the explosion takes its place.
            mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
            BlowUp_447E50();
            break;
        default:
            // Any other source destroys it at once, and so does a null pFrom, which is treated as
            // eNone_0.
            BlowUp_447E50();
            break;
    }
    return 1;
}

// Returns 1 when a wall line lies between the two objects and 0 when the way is clear or no
// collision data exists, so callers negate it. The ray runs between the two x positions, 25 pixels
// above each rectangle's bottom edge, against walls of pFrom's scale.
s16 Greeter::ZapIsNotBlocked_447240(BaseAnimatedWithPhysicsGameObject* pFrom, BaseAnimatedWithPhysicsGameObject* pTo)
{
    if (!sCollisions_DArray_5C1128)
    {
        return 0;
    }
    PSX_RECT own{};
    vGetBoundingRect(&own, 1);
    PSX_RECT target{};
    pTo->vGetBoundingRect(&target, 1);
    PathLine* line = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    return sCollisions_DArray_5C1128->Raycast_417A60(pFrom->mPosX, FP(own.h - kZapRayLift), pTo->mPosX,
                                                     FP(target.h - kZapRayLift), &line, &hitX, &hitY,
                                                     pFrom->mScale ? kWallMaskFull : kWallMaskHalf)
               ? 1
               : 0;
}

// Returns the first worker in list order that is within reach with no wall between, not the
// nearest one, or null when there is none.
BaseAnimatedWithPhysicsGameObject* Greeter::GetMudToZap_447690()
{
    if (!gBaseZaduzGameObjects_5C1B7C)
    {
        return nullptr;
    }
    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); i++)
    {
        BaseGameObject* obj = gBaseZaduzGameObjects_5C1B7C->ItemAt(i);
        if (!obj)
        {
            // A null entry ends the scan instead of being skipped.
            break;
        }
        if (obj->Type() != MivoTypes::eTallek_110)
        {
            continue;
        }
        auto* worker = static_cast<BaseAnimatedWithPhysicsGameObject*>(obj);
        PSX_RECT rect{};
        worker->vGetBoundingRect(&rect, 1);
        // The hero's electrocution, not the worker's, holds the zap back.
        const bool heroElectrocuted =
            sActiveHero_5C1B68 && (sActiveHero_5C1B68->mLivingFlags & kElectrocuted) != 0;
        if (WithinReach(CentreX(rect), CentreY(rect), mPosX, mPosY, mSpriteScale) && !heroElectrocuted &&
            !ZapIsNotBlocked_447240(this, worker))
        {
            return worker;
        }
    }
    return nullptr;
}

// Plays the zap, damages the target and ends the chase by entering the speaking state. Each effect
// is optional; the damage does not depend on any of them being allocated.
void Greeter::ZapTarget_447320(FixedPoint xpos, FixedPoint ypos, BaseAnimatedWithPhysicsGameObject* pTarget)
{
    if (auto* shake = mivo_new<ScreenShake>())
    {
        shake->ctor_4ACF70(0, 0);
    }
    // Three bolts leave from different heights and meet at the target. At full scale with mPosY
    // 200 they start at 180, 200 and 150.
    const FixedPoint sources[] = {FP_Subtract(mPosY, Scaled(mSpriteScale, 20)), mPosY,
                                  FP_Subtract(mPosY, Scaled(mSpriteScale, 50))};
    for (const FixedPoint sourceY : sources)
    {
        if (auto* bolt = mivo_new<ZapLine>())
        {
            bolt->ctor_4CC690(mPosX, sourceY, xpos, ypos, kZapFrames, ZapLineType::eThick_0,
                              static_cast<Layer>(kZapLayer));
        }
    }
    if (auto* burst = mivo_new<ParticleBurst>())
    {
        burst->ctor_41CF50(xpos, ypos, kSparkPieces, mSpriteScale, BurstType::eOrangeSparks_3, kSparkSpeedShift);
    }
    if (auto* burst = mivo_new<ParticleBurst>())
    {
        burst->ctor_41CF50(mPosX, FP_Subtract(mPosY, Scaled(mSpriteScale, 10)), kSparkPieces, mSpriteScale,
                           BurstType::eOrangeSparks_3, kSparkSpeedShift);
    }

    // Targets are the hero and workers, both living objects.
    auto* target = static_cast<BaseZaduzGameObject*>(pTarget);
    // Marked before the damage call. Zap tests this flag on the hero, so a hero already being
    // electrocuted is not zapped again.
    target->mLivingFlags |= kElectrocuted;
    if (auto* electrocute = mivo_new<Electrocute>())
    {
        electrocute->ctor_4E5E80(target, 1, 1);
    }
    target->vTakeDamage(this);

    const CameraPos direction = Direction();
    SFX_Play_46FC20(static_cast<SoundEffect>(kSoundZap1), 0, direction, mSpriteScale);
    SFX_Play_46FC20(static_cast<SoundEffect>(kSoundZap2), 0, direction, mSpriteScale);
    // Leaves Chase_4, so Zap is not called again on the next frame. Clearing the motion flags
    // below keeps the patrol after the speech from starting a new chase on old motion.
    RandomishSpeak_447A70(GreeterSpeak::eAfterZap_3);
    mNextSpeechFrame = Frame() + Math_RandomRange_496AB0(kNextSpeechLow, kNextSpeechHigh);
    mMotionLeft = 0;
    mMotionRight = 0;
}

// Tries the active hero first and looks for a worker only if the hero was not zapped, so one call
// hits at most one target. Called on each frame of a chase.
void Greeter::Zap()
{
    Jex* hero = sActiveHero_5C1B68;
    if (hero && hero != spJex_554D5C)
    {
        PSX_RECT rect{};
        hero->vGetBoundingRect(&rect, 1);
        const s32 cx = CentreX(rect);
        const s32 cy = CentreY(rect);
        if (WithinReach(cx, cy, mPosX, mPosY, mSpriteScale) && !(hero->mLivingFlags & kElectrocuted) &&
            !hero->CantBeDamaged_44BAB0() && !ZapIsNotBlocked_447240(this, hero))
        {
            ZapTarget_447320(FP(cx), FP(cy), hero);
            return;
        }
    }
    if (BaseAnimatedWithPhysicsGameObject* worker = GetMudToZap_447690())
    {
        PSX_RECT rect{};
        worker->vGetBoundingRect(&rect, 1);
        ZapTarget_447320(FP(CentreX(rect)), FP(CentreY(rect)), worker);
    }
}

// Reacts to the path records around the greeter, then to ledges and walls. mCurrentRecord must be
// set by the caller; it is the start of the walk, and later records are looked up two frames of
// travel ahead.
void Greeter::HandleRollingAlong_447860()
{
    const FixedPoint px = FP_Add(mPosX, FP_Multiply(FP(kProbeNear), mVelocityX));
    const FixedPoint py = FP_Add(mPosY, FP_Multiply(FP(kProbeNear), mVelocityY));
    for (Path_TLV* tlv = mCurrentRecord; tlv; tlv = sPath_dword_BB47C0->TLV_Get_At_4DB290(tlv, px, py, px, py))
    {
        switch (tlv->mTlvType)
        {
            case TlvTypes::DeathDrop_4:
                BlowUp_447E50();
                break;
            case TlvTypes::VornLeftBound_43:
                // A bound turns only a greeter heading towards it, so one that has just turned can
                // roll away. The state test also stops a second record in the same walk from
                // starting the turn again.
                if (!FacingRight() && mBrainState == GreeterStates::Patrol_0)
                {
                    ChangeDirection_447BD0();
                }
                break;
            case TlvTypes::VornRightBound_44:
                if (FacingRight() && mBrainState == GreeterStates::Patrol_0)
                {
                    ChangeDirection_447BD0();
                }
                break;
            case TlvTypes::EnemyStopper_47:
                // Unlike the bounds, this applies in any state but the fall and whichever way the
                // greeter faces, so it also breaks off a chase.
                if (mBrainState != GreeterStates::Fall_7)
                {
                    ChangeDirection_447BD0();
                }
                break;
            default:
                break;
        }
    }

    const FixedPoint wallHeight = Scaled(mSpriteScale, kWallHeight);
    const FixedPoint wallAhead = FP_Multiply(FP(kWallLookAhead), mVelocityX);
    if (mBrainState == GreeterStates::Patrol_0)
    {
        // Only patrol turns at the end of a line. A chase has no such test here, so a chasing
        // greeter can roll off a ledge and fall.
        if ((FacingRight() && Check_IsOnEndOfLine_408E90(0, 1)) || WallHit_408750(wallHeight, wallAhead) ||
            (!FacingRight() && Check_IsOnEndOfLine_408E90(1, 1)))
        {
            ChangeDirection_447BD0();
        }
    }
    // The state is read afresh, so a chase that a record has just turned into a turn is not
    // knocked back as well.
    if (mBrainState == GreeterStates::Chase_4 && WallHit_408750(wallHeight, wallAhead))
    {
        BounceBackFromShot_447B10();
    }
}

// Handles one frame of falling. On contact it reverses and damps the speed, and it leaves the fall
// only once the rebound is weak enough; until then the greeter keeps bouncing.
void Greeter::LandOrFall()
{
    PathLine* line = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    if (!InAirCollision_408810(&line, &hitX, &hitY, FP_FromRaw(kFallAccelerationRaw)))
    {
        return;
    }
    mVelocityY = FP_Negate(FP_Multiply(mVelocityY, FP_FromRaw(kBounceRaw)));
    mCollisionLine = line;
    mPosY = hitY;
    mLastLineY = hitY;
    SFX_Play_46FC20(static_cast<SoundEffect>(kSoundLand), 0, Direction(), mSpriteScale);
    // Upward speed is negative. Landing at 5 rebounds at about -2, so the fall goes on; landing at
    // 2 rebounds at about -0.8, which is above -1, so the greeter comes to rest.
    if (FP_Greater(mVelocityY, FP(-1)))
    {
        mVelocityY = FixedPoint{};
        // mChasing outlives the fall, so a greeter that rolled off a ledge during a chase resumes
        // it on landing.
        if (mChasing)
        {
            mBrainState = GreeterStates::Chase_4;
            SetAnim(kAnimChase);
        }
        else
        {
            mBrainState = GreeterStates::Patrol_0;
            SetAnim(kAnimRoll);
        }
    }
}

void Greeter::vUpdate_4469B0()
{
    // The rest of the update still runs this frame. mIntact is left alone, so this removal does
    // not count as being blown up.
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    // The frame tests of the rolling states pace only the rolling sound.
    switch (mBrainState)
    {
        case GreeterStates::Patrol_0:
            // Every 14 frames counted from the last turn: a turn begun at frame 100 gives sounds
            // at 114, 128 and so on while patrolling.
            if ((sGnFrame_5C1B84 - static_cast<u32>(mTurnFrame)) % kRollSoundEvery == 0)
            {
                SFX_Play_46FC20(static_cast<SoundEffect>(kSoundRoll), kRollVolume, Direction(), mSpriteScale);
            }
            mVelocityY = FixedPoint{};
            if (FacingRight())
            {
                mVelocityX = Scaled(mSpriteScale, kPatrolSpeed);
                // Motion on the side it faces leads to a speech and then a chase; motion behind it
                // leads to a turn first. In both cases the helper sets its own state, so the state
                // that continues into the chase has to be assigned after the call.
                if (mMotionRight)
                {
                    RandomishSpeak_447A70(GreeterSpeak::eNoticed_0);
                    mBrainState = GreeterStates::PrepareToChase_3;
                }
                else if (mMotionLeft)
                {
                    ChangeDirection_447BD0();
                    mBrainState = GreeterStates::TurnToChase_6;
                }
            }
            else
            {
                mVelocityX = Scaled(mSpriteScale, -kPatrolSpeed);
                if (mMotionLeft)
                {
                    RandomishSpeak_447A70(GreeterSpeak::eNoticed_0);
                    mBrainState = GreeterStates::PrepareToChase_3;
                }
                else if (mMotionRight)
                {
                    ChangeDirection_447BD0();
                    mBrainState = GreeterStates::TurnToChase_6;
                }
            }
            if (Frame() > mNextSpeechFrame)
            {
                RandomishSpeak_447A70(GreeterSpeak::eGreeting_1000);
            }
            break;

        case GreeterStates::Turn_1:
            if (LastFrame())
            {
                mBrainState = GreeterStates::Patrol_0;
                SetAnim(kAnimRoll);
                mVelocityY = FixedPoint{};
                // Motion is forgotten because left and right were judged before the facing
                // changed.
                mMotionLeft = 0;
                mMotionRight = 0;
                FaceRight(!FacingRight());
            }
            break;

        case GreeterStates::Speak_2:
            if (LastFrame())
            {
                // An ordinary speech ends any chase, so a later fall lands back in patrol.
                mChasing = 0;
                mBrainState = GreeterStates::Patrol_0;
                SetAnim(kAnimRoll);
                mVelocityY = FixedPoint{};
                mNextSpeechFrame = Frame() + Math_RandomRange_496AB0(kNextSpeechLow, kNextSpeechHigh);
            }
            break;

        case GreeterStates::PrepareToChase_3:
            if (LastFrame())
            {
                mChasing = 1;
                mBrainState = GreeterStates::Chase_4;
                SetAnim(kAnimChase);
                mVelocityY = FixedPoint{};
            }
            break;

        case GreeterStates::Chase_4:
            if (Frame() % kChaseSoundEvery == 0)
            {
                SFX_Play_46FC20(static_cast<SoundEffect>(kSoundRoll), kRollVolume, Direction(), mSpriteScale);
            }
            mVelocityX = Scaled(mSpriteScale, FacingRight() ? kChaseSpeed : -kChaseSpeed);
            Zap();
            break;

        case GreeterStates::Knockback_5:
            // The velocity points backwards here, so this looks behind the greeter. It stops at a
            // wall but stays in the knockback until the animation ends.
            if (WallHit_408750(Scaled(mSpriteScale, kWallHeight), FP_Multiply(FP(kWallLookAhead), mVelocityX)))
            {
                mVelocityX = FixedPoint{};
            }
            if (LastFrame())
            {
                RandomishSpeak_447A70(GreeterSpeak::eAfterKnockback_9);
                mNextSpeechFrame = Frame() + Math_RandomRange_496AB0(kNextSpeechLow, kNextSpeechHigh);
            }
            break;

        case GreeterStates::TurnToChase_6:
            if (LastFrame())
            {
                // The speech comes before the flip and its state is replaced at once, so the end
                // of the speaking animation starts the chase instead of a patrol.
                RandomishSpeak_447A70(GreeterSpeak::eNoticed_0);
                mBrainState = GreeterStates::PrepareToChase_3;
                FaceRight(!FacingRight());
            }
            break;

        case GreeterStates::Fall_7:
            LandOrFall();
            break;
    }

    if (!sPath_dword_BB47C0)
    {
        return;
    }

    // A greeter at rest does not probe, so a record that started a turn does not start it again on
    // each frame of that turn. Whole pixels count here: a speed whose integer part is 0 is treated
    // as rest.
    if ((FP_GetExponent(mVelocityX) != 0 || FP_GetExponent(mVelocityY) != 0) && mBrainState != GreeterStates::Fall_7)
    {
        const FixedPoint px = FP_Add(mPosX, FP_Multiply(FP(kProbeAhead), mVelocityX));
        const FixedPoint py = FP_Add(mPosY, FP_Multiply(FP(kProbeNear), mVelocityY));
        mCurrentRecord = sPath_dword_BB47C0->TLV_Get_At_4DB290(nullptr, px, py, px, py);
        HandleRollingAlong_447860();
    }

    // A falling greeter looks at the records where it is, not ahead, so a death drop can still
    // destroy it. Skipping the end-of-line test keeps the fall animation from being restarted each
    // frame.
    bool skipEndOfLine = false;
    if (mBrainState == GreeterStates::Fall_7)
    {
        mCurrentRecord = sPath_dword_BB47C0->TLV_Get_At_4DB290(nullptr, mPosX, mPosY, mPosX, mPosY);
        HandleRollingAlong_447860();
        skipEndOfLine = mBrainState == GreeterStates::Fall_7;
    }

    // Horizontal speed is kept when the fall starts.
    if (!skipEndOfLine && Check_IsOnEndOfLine_408E90(0, 0))
    {
        mBrainState = GreeterStates::Fall_7;
        SetAnim(kAnimFall);
    }

    // Uses the velocity as the steps above left it: a turn begun this frame has zeroed it, so the
    // greeter does not roll past the bound. Falling frames are left to LandOrFall.
    if (mBrainState != GreeterStates::Fall_7)
    {
        mPosX = FP_Add(mPosX, mVelocityX);
        mPosY = FP_Add(mPosY, mVelocityY);
    }
}

// Removes a greeter more than 356 pixels across or 240 down or up from the controlled character.
// mIntact stays set, so it can be made again later. With nobody controlled, the distance is not
// tested.
void Greeter::vScreenChanged_447DD0()
{
    ScreenChanged_4DC0A0();
    // Whatever the player controls is an animated object.
    if (auto* controlled = static_cast<BaseAnimatedWithPhysicsGameObject*>(sControlledCharacter_5C1B8C))
    {
        if (std::abs(FP_GetExponent(FP_Subtract(controlled->mPosX, mPosX))) > kReachX)
        {
            mFlags.Set(kDead);
        }
        else if (std::abs(FP_GetExponent(FP_Subtract(controlled->mPosY, mPosY))) > kReachY)
        {
            mFlags.Set(kDead);
        }
    }
}

// Returns the number of bytes written, which is 0 for an electrocuted greeter: no record is stored
// for it. Otherwise the buffer must have room for the whole record; it is copied in and out, so it
// need not be aligned.
s32 Greeter::vGetSaveState_446400(u8* pBuffer)
{
    if (mLivingFlags & kElectrocuted)
    {
        return 0;
    }
    Greeter_State state;
    // The reserved bytes keep what the buffer held.
    std::memcpy(&state, pBuffer, sizeof(state));
    WriteAnimatedStateHead(state, MivoTypes::eGreeter_64, *this);
    state.mTlvInfo = static_cast<u32>(mRecord);
    state.mSpeechEndFrame = mSpeechEndFrame;
    state.mTurnFrame = mTurnFrame;
    state.mNextSpeechFrame = mNextSpeechFrame;
    state.mHits = mHits;
    state.mIntact = mIntact;
    state.mChasing = mChasing;
    state.mRecordValue = mRecordValue;
    state.mState = mBrainState;
    state.mMotionLeft = mMotionLeft;
    state.mMotionRight = mMotionRight;
    state.mLaserX = LaserX();
    std::memcpy(pBuffer, &state, sizeof(state));
    return kSaveStateSize;
}

// Returns the record size even when no greeter is made, so the caller can step on to the next
// record. Values that cannot be right are fatal.
s32 Greeter::CreateFromSaveState_446040(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        RecordFault("length", 0, std::to_string(bytesLeft) + " bytes", "needs 80");
    }
    Greeter_State s{};
    // The reads must follow the record's layout exactly. The skips step over reserved bytes: the
    // one after the head brings the reader to offset 40 for the record reference, a later one from
    // 62 to 64 for the fixed-point value, and the last from 74 to 76 for the laser position.
    ReadAnimatedStateHead(in, s);
    in.Skip(2);
    s.mTlvInfo = in.U32();
    s.mSpeechEndFrame = in.S32();
    s.mTurnFrame = in.S32();
    s.mNextSpeechFrame = in.S32();
    s.mHits = in.S16();
    s.mIntact = in.S16();
    s.mChasing = in.S16();
    in.Skip(2);
    s.mRecordValue = FP_FromRaw(in.S32());
    s.mState = static_cast<GreeterStates>(in.S16());
    s.mMotionLeft = in.S16();
    s.mMotionRight = in.S16();
    in.Skip(2);
    s.mLaserX = FP_FromRaw(in.S32());

    // Compared as raw values, so only exactly 0.5 and 1.0 pass; these are the two scales the
    // constructor can give.
    if (s.mSpriteScale.fpValue != kHalfScaleRaw && s.mSpriteScale.fpValue != kFullScaleRaw)
    {
        RecordFault("sprite scale", 28, Hex(static_cast<u32>(s.mSpriteScale.fpValue)), "not 0.5 or 1.0");
    }
    const s16 state = static_cast<s16>(s.mState);
    if (state < static_cast<s16>(GreeterStates::Patrol_0) || state > static_cast<s16>(GreeterStates::Fall_7))
    {
        RecordFault("state", 68, std::to_string(state), "not 0 to 7");
    }

    Path_TLV* tlv = Quicksave_RecordFromReference(s.mTlvInfo, TlvTypes::Greeter_106, "Greeter", "record (offset 40)");
    if (!tlv)
    {
        return kSaveStateSize;
    }

    bool loaded = false;
    // These come before construction, since the constructor asks for several of these resources.
    LoadIfMissing("MFLARE.BAN", kFlareResource, loaded);
    LoadIfMissing("MOTION.BAN", kBeamResource, loaded);
    LoadIfMissing("GREETER.BAN", kGreeterResource, loaded);
    LoadIfMissing("SPLINE.BAN", kSplineResource, loaded);
    LoadIfMissing("METAL.BAN", kMetalResource, loaded);
    LoadIfMissing("EXPLO2.BAN", kExplosionResource, loaded);
    LoadIfMissing("JEXBLOW.BAN", kBlowResource, loaded);
    if (loaded)
    {
        // A load may compact the heap and move the record.
        tlv = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(s.mTlvInfo);
        if (!tlv)
        {
            return kSaveStateSize;
        }
    }

    auto* greeter = mivo_new<Greeter>();
    if (!greeter)
    {
        return kSaveStateSize;
    }
    // Also creates a new detector and shadow, which the record does not hold.
    greeter->ctor_4465B0(tlv, static_cast<s32>(s.mTlvInfo));

    // Before the first step the frame is -1; a frame past the table would be read outside it.
    const s32 frames = greeter->mAnimation.Get_Frame_Count_40AC70();
    if (greeter->mAnimation.mAnimRes && (s.mCurrentFrame < -1 || s.mCurrentFrame >= frames))
    {
        RecordFault("current frame", 32, std::to_string(s.mCurrentFrame),
                    "outside the greeter's frame table of " + std::to_string(frames) + " frames");
    }

    greeter->mPosX = s.mPosX;
    greeter->mPosY = s.mPosY;
    greeter->mVelocityX = s.mVelocityX;
    greeter->mVelocityY = s.mVelocityY;
    greeter->mPathId = s.mPathId;
    greeter->mLevelId = s.mLevelId;
    greeter->mSpriteScale = s.mSpriteScale;
    greeter->mRed = s.mRed;
    greeter->mGreen = s.mGreen;
    greeter->mBlue = s.mBlue;
    greeter->mAnimation.mCurrentFrame = s.mCurrentFrame;
    greeter->mAnimation.mFrameChangeCounter = s.mFrameChangeCounter;
    // Only the lowest bit of this byte and the next one counts.
    greeter->mFlags.Set(kDrawable, (s.mDrawable & 1) != 0);
    if (s.mAnimRender & 1)
    {
        greeter->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    }
    else
    {
        greeter->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    }
    // The record does not hold the last-frame flag, so it is worked out again: with 8 frames,
    // frame 7 sets it. The waiting states test this flag, and without it one saved on its last
    // frame would not see that its animation had ended.
    if (frames > 0 && s.mCurrentFrame == frames - 1)
    {
        greeter->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
    }
    greeter->mRecord = static_cast<s32>(s.mTlvInfo);
    greeter->mSpeechEndFrame = s.mSpeechEndFrame;
    greeter->mTurnFrame = s.mTurnFrame;
    greeter->mNextSpeechFrame = s.mNextSpeechFrame;
    greeter->mHits = s.mHits;
    greeter->mIntact = s.mIntact;
    greeter->mChasing = s.mChasing;
    greeter->mRecordValue = s.mRecordValue;
    greeter->mBrainState = s.mState;
    greeter->mMotionLeft = s.mMotionLeft;
    greeter->mMotionRight = s.mMotionRight;
    // The detector belongs to the new greeter, so it is found through the new id. Putting the
    // laser back at its saved x lets it go on from there; if the detector or laser is missing,
    // this is skipped.
    MotionDetector* detector = FindDetector(greeter->mDetectorId);
    if (BaseGameObject* laser = FindLaser(detector))
    {
        static_cast<BaseAnimatedWithPhysicsGameObject*>(laser)->mPosX = s.mLaserX;
    }
    return kSaveStateSize;
}
