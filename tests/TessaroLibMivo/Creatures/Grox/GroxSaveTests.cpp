// The guard's save record: every field at its offset, the bytes it leaves alone, the restore and
// what it refuses.

#include "GroxWorld.hpp"

#include "Core/SavedTime.hpp"
#include "Effects/Electrocute.hpp"
#include "Hero/Jex.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Mivo/CreatureSaveRecords.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<u8>;
using Fixtures::kSaveRecordFiller;

// The writer doesn't touch every byte of a record. Starting from a known filler shows which bytes
// it left alone, and the same filler lies under the expected records.
Bytes Filler()
{
    return Bytes(Grox::kSaveStateSize, kSaveRecordFiller);
}

// Returned by value, so a test can destroy guards while it walks the result. Restore() relies on a
// newly made guard coming last in it.
std::vector<Grox*> Guards()
{
    return Fixtures::ObjectsOfClass<Grox>();
}

// The files the restore asked the resource manager for, in order.
std::vector<std::string> FilesAsked(const Fixtures::LogCapture& log)
{
    // In these tests a file that isn't in the heap yet leaves a log line instead of being loaded.
    // What follows the prefix on that line is the file name.
    const std::string prefix = "No resource manager to load ";
    std::vector<std::string> files;
    for (const std::string& line : log.Lines())
    {
        const std::size_t at = line.find(prefix);
        if (at != std::string::npos)
        {
            files.push_back(line.substr(at + prefix.size()));
        }
    }
    return files;
}

} // namespace

// Guard() has to run before Standing(), EveryField() or Restore() are of use: it lays out the
// world and the path records and fills in both keys, which are 0 until then. Tests that only
// restore call it for that and then destroy the guard it returns.
class GroxSaveTest : public GroxWorldTest
{
protected:
    // The guard of the record fields on the floor, its record beside a bound record of its id.
    Grox* Guard(u16 disabledResources = 0)
    {
        Fixtures::GroxFields fields;
        fields.startDirection = 1;
        fields.disabledResources = disabledResources;
        // One list of records for each camera cell of the path. Both records go in cell 1, where
        // the lookups below find them by type.
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        records[1].push_back(Fixtures::GroxPathRecord(GroxWorld::kGuardX, GroxWorld::kFloorY, fields));
        records[1].push_back(Fixtures::GroxBoundRecord(32, 420, GroxWorld::kFloorY, 0));
        UseWorld({LivingWorld::Floor(380, 745, GroxWorld::kFloorY, false)}, records);
        *mLevelEntry = mData;
        Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Grox_15, 0);
        // The key stands for the path record in a save record. The restore uses it to find the
        // path record again, so it must come from the path laid out just above.
        mGuardKey = mPath.TLVInfo_From_TLVPtr_4DB7C0(record);
        mBoundKey = mPath.TLVInfo_From_TLVPtr_4DB7C0(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::GroxBoundLeft_32, 0));
        auto* guard = mivo_new<Grox>();
        guard->ctor_4B1370(record, static_cast<s32>(mGuardKey));
        // Put on the floor by hand, as no update has run to find it. The line matters to the
        // writer, which records its type.
        guard->mCollisionLine = LineAt(0);
        guard->mPosY = FP(GroxWorld::kFloorY);
        return guard;
    }

    // The record as the game writes it for a guard standing on the floor, from its own path record.
    Fixtures::GroxSaveFields Standing() const
    {
        // Fields not set here keep the defaults of the fixture, so a test changes only what it is
        // about.
        Fixtures::GroxSaveFields f;
        f.tlvInfo = mGuardKey;
        f.level = 0;
        // Positions are 16.16 fixed point, so the whole part sits in the upper half: 500 would be
        // stored as 500 << 16.
        f.xRaw = GroxWorld::kGuardX << 16;
        return f;
    }

    // Both the returned size and the bytes matter. A guard that isn't saved returns 0, so such a
    // guard is written by hand and not through here.
    static Bytes Written(Grox* guard)
    {
        Bytes out = Filler();
        EXPECT_EQ(guard->vGetSaveState(out.data()), Grox::kSaveStateSize);
        return out;
    }

    // The reader returns how many bytes it used up, and exactly one guard must have been added.
    // The newest guard is the last in the list; null means that there is none at all, so callers
    // check before they use it.
    static Grox* Restore(const Bytes& record)
    {
        const std::size_t before = Guards().size();
        EXPECT_EQ(Grox::CreateFromSaveState_4B3B50(record.data(), record.size()), Grox::kSaveStateSize);
        EXPECT_EQ(Guards().size(), before + 1);
        return Guards().empty() ? nullptr : Guards().back();
    }

    // Every field of the record a value of its own: the guard in its walk, steered, beside the
    // boss, and the record the writer must make of it.
    static void SetEveryField(Grox* guard, BaseGameObject* boss)
    {
        // The motion comes first, so that the frame, the counter and the flags set below land on
        // the animation of motion 2 and aren't replaced by its start.
        StartMotion(guard, 2);
        sControlledCharacter_5C1B8C = guard;
        // 0x01F8 is 504 and 0x1234 is a fraction. With both halves filled in, a writer that
        // dropped the fraction would be noticed.
        guard->mPosX = FP_FromRaw(0x01F81234);
        guard->mPosY = FP_FromRaw(0x00C8ABCD);
        guard->mVelocityX = FP_FromRaw(-0x18000);
        guard->mVelocityY = FP_FromRaw(0x2345);
        guard->mPathId = 3;
        guard->mLevelId = 5;
        guard->mSpriteScale = FP_FromRaw(0x6000);
        guard->mScale = 0;
        guard->mRed = 10;
        guard->mGreen = 20;
        guard->mBlue = 30;
        // One flag is set and the next is cleared, so the record must show facingLeft 1 and render
        // 0; a mix-up of the two can't pass.
        guard->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        guard->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        guard->mAnimation.mCurrentFrame = 3;
        guard->mAnimation.mFrameChangeCounter = 2;
        guard->mHealth = FP_FromRaw(0x8000);
        guard->mNextMotion = 5;
        // This is 198.5, while the record has room for whole units only. EveryField() expects 198,
        // so the fraction is cut off.
        guard->mLastLineY = FP_FromRaw((198 << 16) + 0x8000);
        guard->mBrainSubState = 7;
        guard->mVoicePitch = -90;
        guard->mBrainTimer = 555;
        guard->mApplyPendingMotion = 1;
        guard->mStepSnapDone = 1;
        // Held in memory as input commands but recorded as pad buttons; EveryField() puts the same
        // two commands through the game's own conversion.
        guard->mBufferedInput = InputCommands::eRun | InputCommands::eLeft;
        guard->mMotionTimer = 77;
        guard->mFallDeceleration = FP_FromRaw(0x1800);
        guard->mShotMotion = 34;
        guard->mLeftBoundX = 400;
        guard->mBoundPadA = 1;
        guard->mRightBoundX = 700;
        guard->mBoundPadB = 2;
        guard->mSavedWordA = 11;
        guard->mSavedWordB = 12;
        guard->mSavedWordC = 13;
        guard->mReturnLevel = 3;
        guard->mReturnPath = 4;
        guard->mReturnCamera = 5;
        guard->mKnockdownTime = 1000;
        guard->mExplodeTime = 2000;
        guard->SetBrainFromSaveIndex(21);
        // A global and not a field of the guard, yet it travels in the guard's record.
        unused_BAF7E4 = 0x12345;
        guard->mShotCount = -3;
        guard->mIsChasing = 1;
        guard->mIgnorePossessedGrox = 1;
        // In memory the boss is known by its object id. The record holds the boss's mTlvInfo
        // instead, which is why the tests give the boss a key of its own.
        guard->mBostrelId = boss->mObjectId;
        guard->mCommandReturnSubState = 6;
        guard->mListenFrames = 450;
        guard->mSavedWordD = 14;
        guard->mCommandSequence = 2;
        guard->mCommandStep = 1;
        // Bit 0x10 is not the record's.
        guard->mListenFlags = 0x1F;
    }

    Fixtures::GroxSaveFields EveryField()
    {
        Fixtures::GroxSaveFields f;
        f.xRaw = 0x01F81234;
        f.yRaw = 0x00C8ABCD;
        f.velocityXRaw = -0x18000;
        f.velocityYRaw = 0x2345;
        f.path = 3;
        f.level = 5;
        f.spriteScaleRaw = 0x6000;
        f.scale = 0;
        f.red = 10;
        f.green = 20;
        f.blue = 30;
        f.facingLeft = 1;
        f.animMotion = 2;
        f.frame = 3;
        f.frameChangeCounter = 2;
        f.render = 0;
        // SetEveryField() never touches this one; it is the state the guard already has.
        f.drawable = 1;
        f.healthRaw = 0x8000;
        f.motion = 2;
        f.nextMotion = 5;
        f.lastLineY = 198;
        f.lineType = static_cast<s16>(LineAt(0)->mLineType);
        f.controlled = 1;
        f.brainSubState = 7;
        f.voicePitch = -90;
        f.brainTimer = 555;
        f.applyPendingMotion = 1;
        f.stepSnapDone = 1;
        f.padBits = InputObject::KeyboardInputToPsxButtons_45EF70(InputCommands::eRun | InputCommands::eLeft);
        f.motionTimer = 77;
        f.fallDecelerationRaw = 0x1800;
        f.tlvInfo = mGuardKey;
        f.animResIndex = 0;
        f.shotMotion = 34;
        f.leftBoundX = 400;
        f.boundPadA = 1;
        f.rightBoundX = 700;
        f.boundPadB = 2;
        f.savedWordA = 11;
        f.savedWordB = 12;
        f.savedWordC = 13;
        f.returnLevel = 3;
        f.returnPath = 4;
        f.returnCamera = 5;
        f.knockdownTime = 1000;
        f.explodeTime = 2000;
        f.brainIndex = 21;
        f.unusedGlobal = 0x12345;
        f.shotCount = -3;
        f.isChasing = 1;
        f.ignorePossessedGrox = 1;
        f.bostrelTlvInfo = 0x00420031;
        f.commandReturnSubState = 6;
        f.listenFrames = 450;
        f.savedWordD = 14;
        f.commandSequence = 2;
        f.commandStep = 1;
        // The four listen flags, 0xF in memory, take up bits 1 to 4 of this word, the mask 0x1E,
        // and all four are set here. Bit 0 and bits 5 to 15 keep the filler, so the writer has to
        // merge its bits into the word and not store the whole word.
        f.listenBits = static_cast<u16>((((kSaveRecordFiller << 8) | kSaveRecordFiller) & ~0x1E) | 0x1E);
        return f;
    }

    u32 mGuardKey = 0;
    u32 mBoundKey = 0;
};

TEST_F(GroxSaveTest, EveryFieldIsWrittenAtItsOffsetAndTheBytesItLeavesOutKeepTheImage)
{
    Grox* guard = Guard();
    auto* boss = Make(FP(600), FP(GroxWorld::kFloorY));
    boss->mTlvInfo = 0x00420031;
    SetEveryField(guard, boss);
    // Whole records are compared, so a field at the wrong offset and a byte written by mistake
    // both fail.
    EXPECT_EQ(Written(guard), Fixtures::GroxSaveRecord(EveryField()));
}

TEST_F(GroxSaveTest, TheBossIsWrittenAsItsRecordKeyOnlyWhileItExists)
{
    Grox* guard = Guard();
    auto* boss = Make(FP(600), FP(GroxWorld::kFloorY));
    boss->mTlvInfo = 0x00420031;
    auto* gone = Make(FP(600), FP(GroxWorld::kFloorY));
    // Read before the object is destroyed. Afterwards the id belongs to nobody, which must be
    // written as -1, just as having no boss is.
    const s32 goneId = gone->mObjectId;
    Destroy(gone);
    const struct
    {
        s32 id;
        s32 written;
    } cases[] = {{-1, -1}, {goneId, -1}, {boss->mObjectId, 0x00420031}};
    for (const auto& c : cases)
    {
        guard->mBostrelId = c.id;
        const Bytes out = Written(guard);
        s32 key = 0;
        // The boss's key takes up the four bytes from offset 148. They are copied out, as a byte
        // buffer can't simply be read as an s32.
        std::memcpy(&key, out.data() + 148, 4);
        EXPECT_EQ(key, c.written) << c.id;
    }
}

TEST_F(GroxSaveTest, AnElectrocutedGuardIsNotSavedAndOneUnderTheEffectKeepsTheColourItRemembered)
{
    Grox* guard = Guard();
    guard->mRed = 250;
    guard->mGreen = 250;
    guard->mBlue = 250;
    // The first effect on this guard, in list order, remembered the colour.
    const struct
    {
        s32 target;
        s16 red;
    } effects[] = {{guard->mObjectId + 1000, 1}, {guard->mObjectId, 42}, {guard->mObjectId, 99}};
    // The first effect aims at another id and must be passed over. The second and third both aim
    // at the guard, and the earlier one wins: 42 is written, not 1 or 99.
    for (const auto& e : effects)
    {
        auto* zap = mivo_new<Electrocute>();
        zap->ctor_4E5E80(nullptr, 0, 0);
        zap->mTargetId = e.target;
        zap->mRed = e.red;
        zap->mGreen = 41;
        zap->mBlue = 40;
    }

    guard->mLivingFlags |= BaseZaduzGameObject::kBeingElectrocuted;
    Bytes out = Written(guard);
    // The three colours are 16-bit, low byte first, at offsets 30, 32 and 34.
    EXPECT_EQ(out[30] | (out[31] << 8), 42);
    EXPECT_EQ(out[32] | (out[33] << 8), 41);
    EXPECT_EQ(out[34] | (out[35] << 8), 40);

    // The effects are still in the list, but without the flag the guard's own colour of 250 is
    // written. One byte is enough to tell, as 250 fits in the low one.
    guard->mLivingFlags &= ~BaseZaduzGameObject::kBeingElectrocuted;
    EXPECT_EQ(Written(guard)[30], 250);

    // Once the guard is electrocuted the writer returns 0 and must leave the buffer exactly as it
    // was.
    guard->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
    out = Filler();
    EXPECT_EQ(guard->vGetSaveState(out.data()), 0);
    EXPECT_EQ(out, Filler());
}

TEST_F(GroxSaveTest, WrittenReadFoundAgainAndWrittenAgainGivesTheSameBytes)
{
    Grox* guard = Guard();
    auto* boss = Make(FP(600), FP(GroxWorld::kFloorY));
    boss->mTlvInfo = 0x00420031;
    SetEveryField(guard, boss);
    // On the floor, where the line search puts it; obeying the boss.
    guard->mPosX = FP(505);
    guard->mPosY = FP(GroxWorld::kFloorY);
    guard->SetBrainFromSaveIndex(4);
    guard->mListenFlags = Grox::kListenFollow | Grox::kListenClaimed;
    // The last frame, so that the restore has to raise the last-frame flag itself; the record is
    // compared by frame number.
    guard->mAnimation.mCurrentFrame = static_cast<s16>(GroxWorld::FramesOf(2) - 1);
    // A leftover count that the restore must clear to 0. Since reading a record clears it, a guard
    // can only be counted in the later restore step.
    sGroxsUnderControlCount_BAF7E8 = 5;

    const Bytes first = Written(guard);
    Destroy(guard);
    // Cleared so that only the record's controlled field can set it again.
    sControlledCharacter_5C1B8C = nullptr;
    Grox* restored = Restore(first);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(sGroxsUnderControlCount_BAF7E8, 0);
    EXPECT_TRUE(restored->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave);
    // Reading the record doesn't yet link the guard to the world: it has no floor line, and
    // mBostrelId holds the boss's record key in place of an object id.
    EXPECT_EQ(restored->mCollisionLine, nullptr);
    EXPECT_EQ(restored->mBostrelId, 0x00420031);
    EXPECT_EQ(restored->mLastTintR, 10);
    EXPECT_EQ(sControlledCharacter_5C1B8C, restored);
    EXPECT_TRUE(restored->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame);

    // This step finds the floor line under the guard, exchanges the key for the living boss's
    // object id and counts the guard as under control.
    restored->RestoreStepForTests();
    EXPECT_EQ(restored->mCollisionLine, LineAt(0));
    EXPECT_EQ(restored->mBostrelId, boss->mObjectId);
    EXPECT_EQ(sGroxsUnderControlCount_BAF7E8, 1);
    EXPECT_EQ(Written(restored), first);
}

TEST_F(GroxSaveTest, TheRestoreTakesControlScaleAndListenBitsFromTheRecord)
{
    Guard();
    for (Grox* g : Guards())
    {
        Destroy(g);
    }
    const struct
    {
        u8 controlled;
        s32 scaleRaw;
        u16 listenBits;
        s16 layer;
        u16 listenFlags;
    } cases[] = {
        {1, 0x10000, 0x0002, 33, Grox::kListenFollow},
        {0, 0x8000, 0x001C, 14, Grox::kListenStoppedAtObject | Grox::kListenAllOfYou | Grox::kListenClaimed},
        // A dying guard shrinks: such a scale is read as it stands.
        {0, 0x6000, 0xFFE1, 14, 0},
    };
    // Full scale gives layer 33; 0x8000 (0.5) and 0x6000 (0.375) both give 14. The last listen
    // word, 0xFFE1, has every bit set except 1 to 4 and must give no flags at all.
    for (const auto& c : cases)
    {
        sControlledCharacter_5C1B8C = nullptr;
        Fixtures::GroxSaveFields f = Standing();
        f.controlled = c.controlled;
        f.spriteScaleRaw = c.scaleRaw;
        f.listenBits = c.listenBits;
        // It is this brain that gets the guard counted, and not its listen flags: the third case
        // has none of them and the count still becomes 1.
        f.brainIndex = 4;
        f.bostrelTlvInfo = -1;
        Grox* g = Restore(Fixtures::GroxSaveRecord(f));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->mAnimation.mRenderLayer, c.layer) << c.scaleRaw;
        EXPECT_EQ(g->mSpriteScale.fpValue, c.scaleRaw);
        EXPECT_EQ(sControlledCharacter_5C1B8C == g, c.controlled == 1);
        EXPECT_EQ((g->mLivingFlags & BaseZaduzGameObject::kPossessed) != 0, c.controlled == 1);
        EXPECT_EQ(g->mListenFlags & 0xF, c.listenFlags) << c.listenBits;
        // A guard whose boss is gone still counts itself while it listens.
        g->RestoreStepForTests();
        EXPECT_EQ(g->mBostrelId, -1);
        EXPECT_EQ(sGroxsUnderControlCount_BAF7E8, 1);
        sGroxsUnderControlCount_BAF7E8 = 0;
        Destroy(g);
    }
}

// Falling to its death the guard cries at twice the frames it has left, as the crawling guard
// does: a timer the game cannot have written comes back within reach of the frame counter.
TEST_F(GroxSaveTest, ADeathDropTimerBeyondWhatTheGameWritesComesBackWithinReach)
{
    Guard();
    for (Grox* g : Guards())
    {
        Destroy(g);
    }
    constexpr s32 kNow = 3000;
    sGnFrame_5C1B84 = kNow;
    // Timers near frame 3000, here 3060 and 2999, come back unchanged. The two extremes are pulled
    // in to kSavedTimeReach above or below the current frame.
    const struct
    {
        s32 saved;
        s32 restored;
    } cases[] = {
        {kNow + 60, kNow + 60},
        {kNow - 1, kNow - 1},
        {0x7FFFFFFF, kNow + kSavedTimeReach},
        {static_cast<s32>(0x80000000u), kNow - kSavedTimeReach},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.saved);
        Fixtures::GroxSaveFields f = Standing();
        f.healthRaw = 0;
        f.brainIndex = 3;
        f.brainSubState = 1;
        f.brainTimer = c.saved;
        Grox* g = Restore(Fixtures::GroxSaveRecord(f));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->mBrainTimer, c.restored);
        // A few updates run the brain on the restored timer while the frame counter moves on.
        for (s32 frame = 0; frame < 3; ++frame)
        {
            g->vUpdate();
            ++sGnFrame_5C1B84;
        }
        // Put back, since the limits of the next case are measured from the current frame.
        sGnFrame_5C1B84 = kNow;
        Destroy(g);
    }
}

TEST_F(GroxSaveTest, TheRestoreLoadsTheFilesItsRecordDoesNotLeaveOut)
{
    // The mask belongs to the path record and the save record only carries its key, so the restore
    // must look the path record up to learn which files to leave out.
    Guard(0x1 | 0x40 | 0x4);
    for (Grox* g : Guards())
    {
        Destroy(g);
    }
    std::vector<std::string> asked;
    {
        // Only the restore is captured. The names are taken out before the capture ends with its
        // block.
        Fixtures::LogCapture log;
        Restore(Fixtures::GroxSaveRecord(Standing()));
        asked = FilesAsked(log);
    }
    // GROX.BND and GRXSLEEP.BAN are in the heap already.
    const std::vector<std::string> expected = {"GRXLIFT.BAN", "GRXKNFD.BAN", "GRXEDGE.BAN", "GRXSMASH.BAN",
                                               "GRXBEAT.BAN", "GRXBLOW.BAN", "SHADOW.BAN"};
    EXPECT_EQ(asked, expected);
    // The restore's frame check reads the table of the slot the guard will play the motion from.
    Grox* guard = Guards().back();
    for (s16 motion = 0; motion < Grox::kMotionCount; ++motion)
    {
        guard->ResForMotion_4B1E90(motion);
        EXPECT_EQ(guard->mAnimResIndex, Grox::ResourceSlotOfMotion(motion)) << motion;
    }
    // 125 is the guard's type number, under which the quicksave loader finds the reader for its
    // record.
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(125);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->reader, &Grox::CreateFromSaveState_4B3B50);
}

TEST_F(GroxSaveTest, ARecordOfNoPathRecordBuildsNothingAndMalformedRecordsAreRefusedBeforeAnythingIsBuilt)
{
    Guard();
    for (Grox* g : Guards())
    {
        Destroy(g);
    }
    Fixtures::GroxSaveFields elsewhere = Standing();
    // No path record has this key. The reader makes no guard but still returns the full size, so
    // whoever reads on can step over the record.
    elsewhere.tlvInfo = mGuardKey + 0x10000000u;
    const Bytes away = Fixtures::GroxSaveRecord(elsewhere);
    EXPECT_EQ(Grox::CreateFromSaveState_4B3B50(away.data(), away.size()), Grox::kSaveStateSize);
    EXPECT_TRUE(Guards().empty());

    const s32 frames = GroxWorld::FramesOf(0);
    struct Case
    {
        const char* what;
        // A plain function pointer, so the lambdas can't capture; the frame count and the bound
        // record's key are handed in.
        void (*change)(Fixtures::GroxSaveFields&, s32 frames, u32 boundKey);
        std::size_t length;
        // Pieces the fatal message must contain: as a rule the field's name, its offset and the
        // bad value. For the brain index these are 128 and 36.
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"cut short", [](Fixtures::GroxSaveFields&, s32, u32) {}, 163, {"Grox", "length", "163"}},
        {"brain past the table", [](Fixtures::GroxSaveFields& f, s32, u32) { f.brainIndex = 36; }, 164,
         {"brain index", "128", "36"}},
        {"brain below", [](Fixtures::GroxSaveFields& f, s32, u32) { f.brainIndex = -1; }, 164, {"brain index", "-1"}},
        {"animation's motion", [](Fixtures::GroxSaveFields& f, s32, u32) { f.animMotion = 52; }, 164,
         {"motion", "38", "52"}},
        {"current motion", [](Fixtures::GroxSaveFields& f, s32, u32) { f.motion = -1; }, 164,
         {"current motion", "52", "-1"}},
        {"next motion", [](Fixtures::GroxSaveFields& f, s32, u32) { f.nextMotion = -2; }, 164,
         {"next motion", "54", "-2"}},
        {"next motion past", [](Fixtures::GroxSaveFields& f, s32, u32) { f.nextMotion = 52; }, 164,
         {"next motion", "52"}},
        {"shot motion", [](Fixtures::GroxSaveFields& f, s32, u32) { f.shotMotion = 60; }, 164,
         {"shot motion", "98", "60"}},
        {"frame past the table", [](Fixtures::GroxSaveFields& f, s32 n, u32) { f.frame = static_cast<s16>(n); }, 164,
         {"frame", "40", std::to_string(frames)}},
        {"frame below", [](Fixtures::GroxSaveFields& f, s32, u32) { f.frame = -2; }, 164, {"frame", "-2"}},
        {"record of another kind", [](Fixtures::GroxSaveFields& f, s32, u32 key) { f.tlvInfo = key; }, 164,
         {"Grox", "kind 32"}},
    };
    for (const Case& c : cases)
    {
        Fixtures::GroxSaveFields f = Standing();
        c.change(f, frames, mBoundKey);
        const Bytes bytes = Fixtures::GroxSaveRecord(f);
        // A working restore would clear this to 0. Finding 3 afterwards shows that the record was
        // refused before anything was changed.
        const s16 underControl = sGroxsUnderControlCount_BAF7E8 = 3;
        const std::string message =
            Fixtures::FatalOf([&] { Grox::CreateFromSaveState_4B3B50(bytes.data(), c.length); });
        for (const std::string& part : c.named)
        {
            EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
        }
        EXPECT_TRUE(Guards().empty()) << c.what;
        EXPECT_EQ(sGroxsUnderControlCount_BAF7E8, underControl) << c.what;
    }

    // The edges the game writes are read.
    Fixtures::GroxSaveFields edges = Standing();
    // The last values still accepted: brain 35 where 36 is refused, next motion -1 where -2 is
    // refused, and the last frame where the frame count itself is refused.
    edges.brainIndex = 35;
    edges.nextMotion = -1;
    edges.frame = static_cast<s16>(frames - 1);
    const Bytes ok = Fixtures::GroxSaveRecord(edges);
    // An empty message means that no fatal error was raised.
    EXPECT_EQ(Fixtures::FatalOf([&] { Grox::CreateFromSaveState_4B3B50(ok.data(), ok.size()); }), "");
    EXPECT_EQ(Guards().size(), 1u);
}
