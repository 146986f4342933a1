/*
 * Tests how the guard is built from its path record, how it reacts to events, death drops, trap
 * doors and switches, how it is drawn, and what its destruction leaves behind. Most tests lay out
 * a small world of one floor line and a few path records, build the guard there, call one method
 * and compare its fields with a table of cases. The guard writes back to shared state such as the
 * path records, the controlled character and the next camera, so several tests look there after
 * destroying it. Global values and tables that a test changes are put back before later code
 * relies on them. The rendering tests add a screen manager, which drawing needs.
 */
#include "TessaroLibMivo/Creatures/CrawlingGrox/CrawlingGroxWorld.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/Grid.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/ShadowZoneTintedPalette.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace CrawlingGroxTests {

namespace {

using namespace CrawlingGroxWorld;

class CrawlingGroxTest : public CrawlingGroxWorldTest
{
protected:
    // Matches by the address of the table entry, not by its contents, so two words with equal
    // settings are still told apart. The list grows until mSounds->Clear(), which must run before
    // the call whose cries are to be counted. The word is used as an index without a check.
    s32 VoiceCalls(s32 word) const
    {
        const auto& defs = mSounds->Definitions();
        return static_cast<s32>(std::count_if(defs.begin(), defs.end(), [word](const auto& d) {
            return d.def == &sGroxVoxcallEntries_560868[word];
        }));
    }
};

// Start state 2 gives the idle motion 0 and the idle brain; 0, 1 and 5 give motion 9 and the
// sleeping brain. A record scale of 1 means half size: sprite scale 0x8000, which is 0.5, and
// mScale 0, so the two scale numbers run in opposite directions.
TEST_F(CrawlingGroxTest, TheStartStateChoosesMotionBrainAndLayerByScale)
{
    const struct
    {
        s16 startState;
        s16 scale;
        s16 motion;
        bool sleeping;
        s16 layer;
        s32 spriteScaleRaw;
        s16 baseScale;
    } cases[] = {
        {2, 0, 0, false, 27, 0x10000, 1}, {2, 1, 0, false, 8, 0x8000, 0}, {0, 0, 9, true, 25, 0x10000, 1},
        {1, 1, 9, true, 6, 0x8000, 0},    {5, 0, 9, true, 25, 0x10000, 1},
    };
    for (const auto& c : cases)
    {
        Fixtures::CrawlingGroxFields f;
        f.startState = c.startState;
        f.scale = c.scale;
        // The floor is made at the guard's own scale, because a guard does not find lines of the
        // other one.
        CrawlingGrox* guard = Build(RecordOverFloor(f), {Floor(c.scale == 1)});
        EXPECT_EQ(guard->mCurrentMotion, c.motion) << c.startState << " " << c.scale;
        EXPECT_EQ(guard->mNextMotion, -1) << c.startState;
        // Motion 9, for example, must show animation row 464.
        EXPECT_EQ(guard->mAnimation.mFrameTableOffset, LivingWorld::TableOf(455 + c.motion)) << c.startState;
        EXPECT_EQ(guard->BrainIs(&CrawlingGrox::Brain_0_Sleeping_419DE0), c.sleeping) << c.startState;
        EXPECT_EQ(guard->BrainIs(&CrawlingGrox::Brain_1_Idle_419F60), !c.sleeping) << c.startState;
        EXPECT_EQ(guard->mAnimation.mRenderLayer, c.layer) << c.startState << " " << c.scale;
        EXPECT_EQ(guard->mSpriteScale.fpValue, c.spriteScaleRaw) << c.scale;
        EXPECT_EQ(guard->mScale, c.baseScale) << c.scale;
        EXPECT_EQ(guard->mBrainSubState, 0);
        Destroy(guard);
    }
}

TEST_F(CrawlingGroxTest, FieldsOfConstruction)
{
    // Put in the heap before the guard is built, so that the constructor can find it and keep it
    // in slot 1.
    u8** gibs = PutInHeap(Fixtures::WriteAnimResource(LivingWorld::StandingFigure()).bytes,
                          static_cast<u32>(Fixtures::kGroxGibsResourceId));
    Fixtures::CrawlingGroxFields f;
    f.panicSwitchId = 7;
    f.respawnOnDeath = 1;
    CrawlingGrox* guard = BuildOnFloor(f);
    EXPECT_EQ(guard->Type(), MivoTypes::eCrawlingGrox_26);
    EXPECT_EQ(guard->mPosX, FP_FromInteger(kStartX));
    // Compared with a tolerance because the height comes from the point where the search hit the
    // line.
    EXPECT_NEAR(FP_GetDouble(guard->mPosY), kFloorY, 0.1) << "at the hit";
    EXPECT_EQ(guard->mCollisionLine, LineAt(0));
    EXPECT_EQ(guard->mCrawlingTlvInfo, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(mRecord)));
    EXPECT_NE(guard->mTlvInfo, guard->mCrawlingTlvInfo) << "the base keeps its own id";
    EXPECT_EQ(guard->RecordField(CrawlingGroxRecord::kPanicSwitchId), 7);
    EXPECT_EQ(guard->RecordField(CrawlingGroxRecord::kRespawnOnDeath), 1);
    EXPECT_TRUE(guard->mLivingFlags & BaseZaduzGameObject::kCanBePossessed);
    EXPECT_FALSE(guard->mLivingFlags & BaseZaduzGameObject::kCanSetOffExplosives);
    // 0xFF stands for no word to speak, just as -1 in the ids below stands for no object.
    EXPECT_EQ(guard->mSpeakWord, 0xFF);
    EXPECT_EQ(guard->mButtonId, -1);
    EXPECT_EQ(guard->mSpareId, -1);
    EXPECT_EQ(guard->mTransformedId, -1);
    EXPECT_EQ(guard->mLockerTlv, nullptr);
    EXPECT_EQ(guard->mBrainTimer, 0);
    EXPECT_EQ(guard->mNextSpeechTime, 0);
    EXPECT_EQ(guard->mVoicePitch, 0);
    EXPECT_NE(guard->mShadow, nullptr);
    EXPECT_EQ(guard->mResources.ItemAt(0), mOwnFile);
    EXPECT_EQ(guard->mResources.ItemAt(1), gibs);
    Destroy(guard);
    // The test made this handle itself, so it releases it, after the guard that refers to it is
    // gone.
    ResourceManager::FreeResource_49C330(gibs);
}

TEST_F(CrawlingGroxTest, TheSecondLevelTintsTheGuardBrighter)
{
    // The map outlives the test, so its level is remembered and put back at the end.
    const s16 savedLevel = gMap_5C3030.currentLevel;
    // Of these levels only 2 gets the brighter 137; the levels on both sides of it and a distant
    // one stay at 127.
    for (const auto& [level, tint] : {std::pair<s16, s16>{2, 137}, {1, 127}, {7, 127}, {0, 127}})
    {
        gMap_5C3030.currentLevel = level;
        CrawlingGrox* guard = BuildOnFloor();
        EXPECT_EQ(guard->mRed, tint) << level;
        EXPECT_EQ(guard->mGreen, tint) << level;
        EXPECT_EQ(guard->mBlue, tint) << level;
        Destroy(guard);
    }
    gMap_5C3030.currentLevel = savedLevel;
}

// Directions 0 and 1 are taken from the record as they are. Only 2 asks for a random byte, and
// then an even byte gives 1 and an odd one 0. The number of draws matters because the seed is
// shared, so an extra draw would shift every later random choice.
TEST_F(CrawlingGroxTest, ARandomCrawlDirectionTakesOneDrawAndGoesRightOnAnEvenByte)
{
    const struct
    {
        s16 recordDirection;
        bool evenByte;
        s16 direction;
        u8 draws;
    } cases[] = {{0, true, 0, 0}, {1, false, 1, 0}, {2, true, 1, 1}, {2, false, 0, 1}};
    for (const auto& c : cases)
    {
        Fixtures::CrawlingGroxFields f;
        f.crawlDirection = c.recordDirection;
        NextRandomIs([&c](u8 b) { return ((b & 1) == 0) == c.evenByte; });
        // Read after NextRandomIs, which may move the seed itself, so that only the constructor's
        // own draws are counted.
        const u8 seedBefore = sRandomSeed_5D1E10;
        CrawlingGrox* guard = BuildOnFloor(f);
        EXPECT_EQ(guard->mCrawlDirection, c.direction) << c.recordDirection << " " << c.evenByte;
        // The cast back to u8 keeps the difference right when the seed wraps: from 255 to 0 is
        // still one draw.
        EXPECT_EQ(static_cast<u8>(sRandomSeed_5D1E10 - seedBefore), c.draws) << c.recordDirection;
        Destroy(guard);
    }
}

// The search reaches exactly 37 down: a floor 37 below is found and one 38 below is not. At 20 the
// distance would do, but the line belongs to the other scale and is passed over.
TEST_F(CrawlingGroxTest, TheFloorIsLookedFor37BelowOnTheLinesOfItsScale)
{
    const struct
    {
        s16 scale;
        bool halfScaleFloor;
        s16 above;
        bool onFloor;
    } cases[] = {
        {0, false, 37, true},  {0, false, 38, false}, {0, false, 0, true}, {1, true, 37, true},
        {1, false, 20, false}, {0, true, 20, false},
    };
    for (const auto& c : cases)
    {
        Fixtures::CrawlingGroxFields f;
        f.scale = c.scale;
        CrawlingGrox* guard = Build(RecordOverFloor(f, c.above), {Floor(c.halfScaleFloor)});
        EXPECT_EQ(guard->mCollisionLine != nullptr, c.onFloor) << c.scale << " " << c.above;
        // On a hit the guard is set down on the floor. On a miss it stays at the height of its
        // record, so with 38 above it remains at kFloorY - 38.
        EXPECT_EQ(guard->mPosY, FP_FromInteger(c.onFloor ? kFloorY : kFloorY - c.above)) << c.scale << " " << c.above;
        Destroy(guard);
    }
}

TEST_F(CrawlingGroxTest, WithoutItsOwnFileTheGuardGoesAtOnceAndStillResetsItsRecord)
{
    // Freed before the guard is built, so that the constructor cannot find its animation.
    ResourceManager::FreeResource_49C330(mOwnFile);
    Fixtures::PathRecordDesc record = RecordOverFloor({});
    // Set by hand to see that destruction clears it, even for a guard that never got its
    // animation.
    record.flags = Path_TLV::kFlagExists;
    UseWorld({Floor()}, {{}, {record}});
    *mLevelEntry = mData;
    // Looked up again because UseWorld has laid out new path data, and the constructor must be
    // given a record from there.
    mRecord = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::NakedGrox_103, 0);
    ASSERT_NE(mRecord, nullptr);
    auto* guard = mivo_new<CrawlingGrox>();
    guard->ctor_418C70(mRecord, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(mRecord)));
    // The constructor does not fail outright: it marks the guard dead and returns, so the object
    // still has to be destroyed in the normal way.
    EXPECT_TRUE(guard->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(guard->mAnimation.mAnimRes, nullptr);
    Destroy(guard);
    EXPECT_EQ(mRecord->mFlags & Path_TLV::kFlagExists, 0);
    // Puts the file back so that mOwnFile is a live handle again when the test ends.
    mOwnFile = PutInHeap(Fixtures::WriteAnimResource(Fixtures::CrawlingGroxAnimation()).bytes,
                         static_cast<u32>(Fixtures::kCrawlingGroxResource));
}

TEST_F(CrawlingGroxTest, ARecordShorterThan28BytesIsRefusedNamingIt)
{
    Fixtures::PathRecordDesc record = RecordOverFloor({});
    // Cuts the record's data short, so that the fields the guard reads would lie beyond its end.
    record.payload.resize(8);
    UseWorld({}, {{}, {record}});
    mRecord = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::NakedGrox_103, 0);
    ASSERT_NE(mRecord, nullptr);
    const s32 objectsBefore = gBaseGameObject_list_BB47C4->Size();
    auto* guard = mivo_new<CrawlingGrox>();
    const std::string message = Fixtures::FatalOf([&] { guard->ctor_418C70(mRecord, -1); });
    EXPECT_NE(message.find("103"), std::string::npos) << message;
    EXPECT_NE(message.find("27"), std::string::npos) << message;
    // The length is checked before the guard enters the object list; otherwise a half-built object
    // would be left there.
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), objectsBefore);
    // Only the memory is given back, because construction was stopped and there is no finished
    // guard to destroy.
    mivo_delete_free_495540(guard);
}

// Save records store motions and brains as indices, so the order of these tables is part of the
// save format. Reordering them would make old records restore the wrong behaviour.
TEST_F(CrawlingGroxTest, TheTablesAsTheSaveRecordNumbersThemAndTheRowsOfItsFile)
{
    for (s16 motion = 0; motion < CrawlingGrox::kMotionCount; motion++)
    {
        // Motion and animation row run side by side from 455; all rows come from the same file and
        // resource.
        EXPECT_EQ(sCrawlingGrox_motion_anim_ids[motion], 455 + motion);
        const FlatAnimRecord rec = AnimRec_Mivo(455 + motion);
        EXPECT_STREQ(rec.mBanName, "CRAWLGRX.BND") << motion;
        EXPECT_EQ(rec.mResourceId, 449) << motion;
    }
    EXPECT_EQ(sCrawlingGrox_motion_table, sCrawlingGrox_motions_551428);

    const char* const names[] = {"Brain_0_Sleeping",  "Brain_1_Idle",      "Brain_2_PanicGetALocker",
                                 "Brain_3_Possessed", "Brain_4_GetKilled", "Brain_5_Transformed"};
    CrawlingGrox* guard = BuildOnFloor();
    for (s16 i = 0; i < CrawlingGrox::kBrainCount; i++)
    {
        EXPECT_STREQ(sCrawlingGrox_brain_function_data[i].mName, names[i]);
        EXPECT_EQ(sCrawlingGrox_brain_function_data[i].mOurFn, sCrawlingGrox_brain_table[i]);
        // Each index must survive the way in and out: the brain set from i has to report i when
        // saved.
        ASSERT_TRUE(guard->SetBrainFromSaveIndex(i));
        EXPECT_EQ(guard->BrainSaveIndex(), i);
    }
    EXPECT_FALSE(guard->SetBrainFromSaveIndex(6));
    EXPECT_FALSE(guard->SetBrainFromSaveIndex(-1));
    // After the loop the guard has brain 5. The two refused indices must leave it there and not
    // clear it or choose another.
    EXPECT_TRUE(guard->BrainIs(&CrawlingGrox::Brain_5_Transformed_41ADF0));
    Destroy(guard);
}

TEST_F(CrawlingGroxTest, ADeathResetLastFrameKillsTheGuardBeforeAnythingElse)
{
    for (const bool reset : {true, false})
    {
        CrawlingGrox* guard = BuildOnFloor();
        guard->mPossessedDuringChant = 1;
        // Clears events left over from before, so that the second round does not see a reset by
        // accident.
        Events_Reset_Active_422DA0();
        if (reset)
        {
            RaisedLastFrame(kEventDeathReset, guard);
        }
        guard->vUpdate();
        EXPECT_EQ(guard->mFlags.Get(BaseGameObject::kDead), reset);
        // Letting go of the chant is seen only by a guard that goes on with its frame.
        EXPECT_EQ(guard->mPossessedDuringChant, reset ? 1 : 0);
        Destroy(guard);
    }
}

// Both records cover the same point, so a single call meets two drops. The first takes the guard's
// health and starts the death; the second must find it dead and do nothing, which the single cry
// confirms.
TEST_F(CrawlingGroxTest, ADeathDropKillsOnceTheSecondRecordFindsItDead)
{
    const s16 dropX = kStartX + 30;
    CrawlingGrox* guard =
        Build(RecordOverFloor({}), {Floor()},
              {{}, {Fixtures::DeathDropRecord(dropX - 5, kFloorY - 10, dropX + 5, kFloorY + 10),
                    Fixtures::DeathDropRecord(dropX - 5, kFloorY - 10, dropX + 5, kFloorY + 10)}});
    sGnFrame_5C1B84 = 500;
    // Speeds other than zero, so that stopping the guard can be seen.
    guard->mVelocityX = FP_FromInteger(3);
    guard->mVelocityY = FP_FromInteger(2);
    guard->mPosX = FP_FromInteger(dropX);
    Events_Reset_Active_422DA0();
    mSounds->Clear();
    guard->vOn_TLV_Collision(mPath.TLV_Get_At_4DB290(nullptr, guard->mPosX, guard->mPosY, guard->mPosX, guard->mPosY));
    EXPECT_EQ(guard->mHealth, FixedPoint{});
    EXPECT_TRUE(guard->BrainIs(&CrawlingGrox::Brain_4_GetKilled_41A880));
    EXPECT_EQ(guard->mBrainSubState, 5);
    EXPECT_EQ(guard->mVelocityX, FixedPoint{});
    EXPECT_EQ(guard->mVelocityY, FixedPoint{});
    // Sixty frames after the current frame, 500.
    EXPECT_EQ(guard->mBrainTimer, 560);
    EXPECT_EQ(VoiceCalls(10), 1);
    Events_Reset_Active_422DA0();
    // The event must still be found after the reset above, not only straight after the drop.
    EXPECT_EQ(Event_Get_422C00(kEventTallekComfort), guard);

    // Already dead: a later drop changes nothing.
    guard->mBrainTimer = 7;
    mSounds->Clear();
    guard->vOn_TLV_Collision(mPath.TLV_Get_At_4DB290(nullptr, guard->mPosX, guard->mPosY, guard->mPosX, guard->mPosY));
    EXPECT_EQ(guard->mBrainTimer, 7);
    EXPECT_EQ(VoiceCalls(10), 0);
    Destroy(guard);
}

// The motion is called through the table's pointer; only a guard it moved is told of the records at
// its new point. (Putting the guard on the grid stands in for a motion that moves it.)
TEST_F(CrawlingGroxTest, OnlyAMotionThatMovesTheGuardPassesItTheRecordsAtItsNewPoint)
{
    const s32 grid = SnapToXGrid_449930(FP(1), kStartX + 3);
    // Without a real distance to the grid the first case would not move the guard, and the test
    // would prove nothing.
    ASSERT_NE(grid, kStartX + 3);
    const s16 x = static_cast<s16>(grid);
    for (const bool moved : {true, false})
    {
        Fixtures::CrawlingGroxFields f;
        // An awake guard starts in motion 0, the table entry that is replaced below.
        f.startState = 2;
        CrawlingGrox* guard =
            Build(RecordOverFloor(f), {Floor()},
                  {{}, {Fixtures::DeathDropRecord(static_cast<s16>(x - 2), kFloorY - 10, static_cast<s16>(x + 2),
                                                  kFloorY + 10)}});
        // Both rounds end at the same x inside the death drop. In the first the guard starts off
        // the grid and is moved there; in the second it already stands there, so the drop must not
        // be reported to it.
        guard->mPosX = FP_FromInteger(moved ? kStartX + 3 : x);
        const CrawlingGrox::TCrawlingGroxMotionFn idle = sCrawlingGrox_motions_551428[0];
        sCrawlingGrox_motions_551428[0] = &CrawlingGrox::ToIdle_41C070;
        guard->vUpdate();
        // The table is shared by all guards, so the entry is put back right after the update,
        // ahead of the checks.
        sCrawlingGrox_motions_551428[0] = idle;
        EXPECT_EQ(guard->mPosX, FP_FromInteger(x)) << moved;
        EXPECT_EQ(FP_Greater(guard->mHealth, FixedPoint{}), !moved) << moved;
        EXPECT_EQ(guard->BrainIs(&CrawlingGrox::Brain_4_GetKilled_41A880), moved) << moved;
        Destroy(guard);
    }
}

// Death is judged by health alone: zero health with no respawn marks the record used up, so the
// guard does not come back. In the other three cases the bit is cleared. The exists bit is cleared
// whatever the case, since no guard stands for the record any more.
TEST_F(CrawlingGroxTest, DestructionResetsItsRecordWhichIsUsedUpOnlyByADeathWithoutRespawn)
{
    const struct
    {
        bool dead;
        s16 respawnOnDeath;
        bool usedUp;
    } cases[] = {{false, 0, false}, {true, 0, true}, {true, 1, false}, {false, 1, false}};
    for (const auto& c : cases)
    {
        Fixtures::CrawlingGroxFields f;
        f.respawnOnDeath = c.respawnOnDeath;
        Fixtures::PathRecordDesc record = RecordOverFloor(f);
        // The used-up bit starts the other way round, so that the reset is seen to set or clear it.
        record.flags = static_cast<u8>(Path_TLV::kFlagExists | (c.usedUp ? 0 : Path_TLV::kFlagUsedUp));
        // A value other than zero, to show that the reset changes the flags and leaves the state
        // byte alone.
        record.state = 3;
        CrawlingGrox* guard = Build(record);
        guard->mHealth = c.dead ? FixedPoint{} : FP_FromInteger(1);
        Destroy(guard);
        // Fetched from the path again, so that what is checked is what a later visit to the camera
        // would read.
        Path_TLV* after = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::NakedGrox_103, 0);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ((after->mFlags & Path_TLV::kFlagUsedUp) != 0, c.usedUp) << c.dead << " " << c.respawnOnDeath;
        EXPECT_EQ(after->mFlags & Path_TLV::kFlagExists, 0) << c.dead << " " << c.respawnOnDeath;
        EXPECT_EQ(after->mTlvState, 3) << "the state byte is kept";
    }
}

// Control goes back to the hero in both rounds. The camera is sent back to path 1, camera 7 only
// when nextLevel is not 0; with 0 the pending path 5 and camera 4 are kept.
TEST_F(CrawlingGroxTest, DestroyingTheControlledGuardReturnsControlAndTheCameraUnlessTheNextLevelIsZero)
{
    for (const s16 nextLevel : {s16{0}, s16{3}})
    {
        CrawlingGrox* guard = BuildOnFloor();
        guard->mReturnLevel = 0;
        guard->mReturnPath = 1;
        guard->mReturnCamera = 7;
        Steer(guard);
        // Set after the guard has been steered, so these are the values its destruction finds.
        gMap_5C3030.nextLevel = nextLevel;
        gMap_5C3030.nextPath = 5;
        gMap_5C3030.nextCamera = 4;
        Destroy(guard);
        EXPECT_EQ(sControlledCharacter_5C1B8C, sActiveHero_5C1B68) << nextLevel;
        EXPECT_EQ(gMap_5C3030.nextPath, nextLevel == 0 ? 5 : 1) << nextLevel;
        EXPECT_EQ(gMap_5C3030.nextCamera, nextLevel == 0 ? 4 : 7) << nextLevel;
    }
}

TEST_F(CrawlingGroxTest, ATrapDoorOpeningDropsTheGuardOnlyFromAPlatformThatStillExists)
{
    CrawlingGrox* guard = BuildOnFloor();
    LivingWorld::Platform* platform = MakePlatform(500, 190, 600, 210);
    // Counts the guard on the platform first, as the trap door must take exactly this one off
    // again and leave 0.
    platform->vAddCount(guard);
    guard->mPlatformId = platform->mObjectId;
    guard->mNextMotion = 3;
    guard->vOnTrapDoorOpen();
    EXPECT_EQ(platform->mCount, 0);
    EXPECT_EQ(guard->mPlatformId, -1);
    // Motion 4 replaces the current one at once, and the waiting next motion 3 is dropped so that
    // it cannot interrupt the fall.
    EXPECT_EQ(guard->mCurrentMotion, 4);
    EXPECT_EQ(guard->mNextMotion, -1);
    EXPECT_EQ(guard->mAnimation.mFrameTableOffset, LivingWorld::TableOf(459));

    // A platform gone (or an id of no platform): nothing happens.
    guard->Set_AnimAndMotion_419890(0, 1);
    // The guard keeps the id while the platform is destroyed, so the lookup by id must come up
    // empty.
    guard->mPlatformId = platform->mObjectId;
    Destroy(platform);
    guard->vOnTrapDoorOpen();
    EXPECT_EQ(guard->mCurrentMotion, 0);
    // The id of an object that exists but is no platform: here the object's type has to be
    // checked, not just its presence.
    guard->mPlatformId = guard->mObjectId;
    guard->vOnTrapDoorOpen();
    EXPECT_EQ(guard->mCurrentMotion, 0);
    EXPECT_EQ(guard->mPlatformId, guard->mObjectId);
    Destroy(guard);
}

TEST_F(CrawlingGroxTest, LockersAreFoundInTheChainAtThePointAndButtonsAHandAbove)
{
    // A record 10 wide around x and 20 high around the floor, so a guard standing at x is inside
    // it.
    const auto at = [](u16 kind, s16 x) {
        Fixtures::PathRecordDesc r;
        r.kind = kind;
        r.left = static_cast<s16>(x - 5);
        r.right = static_cast<s16>(x + 5);
        r.top = kFloorY - 10;
        r.bottom = kFloorY + 10;
        return r;
    };
    // At 600 the locker is not the first record: kind 4 comes before it and must be stepped over.
    // Kind 105 precedes 104 there, so the first locker in the chain is the one returned.
    CrawlingGrox* guard = Build(RecordOverFloor({}), {Floor()},
                                {{}, {at(4, 600), at(105, 600), at(104, 600), at(104, 650), at(9, 650)}});
    EXPECT_EQ(guard->FindPantsOrWings_419750(), nullptr) << "the guard's own record is no locker";
    guard->mPosX = FP_FromInteger(600);
    Path_TLV* locker = guard->FindPantsOrWings_419750();
    ASSERT_NE(locker, nullptr);
    EXPECT_EQ(locker->mTlvType, TlvTypes::GroxGetWings_105);
    guard->mPosX = FP_FromInteger(650);
    locker = guard->FindPantsOrWings_419750();
    ASSERT_NE(locker, nullptr);
    EXPECT_EQ(locker->mTlvType, TlvTypes::GroxGetPants_104);

    // The test figure's box is 20 high above its position (10 at half scale): a button whose box
    // holds the point 30 above the guard (15 at half scale) is found.
    const struct
    {
        s32 buttonAbove;
        bool halfScale;
        bool found;
    } cases[] = {{10, false, true}, {30, false, true}, {9, false, false}, {31, false, false},
                 {5, true, true},   {15, true, true},  {4, true, false},  {16, true, false}};
    for (const auto& c : cases)
    {
        const FixedPoint scale = c.halfScale ? LivingWorld::Half() : FP(1);
        // Sprite scale and mScale are changed together, as construction sets them, and the button
        // gets the same pair.
        guard->mSpriteScale = scale;
        guard->mScale = c.halfScale ? 0 : 1;
        LivingWorld::Living* button = Make(guard->mPosX, guard->mPosY - FP_FromInteger(c.buttonAbove), scale,
                                           MivoTypes::eCrawlingGroxButton_16);
        button->mScale = guard->mScale;
        EXPECT_EQ(guard->FindGroxButton_419840(), c.found ? button : nullptr) << c.buttonAbove << " " << c.halfScale;
        // Removed before the next case, so that each search can only meet its own button.
        Destroy(button);
    }
    Destroy(guard);
}

TEST_F(CrawlingGroxTest, SmallQueries)
{
    Fixtures::CrawlingGroxFields f;
    f.panicSwitchId = 12;
    CrawlingGrox* guard = BuildOnFloor(f);
    SwitchStates_Set_465FF0(12, 0);
    EXPECT_EQ(guard->PanicOn_419810(), 0);
    // Any switch value other than 0 counts as on, and the answer is 1, not the stored 3.
    SwitchStates_Set_465FF0(12, 3);
    EXPECT_EQ(guard->PanicOn_419810(), 1);

    for (const bool even : {true, false})
    {
        NextRandomIs([even](u8 b) { return ((b & 1) == 0) == even; });
        EXPECT_EQ(guard->NextRandom_4197D0(), even ? 1 : 0);
    }

    // Starts from a motion other than idle, with speed and deceleration set, so that each thing
    // the return to idle resets can be seen.
    guard->Set_AnimAndMotion_419890(3, 1);
    guard->mNextMotion = 11;
    guard->mVelocityX = FP_FromInteger(2);
    guard->mVelocityY = FP_FromInteger(1);
    guard->mFallDeceleration = FP_FromInteger(1);
    guard->ToIdle_41C070();
    EXPECT_EQ(guard->mCurrentMotion, 0);
    EXPECT_EQ(guard->mNextMotion, 11) << "the next motion is kept";
    EXPECT_EQ(guard->mVelocityX, FixedPoint{});
    EXPECT_EQ(guard->mVelocityY, FixedPoint{});
    EXPECT_EQ(guard->mFallDeceleration, FixedPoint{});
    EXPECT_EQ(guard->mAnimation.mFrameTableOffset, LivingWorld::TableOf(455));

    // Without its file in slot 0 every motion falls back to the idle one.
    auto* own = guard->mResources.mItems[0];
    // Takes away the animation that the requested motion 8 would need; the guard then falls back
    // to motion 0 instead of using a missing file.
    guard->mResources.mItems[0] = nullptr;
    guard->Set_AnimAndMotion_419890(8, 0);
    EXPECT_EQ(guard->mCurrentMotion, 0);
    // Put back before Destroy, so that the guard goes with the same resources it was built with.
    guard->mResources.mItems[0] = own;
    Destroy(guard);
}

// Adds the screen manager that drawing reads through a global pointer. The earlier pointer is kept
// and put back, so tests outside this class do not see the replacement.
class CrawlingGroxRenderTest : public CrawlingGroxTest
{
protected:
    void SetUp() override
    {
        CrawlingGroxTest::SetUp();
        mScreen = mivo_new<ScreenManager>();
        // Allocation and construction are separate steps here; mivo_new alone does not run this
        // constructor.
        mScreen->BaseGameObject_ctor_4DBFA0(1, 0);
        mScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        mScreen->mCurrentLayer = 1;
        mSavedScreen = pScreenManager_5BB5F4;
        pScreenManager_5BB5F4 = mScreen;
        // Comes last, after the new screen manager has been made the current one.
        SetCamera(1, 0);
    }

    void TearDown() override
    {
        // Restored before the base fixture takes its world down, the reverse of the order in
        // SetUp.
        pScreenManager_5BB5F4 = mSavedScreen;
        CrawlingGroxTest::TearDown();
    }

    ScreenManager* mScreen = nullptr;
    ScreenManager* mSavedScreen = nullptr;
};

TEST_F(CrawlingGroxRenderTest, TheTintLeavesEntries60And62)
{
    // The untouched colours of the figure, to compare the guard's tinted copy with.
    const std::vector<u16> palette = Fixtures::CrawlingGroxAnimation().palette;
    CrawlingGrox* guard = BuildOnFloor();
    // Well below the usual 127, so that the tint visibly changes the colours.
    guard->mRed = 64;
    guard->mGreen = 64;
    guard->mBlue = 64;
    PrimHeader* ot[43] = {};
    // Each slot of the ordering table starts as an empty chain, marked by the end value and not by
    // null, so that primitives can be linked in front of it.
    std::fill(std::begin(ot), std::end(ot), kOrderingTableEnd);
    guard->vRender(ot);
    EXPECT_EQ(guard->mLastTintR, 64);
    for (const s32 entry : {60, 62})
    {
        EXPECT_EQ(guard->mTintedPalette[entry], palette[entry]) << entry;
    }
    for (const s32 entry : {59, 61, 63})
    {
        EXPECT_EQ(guard->mTintedPalette[entry], TintPaletteColour(palette[entry], 64, 64, 64)) << entry;
        // Shows that the tint does change neighbouring entries; without this, 60 and 62 could
        // match simply because nothing was tinted.
        EXPECT_NE(guard->mTintedPalette[entry], palette[entry]) << entry;
    }
    Destroy(guard);
}

// A half-scale crawler fading away shrinks below 0 (0.5 - 80 x 0.008): it is still drawn, with its
// shadow, without fault.
TEST_F(CrawlingGroxRenderTest, AShrunkenGuardOfNoOrNegativeSizeIsDrawnWithoutFault)
{
    Fixtures::CrawlingGroxFields f;
    f.scale = 1;
    f.startState = 2;
    CrawlingGrox* guard = Build(RecordOverFloor(f), {Floor(true)});
    // First a size of exactly 0, then a negative one: half is 32768 and 80 x 0x20C is 41920, which
    // leaves -9152, about -0.14.
    for (const s32 raw : {0, LivingWorld::Half().fpValue - 80 * 0x20C})
    {
        guard->mSpriteScale = FP_FromRaw(raw);
        PrimHeader* ot[43] = {};
        std::fill(std::begin(ot), std::end(ot), kOrderingTableEnd);
        guard->vRender(ot);
    }
    // Confirms that the last size drawn was below 0 and that drawing did not correct it; the test
    // otherwise passes simply by coming through both calls.
    EXPECT_LT(guard->mSpriteScale, FixedPoint{});
    Destroy(guard);
}

} // namespace

} // namespace CrawlingGroxTests
