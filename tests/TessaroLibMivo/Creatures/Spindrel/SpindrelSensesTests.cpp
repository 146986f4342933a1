/*
 * Exercises what a Spindrel plays, seeks and notices by calling one method of it directly and
 * reading back the return value, a changed field or the recorded sound calls. The fixture places
 * Spindrels and meat by hand, so that no brain or motion has to run first.
 * sControlledCharacter_5C1B8C decides whether a Spindrel counts as steered, which changes both its
 * volume and its prey. That pointer, the delay index, the switches and the watch points are
 * globals, so the tests set them to known values before they rely on them. Most tests walk a table
 * of cases and destroy what each case made before the next one begins.
 */
#include "TessaroLibMivo/Creatures/Spindrel/SpindrelWorld.hpp"

#include "Animation/FrameCallbacks.hpp"
#include "Core/SwitchStates.hpp"
#include "Hazards/Meat.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Mivo/MeatFiles.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace SpindrelSensesTests {

namespace {

using namespace SpindrelWorld;

class SpindrelSensesTest : public SpindrelWorldTest
{
protected:
    void SetUp() override
    {
        SpindrelWorldTest::SetUp();
        // Set after the base set-up so that null is what remains. An unsteered Spindrel hunts the
        // hero, and without one FindTarget_488C30 has to come back empty.
        sActiveHero_5C1B68 = nullptr;
    }

    // Builds on the floor and then overwrites the position, so a caller may put the Spindrel
    // anywhere, even off the floor at y -100 or 400. Nothing here matches the collision line to
    // the new place; a test that needs a certain line sets it itself.
    Spindrel* At(s32 x, s32 y, FixedPoint scale = FP(1))
    {
        Spindrel* spindrel = BuildOnFloor();
        spindrel->mPosX = FP(x);
        spindrel->mPosY = FP(y);
        spindrel->mSpriteScale = scale;
        return spindrel;
    }

    // Makes meat that is ready to be eaten. A null line stands for meat in the air, for which the
    // search ignores height; with a line it counts as lying there.
    Meat* MeatAt(FixedPoint x, FixedPoint y, PathLine* line)
    {
        // The art goes into the heap once per test, at the first piece of meat, and later pieces
        // find it there.
        if (!mMeatArt)
        {
            mMeatArt = PutInHeap(Fixtures::WriteAnimResource(Fixtures::MeatAnimation()).bytes, Fixtures::kMeatResourceId);
        }
        auto* meat = mivo_new<Meat>();
        meat->ctor_4694A0(x, y, 0);
        // State and line are written after the constructor call so that these values are the ones
        // the search sees.
        meat->mState = MeatStates::eWaitForPickUp_4;
        meat->mLine = line;
        return meat;
    }

    // Null until MeatAt first runs. GoogleTest makes a new fixture object for each test, so each
    // test starts without the art.
    u8** mMeatArt = nullptr;
};

// ---- The calls ----

// Nine rows of program 5 at these notes and volumes; the pitch -520 but for row 6.
TEST(SpindrelSoundTable, TheNineRows)
{
    // Rows 5 and 6 share note 66 and differ in volume, 30 against 50, and in pitch.
    const struct
    {
        s8 note;
        s8 volume;
    } rows[] = {{60, 90}, {61, 75}, {62, 50}, {64, 40}, {65, 40}, {66, 30}, {66, 50}, {67, 40}, {68, 30}};
    for (s32 i = 0; i < 9; i++)
    {
        const SfxDefinition& d = sSpindrel_sfx_table[i];
        EXPECT_EQ(d.mBlockIdx, 0) << i;
        EXPECT_EQ(d.mProgram, 5) << i;
        EXPECT_EQ(d.mNote, rows[i].note) << i;
        EXPECT_EQ(d.mDefaultVolume, rows[i].volume) << i;
        EXPECT_EQ(d.mPitchMin, i == 6 ? 0 : -520) << i;
        EXPECT_EQ(d.mPitchMax, i == 6 ? 0 : -520) << i;
    }
}

TEST_F(SpindrelSensesTest, TheCallIsThreeTimesAsLoudFromTheSteeredOneAndATwoThirdsAtHalfSize)
{
    struct Case
    {
        bool controlled;
        bool half;
        s16 volume;
    };
    // Row 5 of the table has volume 30. Steered makes it 30 * 3 = 90, and half size takes two
    // thirds of either: 90 becomes 60 and 30 becomes 20.
    const Case cases[] = {{true, false, 90}, {true, true, 60}, {false, false, 30}, {false, true, 20}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.controlled << c.half);
        Spindrel* spindrel = At(500, 150, c.half ? LivingWorld::Half() : FP(1));
        // Has to be set before the sound is played, as the volume depends on who is steered at
        // that moment.
        sControlledCharacter_5C1B8C = c.controlled ? spindrel : nullptr;
        mSounds->Clear();
        spindrel->Sound_48F600(SpindrelSounds::eCall_5, 0);
        const std::vector<Fixtures::SoundCalls::Definition> played = {
            {&sSpindrel_sfx_table[5], c.volume, c.volume, -520, -520}};
        EXPECT_EQ(mSounds->Definitions(), played);
        // Cleared before the Spindrel goes, so that the global does not point at a destroyed
        // object.
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(spindrel);
    }
}

TEST_F(SpindrelSensesTest, ACallIsPannedByTheCameraItIsIn)
{
    // In these rects x and w serve as the left and right edge in world coordinates; w is not a
    // width.
    PSX_RECT left = {};
    PSX_RECT right = {};
    gMap_5C3030.Get_Camera_World_Rect_481410(CameraPos::eCamLeft_3, &left);
    gMap_5C3030.Get_Camera_World_Rect_481410(CameraPos::eCamRight_4, &right);
    // Halfway across the left camera the far ear has lost half of 30 and plays at 15, while the
    // near ear has lost half of 20 and plays at 20. At the far edge the losses are 30 and 20,
    // which leaves 0 and 10.
    const s32 half = Map::kViewWidth / 2;
    struct Case
    {
        const char* where;
        s32 x;
        s32 y;
        bool heard;
        s16 left;
        s16 right;
    };
    // Volume 30: above and below two thirds of it; to a side the far ear fades with the whole
    // distance across that camera, the near one only to two thirds of it.
    const Case cases[] = {
        {"in view", 500, 150, true, 30, 30},
        {"above", 500, -100, true, 20, 20},
        {"below", 500, 400, true, 20, 20},
        {"left, at the edge by the view", left.w, 150, true, 30, 30},
        {"left, half across", left.w - half, 150, true, 20, 15},
        {"left, at its far edge", left.x, 150, true, 10, 0},
        {"right, half across", right.x + half, 150, true, 15, 20},
        {"two cameras away", right.w + 400, 150, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        Spindrel* spindrel = At(c.x, c.y);
        mSounds->Clear();
        spindrel->Sound_48F600(SpindrelSounds::eCall_5, 0);
        if (c.heard)
        {
            // An assertion that ends the test, since the next lines index the first entry.
            ASSERT_EQ(mSounds->Definitions().size(), 1u);
            EXPECT_EQ(mSounds->Definitions()[0].left, c.left);
            EXPECT_EQ(mSounds->Definitions()[0].right, c.right);
        }
        else
        {
            EXPECT_TRUE(mSounds->Definitions().empty());
        }
        Destroy(spindrel);
    }
}

TEST_F(SpindrelSensesTest, TheCallToAllPlaysItsSequenceAndAGivenPitchIsKept)
{
    Spindrel* spindrel = At(500, 150);
    spindrel->Sound_48F600(SpindrelSounds::eCallToAll_9, 0);
    // Read from the sequence table rather than written out, so the check is that the table's
    // volume reaches both sides unchanged.
    const s16 v = sMivoSeqTable[20].mVolume;
    const std::vector<Fixtures::SoundCalls::Sequence> sequence = {{20, 1, v, v}};
    EXPECT_EQ(mSounds->Sequences(), sequence);
    EXPECT_TRUE(mSounds->Definitions().empty());

    // A positive pitch replaces both ends of the row's range, here with 300. The -5 below does not
    // count as a given pitch, and row 0 keeps its own -520, just as it would with 0.
    spindrel->Sound_48F600(SpindrelSounds::eWebClimb_6, 300);
    spindrel->Sound_48F600(SpindrelSounds::eBite_0, -5);
    const std::vector<Fixtures::SoundCalls::Definition> played = {
        {&sSpindrel_sfx_table[6], 50, 50, 300, 300},
        {&sSpindrel_sfx_table[0], 90, 90, -520, -520},
    };
    EXPECT_EQ(mSounds->Definitions(), played);
}

TEST_F(SpindrelSensesTest, TheStableDelaysGoRoundForAllSpindrelsAlike)
{
    // The index is one global for all Spindrels, so it has to start from 0 for the expected values
    // to hold.
    sSpindrelDelayIdx_5C92EC = 0;
    const std::vector<u16> expected = {0, 5, 10, 0, 5};
    std::vector<u16> got;
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        got.push_back(Spindrel::StableDelay_48DF80());
    }
    EXPECT_EQ(got, expected);
    // An index past the table starts it again.
    sSpindrelDelayIdx_5C92EC = 0xFFFF;
    // The index is brought back into range before the table is read: 0xFFFF yields entry 0 and
    // leaves 1 for the next caller.
    EXPECT_EQ(Spindrel::StableDelay_48DF80(), 0);
    EXPECT_EQ(sSpindrelDelayIdx_5C92EC, 1);
}

// ---- What it looks for ----

TEST_F(SpindrelSensesTest, TheSteeredOneHuntsOnlyInItsOwnBlockOfTheLevelAndKeepsTheFirstOfTwoEquals)
{
    // Column 1 runs from x 375 to 749; the worker 376 on lies in column 2.
    Spindrel* spindrel = At(600, kFloorY);
    sControlledCharacter_5C1B8C = spindrel;
    // A column is 375 wide: 600 / 375 gives column 1 and 976 / 375 gives column 2, so this worker
    // is passed over and the target id stays -1.
    Make(FP(600 + 376), FP(kFloorY), FP(1), MivoTypes::eGrox_125);
    EXPECT_EQ(spindrel->FindTarget_488C30(), 0);
    EXPECT_EQ(spindrel->mTargetId, -1);

    // Both this one and the next are 40 away, at 560 and 640. A later candidate must be strictly
    // nearer to replace the first.
    LivingWorld::Living* first = Make(FP(560), FP(kFloorY), FP(1), MivoTypes::eWurmel_50);
    Make(FP(640), FP(kFloorY), FP(1), MivoTypes::eQuibb_129);
    // Neither a dead one, nor one of the other plane, nor one of another kind counts, however near.
    Make(FP(610), FP(kFloorY), FP(1), MivoTypes::eTallek_110)->mHealth = FixedPoint{};
    Make(FP(610), FP(kFloorY), LivingWorld::Half(), MivoTypes::eTallek_110);
    Make(FP(605), FP(kFloorY), FP(1), MivoTypes::eDurg_126);
    EXPECT_EQ(spindrel->FindTarget_488C30(), 1);
    EXPECT_EQ(spindrel->mTargetId, first->mObjectId);
    // At a distance of 20 it beats the 40 of the earlier find, although it was made last.
    LivingWorld::Living* nearer = Make(FP(620), FP(kFloorY), FP(1), MivoTypes::eTallek_110);
    EXPECT_EQ(spindrel->FindTarget_488C30(), 1);
    EXPECT_EQ(spindrel->mTargetId, nearer->mObjectId);

    // One nobody steers hunts the hero alone.
    sControlledCharacter_5C1B8C = nullptr;
    // The workers are still there, but with no hero set the search fails, and it also wipes the
    // target id left by the search before.
    EXPECT_EQ(spindrel->FindTarget_488C30(), 0);
    EXPECT_EQ(spindrel->mTargetId, -1);
}

TEST_F(SpindrelSensesTest, OnlyMeatInTheAirOrOnItsFloorIsFound)
{
    Spindrel* spindrel = At(560, kFloorY);
    struct Case
    {
        const char* what;
        s32 below;
        bool onLine;
        bool found;
    };
    // The limit for meat on a line lies between 19 and 21 below the Spindrel. Without a line even
    // 150 above is accepted.
    const Case cases[] = {
        {"lying 19 below", 19, true, true},
        {"lying 21 below", 21, true, false},
        {"in the air far above", -150, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Meat* meat = MeatAt(spindrel->mPosX + FP(60), spindrel->mPosY + FP(c.below), c.onLine ? LineAt(0) : nullptr);
        // Comparing with the very piece made here covers both outcomes, as it is the sole meat in
        // the world during its case.
        EXPECT_EQ(spindrel->FindMeat_488930() == meat, c.found);
        Destroy(meat);
    }
    // Not yet thrown, it is no meat to eat.
    Meat* held = MeatAt(spindrel->mPosX + FP(60), spindrel->mPosY, LineAt(0));
    // Place and line would both do, so the state alone keeps this piece from being found.
    held->mState = MeatStates::eWaitToBeThrown_0;
    EXPECT_EQ(spindrel->FindMeat_488930(), nullptr);
}

TEST_F(SpindrelSensesTest, AnEnemyStopperStopsItOnlyWhileItsSwitchIsOnAndOnlyOnItsSide)
{
    struct Case
    {
        s16 side;
        bool switchOn;
        bool facingLeft;
        bool stops;
    };
    // Side 2 stops either facing, side 0 a Spindrel that faces left and side 1 one that faces
    // right. The third case has a matching side and still lets it pass, because switch 9 is off.
    const Case cases[] = {
        {2, true, false, true}, {2, true, true, true}, {2, false, false, false},
        {0, true, true, true},  {0, true, false, false}, {1, true, false, true}, {1, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.side << c.switchOn << c.facingLeft);
        Spindrel* spindrel = Build(RecordOverFloor(), Floors(),
                                   {{}, {Fixtures::EnemyStopperRecordWithSwitch(kStartX - 10, kFloorY - 30,
                                                                                kStartX + 10, kFloorY, c.side, 9)}});
        // Switch states outlast a case, so the switch is written both ways rather than only turned
        // on.
        SwitchStates_Set_465FF0(9, c.switchOn ? 1 : 0);
        BeastTestKit::Face(spindrel, c.facingLeft);
        // Puts it inside the stopper's box, which reaches 10 to either side of kStartX and 30 up
        // from the floor.
        spindrel->mPosX = FP(kStartX);
        spindrel->mPosY = FP(kFloorY - 5);
        EXPECT_EQ(spindrel->HandleEnemyStopper_4893B0(0) != 0, c.stops);
        Destroy(spindrel);
    }
}

TEST_F(SpindrelSensesTest, AStepLeavesAWatchPointOnlyOnALineAndAtMostFiveASet)
{
    sQuibb_Step_Watch_Points_Idx_5C1C08 = 0;
    sQuibb_Step_Watch_Points_Count_5BD4DC[0] = 0;
    Spindrel* spindrel = At(560, kFloorY);
    spindrel->mCollisionLine = LineAt(0);
    // Six steps for five places: the sixth must leave the count at 5 and not write past the set.
    for (s32 i = 0; i < 6; ++i)
    {
        spindrel->UpdateQuibbWatchPoints_4890D0();
    }
    EXPECT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[0], 5);
    EXPECT_EQ(sQuibb_Step_Watch_Points_5C1B28[0][0].x, 560);
    // The point is stored 5 above the feet.
    EXPECT_EQ(sQuibb_Step_Watch_Points_5C1B28[0][0].y, kFloorY - 5);
    // Emptied first, because a full set would refuse the step anyway and hide that the missing
    // line is the reason.
    sQuibb_Step_Watch_Points_Count_5BD4DC[0] = 0;
    spindrel->mCollisionLine = nullptr;
    spindrel->UpdateQuibbWatchPoints_4890D0();
    EXPECT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[0], 0);
}

TEST_F(SpindrelSensesTest, AnotherIsOnItsLevelWithin40OrWhileJumpingUp)
{
    Spindrel* spindrel = At(560, kFloorY);
    EXPECT_EQ(spindrel->vOnSameYLevel(nullptr), 0);
    // Heights 39 and 41 apart fall on either side of the limit of 40. A null object, checked
    // above, is simply not on the level.
    LivingWorld::Living* near = Make(FP(600), FP(kFloorY + 39));
    LivingWorld::Living* far = Make(FP(600), FP(kFloorY + 41));
    EXPECT_EQ(spindrel->vOnSameYLevel(near), 1);
    EXPECT_EQ(spindrel->vOnSameYLevel(far), 0);
    // 120 higher is far outside the limit, so the answer turns to 1 through the jumper's motion
    // alone.
    Spindrel* jumper = At(600, kFloorY - 120);
    EXPECT_EQ(spindrel->vOnSameYLevel(jumper), 0);
    jumper->mCurrentMotion = Spindrel::eJumpUpMidair_13;
    EXPECT_EQ(spindrel->vOnSameYLevel(jumper), 1);
}

} // namespace

} // namespace SpindrelSensesTests
