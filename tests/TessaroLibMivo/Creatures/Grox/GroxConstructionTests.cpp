/*
 * Builds guards from hand-made path records and checks what their constructor, first updates and
 * destructor leave behind. A test fills a GuardRecord, Build lays it into a 3 by 3 cell world and
 * runs the two-step construction, and the test then reads the guard, its record or the globals
 * before handing the guard to Destroy. The animation files must be in the heap before
 * construction, so the fixture loads them in SetUp. Much of the state is global (controlled guard
 * count, map, pad, cheats, random seed), which is why several tests pin a value first and put the
 * old one back afterwards.
 */
#include "Creatures/Grox/Grox.hpp"

#include "Creatures/Bostrel/Bostrel.hpp"
#include "Core/MivoMemory.hpp"

#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Menus/QwCheat.hpp"
#include "Renderer/DebugFont.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace GroxConstructionTests {

namespace {

constexpr s16 kX = 500; // in the camera's cell (1, 0)
// The map is 1125 x 780 in 3 x 3 cells, so a cell is 375 x 260: x 500 falls in column 1 (375 to
// 749) and y 100 in row 0.
constexpr s16 kY = 100;
constexpr s16 kBoundId = 7;

// The guard's fields past the 16-byte head, 64 bytes, by record offset.
struct GuardRecord
{
    // 16 head bytes plus these 64 make the full 80-byte record. All fields start at zero, so a
    // plain GuardRecord{} means start state 0, scale 0, start direction 0 and no disabled
    // resources.
    std::vector<u8> payload = std::vector<u8>(64, 0);
    u8 state = 0;
    u16 kind = static_cast<u16>(TlvTypes::Grox_15);

    // Takes the offset from the start of the whole record, as the GroxRecord constants give it,
    // and subtracts the 16-byte head: kScale at 16 lands on payload byte 0, kNoiseWakeUpDistance
    // at 74 on byte 58. The offset is not range checked, so it must lie between 16 and 78 for a
    // full payload. Returns the record itself so that calls can be chained.
    GuardRecord& Set(s32 offset, s16 value)
    {
        std::memcpy(payload.data() + offset - 16, &value, sizeof(value));
        return *this;
    }

    // Puts the top left corner at (kX, kY), which is why the tests measure floor distances from
    // kY. The payload is copied at its current size, so a test can shorten it beforehand to get a
    // short record.
    Fixtures::PathRecordDesc Desc() const
    {
        Fixtures::PathRecordDesc desc;
        desc.kind = kind;
        desc.state = state;
        desc.left = kX;
        desc.top = kY;
        desc.right = kX + 20;
        desc.bottom = kY + 20;
        desc.payload = payload;
        return desc;
    }
};

// Makes a 10 x 10 record whose id sits in the first two bytes after the head; the other two
// payload bytes stay zero. Its top left corner is the point a guard with the same id is expected
// to keep.
Fixtures::PathRecordDesc BoundRecord(TlvTypes kind, s16 x, s16 y, s16 boundId)
{
    Fixtures::PathRecordDesc desc;
    desc.kind = static_cast<u16>(kind);
    desc.left = x;
    desc.top = y;
    desc.right = static_cast<s16>(x + 10);
    desc.bottom = static_cast<s16>(y + 10);
    desc.payload.assign(4, 0);
    std::memcpy(desc.payload.data(), &boundId, sizeof(boundId));
    return desc;
}

// One file per resource id, a table of one standing frame at each of its rows' offsets.
std::vector<u8> GuardFile(s32 resourceId)
{
    Fixtures::AnimResourceDesc desc;
    for (s32 id = 473; id <= 513; id++)
    {
        // Rows of other files are skipped, so a file holds tables just for the animations that
        // name it as their resource.
        if (AnimRec_Mivo(id).mResourceId == resourceId)
        {
            Fixtures::AddStandingTable(desc, id, 1, 20, 40);
        }
    }
    return Fixtures::WriteAnimResource(desc).bytes;
}

// Shared ground for the tests: it loads three animation files, remembers the global count of
// guards under control, and offers Build for the common case of one guard in the camera's cell.
class GroxConstructionTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedCount = sGroxsUnderControlCount_BAF7E8;
        // The order matters: mFiles[0], [1] and [2] become files 412, 413 and 414, and tests
        // compare them by index with the guard's resource slots 0, 1 and 2.
        for (s32 id : {412, 413, 414})
        {
            mFiles.push_back(PutInHeap(GuardFile(id), static_cast<u32>(id)));
        }
    }

    void TearDown() override
    {
        LivingWorldTest::TearDown();
        // Restored after the base teardown, so that nothing done to the count during that teardown
        // carries over into the next test.
        sGroxsUnderControlCount_BAF7E8 = mSavedCount;
        sQwCheat_ShowAI_Info_5C1BD8 = 0;
    }

    // The guard's record in the camera's cell, with the other records given (cell by cell, 3 x 3).
    Grox* Build(const GuardRecord& record, const std::vector<Fixtures::PathLineDesc>& lines = {},
                std::vector<std::vector<Fixtures::PathRecordDesc>> records = {})
    {
        // Fills up to nine cells, so callers may pass fewer or none. Index 1 is the camera's cell,
        // and the guard's record goes in front of others there, so the search by type below meets
        // it first.
        records.resize(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        records[1].insert(records[1].begin(), record.Desc());
        UseWorld(lines, records);
        *mLevelEntry = mData;
        // The record has to be looked up after UseWorld, because the search runs on the path just
        // laid out.
        mRecord = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(static_cast<TlvTypes>(record.kind), 0);
        // A fatal ASSERT cannot be used in a function that returns a value, so this check records
        // the failure and carries on.
        EXPECT_NE(mRecord, nullptr);
        auto* guard = mivo_new<Grox>();
        // Allocation and construction are separate steps here. The second argument is the key made
        // from the record's place in the path; the destructor needs it to find the record again
        // and update its flags.
        guard->ctor_4B1370(mRecord, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(mRecord)));
        return guard;
    }

    std::vector<u8**> mFiles;
    // Belongs to the world of the latest Build. A test that calls UseWorld itself must look the
    // record up again.
    Path_TLV* mRecord = nullptr;
    s16 mSavedCount = 0;
};

// Where the guard reads each field of its 80-byte record.
TEST(GroxRecordLayout, EachFieldAtItsOffset)
{
    // The expected offsets are written as plain numbers because the other tests write fields
    // through these same constants, and a shifted constant could otherwise go unnoticed there.
    const struct
    {
        s32 offset;
        s32 expected;
    } fields[] = {
        {GroxRecord::kLength, 80},
        {GroxRecord::kScale, 16},
        {GroxRecord::kStartState, 18},
        {GroxRecord::kPauseTime, 20},
        {GroxRecord::kPauseLeftMin, 22},
        {GroxRecord::kPauseLeftMax, 24},
        {GroxRecord::kPauseRightMin, 26},
        {GroxRecord::kPauseRightMax, 28},
        {GroxRecord::kPossessedReaction, 30},
        {GroxRecord::kShootOnSightDelay, 32},
        {GroxRecord::kNumShots, 34},
        {GroxRecord::kChaseWhenOutOfView, 42},
        {GroxRecord::kStartDirection, 44},
        {GroxRecord::kPanicTimeout, 46},
        {GroxRecord::kStopChaseDelay, 52},
        {GroxRecord::kChaseDelay, 54},
        {GroxRecord::kBoundId, 56},
        {GroxRecord::kAlertedListenTime, 58},
        {GroxRecord::kPercentSayWhat, 60},
        {GroxRecord::kPercentBeatWorker, 62},
        {GroxRecord::kZShootDelay, 68},
        {GroxRecord::kStayAwake, 70},
        {GroxRecord::kDisabledResources, 72},
        {GroxRecord::kNoiseWakeUpDistance, 74},
    };
    for (const auto& f : fields)
    {
        EXPECT_EQ(f.offset, f.expected);
    }
}

TEST_F(GroxConstructionTest, AFloorWithin24BelowIsStoodOnAndOneFurtherIsFallenTo)
{
    // With the floor at 124 the guard is moved down onto it and stands in motion 0. With the floor
    // at 125 it stays at y 100 in motion 7 with no collision line, left to fall.
    const struct
    {
        s16 below;
        s16 motion;
        s16 y;
    } cases[] = {{0, 0, kY}, {24, 0, kY + 24}, {25, 7, kY}};
    for (const auto& c : cases)
    {
        Grox* guard = Build(GuardRecord{}, {LivingWorld::Floor(400, 700, static_cast<s16>(kY + c.below))});
        EXPECT_FALSE(guard->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(guard->mCurrentMotion, c.motion) << c.below;
        EXPECT_EQ(FP_GetExponent(guard->mPosY), c.y) << c.below;
        EXPECT_EQ(guard->mCollisionLine != nullptr, c.motion == 0) << c.below;
        Destroy(guard);
    }
}

TEST_F(GroxConstructionTest, TheStartStateChoosesTheFirstBrain)
{
    // The timer column is counted from the current frame: most states use the pause time of 30,
    // giving 1030, while state 3 uses the chase delay of 45, giving 1045. State 2 skips sleeping
    // only when both the record state and the stay-awake field are set. State 6 finds no boss here
    // and so starts inactive.
    const struct
    {
        s16 startState;
        u8 recordState;
        s16 stayAwake;
        Grox::TGroxBrainFn brain;
        s16 motion;
        s32 timer;
    } cases[] = {
        {0, 0, 0, &Grox::Brain_Paused_33_4B8DD0, 0, 30},
        {1, 0, 0, &Grox::Brain_Inactive_32_4B9430, 0, 30},
        {2, 0, 0, &Grox::Brain_Sleeping_34_4B9170, 32, 30},
        {2, 0, 1, &Grox::Brain_Sleeping_34_4B9170, 32, 30},
        {2, 1, 0, &Grox::Brain_Sleeping_34_4B9170, 32, 30},
        {2, 1, 1, &Grox::Brain_Inactive_32_4B9430, 0, 30},
        {3, 0, 0, &Grox::Brain_StartChasing_18_4BCEB0, 0, 45},
        {4, 0, 0, &Grox::Brain_ChaseAndDisappear_35_4BF640, 0, 30},
        {5, 0, 0, &Grox::Brain_Paused_33_4B8DD0, 0, 30},
        {6, 0, 0, &Grox::Brain_Inactive_32_4B9430, 0, 30},
        {7, 0, 0, &Grox::Brain_Paused_33_4B8DD0, 0, 30},
    };
    sGnFrame_5C1B84 = 1000;
    // A count other than zero shows that none of these starts adds to it or takes from it.
    sGroxsUnderControlCount_BAF7E8 = 3;
    for (const auto& c : cases)
    {
        GuardRecord record;
        record.state = c.recordState;
        record.Set(GroxRecord::kStartState, c.startState)
            .Set(GroxRecord::kStayAwake, c.stayAwake)
            .Set(GroxRecord::kPauseTime, 30)
            .Set(GroxRecord::kChaseDelay, 45);
        Grox* guard = Build(record, {LivingWorld::Floor(400, 700, kY)});
        const std::string what = std::to_string(c.startState) + "/" + std::to_string(c.recordState) + "/" +
                                 std::to_string(c.stayAwake);
        EXPECT_TRUE(guard->BrainIs(c.brain)) << what;
        EXPECT_EQ(guard->mCurrentMotion, c.motion) << what;
        EXPECT_EQ(guard->mBrainTimer, 1000 + c.timer) << what;
        EXPECT_EQ(guard->mBostrelId, 0) << what;
        EXPECT_EQ(sGroxsUnderControlCount_BAF7E8, 3) << what;
        Destroy(guard);
    }
}

TEST_F(GroxConstructionTest, ScaleSetsSizeLayerAndPlane)
{
    // Scale 1 is the half-size case, on layer 14 and plane 0. Scale 2 keeps full size and plane 1
    // and differs from scale 0 only in its layer, 27 instead of 33.
    const struct
    {
        s16 scale;
        double sprite;
        s16 layer;
        s16 plane;
    } cases[] = {{0, 1.0, 33, 1}, {1, 0.5, 14, 0}, {2, 1.0, 27, 1}};
    for (const auto& c : cases)
    {
        Grox* guard = Build(GuardRecord{}.Set(GroxRecord::kScale, c.scale));
        EXPECT_EQ(guard->mSpriteScale.fpValue, FP_FromDouble(c.sprite).fpValue) << c.scale;
        EXPECT_EQ(guard->mAnimation.mRenderLayer, c.layer) << c.scale;
        EXPECT_EQ(guard->mScale, c.plane) << c.scale;
        Destroy(guard);
    }
}

TEST_F(GroxConstructionTest, FieldsOfConstruction)
{
    Grox* guard = Build(GuardRecord{}.Set(GroxRecord::kStartDirection, 0));
    EXPECT_EQ(guard->Type(), MivoTypes::eGrox_125);
    EXPECT_EQ(guard->mRed, 102);
    EXPECT_EQ(guard->mGreen, 127);
    EXPECT_EQ(guard->mBlue, 118);
    EXPECT_EQ(guard->mLastVoxcallCounter, -1);
    EXPECT_EQ(guard->mShotMotion, -1);
    EXPECT_EQ(guard->mCommandReturnSubState, -1);
    EXPECT_EQ(guard->mPlatformId, -1);
    // The mask 0x12C picks bits 0x100, 0x20, 0x08 and 0x04. The result 0x24 means 0x20 and 0x04
    // are set while 0x100 and 0x08 are clear.
    EXPECT_EQ(guard->mLivingFlags & 0x12C, 0x24);
    // Start direction 0 mirrors the sprite; direction 1, built below, leaves it unmirrored.
    EXPECT_TRUE(guard->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX);
    EXPECT_NE(guard->mShadow, nullptr);
    // Compares all 80 bytes, head included, so the guard's own copy must be complete and not just
    // hold the fields it reads.
    EXPECT_EQ(std::memcmp(guard->mPathRecordCopy, mRecord, GroxRecord::kLength), 0);
    Destroy(guard);

    guard = Build(GuardRecord{}.Set(GroxRecord::kStartDirection, 1));
    EXPECT_FALSE(guard->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX);
    Destroy(guard);
}

TEST_F(GroxConstructionTest, DisabledFilesLeaveTheirSlotsEmpty)
{
    // 0x40 is the bit that empties slot 1. 0xFFBF is its complement, all sixteen bits but that
    // one, and proves that no other bit empties slots 0, 1 or 2.
    const struct
    {
        u16 disabled;
        bool sleepSlot;
    } cases[] = {{0, true}, {0x40, false}, {0xFFBF, true}};
    for (const auto& c : cases)
    {
        // The cast keeps the bit pattern: 0xFFBF is stored as -65 and has the same two bytes.
        Grox* guard = Build(GuardRecord{}.Set(GroxRecord::kDisabledResources, static_cast<s16>(c.disabled)));
        EXPECT_EQ(guard->mResources.ItemAt(0), mFiles[0]);
        EXPECT_EQ(guard->mResources.ItemAt(1) != nullptr, c.sleepSlot) << c.disabled;
        EXPECT_EQ(guard->mResources.ItemAt(2), mFiles[2]) << c.disabled;
        // Files that are not loaded leave their slots empty whatever the bits say.
        EXPECT_EQ(guard->mResources.ItemAt(3), nullptr);
        EXPECT_EQ(guard->mResources.ItemAt(14), nullptr);
        Destroy(guard);
    }
}

TEST_F(GroxConstructionTest, WithoutItsBasicFileTheGuardGoesAtOnce)
{
    ResourceManager::FreeResource_49C330(mFiles[0]);
    Grox* guard = Build(GuardRecord{});
    // Construction still returns an object in this case, marked dead and without animation data,
    // so it must be destroyed like any other guard.
    EXPECT_TRUE(guard->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(guard->mAnimation.mAnimRes, nullptr);
    Destroy(guard);
    // The freed pointer is replaced by a fresh block, so mFiles[0] refers to loaded data again.
    mFiles[0] = PutInHeap(GuardFile(412), 412);
}

TEST_F(GroxConstructionTest, ARecordShorterThan80BytesIsRefusedNamingItWithOrWithoutItsFiles)
{
    for (const bool basicFileLoaded : {true, false})
    {
        // The second pass removes the basic file to show that the length is checked before any
        // file is needed.
        if (!basicFileLoaded)
        {
            ResourceManager::FreeResource_49C330(mFiles[0]);
        }
        GuardRecord record;
        // 16 head bytes plus 60 give 76, four short of the 80 required. The message must name both
        // the record type, 15, and this length.
        record.payload.resize(60);
        // Build is not used here because the constructor call has to run inside FatalOf, which
        // captures the fatal message.
        UseWorld({}, {{}, {record.Desc()}});
        mRecord = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Grox_15, 0);
        ASSERT_NE(mRecord, nullptr);
        const s32 objectsBefore = gBaseGameObject_list_BB47C4->Size();
        auto* guard = mivo_new<Grox>();
        const std::string message = Fixtures::FatalOf([&] { guard->ctor_4B1370(mRecord, 0xFFFF); });
        EXPECT_NE(message.find("15"), std::string::npos) << message;
        EXPECT_NE(message.find("76"), std::string::npos) << message;
        // Refused before anything of it was built: nothing joined a list, nothing was taken.
        EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), objectsBefore) << basicFileLoaded;
        EXPECT_EQ(guard->mResources.Size(), 0) << basicFileLoaded;
        // The refused constructor built nothing, so the memory is simply given back without
        // running a destructor through Destroy.
        mivo_delete_free_495540(guard);
    }
    mFiles[0] = PutInHeap(GuardFile(412), 412);
}

TEST_F(GroxConstructionTest, TheVoicePitchIsOneDrawOfFive)
{
    // The five remainders 0 to 4 give pitches of -90, -45, 0, 45 and 90.
    for (s32 want = 0; want < 5; want++)
    {
        u8 index = 0;
        // Searches the random table for a byte with the wanted remainder, so the coming draw is
        // known. The loop relies on the table holding such a byte; the u8 index would otherwise
        // wrap round without end.
        while (sRandomBytes_546744[index] % 5 != want)
        {
            index++;
        }
        sRandomSeed_5D1E10 = index;
        Grox* guard = Build(GuardRecord{});
        EXPECT_EQ(guard->mVoicePitch, (want - 2) * 45);
        // The seed is an index into the table, so moving on by one proves that construction draws
        // exactly once. The cast covers the wrap from 255 to 0.
        EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(index + 1));
        Destroy(guard);
    }
}

TEST_F(GroxConstructionTest, BoundRecordsOfItsIdAroundTheCameraKeepItZaduz)
{
    // Cells of the 3 x 3 path: the camera is cell 1; 0 and 2 lie beside it, 4 below.
    std::vector<std::vector<Fixtures::PathRecordDesc>> records(9);
    records[0].push_back(BoundRecord(TlvTypes::GroxBoundLeft_32, 100, 50, kBoundId));
    records[2].push_back(BoundRecord(TlvTypes::GroxBoundRight_45, 900, 60, kBoundId));
    records[4].push_back(BoundRecord(TlvTypes::GroxPersist_46, 450, 300, kBoundId));
    // Two records that must be left out: this one is of a bound type but has another id, and the
    // spawner after it has the right id but is not of a bound type. That leaves the guard's own
    // point plus three.
    records[1].push_back(BoundRecord(TlvTypes::GroxBoundLeft_32, 420, 70, kBoundId + 1));
    records[1].push_back(BoundRecord(TlvTypes::GroxSpawner_37, 430, 70, kBoundId));
    Grox* guard = Build(GuardRecord{}.Set(GroxRecord::kBoundId, kBoundId), {}, records);
    ASSERT_EQ(guard->mKeepZaduzPointCount, 4);
    // Its own point first, where the grid snap put it.
    const PSX_Point expected[] = {{static_cast<s16>(FP_GetExponent(guard->mPosX)), kY}, {100, 50}, {900, 60}, {450, 300}};
    for (s32 i = 0; i < 4; i++)
    {
        EXPECT_EQ(guard->mKeepZaduzPoints[i].x, expected[i].x) << i;
        EXPECT_EQ(guard->mKeepZaduzPoints[i].y, expected[i].y) << i;
    }
    // The left and right records also set the bounds from their x. The persist record at 450 adds
    // a point but moves neither bound.
    EXPECT_EQ(guard->mLeftBoundX, 100);
    EXPECT_EQ(guard->mRightBoundX, 900);
    Destroy(guard);
}

TEST_F(GroxConstructionTest, AnEleventhPointIsDroppedButItsBoundStillCounts)
{
    std::vector<std::vector<Fixtures::PathRecordDesc>> records(9);
    // The guard's own point and these nine fill all ten places, with x running from 10 to 18, so
    // the last place, index 9, holds 18.
    for (s16 i = 0; i < 9; i++)
    {
        records[3].push_back(BoundRecord(TlvTypes::GroxPersist_46, static_cast<s16>(10 + i), 280, kBoundId));
    }
    // Walked after the cell above, so the eleventh and last.
    records[5].push_back(BoundRecord(TlvTypes::GroxBoundRight_45, 1000, 290, kBoundId));
    Grox* guard = Build(GuardRecord{}.Set(GroxRecord::kBoundId, kBoundId), {}, records);
    EXPECT_EQ(guard->mKeepZaduzPointCount, 10);
    EXPECT_EQ(guard->mKeepZaduzPoints[9].x, 18);
    EXPECT_EQ(guard->mRightBoundX, 1000);
    Destroy(guard);
}

TEST_F(GroxConstructionTest, TheDebugLineShowsSubStateTimerAndMotions)
{
    Grox* guard = Build(GuardRecord{}, {LivingWorld::Floor(400, 700, kY)});
    ASSERT_TRUE(guard->SetBrainFromSaveIndex(2)); // answers its own sub-state
    guard->mBrainSubState = 3;
    guard->mBrainTimer = 1200;
    guard->mNextMotion = -1;
    // The first text entry is emptied and given its full length, so what is read back was written
    // by this update.
    sTexts_C27640[0].src_txt[0] = '\0';
    sTexts_C27640[0].maxChars = kDebugFontMaxTextLength;
    sQwCheat_ShowAI_Info_5C1BD8 = 1;
    guard->vUpdate();
    // In order: sub-state 3, timer 1200, current motion 0 because the guard stands on the floor,
    // and next motion -1.
    EXPECT_EQ(std::string(sTexts_C27640[0].src_txt), "Grox 3 1200 0 -1\n");
    Destroy(guard);
}

TEST_F(GroxConstructionTest, DestructionMarksTheRecordByHealth)
{
    // For a plain guard record the exists flag is cleared, and the used-up flag stays only when
    // health is zero or below. Records of the other two kinds keep both flags whatever the health.
    const struct
    {
        u16 kind;
        double health;
        u8 flags;
    } cases[] = {
        {static_cast<u16>(TlvTypes::Grox_15), 0.0, Path_TLV::kFlagUsedUp},
        {static_cast<u16>(TlvTypes::Grox_15), -1.0, Path_TLV::kFlagUsedUp},
        {static_cast<u16>(TlvTypes::Grox_15), 0.5, 0},
        {static_cast<u16>(TlvTypes::GroxSpawner_37), 0.0, Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp},
        {static_cast<u16>(TlvTypes::GroxGetPants_104), 0.5, Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp},
    };
    for (const auto& c : cases)
    {
        GuardRecord record;
        record.kind = c.kind;
        Grox* guard = Build(record);
        // Both flags are set beforehand, so a flag missing afterwards was cleared by the
        // destructor.
        mRecord->mFlags |= Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp;
        guard->mHealth = FP_FromDouble(c.health);
        Destroy(guard);
        EXPECT_EQ(mRecord->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), c.flags) << c.kind;
    }

    // Without a key nothing is found to reset.
    UseWorld({}, {{}, {GuardRecord{}.Desc()}});
    mRecord = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Grox_15, 0);
    auto* keyless = mivo_new<Grox>();
    keyless->ctor_4B1370(mRecord, 0xFFFF);
    mRecord->mFlags |= Path_TLV::kFlagExists;
    // Zero health would clear the exists flag if the record were found, so the flag surviving
    // shows that the 0xFFFF key leads to no record.
    keyless->mHealth = FixedPoint{};
    Destroy(keyless);
    EXPECT_EQ(mRecord->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), Path_TLV::kFlagExists);
}

TEST_F(GroxConstructionTest, TheSteeredGuardHandsControlBackAsItGoes)
{
    // Control returns to the hero in both cases. The return camera, 6, is written to the map only
    // when a next level is set; with level 0 the -1 placed below must survive.
    for (s16 nextLevel : {0, 3})
    {
        Grox* guard = Build(GuardRecord{});
        guard->mReturnLevel = 2;
        guard->mReturnPath = 4;
        guard->mReturnCamera = 6;
        sControlledCharacter_5C1B8C = guard;
        gMap_5C3030.nextLevel = nextLevel;
        gMap_5C3030.nextCamera = -1;
        Destroy(guard);
        EXPECT_EQ(sControlledCharacter_5C1B8C, sActiveHero_5C1B68);
        EXPECT_EQ(gMap_5C3030.nextCamera, nextLevel == 0 ? -1 : 6) << nextLevel;
    }
}

TEST_F(GroxConstructionTest, TheSteeredGuardFliesByThePadWhileTheCheatIsOn)
{
    // The pad and the controller index are global, so they are saved here and put back at the end.
    const InputObject::PadRecord savedPad = Input().mPads[0];
    const u16 savedIndex = sCurrentControllerIndex_5C1BBE;
    sCurrentControllerIndex_5C1BBE = 0;
    sQwCheat_FlyingEnabled_5C2C08 = 1;
    using IC = InputCommands::Enum;
    // The pad direction has 256 steps to a turn, counter-clockwise from right: 96 is up-left, 192
    // down, 224 down-right. Running raises the sideways speed from 4 to 12 but the vertical speed
    // only from 4 to 8. At the edges the position is limited and the velocity is not: 2 - 4 gives
    // 0, and 1123 + 4 gives 1124, the last column of the map.
    const struct
    {
        u32 held;
        u8 dir;
        s32 startX, startY;
        s32 vx, vy;
        s32 endX, endY;
    } cases[] = {
        {IC::eRight, 0, 500, 100, 4, 0, 504, 100},
        {IC::eRight | IC::eRun, 0, 500, 100, 12, 0, 512, 100},
        {IC::eUp | IC::eLeft, 96, 500, 100, -4, -4, 496, 96},
        {IC::eUp | IC::eLeft | IC::eRun, 96, 500, 100, -12, -8, 488, 92},
        {IC::eDown, 192, 500, 100, 0, 4, 500, 104},
        {IC::eUp | IC::eLeft, 96, 2, 3, -4, -4, 0, 0},            // clamped to the map
        {IC::eDown | IC::eRight, 224, 1123, 778, 4, 4, 1124, 779}, // map 1125 x 780
        {IC::eRun, 0, 500, 100, 0, 0, 500, 100},                  // no direction: still
    };
    for (const auto& c : cases)
    {
        Grox* guard = Build(GuardRecord{});
        sControlledCharacter_5C1B8C = guard;
        // Set after Build, because construction snaps x to a grid and the expected end positions
        // need exact starts.
        guard->mPosX = FP_FromInteger(c.startX);
        guard->mPosY = FP_FromInteger(c.startY);
        // A marker value: a brain that ran would be expected to change it, so finding 55 after the
        // update shows the flight replaced the brain.
        guard->mBrainSubState = 55;
        Input().mPads[0].mHeld = c.held;
        Input().mPads[0].mDir = c.dir;
        guard->vUpdate();
        EXPECT_EQ(FP_GetExponent(guard->mVelocityX), c.vx) << c.held << "/" << int(c.dir);
        EXPECT_EQ(FP_GetExponent(guard->mVelocityY), c.vy) << c.held << "/" << int(c.dir);
        EXPECT_EQ(FP_GetExponent(guard->mPosX), c.endX) << c.held << "/" << int(c.dir);
        EXPECT_EQ(FP_GetExponent(guard->mPosY), c.endY) << c.held << "/" << int(c.dir);
        EXPECT_EQ(guard->mCollisionLine, nullptr);
        // Flying takes the frame: no brain ran.
        EXPECT_EQ(guard->mBrainSubState, 55);
        // Cleared before Destroy, since destroying the controlled guard would hand control back to
        // the hero.
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(guard);
    }
    sQwCheat_FlyingEnabled_5C2C08 = 0;
    Input().mPads[0] = savedPad;
    sCurrentControllerIndex_5C1BBE = savedIndex;
}

TEST_F(GroxConstructionTest, StartState6ObeysTheFirstBossInTheCamera)
{
    sGroxsUnderControlCount_BAF7E8 = 2;
    Make(FP(100), FP(kY), FP(1), MivoTypes::eBostrel_67); // in another camera
    // At x 600 this boss shares the guard's cell, 375 to 749, as does the one at 650. The earlier
    // of the two must be chosen.
    LivingWorld::Living* boss = Make(FP(600), FP(kY), FP(1), MivoTypes::eBostrel_67);
    Make(FP(650), FP(kY), FP(1), MivoTypes::eBostrel_67);
    Grox* guard = Build(GuardRecord{}.Set(GroxRecord::kStartState, 6));
    EXPECT_EQ(guard->mBostrelId, boss->mObjectId);
    EXPECT_EQ(sGroxsUnderControlCount_BAF7E8, 3);
    EXPECT_TRUE(guard->BrainIs(&Grox::Brain_ListeningToBostrel_4_4B9D20));
    EXPECT_EQ(guard->mBrainSubState, 1);
    // Compared with the mask itself and not with zero, so the check holds even if the mask has
    // more than one bit.
    EXPECT_EQ(guard->mListenFlags & Grox::kListenFollow, Grox::kListenFollow);
    Destroy(guard);
}

TEST_F(GroxConstructionTest, AfterARestoreARayFindsTheSavedLineTypeOnly)
{
    // The line must be within reach above or below and of the saved type: 15 away is found, 25 is
    // not. A saved type of 36 masked to its low five bits is 4, so it finds a type 4 line.
    const struct
    {
        s16 savedType;
        u8 lineType;
        s16 lineBelow;
        bool found;
    } cases[] = {
        {0, 0, 15, true},   // below, within reach
        {0, 0, -15, true},  // above, within reach
        {0, 0, 25, false},  // out of reach
        {4, 0, 10, false},  // another type
        {4, 4, 10, true},   // the half-scale floor
        {36, 4, 10, true},  // the type's low five bits make the mask
        {-1, 0, 10, false}, // no saved line: no ray
    };
    for (const auto& c : cases)
    {
        const std::string what = std::to_string(c.savedType) + "/" + std::to_string(c.lineType) + "/" +
                                 std::to_string(c.lineBelow);
        Grox* guard = Build(GuardRecord{}, {LivingWorld::Line(400, static_cast<s16>(kY + c.lineBelow), 700,
                                                              static_cast<s16>(kY + c.lineBelow), c.lineType)});
        const FixedPoint x = guard->mPosX;
        // Construction may already have put the guard on a floor up to 24 below, so height and
        // line are reset by hand. Otherwise a line found would not prove that the ray found it.
        guard->mPosY = FP_FromInteger(kY);
        guard->mCollisionLine = nullptr;
        guard->mSavedLineType = c.savedType;
        guard->mLivingFlags |= BaseZaduzGameObject::kRestoredFromSave;
        // Saved standing: a guard saved in the air would fall on in the same update.
        guard->mCurrentMotion = 0;
        guard->vUpdate();
        EXPECT_EQ(guard->mCollisionLine, c.found ? LineAt(0) : nullptr) << what;
        EXPECT_EQ(FP_GetExponent(guard->mPosY), c.found ? kY + c.lineBelow : kY) << what;
        EXPECT_EQ(guard->mPosX, x) << what;
        // The update uses up both the restore flag and the saved type, so the search is not
        // repeated in the next frame.
        EXPECT_EQ(guard->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave, 0) << what;
        EXPECT_EQ(guard->mSavedLineType, 0) << what;
        Destroy(guard);
    }
}

TEST_F(GroxConstructionTest, ARestoredGuardObeyingABossCountsAgain)
{
    sGroxsUnderControlCount_BAF7E8 = 4;
    // The boss it obeys is there, so the listening brain keeps it counted.
    auto* boss = mivo_new<Bostrel>();
    boss->ctor_408240(0);
    boss->SetType(MivoTypes::eBostrel_67);
    // Start state 0 does not touch the count, so the step from 4 to 5 below comes from the
    // restored update.
    Grox* guard = Build(GuardRecord{});
    guard->mBostrelId = boss->mObjectId;
    ASSERT_TRUE(guard->SetBrainFromSaveIndex(4));
    // No saved line, which skips the ray and leaves just the counting to be tested.
    guard->mSavedLineType = -1;
    guard->mLivingFlags |= BaseZaduzGameObject::kRestoredFromSave;
    guard->vUpdate();
    EXPECT_EQ(sGroxsUnderControlCount_BAF7E8, 5);
    // Once only: the next frame is not a restore.
    guard->vUpdate();
    EXPECT_EQ(sGroxsUnderControlCount_BAF7E8, 5);
    Destroy(guard);
}

TEST_F(GroxConstructionTest, GuardsOnOneSpotStackApartExceptInOneCamera)
{
    // The second guard is drawn 3 to one side and the third 3 to the other. The three rows after
    // the first each change one of level, path and camera from 8/2/5, so all three must match for
    // the exception to apply.
    const struct
    {
        s16 level;
        s16 path;
        s16 camera;
        s16 second;
        s16 third;
    } cases[] = {
        {8, 2, 5, 0, 0}, // this camera keeps them on the spot
        {8, 2, 4, 3, -3},
        {8, 1, 5, 3, -3},
        {7, 2, 5, 3, -3},
        {1, 1, 0, 3, -3},
    };
    const Map savedMap = gMap_5C3030;
    for (const auto& c : cases)
    {
        // Build would lay out a new world for each guard, but here three of them must exist
        // together on one record.
        UseWorld({LivingWorld::Floor(400, 700, kY)}, {{}, {GuardRecord{}.Desc()}});
        mRecord = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Grox_15, 0);
        ASSERT_NE(mRecord, nullptr);
        gMap_5C3030.currentLevel = c.level;
        gMap_5C3030.currentPath = c.path;
        gMap_5C3030.currentCamera = c.camera;
        std::vector<Grox*> guards;
        for (s32 i = 0; i < 3; i++)
        {
            guards.push_back(mivo_new<Grox>());
            guards.back()->ctor_4B1370(mRecord, 0xFFFF);
        }
        const std::string what = std::to_string(c.level) + "/" + std::to_string(c.path) + "/" + std::to_string(c.camera);
        EXPECT_EQ(guards[0]->mDrawOffsetX, 0) << what;
        EXPECT_EQ(guards[1]->mDrawOffsetX, c.second) << what;
        EXPECT_EQ(guards[2]->mDrawOffsetX, c.third) << what;
        // Destroyed only after the checks, because the offsets depend on the earlier guards still
        // being there.
        for (Grox* guard : guards)
        {
            Destroy(guard);
        }
    }
    gMap_5C3030 = savedMap;
}

} // namespace

} // namespace GroxConstructionTests
