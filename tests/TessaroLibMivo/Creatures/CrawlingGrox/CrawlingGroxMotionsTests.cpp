/*
 * Puts a crawler into a chosen motion and frame, runs that motion's handler a frame at a time, and
 * compares its state, position, sounds and spawned objects with known values. A test builds the
 * crawler from a record over a floor line, may hand it to the player with Possess, sets its motion
 * with Pose and then steps it with RunMotion. The pad, the frame counter, the sound log and the
 * controlled character are shared globals, so the order of setting them matters. Locker and button
 * tests place further records beside the crawler's own for the up press to find.
 */
#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"

#include "TessaroLibMivo/Creatures/CrawlingGrox/CrawlingGroxWorld.hpp"
#include "Animation/AnimationBase.hpp"
#include "Core/Grid.hpp"
#include "Core/ObjectIds.hpp"
#include "Creatures/CrawlingGroxButton.hpp"
#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Creatures/GroxGetPantsAndWings.hpp"
#include "Creatures/Grox/Grox.hpp"
#include "Creatures/Grox/GroxSounds.hpp"
#include "Effects/Particle.hpp"
#include "Effects/SnoozeParticle.hpp"
#include "Logging/Logging.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Mivo/CrawlingGroxButtonFiles.hpp"
#include "fixtures/Mivo/FlyingGroxFiles.hpp"
#include "fixtures/Mivo/GroxFiles.hpp"
#include "fixtures/Mivo/LockerFiles.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace CrawlingGroxMotionsTests {

namespace {

using Cmd = InputCommands::Enum;
using CrawlingGroxWorld::FramesOf;
using CrawlingGroxWorld::kFloorLeft;
using CrawlingGroxWorld::kFloorRight;
using CrawlingGroxWorld::kFloorY;
using CrawlingGroxWorld::kStartX;
using Fixtures::CrawlingGroxFields;

// These are passed to Pose and Face, where true sets the horizontal flip bit; the unflipped sprite
// therefore faces right.
constexpr bool kFacesLeft = true;
constexpr bool kFacesRight = false;

// The lockers' record: its rectangle holds the crawler's start on the floor.
constexpr s16 kLockerLeft = kStartX - 20;
constexpr s16 kLockerTop = kFloorY - 60;
constexpr s16 kLockerRight = kStartX + 20;

// SetUp stores the flare's animation in the heap under this id, ahead of the locker tests that
// expect a flare.
constexpr s32 kFlareResourceId = 349;

// Start state 2 gives a crawler that is up and ready. Default fields give the sleeping one
// instead, which begins in motion 9, as the snoring test asserts. A scale of 0 is full size and 1
// is half size.
CrawlingGroxFields Awake(s16 scale = 0)
{
    CrawlingGroxFields fields;
    fields.startState = 2;
    fields.scale = scale;
    return fields;
}

// The state argument is the record's claim mark: 0 is a free locker, 1 one that a crawler has
// already taken. The fields are those of the guard on foot, carried inside the locker's record.
Fixtures::PathRecordDesc PantsLocker(u8 state = 0, s16 startState = 0)
{
    Fixtures::GroxFields fields;
    fields.startState = startState;
    return Fixtures::GroxPantsLockerRecord(kLockerLeft, kLockerTop, kLockerRight, kFloorY, fields, state);
}

// Here the record carries a flying guard's fields, its scale among them. A half-size case has to
// pass its scale here as well as to the crawler's own record.
Fixtures::PathRecordDesc WingsLocker(u8 state = 0, s16 scale = 0)
{
    Fixtures::FlyingGroxFields fields;
    fields.scale = scale;
    return Fixtures::GroxWingsLockerRecord(kLockerLeft, kLockerTop, kLockerRight, kFloorY, fields, state);
}

// Shared helpers for the motion tests: builders for the starting situations, direct control over
// motion, frame and facing, and filters that pick words, noises and flares out of what the world
// recorded.
class CrawlingGroxMotionsTest : public CrawlingGroxWorldTest
{
protected:
    void SetUp() override
    {
        CrawlingGroxWorldTest::SetUp();
        // Flares recognises a flare by this animation's frame table, so the resource has to be in
        // the heap before a locker test runs.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kDestroyOrCreateParticleAnimId)).bytes,
                  kFlareResourceId);
    }

    // A crawler dropped from 100 above the floor, falling.
    CrawlingGrox* Fall(s16 scale)
    {
        // The floor is asked for with a flag that follows the crawler's scale, so that a half-size
        // crawler gets a floor it can land on.
        CrawlingGrox* guard =
            Build(CrawlingGroxWorld::RecordOverFloor(Awake(scale), 100), {CrawlingGroxWorld::Floor(scale == 1)});
        EXPECT_EQ(guard->mCollisionLine, nullptr) << "placed beyond the floor's reach";
        // Motion 5 is the fall itself. Forcing it skips motion 4, the lead-in that a crawler
        // leaving its floor goes through first.
        StartMotion(guard, 5);
        return guard;
    }

    // Where that fall meets the floor.
    FixedPoint LandingY(s16 scale)
    {
        // A throwaway crawler makes the same fall first, which gives the exact fixed-point landing
        // height without repeating the handler's arithmetic. The limit of 40 frames ends the loop
        // if no line is ever met.
        CrawlingGrox* guard = Fall(scale);
        for (s32 i = 0; i < 40 && !guard->mCollisionLine; ++i)
        {
            RunMotion(guard);
        }
        // The height is read before Destroy, because the crawler may not be touched after it.
        const FixedPoint y = guard->mPosY;
        Destroy(guard);
        return y;
    }

    // The crawler of the record over the floor, with the other records in its cell after it.
    CrawlingGrox* BuildWith(const CrawlingGroxFields& fields, std::vector<Fixtures::PathRecordDesc> others,
                            std::vector<Fixtures::PathLineDesc> lines = {CrawlingGroxWorld::Floor()})
    {
        // One list of records per cell of the map, with index 1 standing for the cell the crawler
        // is in. The other lists stay empty.
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross *
                                                                  LivingWorld::kCellsDown);
        records[1] = std::move(others);
        return Build(CrawlingGroxWorld::RecordOverFloor(fields), lines, records);
    }

    // Searches the loaded path and not the description the test built it from, so a claim the
    // crawler writes into mTlvState can be read back through the returned pointer.
    Path_TLV* Locker(TlvTypes kind) { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(kind, 0); }

    // The two kinds of guard use separate resources, and a locker makes no guard when its kind's
    // file is absent. A test loads just the kind it wants, or neither to provoke that case.
    static void PutGuardFilesInHeap(bool onFoot, bool flying)
    {
        if (onFoot)
        {
            for (s32 id : {412, 413, 414})
            {
                PutInHeap(Fixtures::WriteAnimResource(Fixtures::GroxAnimation(id)).bytes, static_cast<u32>(id));
            }
        }
        if (flying)
        {
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::FlyingGroxAnimation()).bytes,
                      static_cast<u32>(Fixtures::kFlyingGroxResource));
        }
    }

    // Possessed and past the chant: the pad steers it.
    static void Possess(CrawlingGrox* guard)
    {
        // Brain 3 in sub-state 1 is the state in which the handlers read the pad. Afterwards the
        // crawler is also sControlledCharacter_5C1B8C, so some tests clear that global before
        // destroying it.
        guard->SetBrain(&CrawlingGrox::Brain_3_Possessed_41A5B0);
        guard->mBrainSubState = 1;
        Steer(guard);
    }

    // The guard in the motion on the frame (the last one when last is set), facing as asked.
    static void Pose(CrawlingGrox* guard, s16 motion, s16 frame, bool last, bool facesLeft)
    {
        // The motion is started first and the frame written afterwards, so the chosen frame
        // replaces whichever one the motion begins on.
        StartMotion(guard, motion);
        // With last set the frame argument is ignored and the index comes from the motion's
        // length: a motion of 10 frames would be posed on frame 9.
        guard->mAnimation.mCurrentFrame = last ? static_cast<s16>(FramesOf(motion) - 1) : frame;
        // The flag is set by hand because the handler runs before the next animation step, so
        // nothing else would bring it into line with the frame just written.
        if (last)
        {
            guard->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
        }
        else
        {
            // Clearing it matters as much as setting it: a flag left over from an earlier motion
            // could end this one on its first handler call.
            guard->mAnimation.mAnimFlags &= ~AnimationBase::eBit18_IsLastFrame;
        }
        Face(guard, facesLeft);
    }

    static void Face(CrawlingGrox* guard, bool facesLeft)
    {
        if (facesLeft)
        {
            guard->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        else
        {
            guard->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        }
    }

    // The current motion's handler once, then the animations step; the frame counter moves on.
    static void RunMotion(CrawlingGrox* guard)
    {
        (guard->*sCrawlingGrox_motion_table[guard->mCurrentMotion])();
        // The handler has already run on the old frame when the animations step. A test that wants
        // to know on which frame something happened must therefore read mCurrentFrame before
        // calling RunMotion, not after.
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        // The counter moves last, so the handler saw the value from before the call. After a loop
        // has stopped on an event, that event belongs to sGnFrame_5C1B84 - 1.
        ++sGnFrame_5C1B84;
    }

    // Returns word indices. A played sound is recorded as a pointer to its definition, so a word
    // is recognised by its address lying within the voice table, and its distance from the start
    // is its index.
    std::vector<s32> WordsSaid() const
    {
        std::vector<s32> words;
        for (const auto& d : mSounds->Definitions())
        {
            // The range test has to come before the subtraction, since the difference of pointers
            // into two different arrays has no meaning. It also leaves out body noises and
            // effects.
            if (d.def >= &sGroxVoxcallEntries_560868[0] && d.def < &sGroxVoxcallEntries_560868[kGroxSpeakCount])
            {
                words.push_back(static_cast<s32>(d.def - &sGroxVoxcallEntries_560868[0]));
            }
        }
        return words;
    }

    // The same address test against the body sound table. The indices the tests expect are 4 and 5
    // for snores and 14 to 16 for the noises of moving.
    std::vector<s32> BodySoundsPlayed() const
    {
        std::vector<s32> sounds;
        for (const auto& d : mSounds->Definitions())
        {
            if (d.def >= &sGroxBodySounds[0] && d.def < &sGroxBodySounds[kGroxBodySoundCount])
            {
                sounds.push_back(static_cast<s32>(d.def - &sGroxBodySounds[0]));
            }
        }
        return sounds;
    }

    // Counts how often one effect was played since the log was last cleared. Callers compare the
    // count before and after a step, or clear the log first.
    s32 EffectsPlayed(s32 id) const
    {
        s32 count = 0;
        for (const auto& d : mSounds->Definitions())
        {
            count += d.def == &sSfxEntries_55C2A0[id] ? 1 : 0;
        }
        return count;
    }

    static std::vector<Particle*> Flares()
    {
        std::vector<Particle*> flares;
        for (Particle* p : LivingWorld::ListedOf<Particle>())
        {
            // Other effects can be particles too, so the class alone does not identify a flare;
            // its frame table offset must match that of the flare's animation.
            if (p->mAnimation.mFrameTableOffset == LivingWorld::TableOf(kDestroyOrCreateParticleAnimId))
            {
                flares.push_back(p);
            }
        }
        return flares;
    }
};

// ---- The pad and the dispatch -------------------------------------------------------------------

TEST_F(CrawlingGroxMotionsTest, ThePadTurnsCrawlsOrPushesAndOnlyThePossessedCrawlerUnderControlListens)
{
    // A wall a little right of the start, so that crawling right at 700 - 25 meets it.
    const struct
    {
        // Motions expected here: 3 crawls, 11 turns, 16 starts a push and 0 stays idle. The
        // direction held is compared with the facing first, so a press against the facing turns
        // the crawler before it can crawl.
        const char* what;
        bool underControl;
        bool facesLeft;
        u32 held;
        bool wallAhead;
        s16 motion;
    } cases[] = {
        {"right, facing right: crawls", true, kFacesRight, Cmd::eRight, false, 3},
        {"right, facing left: turns", true, kFacesLeft, Cmd::eRight, false, 11},
        {"left, facing left: crawls", true, kFacesLeft, Cmd::eLeft, false, 3},
        {"left, facing right: turns", true, kFacesRight, Cmd::eLeft, false, 11},
        {"right and left: right wins", true, kFacesRight, Cmd::eRight | Cmd::eLeft, false, 3},
        {"a wall ahead: starts pushing", true, kFacesRight, Cmd::eRight, true, 16},
        {"nothing held: stays idle", true, kFacesRight, 0, false, 0},
        {"not under control: the pad is not read", false, kFacesRight, Cmd::eRight, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<Fixtures::PathLineDesc> lines = {CrawlingGroxWorld::Floor()};
        if (c.wallAhead)
        {
            // The wall stands 20 to the right of the start and rises 60 from the floor, close
            // enough that a crawl to the right is refused before it begins.
            lines.push_back(LivingWorld::Wall(kStartX + 20, kFloorY - 60, kFloorY));
        }
        CrawlingGrox* guard = Build(CrawlingGroxWorld::RecordOverFloor(Awake()), lines);
        // Without Possess the pad is still held below, which shows that the press is ignored for
        // want of control and not for want of input.
        if (c.underControl)
        {
            Possess(guard);
        }
        Pose(guard, 0, 0, false, c.facesLeft);
        Hold(c.held);
        RunMotion(guard);
        EXPECT_EQ(guard->mCurrentMotion, c.motion);
        // The dispatch changes the current motion directly. A next motion of -1 means that nothing
        // is queued, so the new motion cannot be replaced by a stale request.
        EXPECT_EQ(guard->mNextMotion, -1);
        Destroy(guard);
    }
}

TEST_F(CrawlingGroxMotionsTest, TheFirstPressedVoiceWordIsSaidAndADemoSwapsTwo)
{
    // The rows with two buttons fix the order in which the buttons are tried, which is not
    // numerical: 3 is tried before 8, giving word 8, and 4 before 2, giving word 2 where button 2
    // alone gives word 1. A demo exchanges the words of buttons 3 and 4.
    const struct
    {
        u32 pressed;
        bool demo;
        s32 word;
    } cases[] = {
        {Cmd::eVoxcall1, false, 0}, {Cmd::eVoxcall3, false, 8},  {Cmd::eVoxcall3, true, 2},
        {Cmd::eVoxcall4, false, 2}, {Cmd::eVoxcall4, true, 8},   {Cmd::eVoxcall2, false, 1},
        {Cmd::eVoxcall6, false, 5}, {Cmd::eVoxcall7, false, 6},  {Cmd::eVoxcall5, false, 7},
        {Cmd::eVoxcall8, false, 3}, {Cmd::eVoxcall8 | Cmd::eVoxcall3, false, 8},
        {Cmd::eVoxcall2 | Cmd::eVoxcall4, false, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "pressed 0x" << std::hex << c.pressed << (c.demo ? " in a demo" : ""));
        CrawlingGrox* guard = BuildOnFloor(Awake());
        Possess(guard);
        Pose(guard, 0, 0, false, kFacesRight);
        sInputObject_5BD4E0.mDemoFlags = c.demo ? InputObject::eDemoPlaying : 0;
        // The first argument is what is held down and the second what was pressed on this frame.
        // Words answer to a press, so nothing is held.
        Hold(0, c.pressed);
        RunMotion(guard);
        EXPECT_EQ(guard->mCurrentMotion, 8);
        // The dispatch just stores the word and starts motion 8. Speaking comes later, inside that
        // motion, so the sound log is cleared before the next loop.
        EXPECT_EQ(guard->mSpeakWord, c.word);
        // The demo flag is global. It has done its work once the word is chosen, and left set it
        // would exchange words in the next case.
        sInputObject_5BD4E0.mDemoFlags = 0;
        Hold(0);
        mSounds->Clear();
        // Runs the handler up to and including frame 2, by which time the word must have been
        // spoken exactly once.
        while (guard->mCurrentMotion == 8 && guard->mAnimation.mCurrentFrame <= 2)
        {
            RunMotion(guard);
        }
        EXPECT_EQ(WordsSaid(), std::vector<s32>{c.word});
        // Speaking uses up the stored word, so later frames of motion 8 cannot repeat it.
        EXPECT_EQ(guard->mSpeakWord, CrawlingGrox::kNoWord);
        Destroy(guard);
    }
}

TEST_F(CrawlingGroxMotionsTest, UpWithNothingThereSaysWhatAndAWordOutsideTheCameraIsDropped)
{
    CrawlingGrox* guard = BuildOnFloor(Awake());
    Possess(guard);
    Pose(guard, 0, 0, false, kFacesRight);
    Hold(0, Cmd::eUp);
    RunMotion(guard);
    EXPECT_EQ(guard->mCurrentMotion, 8);
    // With no button and no locker in reach, up falls through to speech: motion 8, with word 9
    // heard once the motion has run.
    EXPECT_EQ(guard->mLockerTlv, nullptr);
    Hold(0);
    // The frame count limits the loop, so a motion that never ended would fail the check below
    // instead of hanging the test.
    for (s32 i = 0; i < FramesOf(8) && guard->mCurrentMotion == 8; ++i)
    {
        RunMotion(guard);
    }
    EXPECT_EQ(WordsSaid(), std::vector<s32>{9});
    EXPECT_EQ(guard->mCurrentMotion, 0) << "back to the dispatch at the end of the word";

    // Off camera the word waiting is dropped unsaid.
    mSounds->Clear();
    // The word is planted directly and the motion posed on frame 2, so the next handler call has
    // to deal with it.
    guard->mSpeakWord = 4;
    Pose(guard, 8, 2, false, kFacesRight);
    // One cell's width to the right carries the crawler out of the camera it was built in while
    // its motion stays the same.
    guard->mPosX = FP(kStartX + LivingWorld::kCellWidth);
    RunMotion(guard);
    EXPECT_TRUE(WordsSaid().empty());
    EXPECT_EQ(guard->mSpeakWord, CrawlingGrox::kNoWord);
}

// ---- The button ---------------------------------------------------------------------------------

class CrawlingGroxButtonPressTest : public CrawlingGroxMotionsTest
{
protected:
    // A crawler idle under the player's control with a button at the grid column it stands on,
    // raised so that the point it reaches up to (30 above its feet) is on the button.
    CrawlingGrox* UnderAButton()
    {
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::CrawlingGroxButtonAnimation()).bytes,
                  Fixtures::kCrawlingGroxButtonResourceId);
        Fixtures::CrawlingGroxButtonFields fields;
        fields.switchId = 5;
        // The record spans 26 to 40 above the floor, so the height of 30 the crawler reaches to
        // lies inside it, and it extends 12 either side of the grid column.
        CrawlingGrox* guard = BuildWith(
            Awake(), {Fixtures::CrawlingGroxButtonRecord(kGridX - 12, kFloorY - 40, kGridX + 12, kFloorY - 26, fields)});
        Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::NakedGroxButton_107, 0);
        // The button object is constructed here from its own record in the path; the record alone
        // would give the crawler nothing with an object id to remember.
        mButton = mivo_new<CrawlingGroxButton>();
        mButton->ctor_4148F0(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)));
        Possess(guard);
        Pose(guard, 0, 0, false, kFacesRight);
        return guard;
    }

    // The grid column nearest the crawler's start, where following the map puts it.
    static constexpr s16 kGridX = 562;
    // Null until UnderAButton fills it, and not to be read once a test has destroyed the button.
    CrawlingGroxButton* mButton = nullptr;
};

TEST_F(CrawlingGroxButtonPressTest, UpUnderAButtonPressesItOnTheUsingMotionsFrameEight)
{
    CrawlingGrox* guard = UnderAButton();
    Hold(0, Cmd::eUp);
    RunMotion(guard);
    Hold(0);
    ASSERT_EQ(guard->mCurrentMotion, 1);
    // What the crawler remembers is the button's object id, not its address.
    EXPECT_EQ(guard->mButtonId, mButton->mObjectId);
    EXPECT_EQ(guard->mSpeakWord, CrawlingGrox::kNoWord) << "a button, so no word";

    s32 pressedOnFrame = -1;
    for (s32 i = 0; i < 40 && guard->mCurrentMotion == 1; ++i)
    {
        // The frame is taken before the step because RunMotion advances the animation; read
        // afterwards, the press would be credited to the frame that follows.
        const s16 frame = guard->mAnimation.mCurrentFrame;
        RunMotion(guard);
        // The button stays in view of this test for the rest of the motion, so the second
        // condition keeps the first frame on which it is seen pressed.
        if (mButton->mPressed && pressedOnFrame < 0)
        {
            pressedOnFrame = frame;
        }
    }
    EXPECT_EQ(pressedOnFrame, 8);
    // The press clears the remembered id, which is what tells a completed press from one that
    // found no button.
    EXPECT_EQ(guard->mButtonId, -1);
    EXPECT_EQ(guard->mCurrentMotion, 0) << "the motion ends at its last frame";
}

TEST_F(CrawlingGroxButtonPressTest, AButtonGoneBeforeFrameEightIsNotPressedAndTheMotionEndsAsUsual)
{
    CrawlingGrox* guard = UnderAButton();
    Hold(0, Cmd::eUp);
    RunMotion(guard);
    Hold(0);
    ASSERT_EQ(guard->mCurrentMotion, 1);
    // The button goes after it was chosen but before frame 8. Since the crawler kept an id and no
    // pointer, the press can find it missing; the motion runs on and the id simply stays set.
    Destroy(mButton);
    for (s32 i = 0; i < 40 && guard->mCurrentMotion == 1; ++i)
    {
        RunMotion(guard);
    }
    EXPECT_EQ(guard->mCurrentMotion, 0);
    EXPECT_NE(guard->mButtonId, -1) << "nothing was pressed";
}

// ---- The locker ---------------------------------------------------------------------------------

TEST_F(CrawlingGroxMotionsTest, AClaimedLockerIsIgnoredAndAFreeOneIsClaimedWithTheChangeTwentyOneFramesOn)
{
    PutGuardFilesInHeap(true, false);

    // Already claimed by another crawler: nothing.
    CrawlingGrox* guard = BuildWith(Awake(), {PantsLocker(1)});
    Possess(guard);
    Pose(guard, 0, 0, false, kFacesRight);
    Hold(0, Cmd::eUp);
    RunMotion(guard);
    // A claimed locker still counts as something there: the crawler stays in motion 0 and does not
    // start the word it says when up finds nothing.
    EXPECT_EQ(guard->mCurrentMotion, 0);
    EXPECT_EQ(Locker(TlvTypes::GroxGetPants_104)->mTlvState, 1);
    Destroy(guard);

    guard = BuildWith(Awake(), {PantsLocker(0)});
    Possess(guard);
    Pose(guard, 0, 0, false, kFacesRight);
    constexpr u32 kClaim = 500;
    // A known counter value lets the deadlines below be written as distances from the claim.
    sGnFrame_5C1B84 = kClaim;
    Hold(0, Cmd::eUp);
    RunMotion(guard);
    Hold(0);
    EXPECT_EQ(guard->mCurrentMotion, 1);
    EXPECT_EQ(guard->mLockerTlv, Locker(TlvTypes::GroxGetPants_104));
    EXPECT_EQ(Locker(TlvTypes::GroxGetPants_104)->mTlvState, 0x1);
    // The timer is the last frame before the change, not the change itself. Claimed on 500, it
    // holds 520, and the first counter value beyond it is 521.
    EXPECT_EQ(guard->mBrainTimer, static_cast<s32>(kClaim + 20));

    u32 flareFrame = 0;
    u32 lockerSoundFrame = 0;
    // The second condition stops the loop at 540 if the crawler never changes, leaving the checks
    // below to report it.
    while (!guard->mFlags.Get(BaseGameObject::kDead) && sGnFrame_5C1B84 < kClaim + 40)
    {
        // The counter, the sounds and the flares are all sampled before the step, so that whatever
        // is new afterwards can be dated to the frame the handler ran on.
        const u32 frame = sGnFrame_5C1B84;
        const s32 soundsBefore = EffectsPlayed(93);
        const std::size_t flaresBefore = Flares().size();
        RunMotion(guard);
        if (EffectsPlayed(93) > soundsBefore)
        {
            lockerSoundFrame = frame;
        }
        if (Flares().size() > flaresBefore)
        {
            EXPECT_EQ(flareFrame, 0u) << "one flare";
            flareFrame = frame;
            const Particle* flare = Flares().back();
            EXPECT_EQ(flare->mPosX, guard->mPosX);
            // Y grows downwards, so the flare appears 45 below the crawler's own position.
            EXPECT_EQ(flare->mPosY, FP_Add(guard->mPosY, FP(45)));
        }
    }
    // The claim on 500 starts motion 1, whose first frame is handled on 501. Frame 7 is therefore
    // handled on 508.
    EXPECT_EQ(lockerSoundFrame, kClaim + 1 + 7) << "the locker sound on the using motion's frame 7";
    EXPECT_EQ(flareFrame, kClaim + 19);
    // RunMotion has already moved the counter to 522 when the loop sees the crawler dead, so the
    // change itself fell on 521.
    EXPECT_EQ(sGnFrame_5C1B84 - 1, kClaim + 21) << "the change";
    EXPECT_EQ(EffectsPlayed(114), 1);
    // The crawler records the id of the guard it turned into. The lookup shows that the id leads
    // to a live object, and the cast that it is the guard on foot.
    auto* grox = dynamic_cast<Grox*>(sObjectIds_5C1B70.Find_449CF0(guard->mTransformedId));
    ASSERT_NE(grox, nullptr);
}

// The crawler and the locker in the main loop's frames, the crawler updated first: the locker
// opens nine frames after the claim, the guard on foot stands there under the player's control 21
// frames after it, and the locker frees its record when it has opened.
TEST_F(CrawlingGroxMotionsTest, InTheMainLoopTheLockerOpensAndTheGuardOnFootTakesOverTheControl)
{
    PutGuardFilesInHeap(true, false);
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::LockerAnimation()).bytes, Fixtures::kLockerResourceId);
    CrawlingGrox* crawler = BuildWith(Awake(), {PantsLocker(0)});
    Path_TLV* record = Locker(TlvTypes::GroxGetPants_104);
    // This test needs the locker as a working object that opens and closes, while the one before
    // needed just its record.
    auto* locker = mivo_new<GroxGetPantsAndWings>();
    locker->ctor_465BF0(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)));
    Possess(crawler);

    constexpr u32 kClaim = 700;
    sGnFrame_5C1B84 = kClaim;
    u32 opened = 0;
    u32 changed = 0;
    Grox* grox = nullptr;
    for (s32 i = 0; i < 60; ++i)
    {
        // Up is pressed on the claim frame alone. Later frames hold nothing, so the guard that
        // takes over control receives no input.
        Hold(0, sGnFrame_5C1B84 == kClaim ? static_cast<u32>(Cmd::eUp) : 0u);
        Events_Reset_Active_422DA0();
        if (crawler)
        {
            crawler->vUpdate();
        }
        locker->vUpdate();
        // The loop calls vUpdate in full and so does the rest of RunMotion's work itself: the
        // animations step after both objects have updated, and the counter moves last.
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        // The opening state lasts beyond one frame; testing for zero keeps the first frame it was
        // seen on.
        if (!opened && locker->mState == GroxGetPantsAndWings::eOpening_2)
        {
            opened = sGnFrame_5C1B84;
        }
        if (crawler && crawler->mFlags.Get(BaseGameObject::kDead))
        {
            changed = sGnFrame_5C1B84;
            // The id has to be read while the crawler still exists. Clearing the pointer
            // afterwards makes the remaining frames run the locker alone.
            grox = dynamic_cast<Grox*>(sObjectIds_5C1B70.Find_449CF0(crawler->mTransformedId));
            Destroy(crawler);
            crawler = nullptr;
        }
        ++sGnFrame_5C1B84;
    }
    // With the claim on 700 the locker is opening on 709 and the change falls on 721. The rest of
    // the 60 frames leave it time to close again.
    EXPECT_EQ(opened, kClaim + 9);
    EXPECT_EQ(changed, kClaim + 21);
    ASSERT_NE(grox, nullptr);
    EXPECT_EQ(sControlledCharacter_5C1B8C, grox);
    EXPECT_TRUE(grox->BrainIs(&Grox::Brain_Possessed_2_4BBCF0));
    EXPECT_EQ(locker->mState, GroxGetPantsAndWings::eClosed_0);
    EXPECT_EQ(record->mTlvState, 0) << "the locker is free again";
    // The global still names this guard, so it is cleared to keep the pointer from outliving the
    // test's objects.
    sControlledCharacter_5C1B8C = nullptr;
}

TEST_F(CrawlingGroxMotionsTest, AtItsTimeTheLockerMakesTheGuardOfItsKindOrNoneButTheCrawlerGoesInEveryCase)
{
    // Possession decides the new guard's brain and whether control passes to it; the scale and
    // facing have to come through unchanged in both kinds of guard.
    const struct
    {
        const char* what;
        bool wings;
        bool possessed;
        s16 scale;
        bool facesLeft;
    } cases[] = {
        {"trousers, possessed", false, true, 0, kFacesLeft},
        {"trousers, left alone", false, false, 0, kFacesRight},
        {"trousers, half size", false, true, 1, kFacesRight},
        {"wings, possessed", true, true, 0, kFacesLeft},
        {"wings, possessed, half size", true, true, 1, kFacesRight},
        {"wings, left alone", true, false, 0, kFacesRight},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        PutGuardFilesInHeap(!c.wings, c.wings);
        const TlvTypes kind = c.wings ? TlvTypes::GroxGetWings_105 : TlvTypes::GroxGetPants_104;
        CrawlingGrox* guard = BuildWith(Awake(c.scale), {c.wings ? WingsLocker(1, c.scale) : PantsLocker(1)});
        const FixedPoint scale = guard->mSpriteScale;
        if (c.possessed)
        {
            Possess(guard);
        }
        // Three different numbers, so that a mix-up of level, path and camera on the way to the
        // new guard would show.
        guard->mReturnLevel = 3;
        guard->mReturnPath = 4;
        guard->mReturnCamera = 5;
        // The claim is skipped: a locker already marked as taken and a timer already past put the
        // crawler at the moment of the change.
        guard->mLockerTlv = Locker(kind);
        // The change needs a counter greater than the timer, so one less than the present frame
        // makes it happen in the single step below.
        guard->mBrainTimer = static_cast<s32>(sGnFrame_5C1B84) - 1;
        // Frame 3 of motion 1 keeps clear of frame 7, where the locker sound is played, and frame
        // 8, where a button would be pressed.
        Pose(guard, 1, 3, false, c.facesLeft);
        mSounds->Clear();
        RunMotion(guard);

        EXPECT_TRUE(guard->mFlags.Get(BaseGameObject::kDead));
        EXPECT_TRUE(guard->BrainIs(&CrawlingGrox::Brain_5_Transformed_41ADF0));
        // The crawler is already marked dead but still exists. Having no type, no animation and no
        // drawing, it no longer passes for a crawler alongside the guard that replaced it.
        EXPECT_EQ(guard->Type(), MivoTypes::eNone_0);
        EXPECT_EQ(guard->mCurrentMotion, 0);
        EXPECT_EQ(guard->mAnimation.mAnimFlags & (AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render), 0u);
        EXPECT_EQ(guard->mVelocityX, FixedPoint{});

        BaseGameObject* made = sObjectIds_5C1B70.Find_449CF0(guard->mTransformedId);
        EXPECT_EQ(guard->mHealth, FixedPoint{});
        // The change has its own effect for each kind: 113 for wings and 114 for trousers.
        EXPECT_EQ(EffectsPlayed(c.wings ? 113 : 114), 1);
        ASSERT_NE(made, nullptr);
        auto* living = static_cast<BaseZaduzGameObject*>(made);
        EXPECT_EQ(living->mSpriteScale, scale);
        EXPECT_EQ((living->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0, c.facesLeft);
        EXPECT_EQ((living->mLivingFlags & BaseZaduzGameObject::kPossessed) != 0, c.possessed);
        EXPECT_EQ(sControlledCharacter_5C1B8C == made, c.possessed);
        if (c.wings)
        {
            auto* flying = dynamic_cast<FlyingGrox*>(made);
            ASSERT_NE(flying, nullptr);
            // The guard takes over the locker's record as its own, not the one the crawler was
            // built from.
            EXPECT_EQ(flying->mTlvInfo, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(Locker(kind))));
            EXPECT_EQ(flying->mPosX, guard->mPosX);
            EXPECT_EQ(flying->mPosY, FP_Subtract(guard->mPosY, FP(15))) << "15 above, not scaled";
            // The position it flies its path from starts where it appears, so it does not set off
            // towards some earlier point.
            EXPECT_EQ(flying->mPathX, flying->mPosX);
            EXPECT_EQ(flying->mPathY, flying->mPosY);
            if (c.possessed)
            {
                EXPECT_TRUE(flying->BrainIs(&FlyingGrox::Brain_12_Possessed_436040));
                EXPECT_EQ(flying->mMaxSpeed, FP_Multiply(FP_FromRaw(0x58000), scale));
                EXPECT_EQ(flying->mMaxSpeed, c.scale ? FP_FromRaw(0x2C000) : FP_FromRaw(0x58000))
                    << "5.5, or 2.75 at half size";
                // In raw units of 1/65536 these are about 0.3 for slowing down and 0.8 for
                // speeding up. Like the top speed they are multiplied by the crawler's scale,
                // giving about 0.15 and 0.4 at half size.
                EXPECT_EQ(flying->mDeceleration, FP_Multiply(FP_FromRaw(0x4CCC), scale));
                EXPECT_EQ(flying->mAcceleration, FP_Multiply(FP_FromRaw(0xCCCC), scale));
                EXPECT_EQ(flying->mReturnLevel, 3);
                EXPECT_EQ(flying->mReturnPath, 4);
                EXPECT_EQ(flying->mReturnCamera, 5);
            }
            else
            {
                // Left alone, it gets a brain of its own for guards that were crawlers, and no
                // return place is expected of it.
                EXPECT_TRUE(flying->BrainIs(&FlyingGrox::Brain_17_FromCrawlingGrox_4355E0));
            }
        }
        else
        {
            auto* grox = dynamic_cast<Grox*>(made);
            ASSERT_NE(grox, nullptr);
            EXPECT_EQ(grox->mGuardTlvInfo, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(Locker(kind))));
            EXPECT_EQ(grox->BrainIs(&Grox::Brain_Possessed_2_4BBCF0), c.possessed);
            if (c.possessed)
            {
                // A possessed guard on foot enters its brain at sub-state 4, already under the
                // player's control, and does not begin it from the start.
                EXPECT_EQ(grox->mBrainSubState, 4);
                EXPECT_EQ(grox->mReturnLevel, 3);
                EXPECT_EQ(grox->mReturnPath, 4);
                EXPECT_EQ(grox->mReturnCamera, 5);
            }
        }
        // Control may have passed to the guard just made, so the global is cleared before that
        // guard is destroyed.
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(made);
        Destroy(guard);
    }
}

TEST_F(CrawlingGroxMotionsTest, WithoutTheGuardsFileNoGuardIsMadeButTheCrawlerStillVanishes)
{
    // No guard files are put in the heap here, which is the one difference from the successful
    // changes above.
    for (const bool wings : {false, true})
    {
        SCOPED_TRACE(wings ? "wings" : "trousers");
        const TlvTypes kind = wings ? TlvTypes::GroxGetWings_105 : TlvTypes::GroxGetPants_104;
        CrawlingGrox* guard = BuildWith(Awake(), {wings ? WingsLocker(1) : PantsLocker(1)});
        Possess(guard);
        guard->mLockerTlv = Locker(kind);
        guard->mBrainTimer = static_cast<s32>(sGnFrame_5C1B84) - 1;
        Pose(guard, 1, 3, false, kFacesRight);
        mSounds->Clear();
        RunMotion(guard);
        EXPECT_TRUE(guard->mFlags.Get(BaseGameObject::kDead));
        EXPECT_TRUE(guard->BrainIs(&CrawlingGrox::Brain_5_Transformed_41ADF0));
        EXPECT_EQ(guard->Type(), MivoTypes::eNone_0);
        // No id is recorded when no guard was made, and the effect that goes with a change stays
        // silent too.
        EXPECT_EQ(guard->mTransformedId, -1);
        EXPECT_EQ(EffectsPlayed(113) + EffectsPlayed(114), 0);
        EXPECT_EQ(LivingWorld::ListedOf<Grox>().size() + LivingWorld::ListedOf<FlyingGrox>().size(), 0u);
        EXPECT_EQ(sControlledCharacter_5C1B8C, guard) << "nothing to hand control to";
        Destroy(guard);
    }
}

TEST_F(CrawlingGroxMotionsTest, ALockerRecordTooShortForItsGuardIsFatal)
{
    // Both kinds of file are loaded, so a missing resource cannot be the reason that no guard
    // appears.
    PutGuardFilesInHeap(true, true);
    for (const bool wings : {false, true})
    {
        SCOPED_TRACE(wings ? "wings" : "trousers");
        const TlvTypes kind = wings ? TlvTypes::GroxGetWings_105 : TlvTypes::GroxGetPants_104;
        Fixtures::PathRecordDesc locker = wings ? WingsLocker(1) : PantsLocker(1);
        // A word short of the guard's record (records keep a length of whole words).
        locker.payload.resize(locker.payload.size() - 4);
        CrawlingGrox* guard = BuildWith(Awake(), {locker});
        guard->mLockerTlv = Locker(kind);
        guard->mBrainTimer = static_cast<s32>(sGnFrame_5C1B84) - 1;
        Pose(guard, 1, 3, false, kFacesRight);
        // The fatal error is caught and handed back as its message, so the test can go on and look
        // at the state it left behind.
        const std::string message = Fixtures::FatalOf([&] { RunMotion(guard); });
        // The message must name the locker's record kind, 105 or 104, which leads to the record at
        // fault.
        EXPECT_NE(message.find(wings ? "kind 105" : "kind 104"), std::string::npos) << message;
        // The length is checked before a guard is listed, so the failure leaves no half-made
        // object behind.
        EXPECT_EQ(LivingWorld::ListedOf<Grox>().size() + LivingWorld::ListedOf<FlyingGrox>().size(), 0u);
        Destroy(guard);
    }
}

// ---- Crawling and falling -----------------------------------------------------------------------

TEST_F(CrawlingGroxMotionsTest, TheCrawlMovesByItsFramesSpeedAtTheScaleTheWayItFaces)
{
    // Speeds are in units of 1/65536: 0x12B85 is about 1.17 and 0x3F5C2 about 3.96. Of the frames
    // tried, 3 to 11 move the crawler, while the first and last ones hold it still.
    const struct
    {
        s16 frame;
        s32 raw;
    } table[] = {{0, 0},        {2, 0},        {3, 0x12B85},  {4, 0x28F5C}, {5, 0x2D999},
                 {6, 0x23AE1},  {7, 0x1DEB8},  {8, 0x37851},  {9, 0x39C28}, {10, 0x3F5C2},
                 {11, 0x2B0A3}, {12, 0},       {14, 0}};
    for (const s16 scale : {0, 1})
    {
        for (const bool left : {kFacesRight, kFacesLeft})
        {
            for (const auto& row : table)
            {
                SCOPED_TRACE(testing::Message() << "frame " << row.frame << (left ? ", left" : ", right")
                                                << (scale ? ", half size" : ""));
                CrawlingGrox* guard =
                    Build(CrawlingGroxWorld::RecordOverFloor(Awake(scale)), {CrawlingGroxWorld::Floor(scale == 1)});
                Pose(guard, 3, row.frame, false, left);
                const FixedPoint x = guard->mPosX;
                // A result of 1 means the way was clear. The call also sets the speed and moves
                // the crawler, so the old position had to be saved before it.
                EXPECT_EQ(guard->CanCrawl_41C5D0(), 1);
                FixedPoint expected = FP_FromRaw(row.raw);
                // The sign is applied before the scale. Half of an odd raw value such as 0x12B85
                // is not a whole unit, and the rounding may depend on the sign.
                expected = FP_Multiply(left ? FP_Negate(expected) : expected, guard->mSpriteScale);
                EXPECT_EQ(guard->mVelocityX, expected);
                EXPECT_EQ(guard->mPosX, FP_Add(x, expected));
                Destroy(guard);
            }
        }
    }
}

TEST_F(CrawlingGroxMotionsTest, AtTheEndOfACycleTheCrawlGoesOnOrEndsByThePadOrTheNextMotion)
{
    // Without control the queued motion decides: 0, 8 or 11 ends the crawl and stays queued for
    // motion 15 to start afterwards, while -1 or 3 lets it go on. Under control the pad decides,
    // and the last row shows a queued 3 being dropped.
    const struct
    {
        const char* what;
        bool controlled;
        bool facesLeft;
        u32 held;
        s16 nextMotion;
        s16 motion;
        s16 nextAfter;
    } cases[] = {
        {"alone, told to idle: ends, keeping the next motion", false, kFacesRight, 0, 0, 15, 0},
        {"alone, told to turn", false, kFacesRight, 0, 11, 15, 11},
        {"alone, told to speak", false, kFacesRight, 0, 8, 15, 8},
        {"alone, told nothing: crawls on", false, kFacesRight, 0, -1, 3, -1},
        {"alone, told to crawl: crawls on", false, kFacesRight, 0, 3, 3, 3},
        {"steered on", true, kFacesRight, Cmd::eRight, -1, 3, -1},
        {"steered back", true, kFacesRight, Cmd::eLeft, -1, 15, -1},
        {"steered back, facing left", true, kFacesLeft, Cmd::eRight, -1, 15, -1},
        {"let go", true, kFacesLeft, 0, 3, 15, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CrawlingGrox* guard = BuildOnFloor(Awake());
        if (c.controlled)
        {
            Possess(guard);
        }
        // Frame 11 is posed with the last-frame flag off, so the decision has to come from the
        // frame number and not from the end of the animation.
        Pose(guard, 3, 11, false, c.facesLeft);
        guard->mNextMotion = c.nextMotion;
        Hold(c.held);
        RunMotion(guard);
        EXPECT_EQ(guard->mCurrentMotion, c.motion);
        EXPECT_EQ(guard->mNextMotion, c.nextAfter);
        Destroy(guard);
    }
}

TEST_F(CrawlingGroxMotionsTest, ASteeredCrawlIntoAWallPushesItSlidingOntoTheGridWithAGrunt)
{
    CrawlingGrox* guard = Build(CrawlingGroxWorld::RecordOverFloor(Awake()),
                                {CrawlingGroxWorld::Floor(), LivingWorld::Wall(kStartX + 20, kFloorY - 60, kFloorY)});
    Possess(guard);
    Pose(guard, 3, 5, false, kFacesRight);
    // Three units off the start, so that the crawler has some distance left to slide and the
    // expected speed is not zero by chance.
    guard->mPosX = FP(kStartX + 3);
    Hold(Cmd::eRight);
    // A result of 0 means blocked: this one call refuses the crawl, starts motion 10, sets the
    // sliding speed and plays the grunt.
    EXPECT_EQ(guard->CanCrawl_41C5D0(), 0);
    EXPECT_EQ(guard->mCurrentMotion, 10);
    // A quarter of the way to the nearest grid column a frame.
    const FixedPoint toGrid = FP_Subtract(FP(SnapToXGrid_449930(FP(1), kStartX + 3)), FP(kStartX + 3));
    EXPECT_EQ(guard->mVelocityX, FP_Divide(toGrid, FP(4)));
    const std::vector<s32> words = WordsSaid();
    ASSERT_EQ(words.size(), 1u);
    // Which of the two grunts is heard depends on the random seed, so either is accepted here; the
    // noise test below runs through the seeds.
    EXPECT_TRUE(words[0] == 13 || words[0] == 14) << words[0];

    // Pushing on keeps it there; letting go ends the push; an unpossessed crawler never pushes.
    RunMotion(guard);
    EXPECT_EQ(guard->mCurrentMotion, 10);
    Hold(0);
    RunMotion(guard);
    // Motion 17 ends the push and leads back to the dispatch, so letting go does not drop straight
    // to idle.
    EXPECT_EQ(guard->mCurrentMotion, 17);
}

// The wall that stops a steered crawl is found by a ray 30 above its feet.
TEST_F(CrawlingGroxMotionsTest, TheWallThatStopsASteeredCrawlReachesDownTo30AboveItsFeet)
{
    // A wall whose lower end is exactly 30 above the floor is still met by the ray, so the limit
    // belongs to the wall. At 31 the ray passes beneath it and the crawl goes on.
    const struct
    {
        s16 wallBottom; // above the floor
        bool pushes;
    } cases[] = {{30, true}, {31, false}, {29, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "a wall from " << c.wallBottom << " up");
        CrawlingGrox* guard = Build(CrawlingGroxWorld::RecordOverFloor(Awake()),
                                    {CrawlingGroxWorld::Floor(),
                                     LivingWorld::Wall(kStartX + 20, kFloorY - 60, static_cast<s16>(kFloorY - c.wallBottom))});
        Possess(guard);
        Pose(guard, 3, 5, false, kFacesRight);
        guard->mPosX = FP(kStartX + 3);
        Hold(Cmd::eRight);
        EXPECT_EQ(guard->CanCrawl_41C5D0(), c.pushes ? 0 : 1);
        EXPECT_EQ(guard->mCurrentMotion, c.pushes ? 10 : 3);
        Hold(0);
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(guard);
    }
}

// Falling gains 1.8 a frame at full size and 0.9 at half size.
TEST_F(CrawlingGroxMotionsTest, AFallGainsItsGravityEachFrame)
{
    // The raw values are 1.8 and 0.9 in units of 1/65536, cut to whole units: 117964 and 58982.
    const struct
    {
        s16 scale;
        s32 gravityRaw;
    } cases[] = {{0, 0x1CCCC}, {1, 0xE666}};
    for (const auto& c : cases)
    {
        CrawlingGrox* guard = Fall(c.scale);
        // Starting from rest makes the speed after one frame equal to the gain itself, and after
        // two frames exactly double, with nothing lost to rounding.
        guard->mVelocityY = FixedPoint{};
        RunMotion(guard);
        EXPECT_EQ(guard->mVelocityY.fpValue, c.gravityRaw) << c.scale;
        RunMotion(guard);
        EXPECT_EQ(guard->mVelocityY.fpValue, 2 * c.gravityRaw) << c.scale;
        Destroy(guard);
    }
}

TEST_F(CrawlingGroxMotionsTest, OffTheEndOfItsFloorItFallsLosingOneUnitOfSpeedAFrame)
{
    CrawlingGrox* guard = BuildOnFloor(Awake());
    // Frame 9 moves 0x39C28, about 3.61, so from 1 short of the end the crawler finishes about
    // 2.61 past it.
    Pose(guard, 3, 9, false, kFacesRight);
    guard->mPosX = FP(kFloorRight - 1);
    const FixedPoint floorY = guard->mPosY;
    RunMotion(guard);
    EXPECT_EQ(guard->mCurrentMotion, 4);
    EXPECT_EQ(guard->mCollisionLine, nullptr);
    EXPECT_EQ(guard->mFallDeceleration, FP(1));
    // The height of the floor it left is kept, because the landing measures the length of the fall
    // from there.
    EXPECT_EQ(guard->mLastLineY, floorY);
    EXPECT_EQ(guard->mPosX, FP_Add(FP(kFloorRight - 1), FP_FromRaw(0x39C28))) << "on past the end";
    std::vector<s32> speeds;
    for (s32 i = 0; i < 5; ++i)
    {
        RunMotion(guard);
        speeds.push_back(guard->mVelocityX.fpValue);
    }
    // From about 3.61 the speed goes to 2.61, 1.61 and 0.61, and then stops at 0. Taking a whole
    // unit from 0.61 would otherwise send it backwards.
    EXPECT_EQ(speeds, (std::vector<s32>{0x29C28, 0x19C28, 0x9C28, 0, 0}));
}

TEST_F(CrawlingGroxMotionsTest, AFallOfFiveGridBlocksLandsAndALongerOneBurstsIt)
{
    // Five blocks are 125 at full size and 65 at half size, or 25 and 13 a block. A fall of
    // exactly that length lands; a single raw unit more bursts the crawler.
    const struct
    {
        s16 scale;
        s32 drop;
        // Past the five blocks, in 1/65536 units.
        s32 over;
        bool bursts;
    } cases[] = {{0, 125, 0, false}, {0, 125, 1, true}, {0, 140, 0, true}, {1, 65, 0, false}, {1, 65, 1, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "a drop of " << c.drop << " and " << c.over << "/65536"
                                        << (c.scale ? " at half size" : ""));
        const FixedPoint landingY = LandingY(c.scale);
        CrawlingGrox* guard = Fall(c.scale);
        // The real drop is the same in each case. Moving the remembered height instead sets the
        // length the landing measures, and subtracting the extra unit raises that height, making
        // the fall longer.
        guard->mLastLineY = FP_Subtract(FP_Subtract(landingY, FP(c.drop)), FP_FromRaw(c.over));
        for (s32 i = 0; i < 40 && !guard->mCollisionLine; ++i)
        {
            RunMotion(guard);
        }
        ASSERT_EQ(guard->mCollisionLine, LineAt(0));
        EXPECT_EQ(guard->mPosY, landingY);
        if (c.bursts)
        {
            EXPECT_TRUE(guard->BrainIs(&CrawlingGrox::Brain_4_GetKilled_41A880));
            // A burst hands the crawler to its dying brain in sub-state 2 and leaves it in the
            // falling motion; a landing goes to motion 6.
            EXPECT_EQ(guard->mBrainSubState, 2);
            EXPECT_EQ(guard->mCurrentMotion, 5);
        }
        else
        {
            EXPECT_EQ(guard->mCurrentMotion, 6);
        }
        Destroy(guard);
    }
}

TEST_F(CrawlingGroxMotionsTest, AFallIntoAWallBouncesBackAtHalfSpeed)
{
    CrawlingGrox* guard = Build(CrawlingGroxWorld::RecordOverFloor(Awake(), 100),
                                {CrawlingGroxWorld::Floor(), LivingWorld::Wall(kStartX + 4, kFloorY - 120, kFloorY)});
    StartMotion(guard, 5);
    // At 6 a frame the crawler would cross the wall 4 away in its first step. It is turned back
    // with half the speed, so 6 becomes -3.
    guard->mVelocityX = FP(6);
    RunMotion(guard);
    EXPECT_EQ(guard->mVelocityX, FP(-3));
}

// ---- Sleeping, waking and the small motions -----------------------------------------------------

TEST_F(CrawlingGroxMotionsTest, ItSnoresInAndOutEvery32FramesWithALetterBehindItsHead)
{
    // A snore needs a frame number divisible by 32, so 31 is silent. The number divided by 25,
    // rounded down, then picks the sound: even gives 4, odd gives 5. Frames 96 and 128 give 3 and
    // 5, both odd, so the same sound comes twice in a row.
    const struct
    {
        u32 frame;
        s32 sound; // -1 none
    // The sound follows the frame number / 25: 0, 1, 2, 3, 5, 6, 7.
    } cases[] = {{0, 4}, {31, -1}, {32, 5}, {64, 4}, {96, 5}, {128, 5}, {160, 4}, {192, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame);
        CrawlingGrox* guard = BuildOnFloor({});
        ASSERT_EQ(guard->mCurrentMotion, 9);
        Face(guard, kFacesRight);
        mSounds->Clear();
        // Letters from earlier cases may still be listed, so the test looks for one more than
        // before and not for exactly one.
        const std::size_t letters = LivingWorld::ListedOf<SnoozeParticle>().size();
        sGnFrame_5C1B84 = c.frame;
        RunMotion(guard);
        if (c.sound < 0)
        {
            EXPECT_TRUE(BodySoundsPlayed().empty());
            EXPECT_EQ(LivingWorld::ListedOf<SnoozeParticle>().size(), letters);
        }
        else
        {
            EXPECT_EQ(BodySoundsPlayed(), std::vector<s32>{c.sound});
            ASSERT_EQ(LivingWorld::ListedOf<SnoozeParticle>().size(), letters + 1);
            const SnoozeParticle* letter = LivingWorld::ListedOf<SnoozeParticle>().back();
            // Facing right, behind is to the left, hence 10 less than the start.
            EXPECT_EQ(letter->mStartX, FP(kStartX - 10));
            EXPECT_EQ(letter->mStartY, FP_Subtract(guard->mPosY, FP(10)));
            EXPECT_EQ(letter->mLayer, 25);
        }
        Destroy(guard);
    }
}

// The crawl's, the turn's and the push's noises: guard sounds 14 to 16, chosen at random.
TEST_F(CrawlingGroxMotionsTest, CrawlTurnAndPushNoisesByFrame)
{
    // The frames are those on which a noise is due. The crawl and the push make two in a cycle,
    // the turn one.
    const struct
    {
        s16 motion;
        std::vector<s32> frames;
    } cases[] = {{3, {3, 6}}, {11, {8}}, {10, {4, 8}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "motion " << c.motion);
        CrawlingGrox* guard = BuildOnFloor(Awake());
        Pose(guard, c.motion, 0, false, kFacesRight);
        guard->mNextMotion = -1;
        std::vector<s32> frames;
        // Stops short of the last frame, so the motion does not end and let another motion's
        // noises into the list.
        for (s32 i = 0; i + 1 < FramesOf(c.motion); i++)
        {
            mSounds->Clear();
            const s16 frame = guard->mAnimation.mCurrentFrame;
            RunMotion(guard);
            for (s32 sound : BodySoundsPlayed())
            {
                frames.push_back(frame);
                EXPECT_GE(sound, 14) << frame;
                EXPECT_LE(sound, 16) << frame;
            }
        }
        EXPECT_EQ(frames, c.frames);
        Destroy(guard);
    }

    // Over every seed the crawl's noise is each of the three, and the push's grunt word 13 or 14.
    std::set<s32> sounds;
    std::set<s32> grunts;
    // The seed is one byte, so 256 runs cover its whole range and the sets below hold each result
    // the choice can give.
    for (s32 seed = 0; seed < 256; seed++)
    {
        CrawlingGrox* guard = Build(CrawlingGroxWorld::RecordOverFloor(Awake()),
                                    {CrawlingGroxWorld::Floor(), LivingWorld::Wall(kStartX + 20, kFloorY - 60, kFloorY)});
        Pose(guard, 3, 3, false, kFacesRight);
        mSounds->Clear();
        // The seed is set immediately before the call under test, since a random draw in between
        // would shift the choice.
        sRandomSeed_5D1E10 = static_cast<u8>(seed);
        RunMotion(guard);
        for (s32 sound : BodySoundsPlayed())
        {
            sounds.insert(sound);
        }
        Possess(guard);
        Pose(guard, 3, 5, false, kFacesRight);
        guard->mPosX = FP(kStartX + 3);
        Hold(Cmd::eRight);
        mSounds->Clear();
        // Seeded again, because the crawl noise above may have used up draws from the same
        // sequence.
        sRandomSeed_5D1E10 = static_cast<u8>(seed);
        EXPECT_EQ(guard->CanCrawl_41C5D0(), 0);
        for (s32 word : WordsSaid())
        {
            grunts.insert(word);
        }
        Hold(0);
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(guard);
    }
    EXPECT_EQ(sounds, (std::set<s32>{14, 15, 16}));
    EXPECT_EQ(grunts, (std::set<s32>{13, 14}));
}

TEST_F(CrawlingGroxMotionsTest, ToldToWakeItWakesPoppingEveryLetterAndThenGoesToTheDispatch)
{
    CrawlingGrox* guard = BuildOnFloor({});
    // Counter 0 is divisible by 32, so this first step snores and leaves one letter to be popped.
    sGnFrame_5C1B84 = 0;
    RunMotion(guard);
    ASSERT_EQ(LivingWorld::ListedOf<SnoozeParticle>().size(), 1u);
    guard->mNextMotion = 2;
    // The sleeping motion answers the request by moving it from next to current. The letter is
    // popped by the waking motion's own handler, one step later.
    RunMotion(guard);
    EXPECT_EQ(guard->mCurrentMotion, 2);
    EXPECT_EQ(guard->mNextMotion, -1);
    RunMotion(guard);
    EXPECT_EQ(LivingWorld::ListedOf<SnoozeParticle>()[0]->mState, SnoozeParticle::kBursting);
    // One frame more than the motion's length is allowed for the handler to see the last-frame
    // flag.
    for (s32 i = 0; i < FramesOf(2) + 1 && guard->mCurrentMotion == 2; ++i)
    {
        RunMotion(guard);
    }
    EXPECT_EQ(guard->mCurrentMotion, 0);
}

TEST_F(CrawlingGroxMotionsTest, TheSmallMotionsEndAsTheirLastFramesSay)
{
    // Motions 7 and 15 go where the next motion says, and 7 stays put while nothing is queued. The
    // others have a fixed successor, such as 4 to 5 and 16 to 10.
    const struct
    {
        const char* what;
        s16 motion;
        s16 nextMotion;
        s16 after;
    } cases[] = {
        {"landing shakes", 6, -1, 14},
        {"to shaking waits for its next motion", 7, -1, 7},
        {"to shaking with shaking to idle next", 7, 14, 14},
        {"shaking to idle", 14, -1, 0},
        {"end of the crawl: the dispatch", 15, 11, 11},
        {"start pushing", 16, -1, 10},
        {"end pushing", 17, -1, 0},
        {"start falling falls", 4, -1, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CrawlingGrox* guard = BuildOnFloor(Awake());
        Pose(guard, c.motion, 0, true, kFacesRight);
        guard->mNextMotion = c.nextMotion;
        // The raw value is half of full health, so the restoring at the end of motion 14 can be
        // seen.
        guard->mHealth = FP_FromRaw(0x8000);
        RunMotion(guard);
        EXPECT_EQ(guard->mCurrentMotion, c.after);
        if (c.motion == 14)
        {
            EXPECT_EQ(guard->mHealth, FP(1)) << "a living crawler is whole again";
        }
        Destroy(guard);
    }
}

TEST_F(CrawlingGroxMotionsTest, TurningFlipsItAtTheEndAndTheEmptyMotionWarnsOnce)
{
    CrawlingGrox* guard = BuildOnFloor(Awake());
    Pose(guard, 11, 0, true, kFacesRight);
    // The turn keeps the old facing throughout and changes the flip bit on its last frame.
    RunMotion(guard);
    EXPECT_TRUE(guard->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX);
    EXPECT_EQ(guard->mCurrentMotion, 0);

    // The warning is given once and then remembered, so an earlier test that met this motion would
    // otherwise have used it up.
    Logging::ForgetNotImplementedWarningsForTests();
    Fixtures::LogCapture log;
    StartMotion(guard, 13);
    // The handler runs twice so that a second warning would be counted. The motion has no end of
    // its own and stays at 13.
    RunMotion(guard);
    RunMotion(guard);
    s32 warnings = 0;
    for (const std::string& line : log.Lines())
    {
        if (line.find("CrawlingGrox::M_Empty_13_418C50") != std::string::npos &&
            line.find(" [W] Not implemented") != std::string::npos)
        {
            ++warnings;
        }
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(guard->mCurrentMotion, 13);
}

// ---- Platforms ----------------------------------------------------------------------------------

TEST_F(CrawlingGroxMotionsTest, CrawlingOntoAPlatformsLineRidesItAndOffItLeavesIt)
{
    // The platform's line takes index 1, right of the floor.
    CrawlingGrox* guard = BuildOnFloor(Awake());
    // The platform begins where the floor ends and its top is level with the floor's
    // neighbourhood, 20 above its lower edge.
    LivingWorld::Platform* platform = MakePlatform(kFloorRight, kFloorY - 20, kFloorRight + 60, kFloorY);
    ASSERT_NE(platform->mPlatformCollisionLine, nullptr);
    (void)kFloorLeft;
    // The crawler is set on the platform's line by hand, so the test covers what MoveOnLine does
    // once there and not how a crawl gets there.
    guard->mCollisionLine = platform->mPlatformCollisionLine;
    guard->mPosX = FP(kFloorRight + 30);
    guard->mPosY = FP(kFloorY);
    guard->mVelocityX = FP(1);
    guard->MoveOnLine_41C3D0();
    EXPECT_EQ(guard->mPlatformId, platform->mObjectId);

    guard->mCollisionLine = LineAt(0);
    guard->mPosX = FP(kStartX);
    guard->MoveOnLine_41C3D0();
    EXPECT_EQ(guard->mPlatformId, -1);
}

} // namespace

} // namespace CrawlingGroxMotionsTests
