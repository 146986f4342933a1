/*
 * Checks how guards take spoken words from a possessed boss and carry them out. A test builds
 * guards from path records, makes a boss the controlled character, pushes a word into the event
 * system, then runs the listening code or the brain at chosen frame numbers. Progress shows in
 * mBrainSubState, where 1 listens and 4 plays a command row, and in mNextMotion, where a brain
 * leaves its request. Guards and boss are tied by object id, while the count of guards under
 * control and the delay index are globals shared by the guards. A word reaches a guard only if it
 * is said after the guard's voxcall counter was last brought up to date.
 */
#include "Creatures/Grox/Grox.hpp"

#include "Core/MivoMemory.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Mivo/LiftFiles.hpp"
#include "Creatures/Bostrel/Bostrel.hpp"
#include "Mechanisms/Lever.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PulledSwitchFiles.hpp"

#include "GroxWorld.hpp"

#include <memory>
#include <vector>

namespace GroxObeyingTests {

namespace {

using GroxWorld::kFloorY;

constexpr s16 kHey = 36;
constexpr s16 kDoIt = 37;
constexpr s16 kStayHere = 38;
constexpr s16 kCommere = 39;
constexpr s16 kAllOYa = 40;
constexpr s16 kKillEm = 44;

// Grid columns of the camera cell (1, 0).
constexpr s16 kBossX = 612;

// Where one guard record goes and how it looks. The two flags become record fields: facingLeft
// gives startDirection 0, halfScale gives scale 1.
struct GuardAt
{
    s16 x;
    bool facingLeft;
    bool halfScale = false;
};

// Keeps the shared globals from leaking between tests. The delay index is saved and put back, and
// both it and the guard count start at zero, so expected delays and counts can be written as plain
// numbers.
class GroxObeyingTest : public GroxWorldTest
{
protected:
    void SetUp() override
    {
        GroxWorldTest::SetUp();
        mSavedDelayIdx = sDelayIdx_BAF7EC;
        sDelayIdx_BAF7EC = 0;
        sGroxsUnderControlCount_BAF7E8 = 0;
        MakeVoxcall();
    }

    void TearDown() override
    {
        sDelayIdx_BAF7EC = mSavedDelayIdx;
        GroxWorldTest::TearDown();
    }

    // The guards in object-list order over one floor, with the extra records in the camera's cell.
    std::vector<Grox*> Guards(const std::vector<GuardAt>& at, std::vector<Fixtures::PathRecordDesc> extra = {})
    {
        // The records go into cell 1 whatever their x, so a guard at 1300 is still found through
        // the camera's list and built, although it stands out of view.
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        for (const GuardAt& g : at)
        {
            Fixtures::GroxFields fields;
            fields.scale = g.halfScale ? 1 : 0;
            fields.startDirection = g.facingLeft ? 0 : 1;
            records[1].push_back(Fixtures::GroxPathRecord(g.x, kFloorY, fields));
        }
        records[1].insert(records[1].end(), extra.begin(), extra.end());
        UseWorld({LivingWorld::Floor(380, 745, kFloorY), LivingWorld::Floor(380, 745, kFloorY, true)}, records);
        *mLevelEntry = mData;
        std::vector<Grox*> guards;
        Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Grox_15, 0);
        // Walking the records in list order makes guards[i] match at[i], which the tests rely on
        // when they index the result.
        for (; record; record = Path::TLV_Next_Of_Type_4DB720(record, TlvTypes::Grox_15))
        {
            auto* guard = mivo_new<Grox>();
            guard->ctor_4B1370(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)));
            // Motion 0 is standing and -1 means nothing is requested, so any later value in
            // mNextMotion comes from the code under test.
            guard->mCurrentMotion = 0;
            guard->mNextMotion = -1;
            guards.push_back(guard);
        }
        EXPECT_EQ(guards.size(), at.size());
        return guards;
    }

    // The possessed boss: the controlled character.
    Bostrel* Boss(s16 x, bool facingLeft)
    {
        auto* boss = mivo_new<Bostrel>();
        boss->ctor_408240(0);
        boss->SetType(MivoTypes::eBostrel_67);
        boss->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                    LivingWorld::kFrameH, mAnim, 1, 1);
        // Full scale, like a guard whose halfScale is left false; a half-scale guard is therefore
        // at another scale than the boss.
        boss->mSpriteScale = FP(1);
        boss->mScale = 1;
        boss->mPosX = FP(x);
        boss->mPosY = FP(kFloorY);
        if (facingLeft)
        {
            boss->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        // The global holds a plain pointer, so a test that destroys the boss and goes on must
        // replace or clear it.
        sControlledCharacter_5C1B8C = boss;
        return boss;
    }

    // Pushing moves the event system's mWritePos on, and a guard whose mLastVoxcallCounter lags
    // behind it has a word still to hear.
    static void Say(s16 word) { pEventSystem_5BC11C->PushEvent_4218D0(static_cast<VoxcallEvents>(word)); }

    // A guard already obeying the boss, standing in the sub-state.
    static void Obeying(Grox* guard, Bostrel* boss, s16 subState, u16 flags = 0)
    {
        // Skips the greeting by setting the brain's state directly. The count of guards under
        // control is not touched, so a test that checks it sets it first. Syncing the counter
        // makes the guard deaf to earlier words, so Say has to follow this call.
        guard->SetBrain(&Grox::Brain_ListeningToBostrel_4_4B9D20);
        guard->mBrainSubState = subState;
        guard->mBostrelId = boss->mObjectId;
        guard->mListenFlags = flags;
        guard->mLastVoxcallCounter = pEventSystem_5BC11C->mWritePos;
    }

    // The brain once at the frame.
    static void Think(Grox* guard, u32 frame)
    {
        // The brain reads its timers against this counter, so tests may jump between frames. Only
        // the brain runs, not the motions: a test plays the part of a motion starting by setting
        // mCurrentMotion itself.
        sGnFrame_5C1B84 = frame;
        guard->RunBrain();
    }

private:
    s16 mSavedDelayIdx = 0;
};

TEST_F(GroxObeyingTest, HeyIsTakenByTheNearestGuardTheBossFacesOrStandsBeside)
{
    // With the boss at 612, guards at 462 and 537 are 150 and 75 away, so the one at 537 wins in
    // either list order. When two share 537, list order decides only if the first one faces the
    // boss; a first guard facing away leaves the word to the second. At 687 a guard is 75 behind
    // the boss and refused, while at 622 it is only 10 away and accepted.
    const struct
    {
        const char* what;
        std::vector<GuardAt> guards;
        std::vector<bool> obeys;
    } cases[] = {
        // The boss at 612 faces left.
        {"nearer of two faced", {{462, false}, {537, false}}, {false, true}},
        {"nearer first in the list", {{537, false}, {462, false}}, {true, false}},
        {"side by side: the first to decide claims it", {{537, false}, {537, true}}, {true, false}},
        {"side by side: one facing the boss takes it", {{537, true}, {537, false}}, {false, true}},
        {"behind the boss and not beside it", {{687, false}}, {false}},
        {"beside the boss, behind it", {{622, true}}, {true}},
        {"another scale", {{537, false, true}}, {false}},
    };
    for (const auto& c : cases)
    {
        // Each guard that accepts raises this count, so it restarts for every case.
        sGroxsUnderControlCount_BAF7E8 = 0;
        std::vector<Grox*> guards = Guards(c.guards);
        Bostrel* boss = Boss(kBossX, true);
        Say(kHey);
        s16 obeying = 0;
        for (std::size_t i = 0; i < guards.size(); i++)
        {
            EXPECT_EQ(guards[i]->ListenToBostrelCommands_4B95D0(), c.obeys[i]) << c.what << " guard " << i;
            // Heard all the same: the word is not seen again.
            EXPECT_EQ(guards[i]->mLastVoxcallCounter, pEventSystem_5BC11C->mWritePos) << c.what;
            if (c.obeys[i])
            {
                obeying++;
                EXPECT_EQ(guards[i]->mBostrelId, boss->mObjectId) << c.what;
                EXPECT_EQ(guards[i]->mListenFlags & Grox::kListenAllOfYou, 0) << c.what;
            }
        }
        EXPECT_EQ(sGroxsUnderControlCount_BAF7E8, obeying) << c.what;
        for (Grox* guard : guards)
        {
            // The first call caught the counter up even for guards that refused, so a second call
            // must not take the same word again.
            EXPECT_FALSE(guard->ListenToBostrelCommands_4B95D0()) << c.what << ": nothing new";
            // Guards go before the next case builds its world, so they cannot compete for its
            // word.
            Destroy(guard);
        }
        Destroy(boss);
    }
}

TEST_F(GroxObeyingTest, AllOfYouTakesEveryGuardInViewAtTheBossScaleAndTheNextWordNeedsNoAddress)
{
    // Behind the boss, a half-scale guard, one out of view.
    std::vector<Grox*> guards = Guards({{687, false}, {462, false}, {537, false, true}, {1300, false}});
    Bostrel* boss = Boss(kBossX, true);
    Say(kAllOYa);
    // The guard at 687 was refused a plain "hey" in the test above but is taken here, since this
    // word does not ask for facing or nearness. Scale and view still count.
    const bool obeys[] = {true, true, false, false};
    for (std::size_t i = 0; i < guards.size(); i++)
    {
        EXPECT_EQ(guards[i]->ListenToBostrelCommands_4B95D0(), obeys[i]) << i;
        EXPECT_EQ((guards[i]->mListenFlags & Grox::kListenAllOfYou) != 0, obeys[i]) << i;
    }
    EXPECT_EQ(sGroxsUnderControlCount_BAF7E8, 2);

    // The guard behind the boss obeys "stay here" unaddressed; the word after needs addressing.
    Grox* behind = guards[0];
    Obeying(behind, boss, 1, Grox::kListenAllOfYou);
    Say(kStayHere);
    Think(behind, 100);
    EXPECT_EQ(behind->mBrainSubState, 4);
    EXPECT_EQ(behind->mCommandSequence, 2);
    EXPECT_EQ(behind->mListenFlags & (Grox::kListenFollow | Grox::kListenAllOfYou), 0);
    // Back to listening by hand: "stay here" left the guard playing its row in sub-state 4, and
    // the next check needs it ready to read a word.
    behind->mBrainSubState = 1;
    Say(kCommere);
    Think(behind, 101);
    // The all-of-you flag was used up by "stay here", and the guard is 75 behind the boss, so this
    // word is not meant for it and changes nothing.
    EXPECT_EQ(behind->mBrainSubState, 1);
    EXPECT_EQ(behind->mListenFlags & Grox::kListenFollow, 0);
}

// Covers the delay NextCommand adds to the brain timer. A lone guard gets none; with more,
// successive calls step through a table, so at frame 50 the second call gives 50 + 6 = 56 and the
// third 60. After six values the sequence comes round to 0 and 6.
TEST_F(GroxObeyingTest, GuardsObeyingTogetherStartCommandsStaggered)
{
    const struct
    {
        s16 underControl;
        std::vector<s32> delays;
    } cases[] = {
        {1, {0, 0, 0}},
        {3, {0, 6, 10}},
        {2, {0, 6, 10, 8, 4, 12, 0, 6}},
    };
    std::vector<Grox*> guards = Guards({{462, false}});
    for (const auto& c : cases)
    {
        sDelayIdx_BAF7EC = 0;
        sGroxsUnderControlCount_BAF7E8 = c.underControl;
        sGnFrame_5C1B84 = 50;
        for (std::size_t i = 0; i < c.delays.size(); i++)
        {
            // One guard makes all the calls, because the stagger follows the shared index and not
            // the guard.
            guards[0]->NextCommand_4B9A00(0, 1);
            EXPECT_EQ(guards[0]->mBrainTimer, 50 + c.delays[i]) << c.underControl << " call " << i;
        }
    }
    // An index left outside the table starts over.
    sDelayIdx_BAF7EC = 9;
    EXPECT_EQ(guards[0]->GroxStableDelay_4B99B0(), 0);
    EXPECT_EQ(sDelayIdx_BAF7EC, 1);
}

TEST_F(GroxObeyingTest, ACommandRowPlaysItsMotionsEightFramesApartAfterTheGreetingStarts)
{
    std::vector<Grox*> guards = Guards({{537, false}});
    Bostrel* boss = Boss(kBossX, true);
    Grox* guard = guards[0];
    // The handing brain's own value is found first and starts over.
    Obeying(guard, boss, 101);
    Think(guard, 10);
    EXPECT_EQ(guard->mBrainSubState, 0);
    Think(guard, 11);
    EXPECT_EQ(guard->mBrainSubState, 4);
    EXPECT_EQ(guard->mCommandSequence, 0);
    // The greeting: stand, then "hi" 8 frames later, then listening.
    std::vector<std::pair<u32, s16>> requested;
    for (u32 frame = 12; frame < 40 && guard->mBrainSubState == 4; frame++)
    {
        // Cleared every frame so that a request is recorded once, in the frame that makes it, and
        // not again while it lingers.
        guard->mNextMotion = -1;
        Think(guard, frame);
        if (guard->mNextMotion != -1)
        {
            requested.emplace_back(frame, guard->mNextMotion);
        }
    }
    // The requests fall nine frame numbers apart because eight full frames, 13 to 20, pass between
    // them.
    const std::vector<std::pair<u32, s16>> expected = {{12, 0}, {21, 21}};
    EXPECT_EQ(requested, expected);
    EXPECT_EQ(guard->mBrainSubState, 1);
}

// The guard at 587 is 25 from the boss, close enough that following asks for no walk, so only the
// standing count can end its listening.
TEST_F(GroxObeyingTest, AFollowingGuardStandingPast450FramesStopsListening)
{
    std::vector<Grox*> guards = Guards({{587, false}});
    Bostrel* boss = Boss(kBossX, true);
    Grox* guard = guards[0];
    sGroxsUnderControlCount_BAF7E8 = 1;
    Obeying(guard, boss, 1, Grox::kListenFollow);
    u32 frame = 1;
    for (; frame <= 200; frame++)
    {
        Think(guard, frame);
    }
    // Any motion starts the count again.
    guard->mCurrentMotion = 2;
    Think(guard, frame++);
    guard->mCurrentMotion = 0;
    // The 200 frames stood before the motion must not count: if they did, the guard would give up
    // about 250 frames into this loop. The frame after the 450th is the one that ends it.
    for (s32 i = 0; i < 450; i++)
    {
        Think(guard, frame++);
        ASSERT_TRUE(guard->BrainIs(&Grox::Brain_ListeningToBostrel_4_4B9D20)) << i;
    }
    Think(guard, frame++);
    EXPECT_TRUE(guard->BrainIs(&Grox::Brain_Idle_15_4BD800));
    EXPECT_EQ(guard->mListenFlags & Grox::kListenFollow, 0);
    EXPECT_EQ(sGroxsUnderControlCount_BAF7E8, 0);
}

// Takes the same word through its three outcomes in turn. Each target is destroyed before the next
// word, so the guard falls through from lever to worker to nothing.
TEST_F(GroxObeyingTest, DoItPullsALeverBeatsAWorkerOrReloadsAndLeaves)
{
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::LeverAnimation()).bytes, Fixtures::kLeverResourceId);
    // The guard at 537 facing right; a lever record one block to its right.
    Fixtures::PulledSwitchFields leverFields;
    leverFields.switchId = 102;
    std::vector<Grox*> guards = Guards({{537, false}}, {Fixtures::LeverRecord(552, 185, 572, 200, leverFields)});
    Bostrel* boss = Boss(kBossX, true);
    Grox* guard = guards[0];
    Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Switch_17, 0);
    ASSERT_NE(record, nullptr);
    auto* lever = mivo_new<Lever>();
    lever->ctor_4D5860(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)));

    sGroxsUnderControlCount_BAF7E8 = 1;
    Obeying(guard, boss, 1);
    Say(kDoIt);
    Think(guard, 10);
    EXPECT_EQ(guard->mBrainSubState, 6);
    // Pulling takes two steps: the brain requests motion 45 and waits in sub-state 6, and the
    // lever moves only once that motion is the current one.
    Think(guard, 11);
    EXPECT_EQ(guard->mNextMotion, 45);
    EXPECT_EQ(guard->mBrainSubState, 6);
    EXPECT_EQ(lever->mState, Lever::eIdle_0);
    guard->mCurrentMotion = 45;
    Think(guard, 12);
    EXPECT_EQ(lever->mState, Lever::ePulled_1);
    EXPECT_EQ(guard->mBrainSubState, 1);
    EXPECT_EQ(guard->mNextMotion, 0);
    EXPECT_EQ(sGroxsUnderControlCount_BAF7E8, 1);
    Destroy(lever);

    // A worker at the guard's feet.
    guard->mCurrentMotion = 0;
    auto* worker = mivo_new<LivingWorld::Living>();
    // Placed on the guard's own position, so it is in reach whichever way the guard faces.
    worker->Make(mAnim, guard->mPosX, guard->mPosY, FP(1), MivoTypes::eTallek_110);
    worker->mScale = 1;
    Say(kDoIt);
    Think(guard, 20);
    EXPECT_EQ(guard->mNextMotion, 51);
    EXPECT_EQ(guard->mBrainSubState, 1);
    Destroy(worker);

    // Nothing: four reloads 8 frames apart, then paused, one guard fewer obeying.
    Say(kDoIt);
    Think(guard, 30);
    EXPECT_EQ(guard->mBrainSubState, 4);
    // The count drops as soon as the word is read, before the reloads play. Pulling the lever
    // above left it at 1.
    EXPECT_EQ(sGroxsUnderControlCount_BAF7E8, 0);
    std::vector<std::pair<u32, s16>> requested;
    u32 frame = 31;
    // The frame limit ends the loop if the row never finishes; the checks below then fail instead
    // of the test hanging.
    for (; frame < 90 && guard->mBrainSubState == 4; frame++)
    {
        guard->mNextMotion = -1;
        Think(guard, frame);
        if (guard->mNextMotion != -1)
        {
            requested.emplace_back(frame, guard->mNextMotion);
        }
    }
    // Standing is requested at 31, then motion 12 at 31 + 9, + 18, + 27 and + 36, the last at 67.
    const std::vector<std::pair<u32, s16>> expected = {{31, 0}, {40, 12}, {49, 12}, {58, 12}, {67, 12}};
    EXPECT_EQ(requested, expected);
    EXPECT_EQ(guard->mBrainSubState, 9);
    Think(guard, frame);
    EXPECT_TRUE(guard->BrainIs(&Grox::Brain_Paused_33_4B8DD0));
}

TEST_F(GroxObeyingTest, KillEmShootsTenFramesLaterAndLosesTheWordsSpokenMeanwhile)
{
    std::vector<Grox*> guards = Guards({{537, false}});
    Bostrel* boss = Boss(kBossX, true);
    Grox* guard = guards[0];
    Obeying(guard, boss, 1);
    Say(kKillEm);
    Think(guard, 100);
    EXPECT_EQ(guard->mBrainSubState, 8);
    s32 shotAt = -1;
    for (u32 frame = 101; frame <= 126; frame++)
    {
        // Spoken after the shot at 110 but before the wait ends at 126, so the guard is still in
        // sub-state 8 and not listening.
        if (frame == 112)
        {
            Say(kStayHere);
        }
        guard->mNextMotion = -1;
        Think(guard, frame);
        if (guard->mNextMotion == 6)
        {
            // Fails if a second shot is requested.
            EXPECT_EQ(shotAt, -1);
            shotAt = static_cast<s32>(frame);
        }
        EXPECT_EQ(guard->mBrainSubState, frame < 126 ? 8 : 4) << frame;
    }
    EXPECT_EQ(shotAt, 110);
    // Row 6 is what follows the shooting. Had "stay here" been obeyed, this would be row 2, as in
    // the all-of-you test.
    EXPECT_EQ(guard->mCommandSequence, 6);
    // "stay here" was never read as a command.
    EXPECT_EQ(guard->mLastVoxcallCounter, pEventSystem_5BC11C->mWritePos);
}

TEST_F(GroxObeyingTest, CommereStepsUpBesideTheBossOrAgreesAndFollows)
{
    // A block is 25 wide. At 597 the guard is 15 from the boss, under 25 but over 12.5, so it
    // steps closer; at 537 it is 75 away and answers with row 2. The guard is left of the boss, so
    // facing left means facing away and asks for motion 5.
    const struct
    {
        s16 guardX;
        bool facingLeft;
        s16 subState;
        s16 row;
        s16 nextMotion;
    } cases[] = {
        {597, false, 3, -1, -1}, // within a block, not within half
        {537, false, 4, 2, -1},  // farther: agrees
        {537, true, 4, 2, 5},    // farther, facing away: turns as it agrees
    };
    for (const auto& c : cases)
    {
        std::vector<Grox*> guards = Guards({{c.guardX, c.facingLeft}});
        Bostrel* boss = Boss(kBossX, true);
        Grox* guard = guards[0];
        Obeying(guard, boss, 1);
        // A value no row uses, so the stepping case can show that no command row was chosen.
        guard->mCommandSequence = -1;
        Say(kCommere);
        Think(guard, 10);
        EXPECT_EQ(guard->mBrainSubState, c.subState) << c.guardX;
        EXPECT_EQ(guard->mCommandSequence, c.row) << c.guardX;
        EXPECT_EQ(guard->mNextMotion, c.nextMotion) << c.guardX;
        EXPECT_EQ(guard->mListenFlags & Grox::kListenFollow, Grox::kListenFollow);
        if (c.subState == 3)
        {
            Think(guard, 11);
            EXPECT_EQ(guard->mNextMotion, 14);
            // Positive, because the boss is to the right of the guard.
            EXPECT_EQ(guard->mVelocityX, guard->StepSpeed());
            EXPECT_EQ(guard->mBrainSubState, 1);
        }
        Destroy(guard);
        Destroy(boss);
    }
}

// No Lever object is built here: the record alone is enough to stop the guard.
TEST_F(GroxObeyingTest, AFollowingGuardWalksToTheBossAndStopsAtASwitchOnTheWay)
{
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::LeverAnimation()).bytes, Fixtures::kLeverResourceId);
    Fixtures::PulledSwitchFields leverFields;
    leverFields.switchId = 102;
    // The boss four blocks to the right; a lever's record one block ahead of the guard.
    std::vector<Grox*> guards = Guards({{512, false}}, {Fixtures::LeverRecord(530, 185, 545, 200, leverFields)});
    Bostrel* boss = Boss(kBossX, true);
    Grox* guard = guards[0];
    Obeying(guard, boss, 1, Grox::kListenFollow);
    Think(guard, 10);
    EXPECT_EQ(guard->mBrainSubState, 4);
    EXPECT_EQ(guard->mCommandSequence, 4);
    Think(guard, 11);
    EXPECT_EQ(guard->mNextMotion, 2);
    EXPECT_EQ(guard->mBrainSubState, 2);
    guard->mCurrentMotion = 2;
    // The search looks one block ahead: 512 + 25 = 537 lies between 530 and 545. From 537 it looks
    // at 562, past the record, so the check at the end finds nothing.
    EXPECT_TRUE(guard->FindSwitch_4B9A50());
    Think(guard, 12);
    EXPECT_EQ(guard->mBrainSubState, 5);
    EXPECT_EQ(guard->mNextMotion, 0);
    // Compared as a whole, so the follow flag must be gone as well as the stopped flag set.
    EXPECT_EQ(guard->mListenFlags, Grox::kListenStoppedAtObject);
    // Standing on the record: no switch ahead any more.
    guard->mPosX = FP(537);
    EXPECT_FALSE(guard->FindSwitch_4B9A50());
}

TEST_F(GroxObeyingTest, ABossGoneMakesItsGuardsLaughAndPause)
{
    const struct
    {
        const char* what;
        bool bossKept;
        bool drawn;
        bool aBoss;
    } cases[] = {
        {"destroyed", false, true, true},
        {"no longer drawn", true, false, true},
        {"something else under its id", true, true, false},
    };
    for (const auto& c : cases)
    {
        std::vector<Grox*> guards = Guards({{537, false}});
        Bostrel* boss = Boss(kBossX, true);
        Grox* guard = guards[0];
        // Two, so that losing the boss can be seen to take off exactly one.
        sGroxsUnderControlCount_BAF7E8 = 2;
        Obeying(guard, boss, 1, Grox::kListenFollow);
        LivingWorld::Living* other = nullptr;
        if (!c.bossKept)
        {
            Destroy(boss);
            // Cleared so that the cleanup at the end of the case does not destroy the boss twice.
            boss = nullptr;
        }
        else if (!c.drawn)
        {
            boss->mFlags.Clear(BaseGameObject::kDrawable);
        }
        if (!c.aBoss)
        {
            other = mivo_new<LivingWorld::Living>();
            // It carries the boss's own type number, so this case passes only if the brain does
            // not go by that number alone.
            other->Make(mAnim, FP(kBossX), FP(kFloorY), FP(1), MivoTypes::eBostrel_67);
            guard->mBostrelId = other->mObjectId;
        }
        Think(guard, 10);
        EXPECT_TRUE(guard->BrainIs(&Grox::Brain_Idle_15_4BD800)) << c.what;
        EXPECT_EQ(guard->mNextMotion, 24) << c.what;
        EXPECT_EQ(guard->mListenFlags & Grox::kListenFollow, 0) << c.what;
        EXPECT_EQ(sGroxsUnderControlCount_BAF7E8, 1) << c.what;
        // Cleared before the guard is destroyed, since in the first case it points at a boss that
        // no longer exists.
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(guard);
        if (boss)
        {
            Destroy(boss);
        }
        if (other)
        {
            Destroy(other);
        }
    }
}

// Two guards share one platform and hear the same word in the same frame, yet only one may work
// the lift. The world is built by hand because the Guards helper lays a floor across the shaft.
TEST_F(GroxObeyingTest, DoItOnALiftAtAStopIsTakenByOneGuardTheOtherStands)
{
    Fixtures::LiftResourcesInHeap liftFiles;
    u8** heroLiftMotions = PutInHeap(std::vector<u8>(64, 0), 53);
    // A shaft at 494 to 630 (its middle 562 on the grid), its top stop on the camera's floor.
    constexpr s16 kMiddle = 562;
    std::vector<std::vector<Fixtures::PathRecordDesc>> cells(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
    for (s32 i = 0; i < 2; i++)
    {
        cells[1].push_back(Fixtures::GroxPathRecord(kMiddle, kFloorY, Fixtures::GroxFields{}));
    }
    cells[1].push_back(Fixtures::LiftPointRecord(494, kFloorY, 630, kFloorY + 30, 5, 0, LiftPoint::kStopTop));
    cells[4].push_back(Fixtures::LiftPointRecord(494, 400, 630, 430, 5, 1, LiftPoint::kStopBottom));
    UseWorld({LivingWorld::Floor(380, 480, kFloorY)}, cells);
    *mLevelEntry = mData;
    Path_TLV* top = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::LiftPoint_7, 0);
    ASSERT_NE(top, nullptr);
    auto* lift = mivo_new<LiftPoint>();
    lift->ctor_461030(top, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(top)));
    ASSERT_TRUE(lift->vOnTopFloor_461890());
    Bostrel* boss = Boss(kBossX + 50, true);
    std::vector<Grox*> guards;
    for (Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Grox_15, 0); record;
         record = Path::TLV_Next_Of_Type_4DB720(record, TlvTypes::Grox_15))
    {
        auto* guard = mivo_new<Grox>();
        guard->ctor_4B1370(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)));
        guard->mPosX = FP(kMiddle);
        // Riding takes all of this together: the guard's height and collision line come from the
        // platform, its mPlatformId names the lift, and vAddCount tells the lift about its rider.
        guard->mPosY = FP(lift->mPlatformCollisionLine->mRect.y);
        guard->mCollisionLine = lift->mPlatformCollisionLine;
        guard->mPlatformId = lift->mObjectId;
        lift->vAddCount(guard);
        guard->mCurrentMotion = 0;
        guard->mNextMotion = -1;
        // The all-of-you flag lets both guards accept the word; otherwise just one would be
        // addressed, and the second guard's yielding would go untested.
        Obeying(guard, boss, 1, Grox::kListenAllOfYou);
        guards.push_back(guard);
    }
    ASSERT_EQ(guards.size(), 2u);
    Say(kDoIt);
    Think(guards[0], 10);
    Think(guards[1], 10);
    // The first guard to think requests motion 46; the second finds the lift taken and is told to
    // stand.
    EXPECT_EQ(guards[0]->mNextMotion, 46);
    EXPECT_EQ(guards[1]->mNextMotion, 0);
    // The riders go before the lift, because they hold its collision line and its object id.
    for (Grox* guard : guards)
    {
        EXPECT_EQ(guard->mBrainSubState, 1);
        Destroy(guard);
    }
    Destroy(lift);
    Destroy(boss);
    ResourceManager::FreeResource_49C330(heroLiftMotions);
}

} // namespace

} // namespace GroxObeyingTests
