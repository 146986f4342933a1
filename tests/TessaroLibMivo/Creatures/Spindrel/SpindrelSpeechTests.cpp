/*
 * Drives the Spindrel's speech motions and its listening from a chosen motion, next motion and
 * animation frame, mostly with one RunMotion call per case. A motion's results are read from the
 * recorded sounds, the words pushed into the shared voxcall buffer, the noise event, the target's
 * hits and the motion that follows. Steered and unsteered Spindrels are compared throughout, since
 * only a steered one pushes words, chants or leads others. The last tests call LastSpeak_489040
 * and CanIAcceptAVoxcallCommand_489160 directly to see how a Spindrel takes up what was said.
 * Frame counter, random seed, pad input and map state are globals, so a case sets those it depends
 * on before the motion runs.
 */
#include "TessaroLibMivo/Creatures/Spindrel/SpindrelSteering.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/Grid.hpp"
#include "Effects/Particle.hpp"
#include "Events/Events.hpp"
#include "Hero/JexSounds.hpp"
#include "Input/InputCommands.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SpindrelSpeechTests {

namespace {

using namespace SpindrelWorld;
using BeastTestKit::AtFrame;

constexpr s32 kHissBiteSoundId = 64;
// Counted in sTallek_sfx_table, the target's table, and not in the Spindrel's own.
constexpr s32 kTargetCryRow = 9;
// The call to all plays a sequence instead of a row of the sound table, so it is looked up among
// the recorded sequences.
constexpr u16 kCallToAllSequence = 20;

class SpindrelSpeechTest : public SpindrelSteeringTest
{
protected:
    // Searches everything recorded since the last Clear, so the recorder has to be cleared before
    // the motion under test.
    bool CalledToAll() const
    {
        for (const auto& s : mSounds->Sequences())
        {
            if (s.row == kCallToAllSequence)
            {
                return true;
            }
        }
        return false;
    }
};

// ---- Words and their sounds ----

TEST_F(SpindrelSpeechTest, EachWordGoesWithItsSoundAndOnlyTheSteeredOnePushesIt)
{
    struct Case
    {
        const char* what;
        s16 motion;
        s16 next;
        s16 frame;
        s32 row; // -1: the call to all's sequence
        s32 word;
        bool loud;
    };
    // The frame is the one on which the motion speaks: 2 for the hisses and 7 for the call to all.
    // The greeting has no hiss of its own; the pre-hiss says it when the next motion is eEmpty_24.
    const Case cases[] = {
        {"greeting", Spindrel::ePreHiss_21, Spindrel::eEmpty_24, 0, 5, 48, false},
        {"first hiss", Spindrel::eHiss1_22, -1, 2, 1, 49, true},
        {"second hiss", Spindrel::eHiss2_23, -1, 2, 0, 50, false},
        {"third hiss", Spindrel::eHiss3_26, -1, 2, 2, 51, true},
        {"call to all", Spindrel::eAllOYaVoxcallBegin_25, -1, 7, -1, 52, false},
    };
    for (const Case& c : cases)
    {
        for (const bool steered : {true, false})
        {
            SCOPED_TRACE(std::string(c.what) + (steered ? ", steered" : ", not steered"));
            Spindrel* spindrel = steered ? Steered(c.motion) : Standing(c.motion);
            spindrel->mNextMotion = c.next;
            AtFrame(spindrel, c.frame);
            mSounds->Clear();
            Events_Reset_422D70();
            // The buffer is shared and keeps growing from case to case, so the position is
            // compared with the one just before the motion.
            const s32 before = mVoxcall->mWritePos;
            RunMotion(spindrel);

            if (c.row >= 0)
            {
                // Comparing the whole list also rules out a second sound beside the expected one.
                EXPECT_EQ(SpindrelMotionKit::RowsPlayed(*mSounds), std::vector<s32>{c.row});
            }
            else
            {
                EXPECT_TRUE(CalledToAll());
            }
            if (steered)
            {
                // A steered Spindrel pushes exactly one word. An unsteered one makes the same
                // sound and leaves the buffer untouched.
                EXPECT_EQ(mVoxcall->mWritePos, before + 1);
                EXPECT_EQ(mVoxcall->mLastWord, c.word);
            }
            else
            {
                EXPECT_EQ(mVoxcall->mWritePos, before);
            }
            Events_Reset_Active_422DA0();
            // The noise must still be found after the active events were reset, with this Spindrel
            // as its source. It depends on the hiss alone: the first and third are loud, steered
            // or not.
            EXPECT_EQ(Event_Get_422C00(kEventLoudNoise), c.loud ? spindrel : nullptr);
            Forget(spindrel);
        }
    }
}

TEST_F(SpindrelSpeechTest, AHissSpeaksOnceWhileItsFrameIsHeldAndAgainAfterAnotherFrame)
{
    Spindrel* spindrel = Steered(Spindrel::eHiss1_22);
    // Speaks on the first 2, keeps silent while 2 is held, and is made ready again by 3, so the
    // last 2 speaks once more: two words in four runs.
    for (const s16 frame : {2, 2, 3, 2})
    {
        AtFrame(spindrel, frame);
        RunMotion(spindrel);
    }
    EXPECT_EQ(Words(), (std::vector<s32>{49, 49}));
}

// ---- The speech chain ----

TEST_F(SpindrelSpeechTest, ThePreHissGoesOnByTheNextMotionAndOnlyTheAiWaitsWithoutOne)
{
    // The speed at which the running attack starts, a quarter of a grid block at full size. It is
    // kept as a raw fixed-point value so that the comparison is exact.
    const s32 quarterBlock = FP_Divide(ScaleToGridSize_4498B0(FP(1)), FP(4)).fpValue;
    struct Case
    {
        s16 next;
        bool steered;
        bool left;
        s16 motion;
        s16 nextAfter;
        s32 vxRaw;
    };
    // The hisses, the greeting and the running attack use up the next motion and leave -1. Any
    // other, such as idle or walking, is kept, and eVoxcallEnd_28 comes first and hands over to it
    // later. With -1 a steered Spindrel ends its speech, while an unsteered one stays in the
    // pre-hiss until its brain names something.
    const Case cases[] = {
        {Spindrel::eHiss1_22, false, false, Spindrel::eHiss1_22, -1, 0},
        {Spindrel::eHiss2_23, true, false, Spindrel::eHiss2_23, -1, 0},
        {Spindrel::eHiss3_26, false, false, Spindrel::eHiss3_26, -1, 0},
        {Spindrel::eEmpty_24, false, false, Spindrel::eVoxcallEnd_28, -1, 0},
        {Spindrel::eRunningAttack_31, false, false, Spindrel::eRunningAttack_31, -1, quarterBlock},
        {Spindrel::eRunningAttack_31, false, true, Spindrel::eRunningAttack_31, -1, -quarterBlock},
        {Spindrel::eIdle_0, false, false, Spindrel::eVoxcallEnd_28, Spindrel::eIdle_0, 0},
        {Spindrel::eWalking_2, true, false, Spindrel::eVoxcallEnd_28, Spindrel::eWalking_2, 0},
        {-1, true, false, Spindrel::eVoxcallEnd_28, -1, 0},
        {-1, false, false, Spindrel::ePreHiss_21, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "next " << c.next << (c.steered ? " steered" : "") << (c.left ? " left" : ""));
        Spindrel* spindrel = c.steered ? Steered(Spindrel::ePreHiss_21, c.left) : Standing(Spindrel::ePreHiss_21, c.left);
        spindrel->mNextMotion = c.next;
        RunMotion(spindrel);
        EXPECT_EQ(spindrel->mCurrentMotion, c.motion);
        EXPECT_EQ(spindrel->mNextMotion, c.nextAfter);
        // Only the running attack sets it moving, with the sign taken from the side it faces.
        EXPECT_EQ(spindrel->mVelocityX.fpValue, c.vxRaw);
        Forget(spindrel);
    }
}

TEST_F(SpindrelSpeechTest, EachSpeechMotionHandsOverAtItsEnd)
{
    struct Case
    {
        s16 motion;
        s16 frame;
        bool last;
        s16 next;
        s16 motionAfter;
    };
    // A full round is pre-hiss, hiss, post-hiss and pre-hiss again, and the pre-hiss decides
    // whether to go on or to end. Most motions wait for their last frame; a pending running attack
    // breaks off the hiss at once, even on frame 0. eVoxcallEnd_28 goes to the next motion if
    // there is one and to idle otherwise, and eEmpty_24 ignores both its end and its next motion.
    const Case cases[] = {
        {Spindrel::eVoxcallBegin_20, 3, false, -1, Spindrel::eVoxcallBegin_20},
        {Spindrel::eVoxcallBegin_20, 3, true, -1, Spindrel::ePreHiss_21},
        {Spindrel::eHiss1_22, 7, true, -1, Spindrel::ePostHiss_27},
        {Spindrel::eHiss1_22, 0, false, Spindrel::eRunningAttack_31, Spindrel::eRunningAttack_31},
        {Spindrel::eHiss2_23, 7, true, -1, Spindrel::ePostHiss_27},
        {Spindrel::eHiss3_26, 7, true, -1, Spindrel::ePostHiss_27},
        {Spindrel::ePostHiss_27, 5, false, -1, Spindrel::ePostHiss_27},
        {Spindrel::ePostHiss_27, 5, true, -1, Spindrel::ePreHiss_21},
        {Spindrel::eVoxcallEnd_28, 3, true, -1, Spindrel::eIdle_0},
        {Spindrel::eVoxcallEnd_28, 3, true, Spindrel::eTurn_4, Spindrel::eTurn_4},
        {Spindrel::eAllOYaVoxcallBegin_25, 9, true, -1, Spindrel::eVoxcallEnd_28},
        // A call whose animation ends on the call's own frame still ends.
        {Spindrel::eAllOYaVoxcallBegin_25, 7, true, -1, Spindrel::eVoxcallEnd_28},
        {Spindrel::eAllOYaVoxcallBegin_25, 7, false, -1, Spindrel::eAllOYaVoxcallBegin_25},
        {Spindrel::eGetDepossessedEnd_30, 5, true, -1, Spindrel::eIdle_0},
        {Spindrel::eEmpty_24, 7, true, Spindrel::eWalking_2, Spindrel::eEmpty_24},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "motion " << c.motion << " frame " << c.frame << (c.last ? " last" : "")
                                        << " next " << c.next);
        Spindrel* spindrel = Standing(c.motion);
        spindrel->mNextMotion = c.next;
        // The third argument marks the frame as the animation's last, independent of its number:
        // frame 3 of the same motion stays without it and hands over with it.
        AtFrame(spindrel, c.frame, c.last);
        RunMotion(spindrel);
        EXPECT_EQ(spindrel->mCurrentMotion, c.motionAfter);
        Forget(spindrel);
    }
}

// ---- The hiss bite ----

// The Spindrel stands still at 550, its box 510 to 590; the target's box is 10 wide about its x.
TEST_F(SpindrelSpeechTest, AHissBitesATargetThatComesNearIntoItsWholeBody)
{
    struct Case
    {
        const char* what;
        s32 x;
        s32 vx;
        bool bitten;
    };
    // At 580 the target's box is 575 to 585 and at 515 it is 510 to 520, both within 510 to 590.
    // At 600 it starts at 595 and misses. Overlap is not enough: the velocity must point towards
    // the Spindrel, so -2 counts from the right and +2 from the left.
    const Case cases[] = {
        {"in front, coming nearer", 580, -2, true},
        {"at its back, coming nearer", 515, 2, true},
        {"in front, standing", 580, 0, false},
        {"in front, going away", 580, 2, false},
        {"just out of reach, coming nearer", 600, -2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* spindrel = Standing(Spindrel::ePostHiss_27);
        spindrel->mPosX = FP(550);
        LivingWorld::Victim* target = WorkerAt(c.x, FP(c.vx));
        // The bite looks up its victim by this id, so the target is set here without any search.
        spindrel->mTargetId = target->mObjectId;
        RunMotion(spindrel);
        EXPECT_EQ(target->mHits, c.bitten ? 1 : 0);
        EXPECT_EQ(target->mFrom, c.bitten ? spindrel : nullptr);
        Destroy(target);
        Forget(spindrel);
    }
}

TEST_F(SpindrelSpeechTest, TheHissBiteRunsInItsFiveMotionsAndOnlyTheFirstMakesALivingTargetCry)
{
    struct Case
    {
        s16 motion;
        bool bites;
        bool cries;
    };
    // The five that bite are the begin, the pre-hiss, the first hiss, the post-hiss and the end.
    // The other two hisses and the call to all leave even a target in reach alone.
    const Case cases[] = {
        {Spindrel::eVoxcallBegin_20, true, true}, {Spindrel::ePreHiss_21, true, false},
        {Spindrel::eHiss1_22, true, false},       {Spindrel::eHiss2_23, false, false},
        {Spindrel::eAllOYaVoxcallBegin_25, false, false}, {Spindrel::eHiss3_26, false, false},
        {Spindrel::ePostHiss_27, true, false},    {Spindrel::eVoxcallEnd_28, true, false},
    };
    for (const Case& c : cases)
    {
        for (const bool alive : {true, false})
        {
            SCOPED_TRACE(testing::Message() << "motion " << c.motion << (alive ? " living" : " dead"));
            Spindrel* spindrel = Standing(c.motion);
            spindrel->mNextMotion = Spindrel::eHiss1_22;
            // Frame 1 is neither the frame on which the hisses speak nor that of the call.
            AtFrame(spindrel, 1);
            LivingWorld::Victim* target = WorkerAt(580, FP(-2));
            // A dead target is still found by its id and still hit; what it loses is the cry and
            // the bite sound that goes with it.
            target->mHealth = alive ? FP(1) : FixedPoint{};
            spindrel->mTargetId = target->mObjectId;
            mSounds->Clear();
            RunMotion(spindrel);
            EXPECT_EQ(target->mHits, c.bites ? 1 : 0);
            const bool cried = c.cries && alive;
            // Bite sound and cry come as a pair or not at all, so one condition serves for both
            // lists.
            EXPECT_EQ(SpindrelMotionKit::EffectsPlayed(*mSounds),
                      cried ? std::vector<s32>{kHissBiteSoundId} : std::vector<s32>{});
            EXPECT_EQ(SpindrelMotionKit::RowsOfTablePlayed(*mSounds, sTallek_sfx_table.data(), kTallekSfxCount),
                      cried ? std::vector<s32>{kTargetCryRow} : std::vector<s32>{});
            Destroy(target);
            Forget(spindrel);
        }
    }
}

// ---- The release chant ----

TEST_F(SpindrelSpeechTest, TheChantReleasesOnceItsThirtyFramesHavePassedWhetherItGoesOnOrNot)
{
    struct Case
    {
        u32 frame;
        bool chanting;
        bool last;
        bool released;
        s16 motion;
    };
    // The timer holds the frame 1030, and the release needs the counter to be past it: 1030 is too
    // soon, 1031 releases. Before that, a held chant keeps the motion going even on the last
    // frame, and letting go ends it only on the last frame. Both ways out lead to
    // eGetDepossessedEnd_30, so control, flag and brain have to be checked to tell them apart.
    const Case cases[] = {
        {1030, true, false, false, Spindrel::eGetDepossessedBegin_29},
        {1030, true, true, false, Spindrel::eGetDepossessedBegin_29},
        {1030, false, false, false, Spindrel::eGetDepossessedBegin_29},
        // Let go too soon: it stands up again, still possessed.
        {1030, false, true, false, Spindrel::eGetDepossessedEnd_30},
        {1031, true, false, true, Spindrel::eGetDepossessedEnd_30},
        {1031, false, false, true, Spindrel::eGetDepossessedEnd_30},
        {1031, false, true, true, Spindrel::eGetDepossessedEnd_30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << (c.chanting ? " chanting" : "")
                                        << (c.last ? " last" : ""));
        // Cleared for each case, so that a 2 found afterwards was set by this release.
        gMap_5C3030.changeState = 0;
        Spindrel* spindrel = Steered(Spindrel::eGetDepossessedBegin_29);
        spindrel->mPossessedLevel = 0;
        spindrel->mPossessedPath = 1;
        spindrel->mPossessedCamera = 4;
        spindrel->mPatrolTimer = 1030;
        // Starts at 1 so that the return to 0 on release can be seen.
        spindrel->mBrainSubState = 1;
        sGnFrame_5C1B84 = c.frame;
        Pad(c.chanting ? u32{InputCommands::eChant} : 0u);
        AtFrame(spindrel, 5, c.last);
        RunMotion(spindrel);

        EXPECT_EQ(spindrel->mCurrentMotion, c.motion);
        // The cast gives both branches of the conditional a common pointer type.
        EXPECT_EQ(sControlledCharacter_5C1B8C, c.released ? static_cast<BaseGameObject*>(mHero) : spindrel);
        EXPECT_EQ((spindrel->mLivingFlags & BaseZaduzGameObject::kPossessed) == 0, c.released);
        EXPECT_EQ(spindrel->BrainIs(&Spindrel::Brain_0_Patrol_4835B0), c.released);
        EXPECT_EQ(spindrel->mBrainSubState, c.released ? 0 : 1);
        // The view goes back to the camera of the possession.
        EXPECT_EQ(gMap_5C3030.changeState, c.released ? 2 : 0);
        if (c.released)
        {
            EXPECT_EQ(gMap_5C3030.nextCamera, 4);
        }
        // This Spindrel does not carry kAppeared, so it outlives its release; the next test covers
        // one that does.
        EXPECT_FALSE(spindrel->mFlags.Get(BaseGameObject::kDead));
        Forget(spindrel);
    }
}

TEST_F(SpindrelSpeechTest, AReleasedSpindrelThatAppearedGoesWhenItWasPossessedInAnotherCamera)
{
    struct Case
    {
        bool appeared;
        s16 possessedCamera;
        bool goes;
    };
    // It goes only when both hold: it appeared, and the camera of the possession, 4, differs from
    // the current camera 0. With the same camera, or without the flag, it stays in the world.
    const Case cases[] = {{true, 4, true}, {true, 0, false}, {false, 4, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.appeared << " camera " << c.possessedCamera);
        gMap_5C3030.currentCamera = 0;
        Spindrel* spindrel = Steered(Spindrel::eGetDepossessedBegin_29);
        if (c.appeared)
        {
            spindrel->mSpindrelFlags |= Spindrel::kAppeared;
        }
        spindrel->mPossessedCamera = c.possessedCamera;
        // 900 already lies behind the frame counter, so the release comes on the first run,
        // whatever the pad says.
        spindrel->mPatrolTimer = 900;
        RunMotion(spindrel);
        EXPECT_EQ(sControlledCharacter_5C1B8C, mHero);
        EXPECT_EQ(spindrel->mFlags.Get(BaseGameObject::kDead), c.goes);
        Forget(spindrel);
    }

    // A Spindrel that nobody steers does nothing in the chant.
    Spindrel* spindrel = Standing(Spindrel::eGetDepossessedBegin_29);
    // The same elapsed timer and a last frame, either of which would move a steered Spindrel out
    // of the chant. Here the motion stays and no particle appears.
    spindrel->mPatrolTimer = 900;
    AtFrame(spindrel, 5, true);
    RunMotion(spindrel);
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eGetDepossessedBegin_29);
    EXPECT_TRUE(LivingWorld::ListedOf<Particle>().empty());
}

TEST_F(SpindrelSpeechTest, TheChantSparklesEveryFourthFrameAtTheHeightDrawnBeforeTheSpread)
{
    // The particle's art must be in the heap before the motion can make one.
    const FlatAnimRecord orb = AnimRec_Mivo(kOrbParticleAnimId);
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kOrbParticleAnimId)).bytes,
              static_cast<u32>(orb.mResourceId));
    struct Case
    {
        u32 frame;
        bool half;
        bool sparkles;
    };
    // 1004 and 1008 are divisible by 4 and give a sparkle; 1005 and 1006 are not.
    const Case cases[] = {{1004, false, true}, {1008, true, true}, {1005, false, false}, {1006, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << (c.half ? " half" : ""));
        Spindrel* spindrel = Steered(Spindrel::eGetDepossessedBegin_29);
        const FixedPoint scale = c.half ? LivingWorld::Half() : FP(1);
        spindrel->mSpriteScale = scale;
        // Well ahead of the frames used here, so that no release cuts the chant short.
        spindrel->mPatrolTimer = 2000;
        Pad(InputCommands::eChant);
        sGnFrame_5C1B84 = c.frame;
        // Seeded right before the run, so that the motion makes the first draw after it.
        Mivo_SetRndSeed(10);
        // The order of the two draws matters: the height takes table entry 10 and the sideways
        // offset entry 11. Height runs from 20 + 0 to 20 + 30 = 50, the offset from -20 to -20 +
        // 40 = 20.
        const s32 above = 20 + sRandomBytes_546744[10] % 31;
        const s32 spread = -20 + sRandomBytes_546744[11] % 41;
        RunMotion(spindrel);

        const std::vector<Particle*> sparkles = LivingWorld::ListedOf<Particle>();
        ASSERT_EQ(sparkles.size(), c.sparkles ? 1u : 0u);
        if (c.sparkles)
        {
            // Both offsets shrink with the Spindrel: a height of 30 becomes 15 at half size. The
            // sparkle itself takes the same scale.
            EXPECT_EQ(sparkles[0]->mPosX, spindrel->mPosX + FP_Multiply(FP(spread), scale));
            EXPECT_EQ(sparkles[0]->mPosY, spindrel->mPosY - FP_Multiply(FP(above), scale));
            EXPECT_EQ(sparkles[0]->mSpriteScale, scale);
            // Two draws move the seed from 10 to 12. Without a sparkle it stays at 10, which shows
            // that nothing is drawn on the frames between.
            EXPECT_EQ(sRandomSeed_5D1E10, 12);
            Destroy(sparkles[0]);
        }
        else
        {
            EXPECT_EQ(sRandomSeed_5D1E10, 10);
        }
        EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eGetDepossessedBegin_29);
        Forget(spindrel);
    }
}

// ---- Listening ----

TEST_F(SpindrelSpeechTest, LastSpeakGivesANewWordOnceAndOutOfViewNothingThoughTheWordIsTaken)
{
    Spindrel* spindrel = Standing();
    // The answer is the word itself when it is new, -2 when the last word was already taken, and
    // -1 when there is nothing to hear.
    EXPECT_EQ(spindrel->LastSpeak_489040(), -1) << "nothing said yet";

    mVoxcall->PushEvent_4218D0(static_cast<VoxcallEvents>(50));
    EXPECT_EQ(spindrel->LastSpeak_489040(), 50);
    EXPECT_EQ(spindrel->LastSpeak_489040(), -2);

    // The word grows old: the buffer's silence moves its counter.
    sGnFrame_5C1B84 += 61;
    mVoxcall->Update_421920();
    EXPECT_EQ(spindrel->LastSpeak_489040(), -1);
    EXPECT_EQ(spindrel->LastSpeak_489040(), -1);

    // Out of the camera it hears nothing, and the word is gone when it comes back.
    const FixedPoint x = spindrel->mPosX;
    // Two cells and 100 further on is outside the camera. The -1 given there still marks the word
    // as taken, so back in view the same word yields -2.
    spindrel->mPosX = FP(LivingWorld::kCellWidth * 2 + 100);
    mVoxcall->PushEvent_4218D0(static_cast<VoxcallEvents>(49));
    EXPECT_EQ(spindrel->LastSpeak_489040(), -1);
    spindrel->mPosX = x;
    EXPECT_EQ(spindrel->LastSpeak_489040(), -2);
}

// The steered Spindrel stands at 550 facing right; this one and another stand on the floor.
TEST_F(SpindrelSpeechTest, TheGreetingGoesToTheNearestIdleSpindrelInViewOnTheFacedSide)
{
    struct Case
    {
        const char* what;
        s32 thisX;
        s32 otherX; // 0: no other
        bool otherAccepted;
        bool otherFollows;
        bool otherHalf;
        bool accepts;
    };
    // The faced side comes before distance: at 650 this one is 100 ahead of the leader and wins
    // over another only 30 behind at 520. Distance decides between two on the same side. A
    // follower, one out of view and one of another size are no rivals. One that has already
    // accepted blocks the greeting even from farther off, at 150 against 50.
    const Case cases[] = {
        {"alone, in front", 600, 0, false, false, false, true},
        {"alone, behind", 500, 0, false, false, false, true},
        {"another nearer in front", 650, 600, false, false, false, false},
        {"another farther in front", 600, 650, false, false, false, true},
        {"another in front while this is behind", 500, 600, false, false, false, false},
        {"another nearer behind while this is in front", 650, 520, false, false, false, true},
        {"another nearer behind while this is behind too", 450, 520, false, false, false, false},
        {"another that took a greeting, anywhere", 600, 700, true, false, false, false},
        {"another that follows already", 650, 600, false, true, false, true},
        {"another out of view", 600, 800, false, false, false, true},
        {"another of the other size", 650, 600, false, false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* leader = Steered();
        leader->mPosX = FP(550);
        Spindrel* self = Another();
        self->mPosX = FP(c.thisX);
        Spindrel* other = nullptr;
        if (c.otherX != 0)
        {
            other = Another();
            other->mPosX = FP(c.otherX);
            if (c.otherAccepted)
            {
                other->mSpindrelFlags |= Spindrel::kAcceptedGreeting;
            }
            if (c.otherFollows)
            {
                // Having this brain is what marks the other as a follower already.
                other->SetBrain(&Spindrel::Brain_8_ControlledByVoxcall_48DFC0);
            }
            if (c.otherHalf)
            {
                other->mSpriteScale = LivingWorld::Half();
            }
        }
        // Each Spindrel decides for itself by comparing its place with the others, so asking this
        // one is enough.
        EXPECT_EQ(self->CanIAcceptAVoxcallCommand_489160(), c.accepts ? 1 : 0);
        if (other)
        {
            Destroy(other);
        }
        Destroy(self);
        Forget(leader);
    }

    // Nobody steers a Spindrel: no greeting is taken.
    Spindrel* self = Standing();
    // The hero is in control here, and without a steered Spindrel there is no leader to measure
    // from.
    sControlledCharacter_5C1B8C = mHero;
    EXPECT_EQ(self->CanIAcceptAVoxcallCommand_489160(), 0);
}

} // namespace

} // namespace SpindrelSpeechTests
