/*
 * Checks the guard's 128-byte save record in both directions: what vGetSaveState writes, and what
 * CreateFromSaveState_41AE80 accepts, refuses and builds. The writer is tested by reading raw
 * bytes back at fixed offsets, the reader through records made by the fixture helpers or by an
 * earlier save. A restore works in two stages: the reader creates the guard from the path record
 * its key names, and the first vUpdate then resolves the collision line and object ids. The tests
 * therefore check a restored guard before and after that update. Each restored guard is destroyed
 * before the next restore, because the tests expect to find a single one in the object list.
 */
#include "TessaroLibMivo/Creatures/CrawlingGrox/CrawlingGroxWorld.hpp"

#include "Core/GameLists.hpp"
#include "Core/SavedTime.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/LevelFileLoader.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace CrawlingGroxSaveTests {

namespace {

using namespace CrawlingGroxWorld;

// Copies the bytes instead of casting the pointer, since an offset into a byte vector promises no
// alignment. There is no bounds check, so at + 2 must not pass the end. The result is signed: the
// bytes FF FF read as -1, which is how a missing line shows up at offset 58.
s16 S16At(const std::vector<u8>& b, std::size_t at)
{
    s16 v = 0;
    std::memcpy(&v, b.data() + at, sizeof(v));
    return v;
}

// Four-byte counterpart of S16At with the same need for at + 4 to stay inside the vector. A value
// with its top bit set comes back negative, so expected values such as 0xCAFEF00D are cast to s32
// before comparing.
s32 S32At(const std::vector<u8>& b, std::size_t at)
{
    s32 v = 0;
    std::memcpy(&v, b.data() + at, sizeof(v));
    return v;
}

// Keeps a second animation file in the heap beside the guard's own one, so that restores find both
// in place. A test that wants them missing has to free them itself.
class CrawlingGroxSaveTest : public CrawlingGroxWorldTest
{
protected:
    void SetUp() override
    {
        CrawlingGroxWorldTest::SetUp();
        // The gibs' file is there, so that a restore loads nothing.
        mGibs = PutInHeap(Fixtures::WriteAnimResource(LivingWorld::StandingFigure()).bytes,
                          static_cast<u32>(Fixtures::kGroxGibsResourceId));
    }

    void TearDown() override
    {
        // Null when a test has already released the file and cleared the handle; without the check
        // it would be released twice.
        if (mGibs)
        {
            ResourceManager::FreeResource_49C330(mGibs);
        }
        CrawlingGroxWorldTest::TearDown();
    }

    // The fill byte marks what the writer never touched. The default 0xAB exposes gaps between
    // fields, while a fill of 0 lets two whole records be compared. A wrong return value is
    // reported but the buffer is still handed back.
    std::vector<u8> Save(CrawlingGrox* guard, u8 fill = 0xAB)
    {
        std::vector<u8> bytes(CrawlingGrox::kSaveStateSize, fill);
        EXPECT_EQ(guard->vGetSaveState(bytes.data()), 128);
        return bytes;
    }

    // Worked out afresh from mRecord on each call, so mRecord must point at a record of the path
    // now in use. This is the key by which a restore finds its record.
    u32 Key() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(mRecord); }

    // Owned by the fixture; set it back to null after freeing it in a test.
    u8** mGibs = nullptr;
};

TEST_F(CrawlingGroxSaveTest, TheRecordHoldsEachFieldAtItsOffsetAndLeavesTheRestAlone)
{
    CrawlingGrox* guard = BuildOnFloor();
    // Positions are 16.16 fixed point: 0x2260000 is 550 and 0xC80000 is 200. The values differ
    // from field to field where they can, so that two swapped offsets would show.
    guard->mPosX = FP_FromRaw(0x2260000);
    guard->mPosY = FP_FromRaw(0xC80000);
    guard->mVelocityX = FP_FromRaw(-0x18000);
    guard->mVelocityY = FP_FromRaw(0x4000);
    guard->mRed = 11;
    guard->mGreen = 22;
    guard->mBlue = 33;
    guard->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    guard->mHealth = FP_FromRaw(0x170F);
    guard->mNextMotion = 3;
    // Saved as a whole number in two bytes: 100.75 is expected as 100 at offset 56, and the
    // fraction is lost.
    guard->mLastLineY = FP_FromDouble(100.75);
    // The brain is stored as its index in the brain table, so this one must appear as 3 at offset
    // 72.
    guard->SetBrain(&CrawlingGrox::Brain_3_Possessed_41A5B0);
    guard->mBrainSubState = 2;
    guard->mBrainTimer = 4321;
    guard->mFallDeceleration = FP_FromInteger(1);
    guard->mPossessedDuringChant = 1;
    guard->mReturnLevel = 4;
    guard->mReturnPath = 5;
    guard->mReturnCamera = 6;
    guard->mSpareU32 = 0xCAFEF00D;
    guard->mButtonId = 71;
    guard->mSpareId = 72;
    guard->mTransformedId = 73;
    guard->mSpeakWord = 9;
    guard->mNextSpeechTime = 999;
    Steer(guard);
    const std::vector<u8> b = Save(guard);

    // Each row is offset, width in bytes and expected value. Offset 0 holds the type number 26.
    // Offset 4 holds the base's own id and offset 68 the path record's key, which are two
    // different values and must not be mixed up.
    const struct
    {
        std::size_t at;
        s32 width;
        s32 value;
    } fields[] = {
        {0, 2, 26},       {4, 4, guard->mTlvInfo}, {8, 4, 0x2260000}, {12, 4, 0xC80000}, {16, 4, -0x18000},
        {20, 4, 0x4000},  {28, 4, 0x10000},        {32, 2, 11},       {34, 2, 22},       {36, 2, 33},
        {38, 2, 1},       {40, 2, 9},              {52, 2, 9},        {54, 2, 3},        {48, 4, 0x170F},
        {56, 2, 100},     {58, 2, 0},              {64, 1, 1},        {68, 4, static_cast<s32>(Key())},
        {72, 4, 3},       {80, 2, 2},              {84, 4, 4321},     {88, 4, 0x10000},  {94, 2, 1},
        {96, 2, 4},       {98, 2, 5},              {100, 2, 6},       {102, 2, 0},       {104, 4, static_cast<s32>(0xCAFEF00D)},
        {108, 4, 71},     {112, 4, 72},            {116, 4, 73},      {120, 1, 9},       {122, 2, 0},
        {124, 4, 999},    {46, 1, 1},              {47, 1, 1},
    };
    for (const auto& f : fields)
    {
        // The width picks the reader. One-byte fields are taken as u8 without sign, so 0xFF would
        // read as 255 and not as -1.
        const s32 got = f.width == 4 ? S32At(b, f.at) : f.width == 2 ? S16At(b, f.at) : b[f.at];
        EXPECT_EQ(got, f.value) << "offset " << f.at;
    }
    // These bytes belong to no field, for example 2 and 3 between the two-byte type and the
    // four-byte id at 4. They must keep the fill, which shows that the writer sets single fields
    // and does not clear the block first.
    for (const std::size_t at : {2u, 3u, 60u, 61u, 62u, 63u, 65u, 66u, 67u, 76u, 79u, 82u, 83u, 92u, 93u, 121u})
    {
        EXPECT_EQ(b[at], 0xAB) << "offset " << at;
    }
    Destroy(guard);
}

// Two special cases of the writer. A guard off any line still gets a full record, with -1 as its
// line type. An electrocuted one gets none: the return value 0 tells the caller that no bytes were
// used.
TEST_F(CrawlingGroxSaveTest, WithoutALineTheTypeIsMinusOneAndAnElectrocutedGuardWritesNothing)
{
    CrawlingGrox* guard = BuildOnFloor();
    guard->mCollisionLine = nullptr;
    EXPECT_EQ(S16At(Save(guard), 58), -1);
    guard->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
    // Filled with a known byte and compared as a whole, so that even a partial write before the
    // early return would be caught.
    std::vector<u8> bytes(128, 0xEE);
    EXPECT_EQ(guard->vGetSaveState(bytes.data()), 0);
    EXPECT_EQ(bytes, std::vector<u8>(128, 0xEE));
    Destroy(guard);
}

// Quickload picks the reader by type number, so the entry for 26 must name this reader and the
// same 128 bytes that the writer reports.
TEST_F(CrawlingGroxSaveTest, QuickLoadTakesItsRecordsThroughItsReader)
{
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(26);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->reader, &CrawlingGrox::CreateFromSaveState_41AE80);
    EXPECT_EQ(entry->bytes, 128);
}

// Written, read back, its line and ids found again by its first frame, written again: the same.
TEST_F(CrawlingGroxSaveTest, ARestoredGuardFindsItsLineAndIdsAndWritesTheSameRecordAgain)
{
    CrawlingGrox* guard = BuildOnFloor();
    LivingWorld::Living* button = Make(FP_FromInteger(600), FP_FromInteger(kFloorY));
    // Its record key is its first id: the remap finds it again.
    ASSERT_EQ(button->mTlvInfo, button->mObjectId);
    // One id belongs to a living object and the next to none, so the first update has to keep the
    // one and drop the other.
    guard->mButtonId = button->mObjectId;
    guard->mTransformedId = 123456; // gone since
    guard->mLastLineY = FP_FromDouble(100.75);
    guard->mHealth = FP_FromRaw(0x8000);
    guard->mBrainTimer = 77;
    // Filled with 0, as the second save is, so that bytes outside the fields agree and the two
    // records can be compared whole.
    const std::vector<u8> first = Save(guard, 0);
    // Goes before the restore, so that the guard found in the list afterwards can only be the
    // restored one.
    Destroy(guard);

    const s32 objects = gBaseGameObject_list_BB47C4->Size();
    ASSERT_EQ(CrawlingGrox::CreateFromSaveState_41AE80(first.data(), first.size()), 128);
    ASSERT_EQ(gBaseGameObject_list_BB47C4->Size(), objects + 1);
    std::vector<CrawlingGrox*> made = LivingWorld::ListedOf<CrawlingGrox>();
    ASSERT_EQ(made.size(), 1u);
    CrawlingGrox* restored = made[0];
    EXPECT_TRUE(restored->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave);
    // The line is not looked up while the record is read. Until the first update the guard carries
    // only the saved line type and the flag that asks for the lookup.
    EXPECT_EQ(restored->mCollisionLine, nullptr);
    EXPECT_EQ(restored->mLastLineY, FP_FromInteger(100));
    EXPECT_EQ(restored->mLastTintR, 127);
    EXPECT_EQ(restored->mSavedLineType, 0);
    EXPECT_EQ(restored->mTlvInfo, S32At(first, 4));

    // The first frame clears the flag, finds the line and remaps the ids: the button's id stays
    // valid, 123456 becomes -1, and the spare id, -1 from the start, stays so.
    restored->vUpdate();
    EXPECT_FALSE(restored->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave);
    EXPECT_EQ(restored->mCollisionLine, LineAt(0));
    EXPECT_EQ(restored->mButtonId, button->mObjectId);
    EXPECT_EQ(restored->mTransformedId, -1);
    EXPECT_EQ(restored->mSpareId, -1);

    std::vector<u8> again = Save(restored, 0);
    // The one id that was gone is -1 now.
    std::vector<u8> expected = first;
    const s32 none = -1;
    // Offset 116 is where mTransformedId is stored. It is the one field allowed to differ, and
    // mLastLineY agrees because the first save had already cut it to 100.
    std::memcpy(expected.data() + 116, &none, sizeof(none));
    EXPECT_EQ(again, expected);
    Destroy(restored);
    Destroy(button);
}

// Neither of the guard's files in the heap: the restore loads both by name, finds its record again
// (a load may move it) and builds the guard from it.
TEST_F(CrawlingGroxSaveTest, ARestoreLoadsTheFilesThatAreMissingAndBuildsFromItsRecordFoundAgain)
{
    Fixtures::CrawlingGroxFields f;
    // The switch id is part of the path record and is not set in the save fields, so reading 33
    // from the restored guard proves that the path record was found and used.
    f.panicSwitchId = 33;
    CrawlingGrox* built = BuildOnFloor(f);
    // The guard was built only to lay out the world with its record; the restore must make its
    // own.
    Destroy(built);
    ResourceManager::FreeResource_49C330(mOwnFile);
    ResourceManager::FreeResource_49C330(mGibs);
    mOwnFile = nullptr;
    mGibs = nullptr;
    const Fixtures::ArchiveFile gibsFile{
        "GRXBLOW.BAN",
        Fixtures::WriteResourceChain({{ResourceManager::Resource_Anim, static_cast<u32>(Fixtures::kGroxGibsResourceId),
                                       Fixtures::WriteAnimResource(LivingWorld::StandingFigure()).bytes, 1, 0}})};
    // Provides the two files under their names for the restore to load. It is kept until the
    // loaded resources have been released at the end.
    auto loader = std::make_unique<Fixtures::LevelFileLoader>(
        std::vector<Fixtures::ArchiveFile>{Fixtures::CrawlingGroxBundleFile(), gibsFile});
    ASSERT_TRUE(loader->ok);
    // Makes sure neither file is in the heap any more; otherwise the restore could succeed without
    // loading anything.
    for (const s32 id : {Fixtures::kCrawlingGroxResource, Fixtures::kGroxGibsResourceId})
    {
        ASSERT_EQ(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(id), 0, 0),
                  nullptr);
    }

    Fixtures::CrawlingGroxSaveFields fields;
    fields.tlvInfo = Key();
    fields.xRaw = FP_FromInteger(kStartX).fpValue;
    fields.yRaw = FP_FromInteger(kFloorY).fpValue;
    const std::vector<u8> bytes = Fixtures::CrawlingGroxSaveRecord(fields);
    ASSERT_EQ(CrawlingGrox::CreateFromSaveState_41AE80(bytes.data(), bytes.size()), 128);
    std::vector<CrawlingGrox*> made = LivingWorld::ListedOf<CrawlingGrox>();
    ASSERT_EQ(made.size(), 1u);
    CrawlingGrox* guard = made[0];
    EXPECT_FALSE(guard->mFlags.Get(BaseGameObject::kDead));
    EXPECT_NE(guard->mAnimation.mAnimRes, nullptr);
    EXPECT_NE(guard->mResources.ItemAt(1), nullptr);
    EXPECT_EQ(guard->RecordField(CrawlingGroxRecord::kPanicSwitchId), 33);
    Destroy(guard);
    for (const s32 id : {Fixtures::kCrawlingGroxResource, Fixtures::kGroxGibsResourceId})
    {
        // Frees repeatedly until the lookup finds nothing, since one release need not be the last
        // reference to a loaded file.
        while (u8** handle = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                                       static_cast<u32>(id), 0, 0))
        {
            ResourceManager::FreeResource_49C330(handle);
        }
    }
    loader.reset();
}

TEST_F(CrawlingGroxSaveTest, ARecordSavedWithoutALineComesBackWithoutOneAndOnItsLastFrame)
{
    CrawlingGrox* built = BuildOnFloor();
    Destroy(built);
    Fixtures::CrawlingGroxSaveFields f;
    f.tlvInfo = Key();
    f.xRaw = FP_FromInteger(kStartX).fpValue;
    f.yRaw = FP_FromInteger(kFloorY).fpValue;
    // A line type of -1 means there is no line to search for, so the first update must leave
    // mCollisionLine null instead of attaching the guard to the floor at its position.
    f.lineType = -1;
    f.animMotion = 3;
    f.currentMotion = 3;
    // Frames count from 0, so this is the last one. The restore has to set the last-frame flag
    // itself, because no animation step has run yet to do so.
    f.frame = static_cast<s16>(FramesOf(3) - 1);
    f.controlled = 1;
    f.brainIndex = 2;
    f.brainSubState = 8;
    const std::vector<u8> bytes = Fixtures::CrawlingGroxSaveRecord(f);
    ASSERT_EQ(CrawlingGrox::CreateFromSaveState_41AE80(bytes.data(), bytes.size()), 128);
    std::vector<CrawlingGrox*> made = LivingWorld::ListedOf<CrawlingGrox>();
    ASSERT_EQ(made.size(), 1u);
    CrawlingGrox* guard = made[0];
    EXPECT_EQ(sControlledCharacter_5C1B8C, guard);
    EXPECT_TRUE(guard->BrainIs(&CrawlingGrox::Brain_2_PanicGetALocker_419FE0));
    EXPECT_EQ(guard->mBrainSubState, 8);
    // Animation rows follow the motions from 455 on, so motion 3 uses row 458.
    EXPECT_EQ(guard->mAnimation.mFrameTableOffset, LivingWorld::TableOf(458));
    EXPECT_EQ(guard->mAnimation.mCurrentFrame, FramesOf(3) - 1);
    EXPECT_TRUE(guard->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame);
    EXPECT_EQ(guard->mSavedLineType, -1);
    guard->vUpdate();
    EXPECT_EQ(guard->mCollisionLine, nullptr);
    Destroy(guard);
}

// Falling to its death the guard cries at twice the frames it has left: a timer the game cannot
// have written once overflowed that, and comes back within reach of the frame counter.
TEST_F(CrawlingGroxSaveTest, ADeathDropTimerBeyondWhatTheGameWritesComesBackWithinReach)
{
    CrawlingGrox* built = BuildOnFloor();
    Destroy(built);
    constexpr s32 kNow = 5000;
    // Set before any restore, because the saved timer is limited relative to the current frame.
    // 5040 and 4997 lie close to 5000 and pass unchanged, while the two extremes are pulled to
    // kSavedTimeReach above or below it.
    sGnFrame_5C1B84 = kNow;
    const struct
    {
        s32 saved;
        s32 restored;
    } cases[] = {
        {kNow + 40, kNow + 40},
        {kNow - 3, kNow - 3},
        {0x7FFFFFF0, kNow + kSavedTimeReach},
        {static_cast<s32>(0x80000000u), kNow - kSavedTimeReach},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.saved);
        Fixtures::CrawlingGroxSaveFields f;
        f.tlvInfo = Key();
        f.xRaw = FP_FromInteger(kStartX).fpValue;
        f.yRaw = FP_FromInteger(kFloorY).fpValue;
        // No health, brain 4 and sub-state 5 are the state in which a death drop leaves the guard,
        // the one that uses the timer for its cry.
        f.healthRaw = 0;
        f.brainIndex = 4;
        f.brainSubState = 5;
        f.brainTimer = c.saved;
        const std::vector<u8> bytes = Fixtures::CrawlingGroxSaveRecord(f);
        ASSERT_EQ(CrawlingGrox::CreateFromSaveState_41AE80(bytes.data(), bytes.size()), 128);
        std::vector<CrawlingGrox*> made = LivingWorld::ListedOf<CrawlingGrox>();
        ASSERT_EQ(made.size(), 1u);
        CrawlingGrox* guard = made[0];
        EXPECT_EQ(guard->mBrainTimer, c.restored);
        // Runs the cry with the restored timer. Unlimited, 0x7FFFFFF0 less 5000 is 2147478632, and
        // twice that no longer fits in an s32.
        for (s32 frame = 0; frame < 3; ++frame)
        {
            guard->vUpdate();
            ++sGnFrame_5C1B84;
        }
        // The next case is limited against 5000 again, not against the frame these updates
        // reached.
        sGnFrame_5C1B84 = kNow;
        Destroy(guard);
    }
}

TEST_F(CrawlingGroxSaveTest, AKeyOfNoRecordBuildsNothingAndMalformedRecordsAreRefusedBeforeAnythingIsBuilt)
{
    // The second record, a death drop, supplies a key that is valid but names the wrong kind of
    // record.
    CrawlingGrox* built = Build(RecordOverFloor({}), {Floor()},
                                {{}, {Fixtures::DeathDropRecord(600, kFloorY - 10, 610, kFloorY + 10)}});
    Destroy(built);
    const u32 key = Key();
    Path_TLV* drop = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::DeathDrop_4, 0);
    ASSERT_NE(drop, nullptr);
    const u32 dropKey = mPath.TLVInfo_From_TLVPtr_4DB7C0(drop);

    Fixtures::CrawlingGroxSaveFields good;
    good.tlvInfo = key;
    Fixtures::CrawlingGroxSaveFields elsewhere = good;
    // A key that matches no record is not an error: the reader still reports 128 bytes, so that
    // the records after it can be read, but builds no guard.
    elsewhere.tlvInfo = key + 0x10000000u;
    const std::vector<u8> away = Fixtures::CrawlingGroxSaveRecord(elsewhere);
    const s32 objects = gBaseGameObject_list_BB47C4->Size();
    EXPECT_EQ(CrawlingGrox::CreateFromSaveState_41AE80(away.data(), away.size()), 128);
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), objects);

    // Every case starts from a fresh copy of the good fields and changes just what it is given, so
    // a refusal can be traced to that one field.
    const auto with = [good](auto change) {
        Fixtures::CrawlingGroxSaveFields f = good;
        change(f);
        return f;
    };
    // The frame limit comes from motion 9. With n frames, -1 to n - 1 are accepted and n is
    // refused.
    const s16 snoozeFrames = static_cast<s16>(FramesOf(9));
    // Values just outside their ranges: brains run from 0 to 5, motions from 0 to 17, and the next
    // motion may also be -1. Words end at 20 with 255 for none, so 254 is refused too. Each
    // message must name the offset and the bad value.
    const struct
    {
        const char* name;
        Fixtures::CrawlingGroxSaveFields fields;
        std::size_t length;
        std::vector<std::string> says;
    } cases[] = {
        {"cut short", good, 127, {"length", "127 bytes"}},
        {"brain 6", with([](auto& f) { f.brainIndex = 6; }), 128, {"brain index (offset 72) is 6"}},
        {"brain -1", with([](auto& f) { f.brainIndex = -1; }), 128, {"brain index (offset 72) is -1"}},
        {"motion 18", with([](auto& f) { f.animMotion = 18; }), 128, {"(offset 40) is 18"}},
        {"motion -1", with([](auto& f) { f.currentMotion = -1; }), 128, {"(offset 52) is -1"}},
        {"next motion 18", with([](auto& f) { f.nextMotion = 18; }), 128, {"(offset 54) is 18"}},
        {"next motion -2", with([](auto& f) { f.nextMotion = -2; }), 128, {"(offset 54) is -2"}},
        {"frame past the table", with([snoozeFrames](auto& f) { f.frame = snoozeFrames; }), 128,
         {"current frame (offset 42) is " + std::to_string(snoozeFrames)}},
        {"frame -2", with([](auto& f) { f.frame = -2; }), 128, {"current frame (offset 42) is -2"}},
        {"word 21", with([](auto& f) { f.speakWord = 21; }), 128, {"speak word (offset 120) is 21"}},
        {"word 254", with([](auto& f) { f.speakWord = 254; }), 128, {"speak word (offset 120) is 254"}},
        {"line type 32", with([](auto& f) { f.lineType = 32; }), 128, {"line type (offset 58) is 32"}},
        {"a death drop's key", with([dropKey](auto& f) { f.tlvInfo = dropKey; }), 128, {"record", "kind 4"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<u8> bytes = Fixtures::CrawlingGroxSaveRecord(c.fields);
        // The reader is given c.length, not the size of the buffer, so the short case only claims
        // 127 bytes.
        const std::string message =
            Fixtures::FatalOf([&] { CrawlingGrox::CreateFromSaveState_41AE80(bytes.data(), c.length); });
        EXPECT_NE(message.find("CrawlingGrox save record"), std::string::npos) << message;
        for (const std::string& part : c.says)
        {
            EXPECT_NE(message.find(part), std::string::npos) << message;
        }
        // The object count has not moved, so the checks ran before a guard was created.
        EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), objects);
    }

    // The edges that are fine: the last frame, frame -1, no word, word 20.
    for (const auto& f : {with([snoozeFrames](auto& g) { g.frame = static_cast<s16>(snoozeFrames - 1); }),
                          with([](auto& g) { g.frame = -1; }), with([](auto& g) { g.speakWord = 20; })})
    {
        const std::vector<u8> bytes = Fixtures::CrawlingGroxSaveRecord(f);
        EXPECT_EQ(Fixtures::FatalOf([&] { CrawlingGrox::CreateFromSaveState_41AE80(bytes.data(), bytes.size()); }),
                  "");
        // Clears away each accepted guard before the next edge is tried.
        for (CrawlingGrox* g : LivingWorld::ListedOf<CrawlingGrox>())
        {
            Destroy(g);
        }
    }
}

} // namespace

} // namespace CrawlingGroxSaveTests
