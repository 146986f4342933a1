/*
 * Runs one frame of whichever motion the crawler is in: moves it along the floor or through the
 * air, plays its sounds and picks the motion that follows. Several motions end in
 * HandleCommon_41C0B0, which turns the player's keys, or an mNextMotion already set, into the next
 * motion. Crawling and pushing a wall share MoveOnLine_41C3D0; losing the floor there leads to the
 * falling motions, which share FallStep and measure the drop from mLastLineY. Using a locker ends
 * in TransformAtLocker, which can put a guard in the crawler's place and hand player control to
 * it.
 */
#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"

#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Creatures/CrawlingGroxButton.hpp"
#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Creatures/Grox/Grox.hpp"
#include "Creatures/Grox/GroxSounds.hpp"
#include "Effects/Particle.hpp"
#include "Effects/SnoozeParticle.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/PlatformBase.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <iterator>

namespace {

// The values match the numbers at the end of the M_ handlers' names. 12 and 13 have handlers too
// but no name here, as no code below switches to them.
enum Motion : s16
{
    kIdle = 0,
    kUsingButton = 1,
    kWakingUp = 2,
    kCrawling = 3,
    kStartFalling = 4,
    kFalling = 5,
    kLanding = 6,
    kToShaking = 7,
    kSpeaking = 8,
    kSnoozing = 9,
    kPushingWall = 10,
    kTurnAround = 11,
    kShakingToIdle = 14,
    kEndCrawling = 15,
    kIdleToPushingWall = 16,
    kEndPushingWall = 17,
};

// x velocity of the crawl by the animation's frame; one cycle covers about a grid block.
constexpr FixedPoint kCrawlVelocities[] = {
    FP_FromRaw(0),       FP_FromRaw(0),       FP_FromRaw(0),       FP_FromRaw(0x12B85), FP_FromRaw(0x28F5C),
    FP_FromRaw(0x2D999), FP_FromRaw(0x23AE1), FP_FromRaw(0x1DEB8), FP_FromRaw(0x37851), FP_FromRaw(0x39C28),
    FP_FromRaw(0x3F5C2), FP_FromRaw(0x2B0A3), FP_FromRaw(0),       FP_FromRaw(0),       FP_FromRaw(0),
};

// Where the crawler's shoulders meet a wall, times the sprite scale.
constexpr s32 kWallHeight = 30;
constexpr FixedPoint kGravity = FP_FromRaw(0x1CCCC);
// A fall of more than this many grid blocks below the last floor bursts the crawler.
constexpr s32 kFatalFallBlocks = 5;

// A claim opens the locker; the crawler acts on it this many frames later.
constexpr s32 kLockerClaimDelay = 20;
constexpr u8 kLockerClaimBit = 0x1;
constexpr s32 kLockerSoundFrame = 7;
constexpr s32 kButtonPressFrame = 8;
// The puff of the change, below the crawler's position, times the sprite scale.
constexpr s32 kChangePuffDrop = 45;
// The new flying guard starts this far above the crawler, not scaled.
constexpr s32 kFlyingGroxRise = 15;

constexpr s32 kGroxBasicResourceId = 412;
constexpr s32 kFlyingGroxResourceId = 450;

constexpr SoundEffect kSfxLocker = static_cast<SoundEffect>(93);
constexpr SoundEffect kSfxIntoGrox = static_cast<SoundEffect>(114);
constexpr SoundEffect kSfxIntoFlyingGrox = static_cast<SoundEffect>(113);

// Body sounds.
constexpr s16 kSoundSnoreIn = 4;
constexpr s16 kSoundSnoreOut = 5;
constexpr s16 kSoundCrawlFirst = 14;
constexpr s16 kSoundCrawlLast = 16;
constexpr u32 kSnoreEvery = 32;
constexpr u32 kSnoreHalfCycle = 25;
constexpr s32 kSnoreOffset = 10;

// Words.
constexpr u8 kWordWhat = 9;
constexpr s16 kWordGruntFirst = 13;
constexpr s16 kWordGruntLast = 14;
constexpr s32 kSpeakFrame = 2;
constexpr s32 kTurnSoundFrame = 8;

// The eight voice-word commands in the order they are tried, with the word each says (in a demo
// and out of one).
struct VoiceWord
{
    u32 command;
    u8 word;
    u8 demoWord;
};
constexpr VoiceWord kVoiceWords[] = {
    {InputCommands::eVoxcall1, 0, 0}, {InputCommands::eVoxcall3, 8, 2}, {InputCommands::eVoxcall4, 2, 8},
    {InputCommands::eVoxcall2, 1, 1}, {InputCommands::eVoxcall6, 5, 5}, {InputCommands::eVoxcall7, 6, 6},
    {InputCommands::eVoxcall5, 7, 7}, {InputCommands::eVoxcall8, 3, 3},
};

bool Held(u32 bits)
{
    return Input().IsHeld(bits);
}

bool Pressed(u32 bits)
{
    return Input().IsPressed(bits);
}

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

bool IsPlatformLine(const PathLine* pLine)
{
    return pLine->mLineType == PlatformBase::kFullScaleLineType || pLine->mLineType == PlatformBase::kHalfScaleLineType;
}

s16 RandomCrawlSound()
{
    return Math_RandomRange_496AB0(kSoundCrawlFirst, kSoundCrawlLast);
}

} // namespace

bool CrawlingGrox::IsControlled() const
{
    return sControlledCharacter_5C1B8C == this;
}

// Asks for more than possession: the brain must also be in sub-state 1. A beating moves it to
// sub-state 3, and HandleCommon_41C0B0 ignores the keys until it is 1 again.
bool CrawlingGrox::UnderPlayerControl() const
{
    return mBrain.Is(&CrawlingGrox::Brain_3_Possessed_41A5B0) && mBrainSubState == 1;
}

FixedPoint CrawlingGrox::GridStepAhead() const
{
    const FixedPoint step = ScaleToGridSize_4498B0(mSpriteScale);
    return FacesLeft() ? FP_Negate(step) : step;
}

bool CrawlingGrox::WallAhead()
{
    return WallHit_408750(Scaled(mSpriteScale, kWallHeight), GridStepAhead()) != 0;
}

void CrawlingGrox::SayGrunt()
{
    const s16 word = Math_RandomRange_496AB0(kWordGruntFirst, kWordGruntLast);
    Grox_Voxcall_SFX_4C04F0(static_cast<GroxSpeak>(word), 0, 0, this);
}

// First turns keys into mNextMotion, if the player is in control, then starts that motion. Values
// not listed in the switch, such as kShakingToIdle, start nothing here and stay in mNextMotion.
void CrawlingGrox::HandleCommon_41C0B0()
{
    MapFollowMe_408D10(1);

    if (UnderPlayerControl())
    {
        if (Held(InputCommands::eRight))
        {
            mNextMotion = FacesLeft() ? kTurnAround : kCrawling;
        }
        else if (Held(InputCommands::eLeft))
        {
            mNextMotion = FacesLeft() ? kCrawling : kTurnAround;
        }
        else if (Pressed(InputCommands::eUp))
        {
            // A locker is looked for before a button. The result also overwrites any earlier
            // locker, and M_UsingButton_1_41B890 tells the two uses apart by it.
            mLockerTlv = FindPantsOrWings_419750();
            if (!mLockerTlv)
            {
                if (BaseGameObject* pButton = FindGroxButton_419840())
                {
                    mNextMotion = kUsingButton;
                    mButtonId = pButton->mObjectId;
                }
                else
                {
                    mNextMotion = kSpeaking;
                    mSpeakWord = kWordWhat;
                }
            }
            else if (mLockerTlv->mTlvState == 0)
            {
                // Claimed: the locker opens, and no other crawler can take it meanwhile.
                mLockerTlv->mTlvState |= kLockerClaimBit;
                mNextMotion = kUsingButton;
                mBrainTimer = Now() + kLockerClaimDelay;
            }
        }

        const bool inDemo = Input().Is_Demo_Playing_45F220() != 0;
        for (const VoiceWord& voice : kVoiceWords)
        {
            if (Pressed(voice.command))
            {
                // The first pressed command in table order wins. eVoxcall3 gives word 8 in play
                // and 2 in a demo; eVoxcall4 is the reverse.
                mSpeakWord = inDemo ? voice.demoWord : voice.word;
                break;
            }
        }

        // A waiting word overrides whatever motion the keys chose above.
        if (mSpeakWord != kNoWord)
        {
            mNextMotion = kSpeaking;
        }
    }

    switch (mNextMotion)
    {
        // -1 stands for no motion chosen: the crawler settles to idle, and one already idle isn't
        // restarted.
        case -1:
            if (mCurrentMotion != kIdle)
            {
                mNextMotion = kIdle;
                Set_AnimAndMotion_419890(kIdle, 1);
            }
            break;

        case kIdle:
        case kUsingButton:
        case kToShaking:
        case kSpeaking:
        case kTurnAround:
            Set_AnimAndMotion_419890(mNextMotion, 1);
            break;

        case kCrawling:
            // Only the controlled crawler is checked for a wall; it leans into the wall instead of
            // starting a crawl.
            if (IsControlled() && WallAhead())
            {
                mNextMotion = kIdleToPushingWall;
            }
            Set_AnimAndMotion_419890(mNextMotion, 1);
            break;

        default:
            break;
    }
}

// Returns 1 while the crawl may go on and 0 once a wall or the end of the floor has stopped it. On
// 0, M_Crawling_3_41B280 skips its own choice of motion, which could replace the pushing or
// falling one just set.
s16 CrawlingGrox::CanCrawl_41C5D0()
{
    // The table has 15 entries; a frame outside them gives no speed instead of reading past the
    // end. Taken as 16.16, frame 10 gives about 3.96, so a crawler facing left at scale 0.5 moves
    // at -1.98.
    const s32 frame = mAnimation.mCurrentFrame;
    const FixedPoint velocity =
        frame >= 0 && frame < static_cast<s32>(std::size(kCrawlVelocities)) ? kCrawlVelocities[frame] : FixedPoint{};
    mVelocityX = FP_Multiply(FacesLeft() ? FP_Negate(velocity) : velocity, mSpriteScale);

    if (IsControlled() && WallAhead())
    {
        mFallDeceleration = FixedPoint{};
        mVelocityY = FixedPoint{};
        Set_AnimAndMotion_419890(kPushingWall, 1);
        // Closes a quarter of the distance to the grid column per step: at x 92 with the column at
        // 100 the velocity is 2. M_PushingWall_10_41B400 keeps applying it and clears it on frame
        // 4.
        const s32 snapped = SnapToXGrid_449930(mSpriteScale, FP_GetExponent(mPosX));
        mVelocityX = FP_Divide(FP_Subtract(FP_FromInteger(snapped), mPosX), FP(4));
        SayGrunt();
        return 0;
    }

    MoveOnLine_41C3D0();
    return mCollisionLine ? 1 : 0;
}

// Moves along the floor by mVelocityX and keeps the platform link in step with the line under the
// crawler. mCollisionLine is null afterwards if the floor ran out, which CanCrawl_41C5D0 reports
// as 0.
void CrawlingGrox::MoveOnLine_41C3D0()
{
    // An id that names another kind of object is no platform.
    PlatformBase* pPlatform = dynamic_cast<PlatformBase*>(sObjectIds_5C1B70.Find_449CF0(mPlatformId));

    if (!mCollisionLine)
    {
        // The height where the floor was lost; FallStep measures the drop from it.
        mLastLineY = mPosY;
        Set_AnimAndMotion_419890(kFalling, 1);
        return;
    }

    mCollisionLine = mCollisionLine->MoveOnLine_418260(&mPosX, &mPosY, mVelocityX);
    if (!mCollisionLine)
    {
        // Off the end of the floor.
        vOnTrapDoorOpen_41C580();
        mLastLineY = mPosY;
        if (mCurrentMotion == kCrawling)
        {
            Set_AnimAndMotion_419890(kStartFalling, 1);
        }
        mFallDeceleration = FP(1);
        mPosX = FP_Add(mPosX, mVelocityX);
        return;
    }

    if (pPlatform)
    {
        // From a platform onto ordinary floor: the platform is told that this crawler has left,
        // and the id goes back to -1. The reverse step, from floor onto a platform line, is taken
        // below.
        if (!IsPlatformLine(mCollisionLine))
        {
            pPlatform->vRemoveCount(this);
            mPlatformId = -1;
        }
    }
    else if (IsPlatformLine(mCollisionLine))
    {
        PlatformCollide_41C500();
    }
}

void CrawlingGrox::PlatformCollide_41C500()
{
    if (!ObjList_5C1B78)
    {
        return;
    }
    PSX_RECT rect{};
    vGetBoundingRect(&rect, 1);
    // The box is passed as two corners. Moving both down by 5 keeps its size but lets it reach
    // below the feet to the platform: y 60 to 100 becomes 65 to 105.
    vOnCollisionWith(PSX_Point{rect.x, static_cast<s16>(rect.y + 5)}, PSX_Point{rect.w, static_cast<s16>(rect.h + 5)},
                     ObjList_5C1B78, 1, static_cast<TCollisionCallBack>(&CrawlingGrox::OnPlatformTouched));
}

void CrawlingGrox::M_Idle_0_41B260()
{
    HandleCommon_41C0B0();
}

// Serves three cases: a button, pressed on frame 8; a locker, timed by mBrainTimer; and neither,
// where the last frame returns to HandleCommon_41C0B0.
void CrawlingGrox::M_UsingButton_1_41B890()
{
    BaseGameObject* pButton = sObjectIds_5C1B70.Find_449CF0(mButtonId);
    if (pButton && mAnimation.mCurrentFrame == kButtonPressFrame)
    {
        // An id that has come to name another kind of object presses nothing.
        if (pButton->Type() == MivoTypes::eCrawlingGroxButton_16)
        {
            static_cast<CrawlingGroxButton*>(pButton)->UseButton_414C60();
        }
        // Cleared so that the button is pressed once, even if frame 8 lasts several updates.
        mButtonId = -1;
        return;
    }

    if (mLockerTlv)
    {
        if (mAnimation.mCurrentFrame == kLockerSoundFrame)
        {
            SFX_Play_46FA90(kSfxLocker, 0, FP(1));
        }
        // Claimed on frame 100, mBrainTimer is 120: the puff appears on 119, nothing happens on
        // 120 and the change comes on 121. The puff needs an exact match, so it shows once.
        if (Now() == mBrainTimer - 1)
        {
            New_DestroyOrCreateObject_Particle_426F40(
                mPosX, FP_Add(mPosY, Scaled(mSpriteScale, kChangePuffDrop)), mSpriteScale);
        }
        else if (Now() > mBrainTimer)
        {
            TransformAtLocker();
        }
        return;
    }

    if (OnLastFrame())
    {
        HandleCommon_41C0B0();
    }
}

// Needs a non-null mLockerTlv. Replaces the crawler with the guard the locker holds, provided that
// guard's animation is loaded; scale, facing and possession carry over.
void CrawlingGrox::TransformAtLocker()
{
    const TlvTypes lockerType = mLockerTlv->mTlvType;
    const bool possessed = mBrain.Is(&CrawlingGrox::Brain_3_Possessed_41A5B0);
    const s32 lockerKey = static_cast<s32>(sPath_dword_BB47C0->TLVInfo_From_TLVPtr_4DB7C0(mLockerTlv));
    const u16 facingLeft = mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX;

    if (lockerType == TlvTypes::GroxGetPants_104 &&
        ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kGroxBasicResourceId, 0, 0))
    {
        // A record too short for the guard is fatal before the guard is allocated.
        ReadRecordField<u8>(mLockerTlv, GroxRecord::kLength - 1);
        SFX_Play_46FA90(kSfxIntoGrox, 0, FP(1));
        if (Grox* pGrox = mivo_new<Grox>())
        {
            pGrox->ctor_4B1370(mLockerTlv, lockerKey);
            mTransformedId = pGrox->mObjectId;
            pGrox->mSpriteScale = mSpriteScale;
            pGrox->mAnimation.mAnimFlags = (pGrox->mAnimation.mAnimFlags & ~AnimationBase::eBit5_FlipX) | facingLeft;
            if (possessed)
            {
                pGrox->mLivingFlags |= kPossessed;
                // The return level, path and camera must go along with control, since the crawler
                // that held them is about to be gone.
                pGrox->mReturnLevel = mReturnLevel;
                pGrox->mReturnPath = mReturnPath;
                pGrox->mReturnCamera = mReturnCamera;
                pGrox->SetBrain(&Grox::Brain_Possessed_2_4BBCF0);
                pGrox->mBrainSubState = 4;
                sControlledCharacter_5C1B8C = pGrox;
            }
        }
        mHealth = FixedPoint{};
    }
    else if (lockerType == TlvTypes::GroxGetWings_105 &&
             ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kFlyingGroxResourceId, 0, 0))
    {
        ReadRecordField<u8>(mLockerTlv, FlyingGroxRecord::kLength - 1);
        SFX_Play_46FA90(kSfxIntoFlyingGrox, 0, FP(1));
        if (FlyingGrox* pFlying = mivo_new<FlyingGrox>())
        {
            pFlying->ctor_4342B0(mLockerTlv, lockerKey);
            mTransformedId = pFlying->mObjectId;
            pFlying->mPosX = mPosX;
            pFlying->mPosY = FP_Subtract(mPosY, FP(kFlyingGroxRise));
            pFlying->mPathX = pFlying->mPosX;
            pFlying->mPathY = pFlying->mPosY;
            pFlying->mSpriteScale = mSpriteScale;
            pFlying->mAnimation.mAnimFlags =
                (pFlying->mAnimation.mAnimFlags & ~AnimationBase::eBit5_FlipX) | facingLeft;
            if (possessed)
            {
                pFlying->ToPlayerControlled_4360C0();
                pFlying->mLivingFlags |= kPossessed;
                pFlying->mReturnLevel = mReturnLevel;
                pFlying->mReturnPath = mReturnPath;
                pFlying->mReturnCamera = mReturnCamera;
                sControlledCharacter_5C1B8C = pFlying;
                // The three limits shrink with the sprite: taken as 16.16, a top speed of 5.5 at
                // full scale becomes 2.75 at scale 0.5.
                pFlying->mMaxSpeed = FP_Multiply(FP_FromRaw(0x58000), mSpriteScale);
                pFlying->mDeceleration = FP_Multiply(FP_FromRaw(0x4CCC), mSpriteScale);
                pFlying->mAcceleration = FP_Multiply(FP_FromRaw(0xCCCC), mSpriteScale);
            }
            else
            {
                pFlying->SetBrain(&FlyingGrox::Brain_17_FromCrawlingGrox_4355E0);
            }
        }
        mHealth = FixedPoint{};
    }

    // Gone in every case, with or without a guard in its place; the locker frees its record itself.
    mFlags.Set(kDead);
    // With this brain vTakeDamage_4192B0 returns before it looks at the hit, so a late hit can't
    // start a death for a crawler that has already gone.
    SetBrain(&CrawlingGrox::Brain_5_Transformed_41ADF0);
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    Set_AnimAndMotion_419890(kIdle, 1);
    mAnimation.mAnimFlags &= ~(AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render);
    SetType(MivoTypes::eNone_0);
}

void CrawlingGrox::M_WakingUp_2_41BF00()
{
    SnoozeParticle::BurstAll();
    if (OnLastFrame())
    {
        HandleCommon_41C0B0();
    }
}

void CrawlingGrox::M_Crawling_3_41B280()
{
    if (!CanCrawl_41C5D0())
    {
        return;
    }

    const s32 frame = mAnimation.mCurrentFrame;
    if (frame == 3 || frame == 6)
    {
        Grox_SoundEffect_4BFFE0(RandomCrawlSound(), this);
    }

    // Frame 11 is the last one with speed in the table. Waiting for it lets the crawl finish its
    // stride, about a grid block, before a stop is considered.
    if (frame != 11)
    {
        return;
    }
    if (!IsControlled() || !FP_Greater(mHealth, FixedPoint{}))
    {
        // The next motion is left for the dispatch at the end of the crawl.
        if (mNextMotion == kIdle || mNextMotion == kTurnAround || mNextMotion == kToShaking ||
            mNextMotion == kSpeaking)
        {
            Set_AnimAndMotion_419890(kEndCrawling, 0);
        }
    }
    else
    {
        const bool left = Held(InputCommands::eLeft);
        const bool right = Held(InputCommands::eRight);
        // Ends when a key against the movement is held, or neither direction is. Moving right with
        // only right held, the cycle simply repeats.
        if ((FP_Greater(mVelocityX, FixedPoint{}) && left) || (FP_Less(mVelocityX, FixedPoint{}) && right) ||
            (!left && !right))
        {
            Set_AnimAndMotion_419890(kEndCrawling, 1);
        }
    }
    MapFollowMe_408D10(1);
}

void CrawlingGrox::FallStep()
{
    // Sideways speed drops towards zero without crossing it: at scale 1 and deceleration 1, 2.5
    // goes to 1.5, 0.5 and then 0.
    const FixedPoint decay = FP_Multiply(mSpriteScale, mFallDeceleration);
    if (FP_Greater(mVelocityX, FixedPoint{}))
    {
        mVelocityX = FP_Subtract(mVelocityX, decay);
        if (FP_Less(mVelocityX, FixedPoint{}))
        {
            mVelocityX = FixedPoint{};
        }
    }
    else if (FP_Less(mVelocityX, FixedPoint{}))
    {
        mVelocityX = FP_Add(mVelocityX, decay);
        if (FP_Greater(mVelocityX, FixedPoint{}))
        {
            mVelocityX = FixedPoint{};
        }
    }

    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    const s16 hit = InAirCollision_408810(&pLine, &hitX, &hitY, kGravity);
    if (mBrain.Is(&CrawlingGrox::Brain_3_Possessed_41A5B0))
    {
        SetActiveCameraDelayedFromDir_408C40();
    }
    if (!hit || !pLine)
    {
        return;
    }

    switch (pLine->mLineType)
    {
        case 0:
        case 4:
        case PlatformBase::kFullScaleLineType:
        case PlatformBase::kHalfScaleLineType:
        {
            mCollisionLine = pLine;
            PlatformCollide_41C500();
            mPosX = hitX;
            mPosY = hitY;
            MapFollowMe_408D10(1);
            const FixedPoint fatalDrop = Scaled(ScaleToGridSize_4498B0(mSpriteScale), kFatalFallBlocks);
            // With a grid size of 25 the limit is 125: a drop of exactly 125 lands, 126 kills. The
            // limit follows the sprite scale through the grid size.
            if (FP_Greater(FP_Subtract(hitY, mLastLineY), fatalDrop))
            {
                SetBrain(&CrawlingGrox::Brain_4_GetKilled_41A880);
                mBrainSubState = 2;
            }
            else
            {
                Set_AnimAndMotion_419890(kLanding, 1);
            }
            break;
        }

        case 1:
        case 2:
            // Bounces back off the wall.
            mVelocityX = FP_Divide(FP_Negate(mVelocityX), FP(2));
            break;

        default:
            break;
    }
}

void CrawlingGrox::M_StartFalling_4_41B620()
{
    FallStep();
    // FallStep may have just landed the crawler; without the test of mCurrentMotion the landing
    // motion would be replaced by falling.
    if (mCurrentMotion == kStartFalling && OnLastFrame())
    {
        Set_AnimAndMotion_419890(kFalling, 1);
    }
}

void CrawlingGrox::M_Falling_5_41B650()
{
    FallStep();
}

void CrawlingGrox::M_Landing_6_41B870()
{
    if (OnLastFrame())
    {
        Set_AnimAndMotion_419890(kShakingToIdle, 1);
    }
}

void CrawlingGrox::M_ToShakingToIdle_7_41C010()
{
    // Holds on the last frame until mNextMotion asks for kShakingToIdle, so the shaking lasts as
    // long as other code wants.
    if (OnLastFrame() && mNextMotion == kShakingToIdle)
    {
        Set_AnimAndMotion_419890(kShakingToIdle, 1);
    }
}

void CrawlingGrox::M_Speaking_8_41BF70()
{
    if (mAnimation.mCurrentFrame == kSpeakFrame && mSpeakWord != kNoWord)
    {
        if (mPathId == gMap_5C3030.currentPath && mLevelId == gMap_5C3030.currentLevel &&
            Is_In_Current_Camera_424A70() == CameraPos::eCamCurrent_0)
        {
            Grox_Voxcall_SFX_4C04F0(static_cast<GroxSpeak>(mSpeakWord), 0, 0, this);
        }
        // Cleared even when the crawler is off screen and says nothing. Left set, it would make
        // HandleCommon_41C0B0 choose kSpeaking again for a controlled crawler at the last frame.
        mSpeakWord = kNoWord;
    }
    if (OnLastFrame())
    {
        HandleCommon_41C0B0();
    }
}

void CrawlingGrox::M_Snoozing_9_41BD80()
{
    if (mNextMotion == kWakingUp)
    {
        Set_AnimAndMotion_419890(kWakingUp, 1);
        return;
    }

    if (sGnFrame_5C1B84 % kSnoreEvery != 0)
    {
        return;
    }
    // The half cycle of 25 doesn't divide 32, so the two sounds don't strictly alternate: frames
    // 32, 64, 96, 128 and 160 give out, in, out, out, in.
    Grox_SoundEffect_4BFFE0((sGnFrame_5C1B84 / kSnoreHalfCycle) & 1 ? kSoundSnoreOut : kSoundSnoreIn, this);
    if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        return;
    }
    const FixedPoint offset = Scaled(mSpriteScale, kSnoreOffset);
    const FixedPoint x = FacesLeft() ? FP_Add(mPosX, offset) : FP_Subtract(mPosX, offset);
    if (auto* pSnore = mivo_new<SnoozeParticle>())
    {
        pSnore->ctor_4B06F0(x, FP_Subtract(mPosY, offset), static_cast<Layer>(mAnimation.mRenderLayer),
                            mAnimation.mSpriteScale);
    }
}

void CrawlingGrox::M_PushingWall_10_41B400()
{
    MoveOnLine_41C3D0();

    const s32 frame = mAnimation.mCurrentFrame;
    if (frame == 4 || frame == 8)
    {
        MapFollowMe_408D10(1);
        mVelocityX = FixedPoint{};
        Grox_SoundEffect_4BFFE0(RandomCrawlSound(), this);
    }

    if (mBrain.Is(&CrawlingGrox::Brain_3_Possessed_41A5B0))
    {
        const bool left = Held(InputCommands::eLeft);
        const bool right = Held(InputCommands::eRight);
        // Letting go or pulling away ends the push; holding on while the wall is gone resumes the
        // crawl.
        if ((!FacesLeft() && left) || (FacesLeft() && right) || (!left && !right))
        {
            Set_AnimAndMotion_419890(kEndPushingWall, 1);
        }
        else if (!WallAhead())
        {
            Set_AnimAndMotion_419890(kCrawling, 1);
        }
    }
    else if (mNextMotion == kIdle || mNextMotion == kUsingButton || mNextMotion == kTurnAround ||
             mNextMotion == kToShaking || mNextMotion == kSpeaking)
    {
        Set_AnimAndMotion_419890(kEndPushingWall, 0);
    }
}

void CrawlingGrox::M_TurnAround_11_41B590()
{
    if (mAnimation.mCurrentFrame == kTurnSoundFrame)
    {
        Grox_SoundEffect_4BFFE0(RandomCrawlSound(), this);
    }
    if (OnLastFrame())
    {
        // The flip comes before HandleCommon_41C0B0, which compares the held key with the new
        // facing. A left-facing crawler with right held now crawls; dispatched first, it would
        // turn around again.
        mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
        MapFollowMe_408D10(1);
        HandleCommon_41C0B0();
    }
}

void CrawlingGrox::M_Shaking_12_418C30()
{
    // The brain ends it.
}

void CrawlingGrox::M_Empty_13_418C50()
{
    NOT_IMPLEMENTED();
}

void CrawlingGrox::M_ShakingToIdle_14_41C040()
{
    if (OnLastFrame())
    {
        // Recovery refills the health, which undoes earlier beatings, but a crawler at zero is
        // left at zero.
        if (FP_Greater(mHealth, FixedPoint{}))
        {
            mHealth = FP(1);
        }
        ToIdle_41C070();
    }
}

void CrawlingGrox::M_EndCrawling_15_41B600()
{
    if (OnLastFrame())
    {
        HandleCommon_41C0B0();
    }
}

// The way into the push when HandleCommon_41C0B0 finds the wall; a crawl that meets one goes to
// kPushingWall directly from CanCrawl_41C5D0.
void CrawlingGrox::M_IdleToPushingWall_16_41B3C0()
{
    if (OnLastFrame())
    {
        SayGrunt();
        Set_AnimAndMotion_419890(kPushingWall, 1);
    }
}

void CrawlingGrox::M_EndPushingWall_17_41B3A0()
{
    // Goes through ToIdle_41C070 without reading keys here, unlike kEndCrawling, which dispatches
    // at once.
    if (OnLastFrame())
    {
        ToIdle_41C070();
    }
}
