/*
 * Checks a dog's 120-byte save record both ways: which bytes a save writes, what dog the loader
 * builds from them, and which records it turns down. A typical test moves the dog's fields off
 * their start values, saves into a buffer filled with a marker byte, destroys the dog and restores
 * a second one from the buffer. Loading also changes the global dog count and the dogs' random
 * index, so tests set or check these around the destroy and restore steps.
 */
#include "TessaroLibMivo/Creatures/Durg/DurgWorld.hpp"
#include "TessaroLibMivo/Creatures/BeastSaveTestKit.hpp"

#include "Core/SavedTime.hpp"
#include "Creatures/BeastFrame.hpp"
#include "Hazards/Bullet.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace DurgSaveTests {

namespace {

using namespace DurgWorld;

using BeastSaveTestKit::FieldAt;

class DurgSaveTest : public DurgWorldTest
{
protected:
    static std::vector<u8> Save(Durg* dog, u8 fill = 0xAB)
    {
        // The buffer starts out as the fill byte and padding the save skips keeps it, so two saves
        // can compare equal only when they use the same fill.
        return BeastSaveTestKit::Save(dog, fill);
    }

    static std::vector<Durg*> Dogs() { return Fixtures::ObjectsOfType<Durg>(MivoTypes::eDurg_126); }

    // The dog the record makes, with its first update's fix-up alone (no brain, no motion).
    static Durg* Restore(const std::vector<u8>& bytes)
    {
        // The record names other objects by their path record info, not by object id. This is the
        // step of the first update that turns those references back into ids.
        const auto references = [](Durg& d) { return d.FrameReferences(); };
        return BeastSaveTestKit::Restore<Durg>(MivoTypes::eDurg_126, &Durg::CreateFromSaveState_4C54F0,
                                               bytes, references);
    }

    // A dog that has been about: every saved field away from its start value.
    static void Stir(Durg* dog)
    {
        // Positions and speeds are raw 16.16 values: 0x2270000 is 551, -0x18000 is -1.5 and 0x4000
        // is 0.25. Varied values make a field written at another's offset likely to show.
        dog->mPosX = FP_FromRaw(0x2270000);
        dog->mVelocityX = FP_FromRaw(-0x18000);
        dog->mVelocityY = FP_FromRaw(0x4000);
        dog->mRed = 11;
        dog->mGreen = 22;
        dog->mBlue = 33;
        dog->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        dog->mHealth = FP_FromRaw(0x170F);
        dog->mNextMotion = 3;
        // The record keeps the whole part alone in two bytes, so 200.75 is saved as 200.
        dog->mLastLineY = FP_FromDouble(200.75);
        dog->mBrainIndex = Durg::eBrainChasingJex_2;
        dog->mBrainSubState = 11;
        dog->mTimer = 4321;
        dog->mFallSlowdown = FP_FromRaw(19660);
        dog->mGrowlPending = 1;
        dog->mAckCount = 2;
        dog->mResponseIndex = 1;
        dog->mResponseStep = 3;
        dog->mAnger = 44;
        dog->mJumpEffort = 63;
        dog->mScratchTimer = 700;
        dog->mGrowlTimer = 650;
        dog->mChaseDelay = 9;
        dog->mDurgFlags |= Durg::kStoppedOnLeft | Durg::kSentByGrox | Durg::kRingHit | Durg::kStepDone;
        dog->mDurgFlags &= static_cast<u16>(~Durg::kWaryOfThrows);
        sDurgRandomIdx_BAF7F0 = 77;
    }
};

TEST_F(DurgSaveTest, TheRecordHoldsEachFieldAtItsOffsetAndLeavesTheRestAlone)
{
    Durg* dog = BuildOnFloor();
    LivingWorld::Living* target = Make(FP(kStartX + 50), FP(kFloorY));
    target->mTlvInfo = 0x4321;
    LivingWorld::Living* guard = Make(FP(kStartX - 50), FP(kFloorY), FP(1), MivoTypes::eGrox_125);
    guard->mTlvInfo = 0x5432;
    Stir(dog);
    // The save looks these ids up and writes the found object's mTlvInfo: 0x4321 at 0x44 for the
    // target and 0x5432 at 0x54 for the guard. An id that finds nothing is written as -1, as the
    // bone's is at 0x6C.
    dog->mTargetId = target->mObjectId;
    dog->mListenedGroxId = guard->mObjectId;
    dog->mBoneId = 0x7777; // no such object
    sControlledCharacter_5C1B8C = dog;
    const std::vector<u8> b = Save(dog);

    const struct
    {
        std::size_t at;
        s32 width;
        s32 value;
    } fields[] = {
        {0x00, 2, 126},         {0x04, 4, dog->mTlvInfo}, {0x08, 4, 0x2270000}, {0x0C, 4, dog->mPosY.fpValue},
        {0x10, 4, -0x18000},    {0x14, 4, 0x4000},        {0x18, 2, 1},          {0x1A, 2, 0},
        {0x1C, 4, 0x10000},     {0x20, 2, 11},            {0x22, 2, 22},         {0x24, 2, 33},
        {0x26, 2, 1},           {0x28, 2, 0},             {0x2A, 2, dog->mAnimation.mCurrentFrame},
        {0x2C, 2, dog->mAnimation.mFrameChangeCounter},   {0x2E, 1, 1},          {0x2F, 1, 1},
        {0x30, 4, 0x170F},      {0x34, 2, 0},             {0x36, 2, 3},          {0x38, 2, 200},
        {0x3A, 2, 0},           {0x3C, 4, -1},            {0x40, 4, dog->mDurgTlvInfo},
        {0x44, 4, 0x4321},      {0x48, 2, 2},             {0x4A, 2, 11},         {0x4C, 4, 4321},
        {0x50, 4, 19660},       {0x54, 4, 0x5432},        {0x58, 2, 1},          {0x5A, 2, 2},
        {0x5C, 2, 1},           {0x5E, 2, 3},             {0x60, 2, 44},         {0x62, 2, 63},
        {0x64, 4, 700},         {0x68, 4, 650},           {0x6C, 4, -1},         {0x70, 2, 9},
        {0x72, 1, 77},          {0x74, 2, 0x200 | 0x100 | 0x80 | 0x10 | 0x4 | 0x2},
    };
    for (const auto& f : fields)
    {
        EXPECT_EQ(FieldAt(b, f.at, f.width), f.value) << "offset " << f.at;
    }
    // These are the padding bytes between the fields and the last two of the 120; they must still
    // hold the fill.
    for (const std::size_t at : {0x02u, 0x03u, 0x73u, 0x76u, 0x77u})
    {
        EXPECT_EQ(b[at], 0xAB) << "offset " << at;
    }

    // A dog that must not be saved writes nothing.
    dog->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
    std::vector<u8> none(120, 0xAB);
    EXPECT_EQ(dog->vGetSaveState(none.data()), 0);
    EXPECT_EQ(none, std::vector<u8>(120, 0xAB));
}

TEST_F(DurgSaveTest, WriteRestoreWriteGivesTheSameBytesForARecordDogAndASpawnedOne)
{
    for (const bool spawned : {false, true})
    {
        SCOPED_TRACE(spawned ? "spawned" : "from its record");
        Fixtures::DurgFields asleep;
        asleep.startAsleep = 1;
        Durg* dog = spawned ? Spawn() : BuildOnFloor(asleep);
        LivingWorld::Living* target = Make(FP(kStartX + 50), FP(kFloorY));
        target->mTlvInfo = 0x4321;
        Stir(dog);
        // Motion 20 uses animation block 2, which the restored dog must select again.
        // SetAnimFrame_4C42A0 starts the animation over, so the frame and its counter are set
        // after it; the other way round they would be lost.
        dog->mCurrentMotion = Durg::eEating_20;
        dog->SetAnimFrame_4C42A0();
        dog->mAnimation.mCurrentFrame = 4;
        dog->mAnimation.mFrameChangeCounter = 1;
        dog->mTargetId = target->mObjectId;
        const std::vector<u8> first = Save(dog);
        const u16 flagsBefore = dog->mDurgFlags;
        Destroy(dog);

        // Zeroed so that the 77 checked below can come only from the record.
        sDurgRandomIdx_BAF7F0 = 0;
        Durg* back = Restore(first);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->mTargetId, target->mObjectId) << "the reference found again";
        EXPECT_EQ(back->mDurgFlags, flagsBefore) << "the asleep option comes from the record";
        EXPECT_NE(back->mCollisionLine, nullptr) << "the floor found again";
        EXPECT_EQ(back->mResBlockIndex, 2);
        EXPECT_EQ(sDurgRandomIdx_BAF7F0, 77);
        EXPECT_EQ(Save(back), first);

        // A target gone by the save is saved as none and the load leaves the dog without one.
        Destroy(target);
        const std::vector<u8> second = Save(back);
        EXPECT_EQ(FieldAt(second, 0x44, 4), -1);
        Destroy(back);
        Durg* again = Restore(second);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->mTargetId, -1);
        Destroy(again);
        EXPECT_EQ(sDurgCount_BAF7F2, 0);
    }
}

// Starts from bytes instead of a dog, so a value the loader drops or the save alters shows as a
// difference between input and output. Raw 0x2300000 is x 560, 0xC80000 is y 200 and 0x8000 is
// half scale.
TEST_F(DurgSaveTest, ARecordReadIntoADogGivesBackItsBytesWithTheFillerKept)
{
    Fixtures::DurgSaveFields f;
    f.xRaw = 0x2300000;
    f.yRaw = 0xC80000;
    f.scaleRaw = 0x8000;
    f.facingLeft = 1;
    f.animMotion = Durg::eRun_2;
    f.frame = 5;
    f.currentMotion = Durg::eRun_2;
    f.nextMotion = Durg::eJumpForwards_18;
    f.lastLineY = 200;
    f.brain = Durg::eBrainChasingJex_2;
    f.subState = 2;
    f.timer = 99;
    f.anger = 30;
    f.chaseDelay = 4;
    f.randomIdx = 200;
    f.flags = 0x200 | 0x40 | 0x1;
    f.filler = 0xCD;
    f.path = 1;
    f.level = 0;
    const std::vector<u8> record = Fixtures::DurgSaveRecord(f);
    // The world has a floor but no path records, so this dog must load without needing one.
    UseWorld({Floor()}, {});
    Durg* dog = Restore(record);
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->mSpareFlag, 1);
    EXPECT_EQ(dog->mDurgFlags, Durg::kListensToGrox | Durg::kWaryOfThrows);
    EXPECT_EQ(dog->mAnimation.mFrameTableOffset, LivingWorld::TableOf(sDurg_motion_anim_ids[Durg::eRun_2]));
    EXPECT_EQ(dog->mAnimation.mCurrentFrame, 5);
    // Saved with the record's own filler; the default fill would differ in the padding.
    EXPECT_EQ(Save(dog, 0xCD), record);
}

TEST_F(DurgSaveTest, ADogShotBeforeASaveIsCountedOffOnceAcrossTheLoad)
{
    Durg* dog = BuildOnFloor();
    auto* bullet = mivo_new<Bullet>();
    bullet->ctor_414540(nullptr, BulletType::eLevelShot_0, FP(kStartX), FP(kFloorY - 20), FP(640), 0, FP(1), 0);
    dog->vTakeDamage(bullet);
    EXPECT_EQ(sDurgCount_BAF7F2, 0);
    const std::vector<u8> bytes = Save(dog);
    // Bit 0x20 carries the mark that the dog is already off the count. Without it the loader would
    // leave the constructor's count of 1 in place for a dog that is dying.
    EXPECT_EQ(FieldAt(bytes, 0x74, 2) & 0x20, 0x20);
    Destroy(dog);
    EXPECT_EQ(sDurgCount_BAF7F2, 0);

    Durg* back = Restore(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(sDurgCount_BAF7F2, 0) << "counted by its constructor, taken off by the loader";
    Destroy(back);
    EXPECT_EQ(sDurgCount_BAF7F2, 0);
}

// Dying, the dog smokes until some frames before its timer: a timer of the lowest value once
// overflowed that lead, and comes back within reach of the frame counter.
TEST_F(DurgSaveTest, ATimerBeyondWhatTheGameWritesComesBackWithinReach)
{
    constexpr s32 kNow = 4000;
    // Values within kSavedTimeReach of the frame counter are kept, as 4090 is at frame 4000;
    // values outside are pulled to the nearer end of that range.
    const struct
    {
        s32 saved;
        s32 restored;
    } cases[] = {
        {kNow + 90, kNow + 90},
        {0, 0},
        {static_cast<s32>(0x80000000u), kNow - kSavedTimeReach},
        {0x7FFFFFFF, kNow + kSavedTimeReach},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.saved);
        Durg* dog = BuildOnFloor();
        std::vector<u8> bytes = Save(dog);
        Destroy(dog);
        std::memcpy(bytes.data() + offsetof(Durg_State, mTimer), &c.saved, sizeof(c.saved));
        // The limits are taken from the frame counter at load time, so it must be set before
        // Restore.
        sGnFrame_5C1B84 = kNow;
        Durg* back = Restore(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->mTimer, c.restored);
        Destroy(back);
    }
}

TEST_F(DurgSaveTest, ARecordDogWhosePathRecordIsGoneIsLeftOutWithAWarning)
{
    Durg* dog = BuildOnFloor();
    std::vector<u8> bytes = Save(dog);
    Destroy(dog);
    // Offset 0x40 holds the info of the path record the dog was built from. 0x12345 matches none,
    // and the warning prints it in decimal, 74565.
    const s32 missing = 0x00012345;
    std::memcpy(bytes.data() + 0x40, &missing, sizeof(missing));
    Fixtures::LogCapture log;
    EXPECT_EQ(Durg::CreateFromSaveState_4C54F0(bytes.data(), bytes.size()), 120);
    EXPECT_TRUE(Dogs().empty());
    EXPECT_TRUE(log.Contains("[W] Durg save record: no dog record " + std::to_string(missing)));
    EXPECT_EQ(sDurgCount_BAF7F2, 0);
}

TEST_F(DurgSaveTest, ARecordWithAFieldTheDogCannotHaveIsFatalBeforeAnythingIsBuilt)
{
    UseWorld({Floor()}, {});
    // Copies the low width bytes of the value into an otherwise good record, so -2 at width 2 is
    // stored as FE FF. One field is wrong at a time, which ties the message to that field.
    const auto with = [](std::size_t at, s32 width, s32 value) {
        Fixtures::DurgSaveFields f;
        std::vector<u8> bytes = Fixtures::DurgSaveRecord(f);
        std::memcpy(bytes.data() + at, &value, static_cast<std::size_t>(width));
        return bytes;
    };
    const std::vector<u8> good = Fixtures::DurgSaveRecord({});
    const s32 idleFrames = FramesOf(Durg::eIdle_0);
    // Motions and the brain index start at 0, so the 24 motions end at 23 and the 4 brains at 3.
    // The next motion, the frame and the line type also allow -1. The scale 0x9000 lies between
    // half, 0x8000, and full, 0x10000.
    const std::vector<Fixtures::RefusedRecord> refused = {
        {"short", good, 119, {"length", "119 bytes"}},
        {"animation's motion", with(0x28, 2, 24), 120, {"animation's motion", "(offset 40)", "24"}},
        {"current motion", with(0x34, 2, -1), 120, {"current motion", "(offset 52)", "-1"}},
        {"next motion below -1", with(0x36, 2, -2), 120, {"next motion", "(offset 54)", "-2"}},
        {"next motion past the table", with(0x36, 2, 24), 120, {"next motion", "24"}},
        {"brain", with(0x48, 2, 4), 120, {"brain index", "(offset 72)", "4"}},
        {"frame", with(0x2A, 2, idleFrames), 120, {"animation's frame", "(offset 42)", std::to_string(idleFrames)}},
        {"frame below -1", with(0x2A, 2, -2), 120, {"animation's frame", "-2"}},
        {"sprite scale", with(0x1C, 4, 0x9000), 120, {"sprite scale", "(offset 28)", std::to_string(0x9000)}},
        {"line type", with(0x3A, 2, 256), 120, {"line type", "(offset 58)", "256"}},
        {"line type below -1", with(0x3A, 2, -2), 120, {"line type", "-2"}},
    };
    // The last function is the check after a refusal: an empty list and a count of 0 show that the
    // fields were tested before a dog was constructed.
    Fixtures::ExpectRecordsRefused(
        refused, "Durg save record",
        [](const u8* bytes, std::size_t length) { Durg::CreateFromSaveState_4C54F0(bytes, length); },
        [] { return Dogs().empty() && sDurgCount_BAF7F2 == 0; });

    // The last frame of the table is still a frame, and -1 is an animation not stepped yet.
    Restore(with(0x2A, 2, idleFrames - 1));
    Restore(with(0x2A, 2, -1));
}

TEST_F(DurgSaveTest, TheQuickLoadTableRebuildsADogFromItsRecord)
{
    // The entry ties the type number to a loader and its record size. Calling the reader through
    // the entry shows that it really builds a dog.
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(126);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->bytes, 120);
    EXPECT_STREQ(entry->name, "Durg::CreateFromSaveState_4C54F0");
    UseWorld({Floor()}, {});
    const std::vector<u8> record = Fixtures::DurgSaveRecord({});
    EXPECT_EQ(entry->reader(record.data(), record.size()), 120);
    EXPECT_EQ(Dogs().size(), 1u);
}

} // namespace

} // namespace DurgSaveTests
