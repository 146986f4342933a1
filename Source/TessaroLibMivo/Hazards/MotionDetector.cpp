/*
 * Sweeps a laser beam between two x bounds and reacts to what moves in it. The detector holds the
 * bounds, the sweep state and the ids of its beam and of the greeter that may carry it, and looks
 * both objects up again at every update. An update first tests the beam where it stands, then
 * moves a carried detector along with its greeter, then advances the beam. Drawing joins flare and
 * beam with a triangle whose strength follows mObjectInBeam from the latest test. The detector
 * creates its beam and marks it dead in its own destructor.
 */
#include "Hazards/MotionDetector.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Alarm.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Greeter.hpp"
#include "Hero/Jex.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QwCheat.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

#include <algorithm>

namespace {

constexpr s16 kLayer = 36;
constexpr s16 kBlendMode = 1;
constexpr s16 kTintRed = 64;

// The greeter's beam sweeps this far either side of it, from this far above its feet.
constexpr s32 kSweepHalfWidth = 75;
constexpr s32 kAboveOwner = 20;
constexpr s32 kOwnedSpeed = 2;

// Frames a turn waits; it ends once the frame counter has passed it.
constexpr s32 kTurnWait = 15;
// A creature must reach this far into the beam on either side to be seen.
constexpr s32 kBeamMargin = 8;

constexpr SoundEffect kSfxScan = static_cast<SoundEffect>(50);
constexpr s16 kScanVolume = 45;
constexpr SoundEffect kSfxTurn = static_cast<SoundEffect>(52);
constexpr s16 kVoiceCaught = 14;

constexpr s16 kAlarmLayer = 39;

constexpr u8 kTriangleRed = 80;

// The hero's motions that count as standing still: idle, crouching, dead, the unused one, hanging
// from a ledge and riding the mine car.
constexpr s16 kStillMotions[] = {0, 17, 57, 60, 67, 117};

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

// The cast relies on the type passed to the lookup. The id is -1 when no beam could be made, so
// callers must expect null.
MotionDetectorLaser* FindLaser(s32 id)
{
    return static_cast<MotionDetectorLaser*>(sObjectIds_5C1B70.Find(id, MivoTypes::eMotionDetectorLaser_111));
}

// Null for a free-standing detector, whose owner id is -1, but also for a carried one whose
// greeter is gone; mOwned tells the two apart.
Greeter* FindOwner(s32 id)
{
    return static_cast<Greeter*>(sObjectIds_5C1B70.Find(id, MivoTypes::eGreeter_64));
}

void SetRender(BaseAnimatedWithPhysicsGameObject& obj, bool on)
{
    if (on)
    {
        obj.mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    }
    else
    {
        obj.mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    }
}

bool Renders(const BaseAnimatedWithPhysicsGameObject& obj)
{
    return (obj.mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0;
}

// Sets up the animation of a row whose file must already be in memory; without it the object is
// dead at once.
void InitAnimation(BaseAnimatedWithPhysicsGameObject& obj, s32 animId)
{
    const FlatAnimRecord rec = AnimRec_Mivo(animId);
    u8** ppRes = obj.Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    obj.Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
}

MotionDetectorLaser* NewLaser(FixedPoint x, FixedPoint y, FixedPoint scale)
{
    auto* laser = mivo_new<MotionDetectorLaser>();
    if (laser)
    {
        laser->ctor_468290(x, y, scale, static_cast<Layer>(kLayer));
    }
    return laser;
}

struct RecordFields
{
    s16 scale = 0;
    s16 deviceX = 0;
    s16 deviceY = 0;
    u16 speed = 0;
    s16 startDirection = 0;
    s16 drawFlare = 0;
    s16 disableSwitch = 0;
    s16 alarmSwitch = 0;
    s16 alarmDuration = 0;
};

RecordFields ReadRecord(const Path_TLV* pTlv)
{
    namespace R = MotionDetectorRecord;
    RecordFields f;
    f.scale = ReadRecordField<s16>(pTlv, R::kScale);
    f.deviceX = ReadRecordField<s16>(pTlv, R::kDeviceX);
    f.deviceY = ReadRecordField<s16>(pTlv, R::kDeviceY);
    f.speed = ReadRecordField<u16>(pTlv, R::kSpeed);
    f.startDirection = ReadRecordField<s16>(pTlv, R::kStartDirection);
    f.drawFlare = ReadRecordField<s16>(pTlv, R::kDrawFlare);
    f.disableSwitch = ReadRecordField<s16>(pTlv, R::kDisableSwitch);
    f.alarmSwitch = ReadRecordField<s16>(pTlv, R::kAlarmSwitch);
    f.alarmDuration = ReadRecordField<s16>(pTlv, R::kAlarmDuration);
    return f;
}

} // namespace

void MotionDetectorLaser::ctor_468290(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, Layer layer)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eMotionDetectorLaser_111);
    InitAnimation(*this, MotionDetector::kBeamAnimId);
    mPosX = xpos;
    mPosY = ypos;
    mSpriteScale = scale;
    mAnimation.mRenderLayer = static_cast<s16>(layer);
    mAnimation.mBlendMode = kBlendMode;
}

void MotionDetector::ctor_4683B0(Path_TLV* pTlv, s32 tlvInfo, BaseAnimatedWithPhysicsGameObject* pOwner)
{
    RecordFields fields;
    if (!pOwner)
    {
        fields = ReadRecord(pTlv);
        if (fields.startDirection != 0 && fields.startDirection != 1)
        {
            Sys_FatalError("couldn't find start move direction for motion detector");
        }
    }

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eMotionDetector_91);
    InitAnimation(*this, kFlareAnimId);
    mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
    mAnimation.mBlendMode = kBlendMode;
    mAnimation.mRenderLayer = kLayer;
    mRed = kTintRed;
    mGreen = 0;
    mBlue = 0;
    mObjectInBeam = 0;

    if (pOwner)
    {
        mOwned = 1;
        // Must come before PlaceAtOwner, which scales the sweep's width and height by it.
        mSpriteScale = pOwner->mSpriteScale;
        PlaceAtOwner(*pOwner);
        mSpeed = FP_FromInteger(kOwnedSpeed);
        mSweepState = eMovingRight_0;
        // The beam starts at the greeter's own x, in the middle of the sweep, so its first leg is
        // only half as long as the later ones.
        if (MotionDetectorLaser* laser = NewLaser(pOwner->mPosX, pOwner->mPosY, mSpriteScale))
        {
            mLaserId = laser->mObjectId;
        }
        SetRender(*this, true);
        mOwnerId = pOwner->mObjectId;
        mAlarmSwitchId = 0;
        mAlarmDuration = 0;
        return;
    }

    mOwnerId = -1;
    mTlvInfo = tlvInfo;
    mSpriteScale = fields.scale ? FP_FromDouble(0.5) : FP_FromInteger(1);
    mLeft = FP_FromInteger(pTlv->mTopLeft.x);
    mTop = FP_FromInteger(pTlv->mTopLeft.y);
    mRight = FP_FromInteger(pTlv->mBottomRight.x);
    mBottom = FP_FromInteger(pTlv->mBottomRight.y);
    // A zero x alone selects the corner, whatever the y field says. Otherwise the hero start is
    // subtracted: a device x of 700 with the start at 500 puts the flare at 200.
    if (fields.deviceX)
    {
        // The device's point is given from the path's hero start.
        PSX_Point start{};
        gMap_5C3030.Get_Jex_Spawn_Pos_4806D0(&start);
        mPosX = FP_FromInteger(fields.deviceX - start.x);
        mPosY = FP_FromInteger(fields.deviceY - start.y);
    }
    else
    {
        mPosX = mLeft;
        mPosY = mTop;
    }
    // A record speed of 256 becomes 65536 raw, one whole pixel per frame, and 512 becomes two. The
    // largest u16 gives 16776960, which still fits the s32.
    mSpeed = FP_FromRaw(static_cast<s32>(fields.speed) * 256);

    MotionDetectorLaser* laser = nullptr;
    if (fields.startDirection == 0)
    {
        mSweepState = eMovingRight_0;
        laser = NewLaser(mLeft, mBottom, mSpriteScale);
    }
    else
    {
        mSweepState = eMovingLeft_2;
        laser = NewLaser(mRight, mBottom, mSpriteScale);
    }
    SetRender(*this, fields.drawFlare == 1);

    mLaserId = laser ? laser->mObjectId : -1;
    // Kept signed and cast back to u16 for each lookup, so an id above 32767 survives: 40000 is
    // stored as -25536 and read as 40000 again.
    mDisableSwitchId = fields.disableSwitch;
    mAlarmSwitchId = fields.alarmSwitch;
    mAlarmDuration = fields.alarmDuration;
    if (laser)
    {
        // Sets the beam's visibility now, so that a detector whose switch is already on does not
        // show its beam until the first update.
        SetRender(*laser, SwitchStates_Get_466020(static_cast<u16>(mDisableSwitchId)) == 0);
    }
}

void MotionDetector::vdtor_468850()
{
    // A carried detector never took a record and its mTlvInfo was never filled in, so there is
    // nothing of its own to reset.
    if (!mOwned)
    {
        Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
    }
    if (MotionDetectorLaser* laser = FindLaser(mLaserId))
    {
        laser->mFlags.Set(kDead);
    }
}

void MotionDetector::PlaceAtOwner(const BaseAnimatedWithPhysicsGameObject& owner)
{
    // The bounds are rebuilt from the greeter's position: at full size a greeter at x 500 gets a
    // sweep from 425 to 575, with the flare 20 above its feet.
    mLeft = FP_Subtract(owner.mPosX, Scaled(mSpriteScale, kSweepHalfWidth));
    mRight = FP_Add(owner.mPosX, Scaled(mSpriteScale, kSweepHalfWidth));
    mTop = FP_Subtract(owner.mPosY, Scaled(mSpriteScale, kAboveOwner));
    mBottom = owner.mPosY;
    mPosX = owner.mPosX;
    mPosY = mTop;
}

void MotionDetector::vUpdate_468A90()
{
    MotionDetectorLaser* laser = FindLaser(mLaserId);
    Greeter* owner = FindOwner(mOwnerId);
    // Tested ahead of the camera-swap return, so a death reset also ends the detector while the
    // camera swaps.
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
    if (sNum_CamSwappers_5C1B66 != 0)
    {
        return;
    }
    // A carried detector whose greeter is gone is about to go too; it must not act as a
    // free-standing one meanwhile. Without its beam there is nothing to sweep or test.
    if ((mOwned && !owner) || !laser)
    {
        return;
    }

    if (!owner)
    {
        // While switched off, the beam keeps its place and its sweep state, and goes on from there
        // once the switch is cleared.
        if (SwitchStates_Get_466020(static_cast<u16>(mDisableSwitchId)))
        {
            SetRender(*laser, false);
            return;
        }
        SetRender(*laser, true);
    }

    // Comes before the beam moves, so the test uses the position the beam was left at by the
    // previous update. For a carried detector it also relies on the flare's visibility set back
    // then.
    Detect(*laser, owner);

    if (owner)
    {
        PlaceAtOwner(*owner);
        // The bounds have just moved with the greeter; adding its velocity carries the beam along,
        // so the sweep runs relative to the greeter instead of lagging behind it.
        laser->mPosX = FP_Add(laser->mPosX, owner->mVelocityX);
        // Detect may just have hidden the flare and the beam. They come back here for as long as
        // the greeter still patrols or turns, and stay hidden once it gives chase; other brain
        // states leave them as they are. A hidden flare also stops detection, see
        // IsInLaser_468980.
        if (owner->mBrainState == GreeterStates::Patrol_0 || owner->mBrainState == GreeterStates::Turn_1)
        {
            SetRender(*this, true);
            SetRender(*laser, true);
            laser->mPosY = owner->mPosY;
        }
        else if (owner->mBrainState == GreeterStates::Chase_4 || owner->mBrainState == GreeterStates::TurnToChase_6)
        {
            SetRender(*this, false);
            SetRender(*laser, false);
        }
    }

    Sweep(*laser);
}

void MotionDetector::Detect(BaseAnimatedWithPhysicsGameObject& laser, BaseGameObject* pOwner)
{
    // Cleared at each test and set again only by a catch, so the triangle's strength drops back as
    // soon as nothing moves in the beam.
    mObjectInBeam = 0;
    if (!gBaseZaduzGameObjects_5C1B7C)
    {
        return;
    }
    PSX_RECT beam{};
    laser.vGetBoundingRect(&beam, 1);
    auto* owner = static_cast<Greeter*>(pOwner);

    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
    {
        auto* obj = static_cast<BaseZaduzGameObject*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i));
        if (!obj)
        {
            break;
        }
        const MivoTypes type = obj->Type();
        if (type == MivoTypes::eTimedMine_10)
        {
            continue;
        }
        if (owner && type != MivoTypes::eJex_69 && type != MivoTypes::eTallek_110)
        {
            continue;
        }

        PSX_RECT rect{};
        obj->vGetBoundingRect(&rect, 1);
        // The rectangles hold their right edge in w and their bottom in h. The margin applies to x
        // only: for a beam from 200 to 210, a creature's right edge must be at least 208 and its
        // left edge at most 202, while touching is enough in y.
        const bool inBeam = beam.x <= rect.w - kBeamMargin && rect.x + kBeamMargin <= beam.w && beam.y <= rect.h &&
                            rect.y <= beam.h;
        // Sprite scale stands for the plane here: a creature of another scale is passed over even
        // when its box meets the beam.
        if (!inBeam || !FP_Equal(obj->mSpriteScale, mSpriteScale))
        {
            continue;
        }

        const bool isHero = obj == sActiveHero_5C1B68;
        // Played on odd frames only, and before the motion test, so the hero hears the beam pass
        // over him even while he keeps still.
        if (isHero && sGnFrame_5C1B84 % 2 == 1)
        {
            SFX_Play_46FA90(kSfxScan, kScanVolume, FP_FromInteger(1));
        }
        // A creature keeping still does not end the search; a moving one further down the list can
        // still be caught.
        if (!IsInLaser_468980(obj, owner))
        {
            continue;
        }

        mObjectInBeam = 1;
        if (!owner)
        {
            // The cry is inside this test as well, so a hero who stays in the beam does not cry
            // out at every update while an alarm is counted.
            if (alarmInstanceCount_5C1BB4 == 0)
            {
                if (auto* alarm = mivo_new<Alarm>())
                {
                    alarm->ctor_4091F0(mAlarmDuration, mAlarmSwitchId, 0, static_cast<Layer>(kAlarmLayer));
                }
                if (isHero && FP_Greater(obj->mHealth, FP_FromInteger(0)))
                {
                    Tallek_SFX_457EC0(kVoiceCaught, 0, 0, nullptr);
                }
            }
        }
        else
        {
            // The side is judged by where the beam stands, not by the creature's own position; a
            // beam exactly at the greeter's x counts as left.
            if (FP_LessEqual(laser.mPosX, owner->mPosX))
            {
                owner->mMotionLeft = 1;
            }
            else
            {
                owner->mMotionRight = 1;
            }
            SetRender(*this, false);
            SetRender(laser, false);
        }
        // The first creature caught, in list order, settles this update; later ones are not looked
        // at.
        return;
    }
}

void MotionDetector::Sweep(BaseAnimatedWithPhysicsGameObject& laser)
{
    switch (mSweepState)
    {
        case eMovingRight_0:
            // The bound is tested before the step, so the beam may pass it by less than one step.
            // With a greeter standing at 500 and a speed of 2, it goes from 574 to 576, and the
            // next update finds it beyond 575 and starts the wait.
            if (FP_GreaterEqual(laser.mPosX, mRight))
            {
                mSweepState = eWaitingRight_1;
                // With one update per frame, a bound found at frame 100 sets 115; the state
                // changes at 116, the first frame past it, and the beam moves again at 117.
                mWaitEndFrame = Now() + kTurnWait;
                PlayTurnSound();
            }
            else
            {
                FP_AddAssign(laser.mPosX, mSpeed);
            }
            break;

        case eWaitingRight_1:
            if (Now() > mWaitEndFrame)
            {
                mSweepState = eMovingLeft_2;
            }
            break;

        case eMovingLeft_2:
            if (FP_LessEqual(laser.mPosX, mLeft))
            {
                mSweepState = eWaitingLeft_3;
                mWaitEndFrame = Now() + kTurnWait;
                PlayTurnSound();
            }
            else
            {
                FP_SubtractAssign(laser.mPosX, mSpeed);
            }
            break;

        case eWaitingLeft_3:
            if (Now() > mWaitEndFrame)
            {
                mSweepState = eMovingRight_0;
            }
            break;

        default:
            break;
    }
}

void MotionDetector::PlayTurnSound()
{
    // The direction is taken from the flare's position, not the beam's, so the sound does not
    // shift as the beam sweeps.
    const CameraPos direction = gMap_5C3030.GetDirection_4811A0(mLevelId, mPathId, mPosX, mPosY);
    SFX_Play_46FC20(kSfxTurn, 0, direction, mSpriteScale);
}

s16 MotionDetector::IsInLaser_468980(BaseZaduzGameObject* pWho, BaseGameObject* pOwner)
{
    const MivoTypes type = pWho->Type();
    if (type == MivoTypes::eJex_69)
    {
        // The hero is judged by his motion number, not by his speed: a motion outside the list
        // counts as moving even if it leaves him in place.
        const bool still = std::find(std::begin(kStillMotions), std::end(kStillMotions), pWho->mCurrentMotion) !=
                           std::end(kStillMotions);
        if (still || (pWho->mLivingFlags & BaseZaduzGameObject::kElectrocuted) || sQwCheat_FlyingEnabled_5C2C08)
        {
            return 0;
        }
    }
    else if (type == MivoTypes::eTallek_110)
    {
        // Here the velocity must be exactly zero to count as still, so 0.5 is seen. The creatures
        // in the last branch are compared by whole part only, and 0.5 passes as still.
        if (sQwCheat_FlyingEnabled_5C2C08 ||
            (FP_Equal(pWho->mVelocityX, FP_FromInteger(0)) && FP_Equal(pWho->mVelocityY, FP_FromInteger(0))))
        {
            return 0;
        }
    }
    else if (FP_GetExponent(pWho->mVelocityX) == 0 && FP_GetExponent(pWho->mVelocityY) == 0)
    {
        return 0;
    }

    // The flare's visibility doubles as the detector's on switch: with the flare hidden, by the
    // record or by a chasing greeter, nothing is caught.
    if (!Renders(*this))
    {
        return 0;
    }
    // Detect has already dropped other types for a carried detector; the test keeps the same rule
    // for a direct call.
    return (!pOwner || type == MivoTypes::eTallek_110 || type == MivoTypes::eJex_69) ? 1 : 0;
}

void MotionDetector::vRender_469120(PrimHeader** ppOt)
{
    Render_424B90(ppOt);
    if (!Renders(*this) || !pScreenManager_5BB5F4 || !pScreenManager_5BB5F4->mCameraOffset)
    {
        return;
    }
    MotionDetectorLaser* laser = FindLaser(mLaserId);
    if (!laser)
    {
        return;
    }

    const FP_Point& camera = *pScreenManager_5BB5F4->mCameraOffset;
    // Only x values go through the width conversion; y values are used as they are.
    const s16 apexX =
        ScaleX_PsxToPc16(static_cast<s16>(FP_GetExponent(mPosX) - FP_GetExponent(camera.x)), 11);
    const s16 apexY = static_cast<s16>(FP_GetExponent(mPosY) - FP_GetExponent(camera.y));
    const s16 beamX = ScaleX_PsxToPc16(static_cast<s16>(FP_GetExponent(FP_Subtract(laser->mPosX, camera.x))), 11);
    const s16 beamBottom = static_cast<s16>(FP_GetExponent(FP_Subtract(laser->mPosY, camera.y)));
    PSX_RECT beam{};
    laser->vGetBoundingRect(&beam, 1);
    // The box serves only for its height, which does not depend on the camera: a box from 120 to
    // 180 gives -60, so a bottom at 200 puts the top at 140.
    const s16 beamTop = static_cast<s16>(beamBottom + (beam.y - beam.h));

    // Each display buffer has its own triangle and blend setting, so building this frame's pair
    // leaves the one queued for the other buffer untouched.
    const u16 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    PrimHeader** ppSlot = OrderingTable_Layer(ppOt, mAnimation.mRenderLayer);

    Poly_F3* pTriangle = &mTriangles[buffer];
    PolyF3_Init(pTriangle);
    Prim_SetXY0(pTriangle, apexX, apexY);
    Prim_SetXY1(pTriangle, beamX, beamBottom);
    Prim_SetXY2(pTriangle, beamX, beamTop);
    Prim_SetRGB0(pTriangle, kTriangleRed, 0, 0);
    Poly_Set_SemiTrans_4F8A60(&pTriangle->mBase, 1);
    OrderingTable_Add_4F8AA0(ppSlot, &pTriangle->mBase);

    // Added after the triangle, so processed before it: while something is caught the triangle adds
    // its whole colour, otherwise a quarter of it.
    Prim_SetTPage* pTPage = &mTPages[buffer];
    Init_SetTPage_4F5B60(pTPage, 0, 0,
                         PSX_getTPage_4F60E0(TPageMode::e16Bit_2, mObjectInBeam ? TPageAbr::eBlend_1 : TPageAbr::eBlend_3,
                                             0, 0));
    OrderingTable_Add_4F8AA0(ppSlot, &pTPage->mBase);

    // The beam passes from one side of the flare to the other, so the corners have no fixed order;
    // the area to redraw must be found from all of them.
    const s32 left = std::min({apexX, beamX});
    const s32 right = std::max({apexX, beamX});
    const s32 top = std::min({apexY, beamBottom, beamTop});
    const s32 bottom = std::max({apexY, beamBottom, beamTop});
    pScreenManager_5BB5F4->InvalidateRect_40EC90(left, top, right, bottom,
                                                 static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
}

void MotionDetector::vScreenChanged_469460()
{
    ScreenChanged_4DC0A0();
    // A free-standing detector's id of -1 finds no object, so it always goes; a carried one stays
    // for as long as its greeter can still be found.
    if (!sObjectIds_5C1B70.Find_449CF0(mOwnerId))
    {
        mFlags.Set(kDead);
    }
}
