/*
 * Saves and rebuilds the boss, holding the 144-byte record to account byte by byte. Most tests
 * write a boss with vGetSaveState or compose a record from BostrelSaveFields, destroy the live
 * boss, feed the bytes to CreateFromSaveState_442830 and look at what stands in the object list.
 * The old boss has to go first, since a restored one is found by being the only one there. Some of
 * the state is settled only by the first vUpdate after a load: the collision line, the fade and
 * the restored flag. Bad values must be refused before a boss exists.
 */
#include "TessaroLibMivo/Creatures/Bostrel/BostrelWorld.hpp"

#include "Core/SavedTime.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BostrelSaveTests {

using namespace BostrelTesting;

// Fills the buffer before a save, so that a byte the writer leaves alone stays recognisable. The
// expected record is composed over the same filler, and a save that writes nothing must leave it
// whole.
constexpr u8 kFiller = 0xA5;

class BostrelSaveTest : public BostrelTest
{
protected:
    static std::vector<Bostrel*> Bosses() { return LivingWorld::ListedOf<Bostrel>(); }

    // The buffer has the full record size whatever is expected. Pass 0 as expectedSize for a boss
    // that must refuse to write, then compare the bytes with plain filler.
    static std::vector<u8> Written(Bostrel* boss, s32 expectedSize = Bostrel::kSaveStateSize)
    {
        std::vector<u8> bytes(Bostrel::kSaveStateSize, kFiller);
        EXPECT_EQ(boss->vGetSaveState(bytes.data()), expectedSize);
        return bytes;
    }

    // The one boss the record rebuilt.
    static Bostrel* Restored(const std::vector<u8>& bytes)
    {
        // The reader returns the number of bytes it consumed, which stays 144 even for a record
        // that builds no boss.
        EXPECT_EQ(Bostrel::CreateFromSaveState_442830(bytes.data(), bytes.size()), 144);
        const std::vector<Bostrel*> bosses = Bosses();
        EXPECT_EQ(bosses.size(), 1u);
        return bosses.empty() ? nullptr : bosses.back();
    }

    // The key that ties a save to its map record. The reader looks at what it names: a key of
    // another kind of record is refused, and one of another path builds nothing.
    u32 RecordInfo() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(mRecord); }
};

TEST_F(BostrelSaveTest, EveryFieldLiesAtItsOffsetAndTheRecordComesBackAsWritten)
{
    Bostrel* boss = Standing();
    // The frame numbers given to the boss below, such as 490 for the last threat and 567 for the
    // brain timer, lie close to this one, so the reader has no cause to pull them into reach.
    sGnFrame_5C1B84 = 500;
    boss->mTlvInfo = 0x00010203;
    // A negative value with a fraction: both the sign and the low 16 bits have to survive the
    // trip.
    boss->mVelocityX = FP_FromRaw(-0x12345);
    boss->mVelocityY = FP_FromRaw(0x23456);
    boss->mPathId = 1;
    boss->mLevelId = 0;
    boss->mRed = 100;
    boss->mGreen = 110;
    boss->mBlue = 120;
    boss->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    boss->SetAnim_43F9C0(1, 0);
    boss->mNextMotion = 2;
    boss->mAnimation.mCurrentFrame = 3;
    boss->mAnimation.mFrameChangeCounter = 2;
    boss->mHealth = FP_FromRaw(0x8000);
    boss->mLastLineY = FP(kY);
    boss->SetBrain(&Bostrel::Brain_1_Panic_4412F0);
    boss->mBrainSubState = 6;
    boss->mBrainTimer = 567;
    boss->mFallDeceleration = FP_FromRaw(0x4567);
    boss->mPossessedDuringChant = 1;
    // Level, path and camera get 4, 5 and 6, so that two of these neighbours swapped in the record
    // would show in the comparison.
    boss->mReturnLevel = 4;
    boss->mReturnPath = 5;
    boss->mReturnCamera = 6;
    boss->mSpeechWord = BostrelSpeak::eLaugh_7;
    boss->mHurtPitch = -300;
    boss->mPreviousY = FP_FromRaw(0x640001);
    boss->mRandomSpeakTimer = 601;
    boss->mRandomTurnTimer = 602;
    boss->mLastThreatFrame = 490;
    boss->mBroadcastHelp = 1;
    boss->mShotKnockbackTime = 505;
    boss->mShotExplodeTime = 520;
    boss->mFadeId = 77;
    sControlledCharacter_5C1B8C = boss;

    // The expected values are spelled out a second time instead of being read back from the boss,
    // apart from its position. A field written from the wrong member therefore fails the
    // comparison.
    Fixtures::BostrelSaveFields f;
    f.baseKey = 0x00010203;
    f.xRaw = boss->mPosX.fpValue;
    f.yRaw = boss->mPosY.fpValue;
    f.velocityXRaw = -0x12345;
    f.velocityYRaw = 0x23456;
    f.path = 1;
    f.level = 0;
    f.red = 100;
    f.green = 110;
    f.blue = 120;
    f.facingLeft = 1;
    f.animMotion = 1;
    f.frame = 3;
    f.frameChangeCounter = 2;
    f.healthRaw = 0x8000;
    f.motion = 1;
    f.nextMotion = 2;
    f.lastLineY = kY;
    f.lineType = 0;
    f.controlled = 1;
    f.tlvInfo = RecordInfo();
    // A brain is saved as its index, 0 to 5, here 1 for Brain_1_Panic_4412F0; the reader turns the
    // index back into the method.
    f.brain = 1;
    f.brainSubState = 6;
    f.brainTimer = 567;
    f.fallDecelerationRaw = 0x4567;
    f.possessedDuringChant = 1;
    f.returnLevel = 4;
    f.returnPath = 5;
    f.returnCamera = 6;
    f.speechWord = 7;
    f.hurtPitch = -300;
    f.previousYRaw = 0x640001;
    f.randomSpeakTimer = 601;
    f.randomTurnTimer = 602;
    f.lastThreatFrame = 490;
    f.broadcastHelp = 1;
    f.shotKnockbackTime = 505;
    f.shotExplodeTime = 520;
    f.fadeId = 77;
    f.possessable = 1;
    f.type = 67;
    const std::vector<u8> first = Written(boss);
    EXPECT_EQ(first, Fixtures::BostrelSaveRecord(f, kFiller));

    Destroy(boss);
    // Cleared so that only the restore can make the rebuilt boss the controlled character, from
    // the record's controlled field.
    sControlledCharacter_5C1B8C = nullptr;
    Bostrel* back = Restored(first);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(sControlledCharacter_5C1B8C, back);
    EXPECT_EQ(back->mLivingFlags & BaseZaduzGameObject::kPossessed, 0) << "the possession is not restored";
    EXPECT_TRUE(back->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave);
    EXPECT_EQ(back->mCollisionLine, nullptr);
    EXPECT_EQ(back->mLastTintR, 100);
    EXPECT_EQ(back->mLastTintG, 110);
    EXPECT_EQ(back->mLastTintB, 120);
    EXPECT_EQ(back->mAnimation.mFrameTableOffset, LivingWorld::TableOf(sBostrel_motion_anim_ids[0][1]));
    EXPECT_TRUE(back->BrainIs(&Bostrel::Brain_1_Panic_4412F0));
    // Until the first update it stands on no line.
    std::vector<u8> lineless = first;
    // Byte 58 holds the line type, 0 for the floor and 255 for no line. The rest must equal the
    // first save, so a restore followed at once by a save loses nothing else.
    lineless[58] = 255;
    EXPECT_EQ(Written(back), lineless);

    // The first update finds the floor line again, and the fade, which has no record, is gone.
    back->vUpdate();
    EXPECT_EQ(back->mCollisionLine, LineAt(0));
    EXPECT_EQ(back->mFadeId, -1);
    EXPECT_EQ(back->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave, 0);
}

TEST_F(BostrelSaveTest, AWaitingBossComesBackInvisibleAndWaitingWritesTheSameBytesAgainAndElectrocutedWritesNothing)
{
    Fixtures::BostrelFields waiting;
    waiting.spawnSwitchId = 5;
    Bostrel* boss = Standing(waiting);
    // Standing, it keeps to the grid: settled there, an update changes nothing else.
    boss->vUpdate();
    const std::vector<u8> bytes = Written(boss);
    // The type is the record's last two bytes, low byte first: 0 while the boss waits for its
    // switch, 67 once it has spawned.
    EXPECT_EQ(bytes[142] | (bytes[143] << 8), 0);
    EXPECT_EQ(bytes[140], 0) << "not possessable while waiting";
    Destroy(boss);
    Bostrel* back = Restored(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(static_cast<s32>(back->Type()), 0);
    EXPECT_FALSE(back->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_TRUE(back->BrainIs(&Bostrel::Brain_5_WaitToSpawn_442490));
    EXPECT_EQ(back->mLivingFlags & BaseZaduzGameObject::kCanBePossessed, 0);
    EXPECT_EQ(sControlledCharacter_5C1B8C, nullptr);
    // Its first update finds its line again, and it writes what it was saved as.
    back->vUpdate();
    EXPECT_EQ(back->mCollisionLine, LineAt(0));
    EXPECT_EQ(Written(back), bytes);

    back->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
    // With the electrocuted flag set, the writer returns 0 before touching the buffer.
    EXPECT_EQ(Written(back, 0), std::vector<u8>(Bostrel::kSaveStateSize, kFiller));
}

TEST_F(BostrelSaveTest, ARecordOnItsLastFrameMarksItAndOneOfAnotherPathBuildsNothing)
{
    Bostrel* boss = Standing();
    Fixtures::BostrelSaveFields f;
    f.tlvInfo = RecordInfo();
    f.xRaw = FP(kX).fpValue;
    f.yRaw = FP(kY).fpValue;
    Destroy(boss);

    // Frames count from 0, so this is the last one. The record gives only the number, and the
    // reader must raise the last-frame flag from it.
    f.frame = static_cast<s16>(Fixtures::BostrelFramesOfMotion(0).frames - 1);
    Bostrel* back = Restored(Fixtures::BostrelSaveRecord(f));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame);
    Destroy(back);

    // Changes only the top four bits of the key, which is enough to place the record on another
    // path.
    f.tlvInfo += 0x10000000u;
    const std::vector<u8> elsewhere = Fixtures::BostrelSaveRecord(f);
    EXPECT_EQ(Bostrel::CreateFromSaveState_442830(elsewhere.data(), elsewhere.size()), 144);
    EXPECT_TRUE(Bosses().empty());
}

// Panicking, the boss calms down once long enough has passed since its last threat: a threat frame
// the game cannot have written once overflowed that difference, and comes back within reach of
// the frame counter.
TEST_F(BostrelSaveTest, AThreatFrameBeyondWhatTheGameWritesComesBackWithinReach)
{
    Bostrel* boss = Standing();
    Fixtures::BostrelSaveFields f;
    f.tlvInfo = RecordInfo();
    f.xRaw = FP(kX).fpValue;
    f.yRaw = FP(kY).fpValue;
    Destroy(boss);
    constexpr s32 kNow = 650000;
    sGnFrame_5C1B84 = kNow;
    // The second row is 650000 frames old and still comes back unchanged, so the reach is at least
    // that long. In the third row the saved value is -2147483638, and 650000 minus that exceeds
    // the largest s32; it is raised to the lower bound. The last row is cut to the upper bound.
    const struct
    {
        s32 saved;
        s32 restored;
    } cases[] = {
        {kNow - 200, kNow - 200},
        {0, 0},
        {static_cast<s32>(0x8000000Au), kNow - kSavedTimeReach},
        {0x7FFFFFFF, kNow + kSavedTimeReach},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.saved);
        f.lastThreatFrame = c.saved;
        Bostrel* back = Restored(Fixtures::BostrelSaveRecord(f));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->mLastThreatFrame, c.restored);
        // Restored expects exactly one boss in the list, so each round has to clear its own.
        Destroy(back);
    }
}

TEST_F(BostrelSaveTest, TheQuickLoadTableReadsType67WithTheBossesReader)
{
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(67);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->reader, &Bostrel::CreateFromSaveState_442830);
    // Must agree with the count the reader itself returns.
    EXPECT_EQ(entry->bytes, 144);
}

TEST_F(BostrelSaveTest, ValuesTheBossNeverWritesAreRefusedBeforeAnythingIsBuilt)
{
    // The enemy stopper puts a second, genuine record on the map, so its key is refused for its
    // kind and not for naming nothing.
    Bostrel* boss = Standing({}, {}, {Fixtures::EnemyStopperRecord(600, 100, 620, 120)});
    Fixtures::BostrelSaveFields good;
    good.tlvInfo = RecordInfo();
    const u32 stopper =
        mPath.TLVInfo_From_TLVPtr_4DB7C0(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::EnemyStopper_47, 0));
    Destroy(boss);
    // The first frame number past the table; frames - 1 is still accepted.
    const s16 frames = static_cast<s16>(Fixtures::BostrelFramesOfMotion(0).frames);

    // Starts from a fresh copy of the good fields each time, so a refusal can come only from the
    // field the caller changed.
    const auto with = [good](auto change) {
        Fixtures::BostrelSaveFields f = good;
        change(f);
        return Fixtures::BostrelSaveRecord(f);
    };
    // Each row holds a label, the bytes, the length passed to the reader and the words expected in
    // the refusal. The first row is a good record announced one byte short. Type 1 is refused
    // because only 0 and 67 are types a boss writes.
    const std::vector<Fixtures::RefusedRecord> refused = {
        {"cut short", Fixtures::BostrelSaveRecord(good), 143, {"length", "143 bytes"}},
        {"animation's motion 25", with([](auto& f) { f.animMotion = 25; }), 144, {"animation's motion", "25"}},
        {"animation's motion -1", with([](auto& f) { f.animMotion = -1; }), 144, {"offset 40", "-1"}},
        {"current motion 25", with([](auto& f) { f.motion = 25; }), 144, {"current motion", "offset 52"}},
        {"next motion -2", with([](auto& f) { f.nextMotion = -2; }), 144, {"next motion", "-2"}},
        {"next motion 25", with([](auto& f) { f.nextMotion = 25; }), 144, {"next motion", "25"}},
        {"brain 6", with([](auto& f) { f.brain = 6; }), 144, {"brain index", "6"}},
        {"brain -1", with([](auto& f) { f.brain = -1; }), 144, {"brain index", "-1"}},
        {"word 12", with([](auto& f) { f.speechWord = 12; }), 144, {"speech word", "12"}},
        {"word 254", with([](auto& f) { f.speechWord = 254; }), 144, {"speech word", "254"}},
        {"type 68", with([](auto& f) { f.type = 68; }), 144, {"type", "68"}},
        {"type 1", with([](auto& f) { f.type = 1; }), 144, {"offset 142", "1"}},
        {"frame past the table", with([frames](auto& f) { f.frame = frames; }), 144,
         {"animation frame", std::to_string(frames)}},
        {"frame below", with([](auto& f) { f.frame = -2; }), 144, {"animation frame", "-2"}},
        {"a stopper's record", with([stopper](auto& f) { f.tlvInfo = stopper; }), 144, {"tlvInfo", "kind 47"}},
    };
    // The last function is the check that no boss was built, which works because the original was
    // destroyed above.
    Fixtures::ExpectRecordsRefused(
        refused, "Bostrel save record",
        [](const u8* bytes, std::size_t length) { Bostrel::CreateFromSaveState_442830(bytes, length); },
        [] { return Bosses().empty(); });

    // The edges of each range are read.
    const std::vector<std::vector<u8>> accepted = {
        with([](auto& f) { f.nextMotion = -1; }), with([](auto& f) { f.animMotion = 24; f.motion = 24; }),
        with([](auto& f) { f.brain = 5; }),       with([](auto& f) { f.speechWord = 11; }),
        with([](auto& f) { f.type = 0; }),        with([](auto& f) { f.frame = -1; }),
    };
    for (const std::vector<u8>& bytes : accepted)
    {
        EXPECT_EQ(Fixtures::FatalOf([&] { Bostrel::CreateFromSaveState_442830(bytes.data(), bytes.size()); }), "");
        // Clears the boss just built, so that the accepted records do not pile up in the list.
        for (Bostrel* b : Bosses())
        {
            Destroy(b);
        }
    }
}

} // namespace BostrelSaveTests
