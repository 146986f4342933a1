// The hero speaking standing and crouching, the crouch and what it starts, and the changes between
// standing and crouching.
#include "Core/Voxcall.hpp"
#include "Events/Events.hpp"
#include "TessaroLibMivo/Hazards/PlainThrowable.hpp"
#include "Hazards/ThrowableTotalIndicator.hpp"
#include "Hero/JexSounds.hpp"
#include "Resources/ResourceManager.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace JexCrouchAndSpeechTests {

namespace {

using namespace JexTesting;

// Steps the hero through frames, or calls the crouch-idle motion directly, and then checks the
// motion he lands in, the last word said, the events raised and the objects made. A test puts him
// in a state by writing his fields or by starting from the crouch helper, then runs a motion until
// it ends or speaks. The voice object, the indicator flag and the throw record are globals, so the
// fixture sets them before each test. Input has to be written before the frame or motion call that
// is to read it.
constexpr s32 kHeroX = 512;


// What the crouching throw asked the level to make.
struct MadeThrowable
{
    // Back to 0 whenever sMade is assigned {}, so a count of 1 tells that the maker ran once for
    // the present case.
    s32 calls = 0;
    FixedPoint x;
    FixedPoint y;
    // Not owned here. It is null until MakeOne runs, and its object id is compared with the id the
    // hero keeps.
    BaseThrowable* made = nullptr;
};
// A global because MakeOne is a plain function with no object to write to.
MadeThrowable sMade;

// Given to the level hook as the maker of throwables: it notes where one was asked for and returns
// a plain one, whose id the hero then stores. The count argument is ignored.
BaseThrowable* MakeOne(FixedPoint x, FixedPoint y, s16 /*count*/)
{
    ++sMade.calls;
    sMade.x = x;
    sMade.y = y;
    sMade.made = mivo_new<PlainThrowable>();
    sMade.made->ctor_408240(0);
    return sMade.made;
}

// Counts what is in the object list now, so a test with several cases has to compare with a count
// taken before.
s32 CountOfType(MivoTypes type)
{
    return static_cast<s32>(Fixtures::ObjectsOfType<BaseGameObject>(type).size());
}

// Adds a voice object, a cleared indicator flag and a sound record to the hero fixture, with
// helpers that run one frame or a whole motion.
class JexCrouchAndSpeechTest : public JexTest
{
protected:
    void SetUp() override
    {
        // The base goes first, because the resource set it keeps in mFiles is replaced below.
        JexTest::SetUp();
        // The bomb slap's and the throw's files too.
        mFiles.reset();
        // The reset has already released the old set. Assignment alone would build the new set
        // while the old one still existed.
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{13, 14});
        mSavedVoxcall = pEventSystem_5BC11C;
        mSavedIndicator = bThrowableIndicatorExists_5C112C;
        // A flag left at 1 would keep the throw from making its indicator, as the third throw case
        // shows.
        bThrowableIndicatorExists_5C112C = 0;
        auto* voxcall = mivo_new<Voxcall>();
        voxcall->ctor_421820();
        // LastWord reads this global, so the new object has to be installed before a test asks for
        // a word.
        pEventSystem_5BC11C = voxcall;
        sMade = {};
    }

    void TearDown() override
    {
        // Takes MakeOne away again, or a later test could still have throwables made by it.
        Make_Throwable_SetMakerForTests(nullptr);
        JexTest::TearDown();
        // Put back after the base teardown, which therefore still runs with this test's voice
        // object in place.
        pEventSystem_5BC11C = mSavedVoxcall;
        bThrowableIndicatorExists_5C112C = mSavedIndicator;
    }

    // Makes a standing hero, writes motion 17 with the changed flag and runs one frame, so that
    // the test starts with the crouch already taken up. Sounds made on the way are dropped.
    Jex* CrouchingHero(std::vector<Fixtures::PathLineDesc> lines = {})
    {
        Jex* hero = StandingHero(kHeroX, std::move(lines));
        hero->mCurrentMotion = 17;
        hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
        // Without this, a button left from an earlier case could take him out of the crouch in the
        // settling frame.
        Hold(0);
        Frame(hero);
        mSounds.Clear();
        return hero;
    }

    // One frame; whether the hero raised the event in it.
    bool FrameRaised(Jex* hero, s32 event = kEventSpeaking)
    {
        // One reset before the frame and one after it: the event is looked up only after the
        // second.
        Events_Reset_Active_422DA0();
        Frame(hero);
        Events_Reset_Active_422DA0();
        // Compared with the hero himself, so the same event raised by another object gives false.
        return Event_Get_422C00(static_cast<s16>(event)) == hero;
    }

    // Frames while the motion lasts (at most 40); the number of them, and whether the last raised
    // the speaking event. The word is pressed on the frame of index pressAt.
    struct Run
    {
        s32 frames = 0;
        bool spokeAtEnd = false;
    };
    // Ends at a change of motion, at a speaking event that keeps the motion, or after 40 frames,
    // so a motion that never ends fails the later checks instead of looping forever. If he is not
    // in the motion at the start, the result is 0 frames.
    Run RunMotion(Jex* hero, s16 motion, u32 pressBits = 0, s32 pressAt = -1)
    {
        Run run;
        while (hero->mCurrentMotion == motion && run.frames < 40)
        {
            // The count is raised further down, so pressAt 1 presses before the second frame. The
            // default of -1 never matches.
            if (run.frames == pressAt)
            {
                Input().mPads[0].mPressed = pressBits;
            }
            ++run.frames;
            // Overwritten on each pass, so the result tells of the last frame only.
            run.spokeAtEnd = FrameRaised(hero);
            // A restart leaves the motion as it was: it ends the run only when asked for.
            if (hero->mCurrentMotion == motion && run.spokeAtEnd)
            {
                break;
            }
        }
        return run;
    }

    // The tests take -1 to mean that nothing has been said yet.
    static s16 LastWord() { return pEventSystem_5BC11C->mLastWord; }

    Voxcall* mSavedVoxcall = nullptr;
    s16 mSavedIndicator = 0;
    Fixtures::SoundCalls mSounds;
};

// ---- Standing speech -----------------------------------------------------------------------------------

TEST_F(JexCrouchAndSpeechTest, AWordPressedDuringASpeechIsSpokenAfterItAndThenTheHeroStands)
{
    Jex* hero = StandingHero(kHeroX);
    Hold(0, Cmd::eVoxcall2);
    Frame(hero);
    ASSERT_EQ(hero->mCurrentMotion, 11);
    EXPECT_EQ(LastWord(), -1) << "the word is said when the start of speaking ends";

    // The latched word chooses the motion that follows 11: eVoxcall2 leads to 7, while eVoxcall5
    // in the punch test leads to 8 or 62.
    Run run = RunMotion(hero, 11);
    EXPECT_EQ(hero->mCurrentMotion, 7);
    EXPECT_TRUE(run.spokeAtEnd);
    EXPECT_EQ(LastWord(), 10);

    // The word pressed before the second frame waits until motion 7 is over. It is then said as 12
    // and the latch is emptied, so it cannot be said again.
    run = RunMotion(hero, 7, Cmd::eVoxcall3, 1);
    EXPECT_EQ(hero->mCurrentMotion, 8);
    EXPECT_TRUE(run.spokeAtEnd);
    EXPECT_EQ(LastWord(), 12);
    EXPECT_EQ(hero->mInputLatch, 0);

    run = RunMotion(hero, 8);
    EXPECT_EQ(hero->mCurrentMotion, 0);
    EXPECT_FALSE(run.spokeAtEnd);
    EXPECT_EQ(hero->mInputLatch, 0);
}

TEST_F(JexCrouchAndSpeechTest, TheSameWordTwiceRestartsTheSpeechAnimation)
{
    Jex* hero = StandingHero(kHeroX);
    hero->mCurrentMotion = 11;
    // The word goes into the latch by hand, as if it had been pressed, so motion 11 has something
    // to say when it ends.
    hero->mInputLatch = static_cast<s32>(Cmd::eVoxcall2);
    hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
    RunMotion(hero, 11);
    ASSERT_EQ(hero->mCurrentMotion, 7);
    // The length of an undisturbed speech, against which both runs below are measured.
    const s32 once = RunMotion(hero, 7).frames;
    ASSERT_EQ(hero->mCurrentMotion, 0);

    hero->mCurrentMotion = 11;
    hero->mInputLatch = static_cast<s32>(Cmd::eVoxcall2);
    hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
    RunMotion(hero, 11);
    ASSERT_EQ(hero->mCurrentMotion, 7);
    // The same word gives motion 7 again, so only the speaking event can end this run. Equal frame
    // counts show that a press before the third frame does not cut the speech short.
    const Run first = RunMotion(hero, 7, Cmd::eVoxcall2, 2);
    EXPECT_EQ(first.frames, once);
    EXPECT_EQ(hero->mCurrentMotion, 7);
    EXPECT_TRUE(first.spokeAtEnd);
    // The animation starts again: the whole speech once more.
    EXPECT_LE(hero->mAnimation.mCurrentFrame, 1);
    const Run second = RunMotion(hero, 7);
    EXPECT_EQ(second.frames, once);
    EXPECT_EQ(hero->mCurrentMotion, 0);
}

TEST_F(JexCrouchAndSpeechTest, ASpeechEndingInAPunchRaisesNoSpeakingEvent)
{
    for (const bool workerAhead : {true, false})
    {
        SCOPED_TRACE(workerAhead);
        Jex* hero = StandingHero(kHeroX);
        LivingWorld::Living* worker = nullptr;
        if (workerAhead)
        {
            worker = Make(FP(kHeroX + 25), FP(kFloorY), FP(1), MivoTypes::eTallek_110);
        }
        hero->mCurrentMotion = 11;
        hero->mInputLatch = static_cast<s32>(Cmd::eVoxcall5);
        hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
        const Run run = RunMotion(hero, 11);
        // With the worker there the latched word ends in motion 62 without a speaking event.
        // Without him it ends in 8 and is spoken.
        EXPECT_EQ(hero->mCurrentMotion, workerAhead ? 62 : 8);
        EXPECT_EQ(run.spokeAtEnd, !workerAhead);
        if (worker)
        {
            // Removed so that the second pass does not find the worker of the first.
            Destroy(worker);
        }
        Destroy(hero);
    }
}

// ---- The crouch ----------------------------------------------------------------------------------------

TEST_F(JexCrouchAndSpeechTest, InTheCrouchAWordBeatsAPickUpInTheSameFrame)
{
    Jex* hero = CrouchingHero();
    auto* bone = mivo_new<LyingThrowable>();
    bone->Make(mAnim, MivoTypes::eBone_11, kHeroX + 25, kFloorY - 5);

    // Both buttons come in one press. The word is said, and the target id of -1 shows that the
    // bone was left alone.
    Hold(0, Cmd::eAction | Cmd::eVoxcall2);
    EXPECT_TRUE(FrameRaised(hero));
    EXPECT_EQ(hero->mCurrentMotion, 20);
    EXPECT_EQ(LastWord(), 10);
    EXPECT_EQ(hero->mSlapTargetId, -1);
    EXPECT_EQ(hero->mInputLatch, 0);

    // Action alone picks up what lies a block ahead; with a direction held it does not.
    hero->mCurrentMotion = 17;
    Hold(Cmd::eRight, Cmd::eAction);
    // Calling the motion itself shows its decision alone, without the rest of a frame.
    hero->Motion_17_CrouchIdle_456BC0();
    EXPECT_EQ(hero->mSlapTargetId, -1);
    EXPECT_EQ(hero->mCurrentMotion, 22);
    hero->mCurrentMotion = 17;
    Hold(0, Cmd::eAction);
    hero->Motion_17_CrouchIdle_456BC0();
    EXPECT_EQ(hero->mCurrentMotion, 111);
    EXPECT_EQ(hero->mSlapTargetId, bone->mObjectId);
}

TEST_F(JexCrouchAndSpeechTest, AHeldDirectionRollsOrTurnsAndBothHeldFollowLeft)
{
    struct Case
    {
        const char* name;
        u32 held;
        bool faceLeft;
        s16 motion;
    };
    // He gets 22 when the direction followed is the one he faces and 37 when it is not. Both held
    // count as left, so facing right gives 37.
    const Case cases[] = {
        {"right facing right", Cmd::eRight, false, 22}, {"right facing left", Cmd::eRight, true, 37},
        {"left facing left", Cmd::eLeft, true, 22},     {"left facing right", Cmd::eLeft, false, 37},
        {"both facing right", Cmd::eLeft | Cmd::eRight, false, 37},
        {"both facing left", Cmd::eLeft | Cmd::eRight, true, 22},
        {"none", 0, false, 17},
    };
    Jex* hero = CrouchingHero();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        hero->mCurrentMotion = 17;
        // Any value but 0 will do: the check below shows that the second latch is cleared in each
        // case, even with no direction held.
        hero->mInputLatch2 = 0x1234;
        // The facing is written for each case because one hero serves them all.
        if (c.faceLeft)
        {
            hero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        else
        {
            hero->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        }
        Hold(c.held);
        hero->Motion_17_CrouchIdle_456BC0();
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_EQ(hero->mInputLatch2, 0);
    }
}

TEST_F(JexCrouchAndSpeechTest, TheCrouchFartIsHeardButRaisesNoNoise)
{
    Jex* hero = CrouchingHero();
    Hold(0, Cmd::eFart);
    Events_Reset_Active_422DA0();
    hero->Motion_17_CrouchIdle_456BC0();
    Events_Reset_Active_422DA0();
    EXPECT_EQ(hero->mCurrentMotion, 20);
    EXPECT_EQ(LastWord(), 3);
    ASSERT_EQ(mSounds.Definitions().size(), 1u);
    // Compared by address, so it has to be this very entry of the table.
    EXPECT_EQ(mSounds.Definitions()[0].def, &sTallek_sfx_table[7]);
    EXPECT_EQ(Event_Get_422C00(kEventNoise), nullptr);
    EXPECT_EQ(Event_Get_422C00(kEventSuspiciousNoise), nullptr);
    EXPECT_EQ(Event_Get_422C00(kEventSpeaking), nullptr);
    EXPECT_EQ(CountOfType(MivoTypes::eEvilFart_45), 0);

    // With the fart power the cloud is let out and the power's file let go.
    u8** block = PutInHeap(Fixtures::WriteAnimResource(Fixtures::JexAnimResource(6017)).bytes, 6017);
    // A reference of the test's own keeps the block readable after the hero has let go of his.
    ResourceManager::Inc_Ref_Count_49C310(block);
    hero->mResources.mItems[Jex::kFartResourceSlot] = block;
    hero->mDestination[Jex::kFartPowerEntry] = 1;
    hero->mCurrentMotion = 17;
    hero->Motion_17_CrouchIdle_456BC0();
    EXPECT_EQ(hero->mCurrentMotion, 20);
    EXPECT_EQ(hero->mDestination[Jex::kFartPowerEntry], 0);
    EXPECT_EQ(hero->mResources.ItemAt(Jex::kFartResourceSlot), nullptr);
    // Besides the test's own reference, the cloud holds its animation's.
    EXPECT_EQ(ResourceManager::Get_Header_49C410(block)->mRefCount, 2);
    EXPECT_EQ(CountOfType(MivoTypes::eEvilFart_45), 1);
    // Gives back the test's reference only; the cloud keeps its own.
    ResourceManager::FreeResource_49C330(block);
}

TEST_F(JexCrouchAndSpeechTest, UpStandsTheHeroUpUnlessACeilingIsAbove)
{
    Jex* hero = CrouchingHero();
    Hold(Cmd::eUp, Cmd::eUp);
    hero->Motion_17_CrouchIdle_456BC0();
    EXPECT_EQ(hero->mCurrentMotion, 18);
    // The first hero goes before the second one is made with other lines.
    Destroy(hero);

    // A ceiling 30 above his feet.
    hero = CrouchingHero({Floor(0, 1125, kFloorY), LivingWorld::Line(400, kFloorY - 30, 700, kFloorY - 30, 3)});
    Hold(Cmd::eUp, Cmd::eUp);
    hero->Motion_17_CrouchIdle_456BC0();
    EXPECT_EQ(hero->mCurrentMotion, 17);
}

TEST_F(JexCrouchAndSpeechTest, WithoutAFloorTheCrouchFalls)
{
    Jex* hero = CrouchingHero();
    // The lost floor outranks the input: he goes to motion 98 and the word pressed at the same
    // time is not said.
    hero->mCollisionLine = nullptr;
    Hold(0, Cmd::eVoxcall2);
    hero->Motion_17_CrouchIdle_456BC0();
    EXPECT_EQ(hero->mCurrentMotion, 98);
    EXPECT_EQ(LastWord(), -1);
}

TEST_F(JexCrouchAndSpeechTest, TheCrouchingThrowMakesTheThrowableAndShowsTheCountBeforeIt)
{
    struct Case
    {
        const char* name;
        s8 count;
        s16 cheat;
        s16 indicatorShown;
        bool maker;
        s16 motion;
        s8 countAfter;
        s32 indicators;
    };
    // A throw takes one from the count, 2 to 1, but under the cheat 0 stays 0. An indicator
    // already shown stops a second one, not the throw.
    const Case cases[] = {
        {"two left", 2, 0, 0, true, 107, 1, 1},
        {"cheat with none", 0, 1, 0, true, 107, 0, 1},
        {"an indicator already shown", 2, 0, 1, true, 107, 1, 0},
        {"nothing to throw", 0, 0, 0, true, 17, 0, 0},
        // The level names no kind: nothing is thrown and the crouch goes on.
        {"no kind on the level", 2, 1, 0, false, 17, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The throw button of the last case has to be gone before a new hero is made.
        Hold(0);
        Jex* hero = CrouchingHero();
        sMade = {};
        Make_Throwable_SetMakerForTests(c.maker ? &MakeOne : nullptr);
        gInfiniteGrenades_5C1BDE = c.cheat;
        bThrowableIndicatorExists_5C112C = c.indicatorShown;
        hero->mThrowableCount = c.count;
        // Indicators made by earlier cases are not destroyed here, so only the growth is compared.
        const s32 indicatorsBefore = CountOfType(MivoTypes::eThrowableTotalIndicator_53);
        Hold(0, Cmd::eThrow);
        hero->Motion_17_CrouchIdle_456BC0();
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_EQ(hero->mThrowableCount, c.countAfter);
        EXPECT_EQ(CountOfType(MivoTypes::eThrowableTotalIndicator_53) - indicatorsBefore, c.indicators);
        if (c.motion == 107)
        {
            ASSERT_EQ(sMade.calls, 1);
            EXPECT_EQ(hero->mThrowableId, sMade.made->mObjectId);
            EXPECT_EQ(sMade.x, FP(kHeroX));
            // y grows downwards, so this is 40 above the floor.
            EXPECT_EQ(sMade.y, FP(kFloorY - 40));
        }
        else
        {
            EXPECT_EQ(hero->mThrowableId, -1);
        }
        Destroy(hero);
    }
}

// ---- Between standing and crouching --------------------------------------------------------------------

TEST_F(JexCrouchAndSpeechTest, CrouchingDownEndsInTheCrouchOrSlapsTheBombBeneath)
{
    for (const bool bomb : {false, true})
    {
        SCOPED_TRACE(bomb);
        Jex* hero = StandingHero(kHeroX);
        if (bomb)
        {
            mivo_new<LyingThrowable>()->Make(mAnim, MivoTypes::eTimedMine_10, kHeroX, kFloorY - 5);
        }
        Hold(Cmd::eDown);
        Frame(hero);
        ASSERT_EQ(hero->mCurrentMotion, 19);
        // Down is let go after the first frame, and motion 19 still runs to its end.
        Hold(0);
        EXPECT_GT(RunMotion(hero, 19).frames, 1);
        EXPECT_EQ(hero->mCurrentMotion, bomb ? 100 : 17);
        Destroy(hero);
    }
}

TEST_F(JexCrouchAndSpeechTest, StandingUpEndsIdleOrWalksFromTheFourthFrame)
{
    Jex* hero = CrouchingHero();
    Hold(Cmd::eUp, Cmd::eUp);
    Frame(hero);
    ASSERT_EQ(hero->mCurrentMotion, 18);
    Hold(0);
    // A word left in the latch must not start a speech: he ends in motion 0 with the latch
    // cleared.
    hero->mInputLatch = static_cast<s32>(Cmd::eVoxcall1);
    const s32 frames = RunMotion(hero, 18).frames;
    EXPECT_EQ(hero->mCurrentMotion, 0);
    EXPECT_EQ(hero->mInputLatch, 0);
    // Without this length the shorter walking run below would say little about leaving early.
    ASSERT_GT(frames, 4);
    Destroy(hero);

    hero = CrouchingHero();
    Hold(Cmd::eUp, Cmd::eUp);
    Frame(hero);
    ASSERT_EQ(hero->mCurrentMotion, 18);
    Hold(Cmd::eRight);
    const s32 walked = RunMotion(hero, 18).frames;
    EXPECT_EQ(hero->mCurrentMotion, 6);
    EXPECT_LT(walked, frames);
}

TEST_F(JexCrouchAndSpeechTest, TheCrouchingSpeechReturnsToTheCrouchOrSaysTheNextWord)
{
    Jex* hero = CrouchingHero();
    Hold(0, Cmd::eVoxcall3);
    // The event comes in the frame of the press itself. Standing, motion 11 has to run out first.
    EXPECT_TRUE(FrameRaised(hero));
    ASSERT_EQ(hero->mCurrentMotion, 21);
    Run run = RunMotion(hero, 21, Cmd::eVoxcall4, 1);
    EXPECT_EQ(hero->mCurrentMotion, 21) << "work crouching is motion 21 again";
    EXPECT_TRUE(run.spokeAtEnd);
    EXPECT_EQ(LastWord(), 21);

    // The repeated motion keeps its ended animation: the next frame is the crouch.
    Frame(hero);
    ASSERT_EQ(hero->mCurrentMotion, 17);

    Hold(0, Cmd::eVoxcall1);
    Frame(hero);
    ASSERT_EQ(hero->mCurrentMotion, 20);
    // Both words use motion 20, so the speaking event is what ends this run.
    run = RunMotion(hero, 20, Cmd::eVoxcall2, 1);
    EXPECT_EQ(hero->mCurrentMotion, 20);
    EXPECT_TRUE(run.spokeAtEnd);
    EXPECT_EQ(LastWord(), 10);
    Frame(hero);
    ASSERT_EQ(hero->mCurrentMotion, 17);

    Hold(0, Cmd::eVoxcall1);
    Frame(hero);
    ASSERT_EQ(hero->mCurrentMotion, 20);
    run = RunMotion(hero, 20);
    EXPECT_EQ(hero->mCurrentMotion, 17);
    EXPECT_FALSE(run.spokeAtEnd);
    EXPECT_EQ(hero->mInputLatch, 0);
}

TEST_F(JexCrouchAndSpeechTest, TheCrouchTurnFlipsAndGoesOnToTheQueuedMotionOrTheCrouch)
{
    // 0 stands for nothing queued, in which case the turn ends in the crouch, 17.
    for (const s16 queued : {0, 22})
    {
        SCOPED_TRACE(queued);
        Jex* hero = CrouchingHero();
        mSounds.Clear();
        hero->mCurrentMotion = 37;
        hero->mNextMotion = queued;
        hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
        Frame(hero);
        RunMotion(hero, 37);
        EXPECT_EQ(hero->mCurrentMotion, queued ? queued : 17);
        // The queue is emptied in both cases, so the queued motion is not started a second time.
        EXPECT_EQ(hero->mNextMotion, 0);
        EXPECT_TRUE(hero->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX);
        Destroy(hero);
    }
}

} // namespace

} // namespace JexCrouchAndSpeechTests
