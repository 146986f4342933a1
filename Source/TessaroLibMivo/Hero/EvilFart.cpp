/*
 * Runs a cloud that can be possessed, steered and blown up, either by its countdown or by a chant
 * held while it hangs still. The constructor places it beside the active hero, possession makes it
 * the controlled character and notes the camera, and the update counts down before it hands over
 * to the step for mState. A possessed cloud that explodes is only hidden: it lives on with
 * mExploded set until mHandBackFrame has passed, then returns control and camera. Saving stores
 * the countdown, state and frame numbers; loading builds a new cloud and writes them over it.
 */
#include "Hero/EvilFart.hpp"

#include "Core/AnimatedStateHead.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/MivoMemory.hpp"
#include "Effects/Explosion.hpp"
#include "Effects/Particle.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/ThrowableTotalIndicator.hpp"
#include "Hero/Jex.hpp"
#include "Hero/JexSounds.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <cstring>
#include <sstream>
#include <string>

namespace {

constexpr s32 kExplosionAnimResource = 301;
constexpr s32 kBlowAnimResource = 25;
constexpr const char* kFartFile = "EVILFART.BAN";
constexpr const char* kExplosionFile = "EXPLO2.BAN";
constexpr const char* kBlowFile = "JEXBLOW.BAN";

// While the hero reads a hand stone the cloud's time stands still.
constexpr s16 kHandStoneMotion = 86;

constexpr s16 kLayerFullSize = 33;
constexpr s16 kLayerHalfSize = 14;
constexpr u8 kBlendMode = 1;

constexpr s16 kFullRed = 32;
constexpr s16 kFullGreen = 128;
constexpr s16 kEmptyRed = 128;
constexpr s16 kEmptyGreen = 38;
constexpr s16 kBlue = 32;

// Behind the hero's back and down at his middle.
constexpr s32 kBehindHero = 12;
constexpr s32 kBelowHero = 22;
constexpr s32 kStartRayHalfWidth = 3;

// The Full masks serve any non-zero mScale, the Half masks 0, so a cloud collides only with the
// lines chosen for its own plane.
constexpr u32 kWallMaskFull = 0x20006;
constexpr u32 kWallMaskHalf = 0x40060;
constexpr u32 kFloorCeilingMaskFull = 0x20009;
constexpr u32 kFloorCeilingMaskHalf = 0x40090;

// 0.2 per frame, and the limit tested before each step.
constexpr s32 kAccelerationRaw = 13107;
constexpr s32 kSpeedLimit = 4;
constexpr s32 kLookAhead = 3;
constexpr s32 kTestPointHeight = 54;

constexpr s32 kCountdownShown = 250;
constexpr s32 kCountdownStep = 50;
constexpr s32 kAboveCloud = 50;
constexpr s16 kBeepVoice = 7;
constexpr s32 kBeepPitchBase = 300;
constexpr s32 kBeepPitchFactor = 10;

constexpr s32 kIdleMurmurEvery = 30;
constexpr s16 kMurmurVolume = 50;
constexpr s16 kMurmurPitchLow = -2000;
constexpr s16 kMurmurPitchHigh = -1500;
constexpr s32 kPuffEvery = 3;
constexpr s16 kPuffCount = 3;
constexpr s32 kPuffHeight = 55;
constexpr s32 kPuffPitchPerSpeed = 250;
constexpr s32 kPuffPitchBase = -2000;

constexpr s32 kChantSparkleEvery = 4;
constexpr s32 kChantSparkleHeight = 54;
constexpr s32 kDetonationDelay = 15;
constexpr s32 kHandBackAfterChant = 50;
constexpr s32 kHandBackAfterCountdown = 35;
constexpr s32 kDetonationSound = 17;

constexpr s32 kHalfScaleRaw = 0x8000;
constexpr s32 kFullScaleRaw = 0x10000;

// Tells only whether a line was hit; the line and the hit point are dropped. Without a collision
// table the answer is 0, so nothing blocks the cloud.
s32 Raycast(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, u32 mask)
{
    if (!sCollisions_DArray_5C1128)
    {
        return 0;
    }
    PathLine* line = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    return sCollisions_DArray_5C1128->Raycast_417A60(x1, y1, x2, y2, &line, &hitX, &hitY, mask);
}

// Signed, to match the s32 frame numbers it is compared with and that go into the save record.
s32 Frame()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

u32 HeldCommands()
{
    return Input().mPads[sCurrentControllerIndex_5C1BBE].mHeld;
}

// Does not return, so callers can use the value they have just checked without a branch of their
// own. The offset counts bytes from the start of the record.
[[noreturn]] void RecordFault(const char* field, s32 offset, const std::string& value, const char* expected)
{
    std::ostringstream text;
    text << "Fart save record: " << field << " (offset " << offset << ") is " << value << ", " << expected;
    Sys_FatalError(text.str().c_str());
}

std::string Hex(s32 raw)
{
    std::ostringstream text;
    text << "0x" << std::hex << static_cast<u32>(raw);
    return text.str();
}

} // namespace

// Reads scale, plane and position from the active hero, so there must be one. Loading a save comes
// through here too and then replaces those values.
void EvilFart::ctor_422E30()
{
    ctor_408240(0);
    SetType(MivoTypes::eEvilFart_45);

    const FlatAnimRecord rec = AnimRec_Mivo(AnimId::EvilFart_767);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    // The cloud's own animation uses neither of these two; they are claimed at creation, not when
    // the blast happens.
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kExplosionAnimResource);
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kBlowAnimResource);
    mVisualFlags &= static_cast<u16>(~kApplyShadowZoneColour);

    Jex* hero = sActiveHero_5C1B68;
    mSpriteScale = hero->mSpriteScale;
    mScale = hero->mScale;
    mAnimation.mRenderLayer = mScale == 1 ? kLayerFullSize : kLayerHalfSize;

    // A flipped hero faces left, so his back is to the right: at full scale and x 100 the cloud
    // starts at 112, and at 88 when he is not flipped.
    const FixedPoint behind = Scaled(mSpriteScale, kBehindHero);
    mPosX = (hero->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? FP_Add(hero->mPosX, behind)
                                                                        : FP_Subtract(hero->mPosX, behind);
    mPosY = FP_Add(hero->mPosY, Scaled(mSpriteScale, kBelowHero));

    // A wall right at the start point would hold the cloud on its far side.
    if (Raycast(FP_Subtract(mPosX, FP(kStartRayHalfWidth)), mPosY, FP_Add(mPosX, FP(kStartRayHalfWidth)), mPosY,
                mScale ? kWallMaskFull : kWallMaskHalf))
    {
        // Only x falls back to the hero; the height below him stays as set.
        mPosX = hero->mPosX;
    }

    mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
    mLivingFlags &= static_cast<u16>(~kPossessed);
    mLivingFlags |= kCanBePossessed | kInvisible;
    mRed = kFullRed;
    mGreen = kFullGreen;
    mBlue = kBlue;
    mState = FartStates::Free_0;
    mExploded = 0;
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mChantLatch = 0;
    mAnimation.mBlendMode = kBlendMode;
    mCountdown = kFreeCountdown;
}

EvilFart::~EvilFart()
{
    // Nothing may keep steering a fart that is gone: one restored as controlled may die free, or
    // straight away when it could not be built.
    if (this == sControlledCharacter_5C1B8C)
    {
        sControlledCharacter_5C1B8C = sActiveHero_5C1B68;
    }
    // A fart restored as not drawable is still in the drawable and animation lists, which the base
    // leaves only for drawable objects.
    if (!mFlags.Get(kListAddFailed))
    {
        // Skipped when joining the lists failed, as there is then nothing to leave.
        mFlags.Set(kDrawable);
    }
}

// The countdown starts afresh at the possessed length, whatever the free cloud had left. Level,
// path and camera are noted now because the cloud may be steered elsewhere before vUpdate_423100
// has to go back to them.
void EvilFart::vOnPossesed_423DA0()
{
    mLivingFlags |= kPossessed;
    mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
    mCountdown = kPossessedCountdown;
    mAnimation.mBlendMode = kBlendMode;
    mPossessedLevel = gMap_5C3030.currentLevel;
    mPossessedPath = gMap_5C3030.currentPath;
    mPossessedCamera = gMap_5C3030.currentCamera;
    sControlledCharacter_5C1B8C = this;
    mState = FartStates::Steered_1;
    // The chant may still be held at this moment. The latch makes UpdateSteered ignore it until it
    // has been let go once; otherwise the cloud could start to detonate straight after being
    // possessed.
    mChantLatch = 1;
    mRed = kFullRed;
    mGreen = kFullGreen;
    mBlue = kBlue;
}

// Changes only the speeds; UpdateSteered moves the cloud afterwards. The two axes are independent,
// and opposite keys held together cancel out below the limit.
void EvilFart::InputControlFart_423BB0()
{
    const FixedPoint a = FP_FromRaw(kAccelerationRaw);
    const FixedPoint limit = FP(kSpeedLimit);
    const u32 held = HeldCommands();

    // The limit is tested before the step, so the speed can end just above it: 20 steps give
    // 262140 raw, still under 4 (262144), and the 21st gives 275247, about 4.2.
    if ((held & InputCommands::eRight) && FP_Less(mVelocityX, limit))
    {
        mVelocityX = FP_Add(mVelocityX, a);
    }
    if ((held & InputCommands::eLeft) && FP_Greater(mVelocityX, FP_Negate(limit)))
    {
        mVelocityX = FP_Subtract(mVelocityX, a);
    }
    if ((held & InputCommands::eDown) && FP_Less(mVelocityY, limit))
    {
        mVelocityY = FP_Add(mVelocityY, a);
    }
    if ((held & InputCommands::eUp) && FP_Greater(mVelocityY, FP_Negate(limit)))
    {
        mVelocityY = FP_Subtract(mVelocityY, a);
    }

    // With neither key held the speed falls by one step a frame. Speeds built from whole steps
    // land exactly on 0, which the chant test in UpdateSteered relies on; a speed smaller than one
    // step would be taken below 0 and put back by the second test, and never come to rest.
    if (!(held & (InputCommands::eRight | InputCommands::eLeft)))
    {
        if (FP_Greater(mVelocityX, FixedPoint{}))
        {
            mVelocityX = FP_Subtract(mVelocityX, a);
        }
        if (FP_Less(mVelocityX, FixedPoint{}))
        {
            mVelocityX = FP_Add(mVelocityX, a);
        }
    }
    if (!(held & (InputCommands::eUp | InputCommands::eDown)))
    {
        if (FP_Greater(mVelocityY, FixedPoint{}))
        {
            mVelocityY = FP_Subtract(mVelocityY, a);
        }
        if (FP_Less(mVelocityY, FixedPoint{}))
        {
            mVelocityY = FP_Add(mVelocityY, a);
        }
    }
}

// Blends from the full to the empty colour by the share of the countdown left. Halfway, red is 128
// - 96 × 0.5 = 80 and green 38 + 90 × 0.5 = 83; blue does not change. The full length depends on
// mState, so state and countdown must be changed together, as possession does. While detonating
// the colour stands still.
void EvilFart::UpdateFartColour()
{
    const s32 full = mState == FartStates::Free_0 ? kFreeCountdown : kPossessedCountdown;
    const FixedPoint t = FP_Divide(FP(mCountdown), FP(full));
    mRed = static_cast<s16>(FP_GetExponent(FP_Subtract(FP(kEmptyRed), FP_Multiply(FP(kEmptyRed - kFullRed), t))));
    mGreen =
        static_cast<s16>(FP_GetExponent(FP_Add(FP(kEmptyGreen), FP_Multiply(FP(kFullGreen - kEmptyGreen), t))));
}

// Makes only the blast, above the cloud by 50 times the scale. Hiding or deleting the cloud is
// left to the caller, which does so even if no explosion could be allocated.
void EvilFart::BlowUp()
{
    if (auto* explosion = mivo_new<Explosion>())
    {
        explosion->ctor_4A1200(mPosX, FP_Subtract(mPosY, Scaled(mSpriteScale, kAboveCloud)), mSpriteScale, 0);
    }
}

// Answers 1 while the cloud is alive and 0 once it is marked dead. Only an electric wall has an
// effect; a null source is allowed.
s16 EvilFart::VTakeDamage_423B70(BaseGameObject* pFrom)
{
    if (mFlags.Get(kDead))
    {
        return 0;
    }
    if (pFrom && pFrom->Type() == MivoTypes::eElectricWall_39)
    {
        // The blast comes from the next vUpdate_423100 that counts, which takes 0 to -1. A cloud
        // that has already exploded does not blow up again.
        mCountdown = 0;
    }
    return 1;
}

// Shows a number at each multiple of 50 from 250 down: 5 at 250, 4 at 200, and 1 at 50. The beep
// climbs with it, from (300 - 250) × 10 = 500 to 2500. Free and possessed clouds both count aloud
// this way.
void EvilFart::ShowCountdown()
{
    if (mCountdown < 1 || mCountdown > kCountdownShown || mCountdown % kCountdownStep != 0 || mExploded)
    {
        return;
    }
    if (auto* indicator = mivo_new<ThrowableTotalIndicator>())
    {
        indicator->ctor_431CB0(mPosX, FP_Subtract(mPosY, Scaled(mSpriteScale, kAboveCloud)),
                               static_cast<Layer>(mAnimation.mRenderLayer), mAnimation.mSpriteScale,
                               static_cast<s16>(mCountdown / kCountdownStep), 1);
    }
    // The beep comes from where the number shows.
    const FixedPoint y = mPosY;
    mPosY = FP_Subtract(mPosY, Scaled(mSpriteScale, kAboveCloud));
    Tallek_SFX_457EC0(kBeepVoice, 0, (kBeepPitchBase - mCountdown) * kBeepPitchFactor, this);
    // The raised height is for the sound alone; left in place, it would lift the cloud by that
    // much with every beep.
    mPosY = y;
}

// The countdown runs before the state's step, so the colour already shows the new value. Marking
// the cloud dead does not end the update: the later steps still run this once.
void EvilFart::vUpdate_423100()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    const bool heroReadsHandStone = sActiveHero_5C1B68->mCurrentMotion == kHandStoneMotion;
    if (!heroReadsHandStone)
    {
        mCountdown--;
        // The blast comes below 0, not at 0, so a countdown of 1 lasts one more update. The
        // countdown keeps falling afterwards, and mExploded is what stops a second blast.
        if (mCountdown < 0 && !mExploded)
        {
            BlowUp();
            // A free cloud has no control to give back and goes at once. A possessed one must live
            // on, hidden, so that the blast can be watched before the camera leaves.
            if (mState == FartStates::Free_0)
            {
                mFlags.Set(kDead);
            }
            else
            {
                mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
                mExploded = 1;
                mHandBackFrame = Frame() + kHandBackAfterCountdown;
            }
        }
    }

    // The comparison is strict: a blast by countdown at frame 1000 sets 1035, and control returns
    // at 1036.
    if (mExploded && Frame() > mHandBackFrame)
    {
        sControlledCharacter_5C1B8C = sActiveHero_5C1B68;
        mFlags.Set(kDead);
        gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(mPossessedLevel), mPossessedPath, mPossessedCamera,
                                        CameraSwapEffects::eInstantChange_0, 0, 0);
    }

    ShowCountdown();

    switch (mState)
    {
        case FartStates::Free_0:
            UpdateFartColour();
            break;
        case FartStates::Steered_1:
            UpdateSteered();
            break;
        case FartStates::Detonating_2:
            UpdateDetonating();
            break;
    }
}

// Murmur and puffs go by the speed of the previous frame; then come input, the wall test, the
// floor and ceiling test, and the chant. Each test moves the cloud along its own axis when the way
// is free.
void EvilFart::UpdateSteered()
{
    // A whole part of 0 is enough to count as idle here, while the chant further down asks for a
    // speed of exactly 0.
    if (FP_GetExponent(mVelocityX) == 0 && FP_GetExponent(mVelocityY) == 0)
    {
        // Every 30th frame has an even chance of a murmur, so one is heard about every 60 frames.
        if (Frame() % kIdleMurmurEvery == 0 && Math_RandomRange_496AB0(0, 1) == 0)
        {
            Tallek_SFX_457EC0(kBeepVoice, kMurmurVolume, Math_RandomRange_496AB0(kMurmurPitchLow, kMurmurPitchHigh),
                              nullptr);
        }
    }
    else if (Frame() % kPuffEvery == 0)
    {
        const FixedPoint ax = FP_Abs(mVelocityX);
        const FixedPoint ay = FP_Abs(mVelocityY);
        const FixedPoint speed = FP_Greater(ax, ay) ? ax : ay;
        New_Smoke_Particles_426C70(mPosX, FP_Subtract(mPosY, Scaled(mSpriteScale, kPuffHeight)),
                                   FP_Multiply(FP_FromDouble(0.5), mSpriteScale), kPuffCount, static_cast<u8>(mRed),
                                   static_cast<u8>(mGreen), static_cast<u8>(kBlue));
        // The faster axis sets the pitch: speed 2 gives 500 - 2000 = -1500, speed 4 gives -1000.
        Tallek_SFX_457EC0(kBeepVoice, kMurmurVolume,
                          FP_GetExponent(FP_Multiply(speed, FP(kPuffPitchPerSpeed))) + kPuffPitchBase, nullptr);
    }

    InputControlFart_423BB0();
    SetActiveCameraDelayedFromDir_408C40();

    // The rays reach 3 units past the next position, on the side the cloud is moving to; a speed
    // of 0 counts as right or down. At x 100 a speed of 2 tests as far as 105, and -2 as far as
    // 95.
    const FixedPoint dx = FP(FP_Less(mVelocityX, FixedPoint{}) ? -kLookAhead : kLookAhead);
    const FixedPoint dy = FP(FP_Less(mVelocityY, FixedPoint{}) ? -kLookAhead : kLookAhead);
    const FixedPoint h = Scaled(mSpriteScale, kTestPointHeight);

    // A wall takes away only the sideways speed, so the cloud can still slide up or down along it.
    if (Raycast(mPosX, FP_Subtract(mPosY, h), FP_Add(FP_Add(mPosX, dx), mVelocityX),
                FP_Subtract(FP_Add(FP_Add(mPosY, dy), mVelocityY), h), mScale ? kWallMaskFull : kWallMaskHalf))
    {
        mVelocityX = FixedPoint{};
    }
    else
    {
        mPosX = FP_Add(mPosX, mVelocityX);
    }

    // Starts from the x that the wall test has just settled, so the order of the two tests
    // matters. A hit stops only the vertical movement.
    if (Raycast(mPosX, FP_Subtract(mPosY, h), FP_Add(FP_Add(mPosX, mVelocityX), dx),
                FP_Subtract(FP_Add(FP_Add(mPosY, dy), mVelocityY), h),
                mScale ? kFloorCeilingMaskFull : kFloorCeilingMaskHalf))
    {
        mVelocityY = FixedPoint{};
    }
    else
    {
        mPosY = FP_Add(mPosY, mVelocityY);
    }

    const bool chanting = Input_IsChanting_45F260() != 0;
    if (!chanting)
    {
        mChantLatch = 0;
    }
    mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
    mAnimation.mBlendMode = kBlendMode;

    // Needs a complete standstill and a chant begun since possession; a chant held while drifting
    // takes effect once the cloud has stopped.
    if (FP_Equal(mVelocityX, FixedPoint{}) && FP_Equal(mVelocityY, FixedPoint{}) && chanting && !mChantLatch)
    {
        mState = FartStates::Detonating_2;
        // Both frames are set when the chant begins. Started at frame 1000 and held, it brings the
        // blast at 1016 and the return at 1051, which leaves 35 frames to see the explosion. The
        // second frame means nothing until mExploded is set.
        mDetonationFrame = Frame() + kDetonationDelay;
        mHandBackFrame = Frame() + kHandBackAfterChant;
        SFX_Play_46FA90(static_cast<SoundEffect>(kDetonationSound), 0, FP(1));
    }

    UpdateFartColour();
}

// The chant must be held until the blast. Letting go returns to steering, and a new chant sets
// both frames again, so the delay starts over.
void EvilFart::UpdateDetonating()
{
    if (!Input_IsChanting_45F260())
    {
        mState = FartStates::Steered_1;
        return;
    }
    if (Frame() % kChantSparkleEvery == 0)
    {
        // Leaving here skips no blast, since the test below also asks for mExploded to be clear.
        if (mExploded)
        {
            return;
        }
        const s16 r1 = Math_RandomRange_496AB0(-20, 20);
        const s16 r2 = Math_RandomRange_496AB0(-20, 10);
        New_TintChant_Particle_426BE0(
            FP_Add(mPosX, Scaled(mSpriteScale, r1)),
            FP_Subtract(FP_Add(mPosY, Scaled(mSpriteScale, r2)), Scaled(mSpriteScale, kChantSparkleHeight)),
            mSpriteScale, static_cast<Layer>(0));
    }
    // No return frame is set here: the one chosen at the start of the chant still holds. A
    // countdown that ran out earlier has already set mExploded, so there is one blast, not two.
    if (!mExploded && Frame() > mDetonationFrame)
    {
        BlowUp();
        mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        mExploded = 1;
    }
}

// The buffer is read before it is written, so all of the record's bytes must be readable. Returns
// the number of bytes the record takes.
s32 EvilFart::vGetSaveState_4283F0(u8* pBuffer)
{
    EvilFart_State state;
    // The two reserved bytes keep what the buffer held.
    std::memcpy(&state, pBuffer, sizeof(state));
    WriteAnimatedStateHead(state, MivoTypes::eEvilFart_45, *this);
    state.mPossessedLevel = mPossessedLevel;
    state.mPossessedPath = mPossessedPath;
    state.mPossessedCamera = mPossessedCamera;
    state.mFlags = 0;
    // Control is kept as a flag because a pointer would mean nothing after loading;
    // CreateFromSaveState_4281C0 points sControlledCharacter_5C1B8C at the new object instead.
    if (sControlledCharacter_5C1B8C == this)
    {
        state.mFlags |= EvilFart_State::kControlled;
    }
    if (mExploded)
    {
        state.mFlags |= EvilFart_State::kExploded;
    }
    state.mCountdown = mCountdown;
    state.mState = mState;
    // This and the next are absolute values of the frame counter, not time left, so they hold only
    // against a counter that goes on from the saved moment.
    state.mDetonationFrame = mDetonationFrame;
    state.mHandBackFrame = mHandBackFrame;
    std::memcpy(pBuffer, &state, sizeof(state));
    return kSaveStateSize;
}

// Length, scale and state are checked before anything is built, and a bad one is fatal. Every
// other way out returns the full record size, even when no cloud was made, so the result does not
// tell whether there is one.
s32 EvilFart::CreateFromSaveState_4281C0(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        RecordFault("length", 0, std::to_string(bytesLeft) + " bytes", "needs 60");
    }
    EvilFart_State s{};
    ReadAnimatedStateHead(in, s);
    s.mPossessedLevel = in.S16();
    s.mPossessedPath = in.S16();
    s.mPossessedCamera = in.S16();
    s.mFlags = in.U16();
    s.mCountdown = in.S16();
    s.mState = static_cast<FartStates>(in.S16());
    // The two reserved bytes; without the skip both frame numbers would be read two bytes too
    // early.
    in.Skip(2);
    s.mDetonationFrame = in.S32();
    s.mHandBackFrame = in.S32();

    // Only these two scales are accepted because plane and render layer are worked out from them
    // below: 0x10000 gives plane 1, 0x8000 plane 0.
    if (s.mSpriteScale.fpValue != kHalfScaleRaw && s.mSpriteScale.fpValue != kFullScaleRaw)
    {
        RecordFault("sprite scale", 28, Hex(s.mSpriteScale.fpValue), "not 0.5 or 1.0");
    }
    // Checked as a plain number, since the cast to the enum accepts anything. A state outside the
    // range would match no case in vUpdate_423100, and the cloud would neither move nor change
    // colour.
    const s16 state = static_cast<s16>(s.mState);
    if (state < static_cast<s16>(FartStates::Free_0) || state > static_cast<s16>(FartStates::Detonating_2))
    {
        RecordFault("state", 48, std::to_string(state), "not 0, 1 or 2");
    }

    // The files are loaded before the constructor runs, because it asks for the resources.
    ResourceManager::LoadResourceFile_49C170(kFartFile, nullptr);
    ResourceManager::LoadResourceFile_49C170(kExplosionFile, nullptr);
    ResourceManager::LoadResourceFile_49C170(kBlowFile, nullptr);

    auto* fart = mivo_new<EvilFart>();
    if (!fart)
    {
        return kSaveStateSize;
    }
    fart->ctor_422E30();
    if (fart->mFlags.Get(kDead))
    {
        // Without its file the fart went at once.
        return kSaveStateSize;
    }

    // Before the first step the frame is -1; a frame past the table would be read outside it.
    const s32 frames = fart->mAnimation.Get_Frame_Count_40AC70();
    // With 12 frames, -1 to 11 pass and 12 is fatal. Without an animation there is no table to
    // check against.
    if (fart->mAnimation.mAnimRes && (s.mCurrentFrame < -1 || s.mCurrentFrame >= frames))
    {
        RecordFault("current frame", 32, std::to_string(s.mCurrentFrame),
                    ("outside the fart's frame table of " + std::to_string(frames) + " frames").c_str());
    }

    // Set only now that no check is left to fail. A record without the flag leaves the controlled
    // character as it is.
    if (s.mFlags & EvilFart_State::kControlled)
    {
        sControlledCharacter_5C1B8C = fart;
    }
    fart->mPosX = s.mPosX;
    fart->mPosY = s.mPosY;
    fart->mVelocityX = s.mVelocityX;
    fart->mVelocityY = s.mVelocityY;
    fart->mPathId = s.mPathId;
    fart->mLevelId = s.mLevelId;
    fart->mSpriteScale = s.mSpriteScale;
    // The plane goes with the scale: the hero the fart was made from may stand on the other one.
    fart->mScale = s.mSpriteScale.fpValue == kFullScaleRaw ? 1 : 0;
    // The constructor chose the layer from the hero's plane, so it has to be chosen again for the
    // restored one.
    fart->mAnimation.mRenderLayer = fart->mScale == 1 ? kLayerFullSize : kLayerHalfSize;
    fart->mRed = s.mRed;
    fart->mGreen = s.mGreen;
    fart->mBlue = s.mBlue;
    fart->mAnimation.mCurrentFrame = s.mCurrentFrame;
    fart->mAnimation.mFrameChangeCounter = s.mFrameChangeCounter;
    fart->mFlags.Set(kDrawable, (s.mDrawable & 1) != 0);
    if (s.mAnimRender & 1)
    {
        fart->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    }
    else
    {
        fart->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    }
    // The record has no last-frame flag of its own, so it is worked out again: with 12 frames,
    // frame 11 sets it. The test for frames > 0 matters because with none, a saved -1 would equal
    // 0 - 1 and pass as the last frame.
    if (frames > 0 && s.mCurrentFrame == frames - 1)
    {
        fart->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
    }
    fart->mPossessedLevel = s.mPossessedLevel;
    fart->mPossessedPath = s.mPossessedPath;
    fart->mPossessedCamera = s.mPossessedCamera;
    fart->mExploded = (s.mFlags & EvilFart_State::kExploded) ? 1 : 0;
    fart->mCountdown = s.mCountdown;
    fart->mState = s.mState;
    fart->mDetonationFrame = s.mDetonationFrame;
    fart->mHandBackFrame = s.mHandBackFrame;
    return kSaveStateSize;
}
