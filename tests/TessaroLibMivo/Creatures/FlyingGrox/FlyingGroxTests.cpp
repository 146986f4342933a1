/*
 * Checks how a flying guard is set up from its path record and how it behaves up to its
 * destruction: start timing, speeds, flight line, voice, tables, motions, death, path changes and
 * drawing. Most tests build a guard on the fixture's chain of flight lines, change a field or a
 * global, run one method or frame, and destroy it again. Table-driven tests build a fresh guard
 * for each row, since much of what they check is decided in the constructor. The frame counter,
 * random seed, map and controlled character are globals, so a test sets the ones it depends on
 * before the call that reads them.
 */
#include "Creatures/FlyingGrox/FlyingGrox.hpp"

#include "Creatures/ShadowZoneTintedPalette.hpp"
#include "Events/Events.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Math/Math.hpp"
#include "Screen/ScreenManager.hpp"
#include "TessaroLibMivo/Creatures/FlyingGrox/FlyingGroxWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace FlyingGroxTests {

namespace {

using Fixtures::FlyingGroxFields;
using FlyingGroxWorld::kLineY;

// Adds nothing to the shared world; TEST_F takes the suite's name from it.
class FlyingGroxTest : public FlyingGroxWorldTest
{
};

// A guard far from any flight line: it stays at its rectangle's top middle.
Fixtures::PathRecordDesc RecordOffTheLines(const FlyingGroxFields& fields = {})
{
    // The odd width makes the middle fall between two pixels, which the hover test uses to check
    // the rounding.
    return Fixtures::FlyingGroxRecord(500, 180, 521, 200, fields);
}

TEST_F(FlyingGroxTest, TheStartStateSetsWhenThePatrolStarts)
{
    const struct
    {
        s16 startState;
        s16 startDelay;
        s32 brainTimer;
        s32 inactiveFrames;
    } cases[] = {
        {1, 30, 130, 30}, // waits the delay
        {0, 30, 101, 1},  // the next frame
        {5, 30, 0, 0},    // at once
        {2, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        // The brain timer is an absolute frame number worked out in the constructor, so the
        // counter must be set before the guard is built: 100 plus a delay of 30 gives 130.
        sGnFrame_5C1B84 = 100;
        FlyingGroxFields fields;
        fields.startState = c.startState;
        fields.startDelay = c.startDelay;
        fields.maxVelocity = 2;
        FlyingGrox* guard = BuildOnChain(fields);
        EXPECT_EQ(guard->mBrainTimer, c.brainTimer) << c.startState;
        EXPECT_EQ(guard->mCurrentMotion, 0);
        // Frames of the main loop until the inactive brain hands over to the patrol.
        s32 inactive = 0;
        // The limit of 40 is above the longest wait of 30, so a guard that does not start fails
        // the check instead of looping for ever.
        for (; inactive < 40; inactive++)
        {
            Frame(guard);
            // Checked before the counter moves on, so the frame of the handover is not counted.
            // With the timer at 130, frames 100 to 129 are inactive, which makes 30.
            if (!guard->BrainIs(&FlyingGrox::Brain_0_Inactive_4355B0))
            {
                break;
            }
            // The inactive brain compares its timer with this counter, so the test has to advance
            // it by hand.
            sGnFrame_5C1B84++;
        }
        EXPECT_EQ(inactive, c.inactiveFrames) << c.startState;
        EXPECT_TRUE(guard->BrainIs(&FlyingGrox::Brain_2_Moving_4356D0)) << c.startState;
        Destroy(guard);
    }
}

TEST_F(FlyingGroxTest, TheScaleIsSetAfterTheSpeedsSoAHalfScaleGuardFliesAtFullScaleSpeeds)
{
    // Only 1 means half scale; 2 gives the same results as 0. The speeds are checked against the
    // same numbers in each row, although the sprite scale, layer and plane differ.
    const struct
    {
        s16 scale;
        s32 spriteScaleRaw;
        s16 layer;
        s16 planeScale;
    } cases[] = {
        {1, 0x8000, 14, 0},
        {0, 0x10000, 33, 1},
        {2, 0x10000, 33, 1},
    };
    for (const auto& c : cases)
    {
        FlyingGroxFields fields;
        fields.scale = c.scale;
        fields.maxVelocity = 3;
        FlyingGrox* guard = BuildOnChain(fields);
        EXPECT_EQ(guard->mSpriteScale.fpValue, c.spriteScaleRaw) << c.scale;
        EXPECT_EQ(guard->mAnimation.mRenderLayer, c.layer) << c.scale;
        EXPECT_EQ(guard->mScale, c.planeScale) << c.scale;
        EXPECT_EQ(guard->mMaxSpeed.fpValue, 3 << 16) << c.scale;
        // About 0.4 in 16.16 fixed point. If the scale were set before the speeds, the half scale
        // row could come out different.
        EXPECT_EQ(guard->mDeceleration.fpValue, 0x6666) << c.scale;
        EXPECT_EQ(guard->mAcceleration.fpValue, 0x6666) << c.scale;
        Destroy(guard);
    }
}

TEST_F(FlyingGroxTest, StartDirectionZeroFacesLeftBoundForTheLinesEnd)
{
    // The -1 shows that the test is for exactly 0 and not for the sign: it behaves like 1.
    for (const s16 direction : {0, 1, -1})
    {
        FlyingGroxFields fields;
        fields.startDirection = direction;
        FlyingGrox* guard = BuildOnChain(fields);
        EXPECT_EQ(guard->FacesLeft(), direction == 0) << direction;
        EXPECT_EQ((guard->mFlyFlags & FlyingGrox::kForward) != 0, direction == 0) << direction;
        Destroy(guard);
    }
}

TEST_F(FlyingGroxTest, TheRectanglesDiagonalPutsTheGuardAtTheStartOfTheLineItCrosses)
{
    FlyingGrox* guard = BuildOnChain();
    // The diagonal crosses the middle line, from 500 to 600.
    EXPECT_EQ(guard->mCollisionLine, LineAt(1));
    EXPECT_EQ(guard->mPosX.fpValue, 500 << 16);
    EXPECT_EQ(guard->mPosY.fpValue, kLineY << 16);
    // The guard starts at the line's first point, not where the diagonal crosses it, so its
    // distance along the line is 0.
    EXPECT_EQ(guard->mLineDistance.fpValue, 0);
    EXPECT_EQ(guard->mPathX.fpValue, 500 << 16);
    EXPECT_EQ(guard->mPathY.fpValue, kLineY << 16);
    Destroy(guard);

    // Lines of other kinds are not flight lines.
    guard = Build(FlyingGroxWorld::RecordOnChain({}), {LivingWorld::Floor(400, 700, kLineY)});
    // The floor lies at the same height as the flight line did, so it is the line's kind that
    // rules it out.
    EXPECT_EQ(guard->mCollisionLine, nullptr);
    Destroy(guard);
}

TEST_F(FlyingGroxTest, WithoutAFlightLineTheGuardHoversAtItsRectanglesTopMiddle)
{
    FlyingGrox* guard = Build(RecordOffTheLines());
    EXPECT_EQ(guard->mCollisionLine, nullptr);
    // (500 + 521) / 2 in whole pixels.
    EXPECT_EQ(guard->mPosX.fpValue, 510 << 16);
    EXPECT_EQ(guard->mPosY.fpValue, 180 << 16);
    EXPECT_EQ(guard->mPathX.fpValue, 510 << 16);
    EXPECT_EQ(guard->mPathY.fpValue, 180 << 16);
    Destroy(guard);
}

TEST_F(FlyingGroxTest, FieldsOfConstruction)
{
    FlyingGroxFields fields;
    fields.launchSwitchId = 0x1234; // only the low byte is kept
    fields.confinedToPath = 1;
    FlyingGrox* guard = BuildOnChain(fields);
    EXPECT_EQ(guard->Type(), MivoTypes::eFlyingGrox_54);
    // 0x1234 keeps its low byte, 0x34.
    EXPECT_EQ(guard->mLaunchSwitchId, 0x34);
    EXPECT_TRUE(guard->mFlyFlags & FlyingGrox::kConfinedToPath);
    // Comparing the masked value with the whole mask demands both flags; a plain truth test would
    // pass with one.
    EXPECT_EQ(guard->mLivingFlags & (BaseZaduzGameObject::kCanBePossessed | BaseZaduzGameObject::kCanSetOffExplosives),
              BaseZaduzGameObject::kCanBePossessed | BaseZaduzGameObject::kCanSetOffExplosives);
    EXPECT_TRUE(guard->mFlags.Get(BaseGameObject::kHitByThrowables));
    EXPECT_TRUE(guard->mVisualFlags & 0x2);
    EXPECT_EQ(guard->mLeverId, -1);
    EXPECT_EQ(guard->mNextGrenadeFrame, 0);
    EXPECT_EQ(guard->mNextBumpVoiceFrame, 0);
    EXPECT_EQ(guard->mBobTableIndex, 0);
    EXPECT_NE(guard->mShadow, nullptr);
    EXPECT_EQ(guard->mGuardTlvInfo, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(mRecord)));
    EXPECT_EQ(guard->mTlvInfo, guard->mGuardTlvInfo);
    // The idle animation of its own file.
    EXPECT_EQ(guard->mAnimation.mFrameTableOffset, LivingWorld::TableOf(117));
    // Slot 0 holds the guard's own file, so the check starts at 1.
    for (s32 slot = 1; slot < FlyingGrox::kResourceSlots; slot++)
    {
        EXPECT_EQ(guard->mResources.ItemAt(slot), nullptr) << "only its own file is loaded here";
    }
    Destroy(guard);

    // Exactly 1 confines the guard. Another value that is not zero does not, so the field must not
    // be read as a plain true or false.
    fields.confinedToPath = 2;
    guard = BuildOnChain(fields);
    EXPECT_FALSE(guard->mFlyFlags & FlyingGrox::kConfinedToPath);
    Destroy(guard);
}

TEST_F(FlyingGroxTest, TheVoicePitchIsOneDrawOfFive)
{
    // The remainders 0 to 4 give pitches of -90, -45, 0, 45 and 90.
    for (s32 want = 0; want < 5; want++)
    {
        u8 index = 0;
        // Looks for a place in the random table whose byte leaves the wanted remainder, then
        // starts the seed there so that the guard's draw gives that pitch. The index is a u8, so
        // the loop relies on the table holding each of the five remainders.
        while (sRandomBytes_546744[index] % 5 != want)
        {
            index++;
        }
        sRandomSeed_5D1E10 = index;
        FlyingGrox* guard = BuildOnChain();
        EXPECT_EQ(guard->mVoicePitch, (want - 2) * 45);
        // The seed has moved on by exactly one. Another draw during construction would fail here
        // and would also shift the random sequence for whatever is built next. The cast wraps 256
        // to 0 as the seed itself does.
        EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(index + 1));
        Destroy(guard);
    }
}

TEST_F(FlyingGroxTest, WithoutItsOwnFileTheGuardGoesAtOnce)
{
    // The file must be gone before the constructor runs, since that is where the guard looks for
    // it.
    ResourceManager::FreeResource_49C330(mOwnFile);
    UseWorld(FlyingGroxWorld::LevelChain(), {{}, {FlyingGroxWorld::RecordOnChain({})}});
    mRecord = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::FlyingGrox_82, 0);
    ASSERT_NE(mRecord, nullptr);
    auto* guard = mivo_new<FlyingGrox>();
    guard->ctor_4342B0(mRecord, 0);
    EXPECT_TRUE(guard->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(guard->mAnimation.mAnimRes, nullptr);
    Destroy(guard);
    // Puts the file back, so that mOwnFile again names a loaded resource and not the one freed
    // above.
    mOwnFile = PutInHeap(Fixtures::WriteAnimResource(Fixtures::FlyingGroxAnimation()).bytes,
                         static_cast<u32>(Fixtures::kFlyingGroxResource));
}

TEST_F(FlyingGroxTest, ARecordShorterThan48BytesIsRefusedNamingIt)
{
    Fixtures::PathRecordDesc record = FlyingGroxWorld::RecordOnChain({});
    // With 28 bytes of payload the whole record comes to 44, the length the message has to name;
    // the remaining 16 are its header.
    record.payload.resize(28);
    UseWorld({}, {{}, {record}});
    mRecord = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::FlyingGrox_82, 0);
    ASSERT_NE(mRecord, nullptr);
    const s32 objectsBefore = gBaseGameObject_list_BB47C4->Size();
    auto* guard = mivo_new<FlyingGrox>();
    const std::string message = Fixtures::FatalOf([&] { guard->ctor_4342B0(mRecord, -1); });
    EXPECT_NE(message.find("82"), std::string::npos) << message;
    EXPECT_NE(message.find("44"), std::string::npos) << message;
    // The refusal comes before the guard is put on the object list, so no half-built object is
    // left for the main loop to update.
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), objectsBefore);
    // Freed directly and not through Destroy, because the refused guard was not put on the list.
    mivo_delete_free_495540(guard);
}

TEST_F(FlyingGroxTest, TheTablesAsTheSaveRecordNumbersThem)
{
    // Entries 1 and 16 hold the same function. The repeated entry has to stay, because saves store
    // the index and removing it would shift 17.
    EXPECT_EQ(sFlyingGrox_brain_table[16], sFlyingGrox_brain_table[1]);
    EXPECT_EQ(sFlyingGrox_brain_table[1], &FlyingGrox::Brain_1_Death_4364E0);
    // The table of names runs parallel to the brain table, so an entry moved in one has to move in
    // the other.
    for (s32 i = 0; i < FlyingGrox::kBrainCount; i++)
    {
        EXPECT_EQ(sFlyingGrox_brain_function_data[i].mOurFn, sFlyingGrox_brain_table[i]) << i;
    }
    EXPECT_STREQ(sFlyingGrox_brain_function_data[16].mName, "Brain_1_Death (second)");
    EXPECT_STREQ(sFlyingGrox_brain_function_data[17].mName, "Brain_17_FromNakedGrox");

    FlyingGrox* guard = BuildOnChain();
    // The death brain saves as 1, the first entry that holds it.
    guard->SetBrain(&FlyingGrox::Brain_1_Death_4364E0);
    // The save index is found by searching for the function, so the lower of two equal entries
    // wins and 16 is not written.
    EXPECT_EQ(guard->BrainSaveIndex(), 1);
    EXPECT_TRUE(guard->SetBrainFromSaveIndex(17));
    EXPECT_TRUE(guard->BrainIs(&FlyingGrox::Brain_17_FromCrawlingGrox_4355E0));
    // An index outside the table is refused and the current brain stays, as the check after the
    // next one shows.
    EXPECT_FALSE(guard->SetBrainFromSaveIndex(18));
    EXPECT_FALSE(guard->SetBrainFromSaveIndex(-1));
    EXPECT_TRUE(guard->BrainIs(&FlyingGrox::Brain_17_FromCrawlingGrox_4355E0));

    // Motion n plays row 117 + n from its own file.
    for (s16 motion = 0; motion < FlyingGrox::kMotionCount; motion++)
    {
        // Motion 25, the last, plays row 142. All 26 motions come from the one file, so no other
        // resource has to be loaded.
        guard->vSetMotion_43B1B0(motion);
        EXPECT_EQ(guard->mCurrentMotion, motion);
        EXPECT_EQ(sFlyingGrox_motion_anim_ids[motion], 117 + motion);
        EXPECT_EQ(guard->mAnimation.mFrameTableOffset, LivingWorld::TableOf(117 + motion)) << motion;
        EXPECT_EQ(guard->mAnimation.mAnimRes, mOwnFile) << motion;
    }
    // A number outside the table hovers rather than reading past it.
    for (const s16 motion : {s16{26}, s16{-1}})
    {
        // Both ends are tried: 26 is the first number past the table and -1 the last before it.
        guard->vSetMotion_43B1B0(motion);
        EXPECT_EQ(guard->mCurrentMotion, 0) << motion;
        EXPECT_EQ(guard->mAnimation.mFrameTableOffset, LivingWorld::TableOf(117)) << motion;
    }
    Destroy(guard);
}

TEST_F(FlyingGroxTest, TheBobbingTablesAsRawValues)
{
    // Table 0 has no values at all, so code that walks the tables must test for null first. The
    // guard is built with this index.
    EXPECT_EQ(sBobbingValuesTables_55257C[0], nullptr);
    // Raw 16.16 values: -163840 is -2.5 pixels and -65536 is -1. The list starts with table 1,
    // hence the t - 1 below.
    const std::vector<s32> want[] = {
        {-163840, -245760, -286720, -327680, -286720, -245760, -163840, -65536},
        {74785, 85101, 79944, 59312, 23209, -34563, -82422, -98373, -82422, -34563},
        {38603, 84930, 84928, 38605, -187040, -344791, -178048, 70049, 100043, 38273},
    };
    for (s32 t = 1; t <= 3; t++)
    {
        const s32* table = sBobbingValuesTables_55257C[t];
        const std::vector<s32>& values = want[t - 1];
        for (std::size_t i = 0; i < values.size(); i++)
        {
            EXPECT_EQ(table[i], values[i]) << t << " " << i;
        }
        // The end marker, one raw unit below 1000, follows the last value: at index 8 in table 1
        // and at index 10 in the other two. Steps are read until it appears, so a table without it
        // would be overrun.
        EXPECT_EQ(table[values.size()], 65535999) << t;
    }
}

TEST_F(FlyingGroxTest, InFreeFlightOnlyInTheBrainsOfTheHerosFlyingAndOfReachingALineOrLever)
{
    FlyingGrox* guard = BuildOnChain();
    for (s32 i = 0; i < FlyingGrox::kBrainCount; i++)
    {
        guard->SetBrain(sFlyingGrox_brain_table[i]);
        // The answer depends on the brain alone. The guard here is neither flown by the player nor
        // flagged as possessed, yet five of the brains give 1.
        const bool free = i == 12 || i == 13 || i == 14 || i == 15 || i == 17;
        EXPECT_EQ(guard->IsPossessed_436A90(), free ? 1 : 0) << i;
    }
    Destroy(guard);
}

TEST_F(FlyingGroxTest, ADeathResetLastFrameKillsTheGuardBeforeItsBrainRuns)
{
    FlyingGrox* guard = BuildOnChain();
    guard->SetBrain(&FlyingGrox::Brain_1_Death_4364E0);
    guard->mBrainTimer = 0;
    // The path's place is x 500, and a normal update would put the guard back there. Staying at 1
    // shows that the update stopped early; being dead would not show it, because the death brain
    // with an expired timer could have done that too.
    guard->mPosX = FP_FromInteger(1);
    RaisedLastFrame(kEventDeathReset, guard);
    guard->vUpdate();
    EXPECT_TRUE(guard->mFlags.Get(BaseGameObject::kDead));
    // Nothing else ran: not even the position was put back from the path's.
    EXPECT_EQ(guard->mPosX.fpValue, 1 << 16);
    Destroy(guard);
}

TEST_F(FlyingGroxTest, APathChangeKillsTheGuardUnlessThePlayerFliesItAndItsRecordLetsIt)
{
    // The map starts on level 0, path 1. A change of level kills even a flown guard, while a
    // change of path spares it if it is flown and its record does not confine it.
    const struct
    {
        const char* what;
        s16 nextLevel;
        s16 nextPath;
        bool controlled;
        s16 confinedToPath;
        bool dies;
    } cases[] = {
        {"same level and path", 0, 1, false, 0, false},
        {"other level", 3, 1, true, 0, true},
        {"other path", 0, 2, false, 0, true},
        {"other path, flown", 0, 2, true, 0, false},
        {"other path, flown, confined", 0, 2, true, 1, true},
    };
    for (const auto& c : cases)
    {
        FlyingGroxFields fields;
        fields.confinedToPath = c.confinedToPath;
        FlyingGrox* guard = BuildOnChain(fields);
        sControlledCharacter_5C1B8C = c.controlled ? guard : nullptr;
        gMap_5C3030.nextLevel = c.nextLevel;
        gMap_5C3030.nextPath = c.nextPath;
        guard->vScreenChanged();
        EXPECT_EQ(guard->mFlags.Get(BaseGameObject::kDead), c.dies) << c.what;
        // Cleared before the guard is destroyed, so its destructor does not hand back control and
        // send the map to the return camera, as the next test shows it would.
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(guard);
    }
}

TEST_F(FlyingGroxTest, DestroyingTheFlownGuardReturnsControlAndTheCameraUnlessTheNextLevelIsZero)
{
    for (const s16 nextLevel : {0, 2})
    {
        FlyingGrox* guard = BuildOnChain();
        // Level 0, path 1, camera 7 is where the player should be sent back to. These numbers
        // differ from the current and the next camera, so the source of the result is plain.
        guard->mReturnLevel = 0;
        guard->mReturnPath = 1;
        guard->mReturnCamera = 7;
        Steer(guard);
        gMap_5C3030.currentCamera = 3;
        gMap_5C3030.nextLevel = nextLevel;
        gMap_5C3030.nextPath = 5;
        gMap_5C3030.nextCamera = 4;
        Destroy(guard);
        EXPECT_EQ(sControlledCharacter_5C1B8C, sActiveHero_5C1B68) << nextLevel;
        // A next level of 0 leaves the pending change as it was, with path 5 and camera 4. With 2
        // all three values are replaced by the return ones.
        if (nextLevel == 0)
        {
            EXPECT_EQ(gMap_5C3030.nextLevel, 0);
            EXPECT_EQ(gMap_5C3030.nextPath, 5);
            EXPECT_EQ(gMap_5C3030.nextCamera, 4);
        }
        else
        {
            EXPECT_EQ(gMap_5C3030.nextLevel, 0);
            EXPECT_EQ(gMap_5C3030.nextPath, 1);
            EXPECT_EQ(gMap_5C3030.nextCamera, 7);
        }
    }
}

TEST_F(FlyingGroxTest, DestructionResetsItsOwnRecordButNotASpawnersOrALockers)
{
    // A guard destroyed dead marks its own record as used up, while a living one does not, so it
    // can be built again later. Kinds 92 and 105 belong to other objects, and the guard leaves
    // their flags alone.
    const struct
    {
        u16 kind;
        bool dead;
        bool usedUp;
    } cases[] = {
        {82, true, true},
        {82, false, false},
        {92, true, false},
        {105, true, false},
    };
    for (const auto& c : cases)
    {
        Fixtures::PathRecordDesc record = FlyingGroxWorld::RecordOnChain({});
        record.kind = c.kind;
        // Set by hand so that the test can see it being cleared.
        record.flags = Path_TLV::kFlagExists;
        FlyingGrox* guard = Build(record);
        guard->mHealth = c.dead ? FixedPoint{} : FP_FromInteger(1);
        Destroy(guard);
        Path_TLV* after = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(static_cast<TlvTypes>(c.kind), 0);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ((after->mFlags & Path_TLV::kFlagUsedUp) != 0, c.usedUp) << c.kind << " " << c.dead;
        // For the guard's own kind the flag is cleared whether it died or not; for the other two
        // it stays.
        EXPECT_EQ((after->mFlags & Path_TLV::kFlagExists) != 0, c.kind != 82) << c.kind << " " << c.dead;
    }
}

TEST_F(FlyingGroxTest, AfterARestoreAnUnpossessedGuardTakesItsSavedLineByIndexAndFindsItsLever)
{
    const struct
    {
        const char* what;
        FlyingGrox::TFlyingGroxBrainFn brain;
        s16 savedLine;
    } cases[] = {
        {"patrolling", &FlyingGrox::Brain_5_Idle_435820, 2},
        {"flown", &FlyingGrox::Brain_12_Possessed_436040, 2},
        {"no line saved", &FlyingGrox::Brain_5_Idle_435820, -1},
    };
    for (const auto& c : cases)
    {
        // Built away from the lines, so the guard has none of its own, and a line found later must
        // come from the saved index.
        FlyingGrox* guard = Build(RecordOffTheLines());
        LivingWorld::Living* lever = Make(FP_FromInteger(520), FP_FromInteger(180));
        lever->mTlvInfo = 0x4321;
        guard->SetBrain(c.brain);
        guard->mSavedLineType = c.savedLine;
        // A record key, in the place where an object id normally stands. The update must replace
        // it with the id of the lever that carries this key.
        guard->mLeverId = 0x4321;
        // This flag makes the update resolve the saved line and lever. It is cleared there, so the
        // lookup happens once.
        guard->mLivingFlags |= BaseZaduzGameObject::kRestoredFromSave;
        guard->mPathX = FP_FromInteger(650);
        guard->mPathY = FP_FromInteger(90);
        guard->mBrainTimer = 1000;
        guard->vUpdate();
        EXPECT_FALSE(guard->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave) << c.what;
        // A flown guard does not take a line even when one was saved, and -1 means that there was
        // none. The lever is looked up in all three rows.
        const bool attaches = c.brain != &FlyingGrox::Brain_12_Possessed_436040 && c.savedLine != -1;
        EXPECT_EQ(guard->mCollisionLine, attaches ? LineAt(2) : nullptr) << c.what;
        EXPECT_EQ(guard->mLeverId, lever->mObjectId) << c.what;
        Destroy(lever);
        Destroy(guard);
    }
}

TEST_F(FlyingGroxTest, GrenadesAreThrownOnlyFromAHoverAndStraightFlight)
{
    FlyingGrox* guard = BuildOnChain();
    const s16 throwing[] = {0, 1, 3, 5, 10, 11, 12, 13, 14, 16, 17, 18};
    for (s16 motion = 0; motion < FlyingGrox::kMotionCount; motion++)
    {
        // Set directly and not through vSetMotion, because the answer depends on the number alone
        // and no animation is needed.
        guard->mCurrentMotion = motion;
        const bool can = std::find(std::begin(throwing), std::end(throwing), motion) != std::end(throwing);
        EXPECT_EQ(guard->CanThrowGrenade_43A490(), can ? 1 : 0) << motion;
    }
    Destroy(guard);
}

TEST_F(FlyingGroxTest, BlowingUpHidesTheGuardAndTheDeathBrainEndsIt40FramesLater)
{
    sGnFrame_5C1B84 = 50;
    FlyingGrox* guard = BuildOnChain();
    guard->mHealth = FP_FromInteger(1);
    guard->mPathSpeed = FP_FromInteger(2);
    guard->mVelocityX = FP_FromInteger(2);
    guard->mMoveDirX = FP_FromInteger(1);
    guard->BlowUp_436510();
    // Masking both bits at once demands that both are clear, so the guard neither animates nor is
    // drawn.
    EXPECT_FALSE(guard->mAnimation.mAnimFlags & (AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render));
    EXPECT_EQ(guard->mHealth.fpValue, 0);
    EXPECT_EQ(guard->mPathSpeed.fpValue, 0);
    EXPECT_EQ(guard->mVelocityX.fpValue, 0);
    EXPECT_EQ(guard->mMoveDirX.fpValue, 0);
    EXPECT_TRUE(guard->BrainIs(&FlyingGrox::Brain_1_Death_4364E0));
    // The frame is 50 and the wait 40. The object stays alive until then, hidden and with its
    // speeds at zero.
    EXPECT_EQ(guard->mBrainTimer, 90);
    Destroy(guard);
}

TEST_F(FlyingGroxTest, TheLeverMotionPlaysOutBackToTheHover)
{
    FlyingGrox* guard = BuildOnChain();
    StartMotion(guard, 7);
    s32 frames = 0;
    // The limit ends the loop if the motion does not finish, and the checks below then fail.
    while (guard->mCurrentMotion == 7 && frames < 20)
    {
        // The motion runs before the animation steps, as in a frame of the game. The motion sees
        // the last frame one turn after it is reached, so swapping the two would change the count.
        guard->M_LeverPull_7_439150();
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        frames++;
    }
    EXPECT_EQ(guard->mCurrentMotion, 0);
    EXPECT_EQ(frames, FlyingGroxWorld::FramesOf(7));
    Destroy(guard);
}

TEST_F(FlyingGroxTest, ItsDrawingTintsThePaletteButTheFlamesTwoEntries)
{
    auto* screen = mivo_new<ScreenManager>();
    screen->BaseGameObject_ctor_4DBFA0(1, 0);
    screen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
    screen->mCurrentLayer = 1;
    // The pointer is global, so it is kept here and put back at the end for later tests. Drawing
    // needs a screen manager for the camera offset.
    ScreenManager* savedScreen = pScreenManager_5BB5F4;
    pScreenManager_5BB5F4 = screen;

    FlyingGrox* guard = BuildOnChain();
    guard->mRed = 64;
    guard->mGreen = 64;
    guard->mBlue = 64;
    PrimHeader* ot[43] = {};
    guard->vRender(ot);
    const std::vector<u16> original = Fixtures::FlyingGroxAnimation().palette;
    for (s32 i = 0; i < 64; i++)
    {
        // Entries 60 and 62 must keep their colour while the other 62 are tinted, so the expected
        // value is chosen for each index.
        const bool kept = i == 60 || i == 62;
        EXPECT_EQ(guard->mTintedPalette[i], kept ? original[i] : TintPaletteColour(original[i], 64, 64, 64)) << i;
    }
    // The guard remembers the tint it was last drawn with, here the red part of it.
    EXPECT_EQ(guard->mLastTintR, 64);
    Destroy(guard);
    pScreenManager_5BB5F4 = savedScreen;
}

} // namespace

} // namespace FlyingGroxTests
