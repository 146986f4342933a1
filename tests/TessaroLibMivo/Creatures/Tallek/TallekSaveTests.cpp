// The worker's save record: every field at its offset, the bytes it leaves alone, the restore, the
// alert count it keeps and what it refuses.

#include "TallekWorld.hpp"

#include "Core/SavedTime.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Mivo/CreatureSaveRecords.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<u8>;
using Fixtures::kSaveRecordFiller;

// A record-sized buffer of one known byte. Whatever the writer does not touch keeps that byte, so
// gaps in the record can be checked along with its fields.
Bytes Filler()
{
    return Bytes(Tallek::kSaveStateSize, kSaveRecordFiller);
}

std::vector<Tallek*> Workers()
{
    return Fixtures::ObjectsOfClass<Tallek>();
}

// There is no resource manager in these tests, so an attempt to load a file leaves just this line
// in the log. Its presence shows that the file was asked for.
bool Asked(const Fixtures::LogCapture& log, const std::string& file)
{
    return log.Contains("No resource manager to load " + file);
}

} // namespace

// Base of the save tests. Worker() sets up the path and remembers the keys, after which a test
// either writes a worker and compares bytes or builds a record from fields and restores it.
class TallekSaveTest : public TallekWorldTest
{
protected:
    void SetUp() override
    {
        TallekWorldTest::SetUp();
        mSavedStandingUp = sIsQelStandingUp_5C3018;
        sIsQelStandingUp_5C3018 = 0;
    }

    // The standing-up flag is put back last, so that anything the base teardown does to it is
    // overwritten.
    void TearDown() override
    {
        TallekWorldTest::TearDown();
        sIsQelStandingUp_5C3018 = mSavedStandingUp;
    }

    // A scrubbing worker on the floor beside an enemy stopper, its record's key kept.
    Tallek* Worker()
    {
        Fixtures::TallekFields fields;
        fields.job = 1;
        // The stopper lies on the same path so that there is also a valid key of a record of
        // another kind, which the refusal test needs.
        Tallek* worker = Build(fields, {TallekWorld::WideFloor()}, {Fixtures::EnemyStopperRecord(600, 150, 610, 230)});
        mKey = static_cast<u32>(worker->mTallekTlvInfo);
        mStopperKey =
            mPath.TLVInfo_From_TLVPtr_4DB7C0(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::EnemyStopper_47, 0));
        return worker;
    }

    // Workers() returns a vector of its own, so destroying the objects does not disturb the loop.
    void DestroyWorkers()
    {
        for (Tallek* t : Workers())
        {
            Destroy(t);
        }
    }

    // The smallest record that restores. It carries the key of the path record, so Worker() must
    // have run first; before that mKey is 0.
    Fixtures::TallekSaveFields Standing() const
    {
        Fixtures::TallekSaveFields f;
        f.tlvInfo = mKey;
        f.level = 0;
        f.brainIndex = 2;
        return f;
    }

    // Puts the worker briefly into the motion to read the length of its animation, then back. The
    // animation is set up twice on the way, so a frame number meant to last has to be set after
    // this call.
    static s32 FramesOfMotion(Tallek* worker, s16 motion)
    {
        const s16 was = worker->mCurrentMotion;
        worker->mCurrentMotion = motion;
        worker->vUpdateAnimRes_474D80();
        const s32 frames = worker->mAnimation.Get_Frame_Count_40AC70();
        worker->mCurrentMotion = was;
        worker->vUpdateAnimRes_474D80();
        return frames;
    }

    static Bytes Written(Tallek* worker)
    {
        Bytes out = Filler();
        EXPECT_EQ(worker->vGetSaveState(out.data()), Tallek::kSaveStateSize);
        return out;
    }

    static Tallek* Restore(const Bytes& record)
    {
        // Comparing the count before and after shows that exactly one worker was built. The newest
        // is taken from the end of the list.
        const std::size_t before = Workers().size();
        EXPECT_EQ(Tallek::CreateFromSaveState_4717C0(record.data(), record.size()), Tallek::kSaveStateSize);
        EXPECT_EQ(Workers().size(), before + 1);
        return Workers().size() > before ? Workers().back() : nullptr;
    }

    // Every field a value of its own, the worker steered, going to a portal and at a wheel; and the
    // record the writer must make of it.
    void SetEveryField(Tallek* worker)
    {
        // Both objects get path keys because the record cannot hold object ids, which mean nothing
        // after a load. The writer has to look up the object and store its mTlvInfo instead.
        mPortal = Make(FP(640), FP(TallekWorld::kFloorY));
        mPortal->mTlvInfo = 0x00310007;
        mWheel = Make(FP(660), FP(TallekWorld::kFloorY));
        mWheel->mTlvInfo = 0x00310009;
        sControlledCharacter_5C1B8C = worker;
        // Motion and animation come first. The flip, render and frame values further down are
        // written into that animation and would be at risk if it were set up after them.
        worker->mCurrentMotion = 2;
        worker->vUpdateAnimRes_474D80();
        worker->mPosX = FP_FromRaw(0x01F81234);
        worker->mPosY = FP_FromRaw(0x00C8ABCD);
        worker->mVelocityX = FP_FromRaw(-0x18000);
        worker->mVelocityY = FP_FromRaw(0x2345);
        worker->mPathId = 3;
        worker->mLevelId = 5;
        worker->mSpriteScale = FP_FromRaw(0x6000);
        worker->mRed = 10;
        worker->mGreen = 20;
        worker->mBlue = 30;
        worker->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        worker->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        worker->mAnimation.mCurrentFrame = 1;
        worker->mAnimation.mFrameChangeCounter = 2;
        worker->mHealth = FP_FromRaw(0x8000);
        worker->mNextMotion = 5;
        // 198.5 on purpose: the record keeps whole units, so 198 is expected from it.
        worker->mLastLineY = FP_FromRaw((198 << 16) + 0x8000);
        worker->mLivingFlags |= BaseZaduzGameObject::kCanBePossessed;
        worker->mXVelocitySlowBy = FP_FromRaw(0x1800);
        worker->mBirdPortalId = mPortal->mObjectId;
        worker->mAngrySwitchId = 44;
        worker->mBrainTimer2 = 321;
        worker->mAngryTimer = 654;
        worker->mVoicePitch = -90;
        worker->mWorkWheelId = mWheel->mObjectId;
        worker->mAngryWorkerSound = 3;
        worker->mSavedXOffset = -7;
        // kGivesRingUnasked and kGoingToPortal are not the record's.
        worker->mBrainFlags = Tallek::kCanBeRebuilt | Tallek::kAtWheel | Tallek::kCanBeSad | Tallek::kSpeechMakesNoise |
                              Tallek::kWaitsToBeSpokenTo | Tallek::kGivesRingUnasked;
        worker->mBrainFlags2 = Tallek::kStandingUp | Tallek::kGoingToPortal;
        worker->mApplyPendingMotion = 1;
        worker->mReturnSubState = 6;
        worker->mIdleCounter = 9;
        worker->mPendingAction = eWait_2;
        worker->mEmotion = eSad_3;
        worker->mRememberedWord = 4;
        worker->mQueuedMotion = 7;
        worker->mBrainIndex = 3;
        worker->mBrainSubState = 11;
        worker->mBrainTimer = 999;
        // The table has 17 answers to a row, so row 5, column 3 is entry 88. The record stores
        // this index and not the pointer.
        worker->mResponseEntry = &sQelEmotionTable[5 * kQelActionCount + 3];
    }

    Fixtures::TallekSaveFields EveryField()
    {
        Fixtures::TallekSaveFields f;
        f.xRaw = 0x01F81234;
        f.yRaw = 0x00C8ABCD;
        f.velocityXRaw = -0x18000;
        f.velocityYRaw = 0x2345;
        f.path = 3;
        f.level = 5;
        f.spriteScaleRaw = 0x6000;
        f.red = 10;
        f.green = 20;
        f.blue = 30;
        f.facingLeft = 1;
        f.animMotion = 2;
        f.frame = 1;
        f.frameChangeCounter = 2;
        f.render = 0;
        f.drawable = 1;
        f.healthRaw = 0x8000;
        f.motion = 2;
        f.nextMotion = 5;
        f.lastLineY = 198;
        f.lineType = static_cast<s16>(LineAt(0)->mLineType);
        f.possessable = 1;
        f.controlled = 1;
        f.tlvInfo = mKey;
        f.xVelocitySlowByRaw = 0x1800;
        f.birdPortalTlvInfo = 0x00310007;
        f.angrySwitchId = 44;
        f.brainTimer2 = 321;
        f.angryTimer = 654;
        f.voicePitch = -90;
        f.workWheelTlvInfo = 0x00310009;
        f.angryWorkerSound = 3;
        f.savedXOffset = -7;
        // 0x4000 is mApplyPendingMotion, which is a field of its own in the worker. The other six
        // bits of the two words are the five recorded brain flags and kStandingUp.
        f.flags1 = 0x8 | 0x200 | 0x8000 | 0x4000;
        f.flags2 = 0x1 | 0x8 | 0x20;
        f.returnSubState = 6;
        f.idleCounter = 9;
        f.pendingAction = 2;
        f.emotion = 3;
        f.rememberedWord = 4;
        f.queuedMotion = 7;
        f.brainIndex = 3;
        f.brainSubState = 11;
        f.brainTimer = 999;
        f.responseIndex = 5 * 17 + 3;
        return f;
    }

    u32 mKey = 0;
    u32 mStopperKey = 0;
    LivingWorld::Living* mPortal = nullptr;
    LivingWorld::Living* mWheel = nullptr;

private:
    s16 mSavedStandingUp = 0;
};

// The whole record is compared, filler included, so a value written at a wrong offset fails even
// if it is also written at the right one.
TEST_F(TallekSaveTest, EveryFieldIsWrittenAtItsOffsetAndTheBytesItLeavesOutKeepTheImage)
{
    Tallek* worker = Worker();
    ASSERT_NE(worker, nullptr);
    SetEveryField(worker);
    EXPECT_EQ(Written(worker), Fixtures::TallekSaveRecord(EveryField()));

    // Gone references and no answer.
    Destroy(mPortal);
    // Three ways of having nothing to refer to end in the same -1: an id whose object is gone, an
    // id of -1, and a null pointer.
    worker->mWorkWheelId = -1;
    worker->mResponseEntry = nullptr;
    worker->mCollisionLine = nullptr;
    Fixtures::TallekSaveFields f = EveryField();
    f.birdPortalTlvInfo = -1;
    f.workWheelTlvInfo = -1;
    f.responseIndex = -1;
    f.lineType = -1;
    EXPECT_EQ(Written(worker), Fixtures::TallekSaveRecord(f));

    // An electrocuted worker is not saved. The writer returns 0 and must leave the buffer as it
    // was.
    worker->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
    Bytes out = Filler();
    EXPECT_EQ(worker->vGetSaveState(out.data()), 0);
    EXPECT_EQ(out, Filler());
}

TEST_F(TallekSaveTest, WrittenReadFoundAgainAndWrittenAgainGivesTheSameBytes)
{
    Tallek* worker = Worker();
    ASSERT_NE(worker, nullptr);
    SetEveryField(worker);
    // On the floor, where the line search puts it.
    worker->mPosX = FP(505);
    worker->mPosY = FP(TallekWorld::kFloorY);
    // The last frame is chosen because the restore has to set the last-frame flag from it; the
    // flag is checked below.
    worker->mAnimation.mCurrentFrame = static_cast<s16>(FramesOfMotion(worker, 2) - 1);
    const Bytes first = Written(worker);
    Destroy(worker);
    // As a quick load does before it reads the records.
    sControlledCharacter_5C1B8C = mHero;
    // Cleared so that the 1 found after the restore can only come from the record.
    sIsQelStandingUp_5C3018 = 0;

    Tallek* restored = Restore(first);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(sControlledCharacter_5C1B8C, restored);
    EXPECT_EQ(sIsQelStandingUp_5C3018, 1);
    EXPECT_EQ(restored->mResponseEntry, &sQelEmotionTable[5 * kQelActionCount + 3]);
    // Right after the restore the two ids still hold the path keys from the record. The objects
    // may not exist yet at that point, so the step further down exchanges the keys for object ids.
    EXPECT_EQ(restored->mBirdPortalId, 0x00310007);
    EXPECT_EQ(restored->mWorkWheelId, 0x00310009);
    EXPECT_TRUE(restored->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame);
    // Rebuilt from the path record (no ring giver), not from the save record.
    EXPECT_FALSE(restored->mBrainFlags & Tallek::kGivesRingUnasked);

    // This step finds the floor line under the saved position and the objects behind the keys.
    // Without it the second writing could not look up the portal and the wheel.
    restored->RestoreStepForTests();
    EXPECT_EQ(restored->mCollisionLine, LineAt(0));
    EXPECT_EQ(restored->mBirdPortalId, mPortal->mObjectId);
    EXPECT_EQ(restored->mWorkWheelId, mWheel->mObjectId);
    EXPECT_EQ(Written(restored), first);
}

// An alerted worker, flag 0x20, is added to the global count when it is restored: from 2 to 3. The
// other flags are tried clear and with all bits set, and the answer index with none, the first and
// the last entry.
TEST_F(TallekSaveTest, AnAlertedWorkerLeavesTheCountOneHigherAndTheRecordSetsWhatItHolds)
{
    Worker();
    // The worker was needed for the path and its key only. With it gone, the restored one stands
    // alone.
    DestroyWorkers();
    const struct
    {
        u16 flags1;
        u16 flags2;
        u8 possessable;
        s32 response;
        s16 alertedAfter;
    } cases[] = {
        {0x20, 0, 1, -1, 3},
        {0x0, 0x10, 0, 0, 2},
        {0xFFFF, 0xFFFF, 1, 135, 3},
    };
    for (const auto& c : cases)
    {
        // Set again for every case, since the restore and the destruction of the previous worker
        // may both have moved it.
        sAlertedQelCount_5C3010 = 2;
        Fixtures::TallekSaveFields f = Standing();
        f.flags1 = c.flags1;
        f.flags2 = c.flags2;
        f.possessable = c.possessable;
        f.responseIndex = c.response;
        Tallek* t = nullptr;
        {
            Fixtures::LogCapture log;
            t = Restore(Fixtures::TallekSaveRecord(f));
            EXPECT_EQ(log.Contains(" [I] Alerted added from save state 3"), c.alertedAfter == 3) << c.flags1;
        }
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(sAlertedQelCount_5C3010, c.alertedAfter) << c.flags1;
        EXPECT_EQ((t->mBrainFlags & Tallek::kAlerted) != 0, (c.flags1 & 0x20) != 0);
        EXPECT_EQ((t->mBrainFlags2 & Tallek::kHeroHasRing) != 0, (c.flags2 & 0x10) != 0);
        EXPECT_EQ(t->mApplyPendingMotion, (c.flags1 & 0x4000) ? 1 : 0);
        EXPECT_EQ((t->mLivingFlags & BaseZaduzGameObject::kCanBePossessed) != 0, c.possessable == 1);
        EXPECT_EQ(t->mResponseEntry, c.response < 0 ? nullptr : &sQelEmotionTable[c.response]);
        Destroy(t);
    }
}

// Falling to its death the worker plays its music some frames before the smack: a timer of the
// lowest value once overflowed that lead, and comes back within reach of the frame counter.
TEST_F(TallekSaveTest, AFallTimerBeyondWhatTheGameWritesComesBackWithinReach)
{
    Worker();
    DestroyWorkers();
    constexpr s32 kNow = 7000;
    sGnFrame_5C1B84 = kNow;
    // Times within kSavedTimeReach of the current frame come back unchanged, including 0, which
    // lies 7000 frames back. The two extremes are pulled in to the nearest end of that range.
    const struct
    {
        s32 saved;
        s32 restored;
    } cases[] = {
        {kNow + 30, kNow + 30},
        {0, 0},
        {static_cast<s32>(0x80000000u), kNow - kSavedTimeReach},
        {0x7FFFFFFF, kNow + kSavedTimeReach},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.saved);
        Fixtures::TallekSaveFields f = Standing();
        f.brainIndex = 7;
        f.brainSubState = 1;
        f.brainTimer = c.saved;
        Tallek* t = Restore(Fixtures::TallekSaveRecord(f));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->mBrainTimer, c.restored);
        // A few updates are run so that the brain really calculates with the restored timer,
        // stopping early if the worker dies.
        for (s32 frame = 0; frame < 3 && !t->mFlags.Get(BaseGameObject::kDead); ++frame)
        {
            t->vUpdate();
            ++sGnFrame_5C1B84;
        }
        // The expected values are relative to kNow, so the clock is set back before the next case.
        sGnFrame_5C1B84 = kNow;
        Destroy(t);
    }
}

// The game never saves a worker as controlled; one restored so hands control back when it goes.
TEST_F(TallekSaveTest, AWorkerRestoredAsControlledHandsControlBackWhenItGoes)
{
    Worker();
    DestroyWorkers();
    Fixtures::TallekSaveFields f = Standing();
    f.controlled = 1;
    Tallek* t = Restore(Fixtures::TallekSaveRecord(f));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(sControlledCharacter_5C1B8C, t);
    Destroy(t);
    // Without the handover the global would go on pointing at the destroyed worker.
    EXPECT_EQ(sControlledCharacter_5C1B8C, sActiveHero_5C1B68);
}

TEST_F(TallekSaveTest, TheRestoreLoadsTheFilesOfTheJobAndOfTheSavedMotion)
{
    Worker();
    DestroyWorkers();
    // 510, 511, 514, 512 and 11 are in the heap; the wheel's 515 is not.
    const struct
    {
        s16 motion;
        bool wheel;
    } cases[] = {{0, false}, {10, false}, {57, true}, {59, true}};
    for (const auto& c : cases)
    {
        // Both motion fields are set alike, the animation's and the worker's. Frame 0 exists in
        // every motion, so the frame check cannot be what decides the case.
        Fixtures::TallekSaveFields f = Standing();
        f.animMotion = c.motion;
        f.motion = c.motion;
        f.frame = 0;
        Fixtures::LogCapture log;
        Tallek* t = Restore(Fixtures::TallekSaveRecord(f));
        EXPECT_EQ(Asked(log, "JEXWORK.BAN"), c.wheel) << c.motion;
        EXPECT_FALSE(Asked(log, "QELSCRUB.BAN"));
        EXPECT_FALSE(Asked(log, "JEXPULL.BAN"));
        Destroy(t);
    }
    // Ties the reader to the table a quick load uses: the entry for type 81 must lead to this very
    // function.
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(81);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->reader, &Tallek::CreateFromSaveState_4717C0);
}

TEST_F(TallekSaveTest, ARecordOfNoPathRecordBuildsNothingAndMalformedRecordsAreRefusedBeforeAnythingIsBuilt)
{
    Tallek* probe = Worker();
    // The length of motion 0, read while a worker still exists. Frame numbers are valid up to one
    // less.
    const s32 frames = FramesOfMotion(probe, 0);
    DestroyWorkers();
    Fixtures::TallekSaveFields elsewhere = Standing();
    // No path record has this key. That is not an error: nothing is built, but the full size is
    // still returned, so that the caller can go on to the next record.
    elsewhere.tlvInfo = mKey + 0x10000000u;
    const Bytes away = Fixtures::TallekSaveRecord(elsewhere);
    EXPECT_EQ(Tallek::CreateFromSaveState_4717C0(away.data(), away.size()), Tallek::kSaveStateSize);
    EXPECT_TRUE(Workers().empty());

    // One damaged field for each row. The lambdas capture nothing, as a plain function pointer
    // requires, and so receive the frame count and the stopper's key as arguments. The strings in
    // named must all occur in the message, mostly the field, its offset and the bad value.
    struct Case
    {
        const char* what;
        void (*change)(Fixtures::TallekSaveFields&, s32 frames, u32 stopperKey);
        std::size_t length;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"cut short", [](Fixtures::TallekSaveFields&, s32, u32) {}, 135, {"Tallek", "length", "135"}},
        {"brain", [](Fixtures::TallekSaveFields& f, s32, u32) { f.brainIndex = 10; }, 136, {"brain index", "124", "10"}},
        {"animation's motion", [](Fixtures::TallekSaveFields& f, s32, u32) { f.animMotion = 60; }, 136,
         {"motion", "36", "60"}},
        {"current motion", [](Fixtures::TallekSaveFields& f, s32, u32) { f.motion = -1; }, 136,
         {"current motion", "48", "-1"}},
        {"next motion", [](Fixtures::TallekSaveFields& f, s32, u32) { f.nextMotion = -2; }, 136,
         {"next motion", "50", "-2"}},
        {"queued motion", [](Fixtures::TallekSaveFields& f, s32, u32) { f.queuedMotion = 60; }, 136,
         {"queued motion", "122", "60"}},
        {"pending action", [](Fixtures::TallekSaveFields& f, s32, u32) { f.pendingAction = 18; }, 136,
         {"pending action", "116", "18"}},
        {"pending action below", [](Fixtures::TallekSaveFields& f, s32, u32) { f.pendingAction = -1; }, 136,
         {"pending action", "-1"}},
        {"emotion", [](Fixtures::TallekSaveFields& f, s32, u32) { f.emotion = 8; }, 136, {"emotion", "118", "8"}},
        {"response", [](Fixtures::TallekSaveFields& f, s32, u32) { f.responseIndex = 136; }, 136,
         {"response index", "132", "136"}},
        {"response below", [](Fixtures::TallekSaveFields& f, s32, u32) { f.responseIndex = -2; }, 136,
         {"response index", "-2"}},
        {"frame past the table", [](Fixtures::TallekSaveFields& f, s32 n, u32) { f.frame = static_cast<s16>(n); }, 136,
         {"frame", "38", std::to_string(frames)}},
        {"frame below", [](Fixtures::TallekSaveFields& f, s32, u32) { f.frame = -2; }, 136, {"frame", "-2"}},
        {"record of another kind", [](Fixtures::TallekSaveFields& f, s32, u32 key) { f.tlvInfo = key; }, 136,
         {"Tallek", "kind 47"}},
    };
    for (const Case& c : cases)
    {
        Fixtures::TallekSaveFields f = Standing();
        c.change(f, frames, mStopperKey);
        const Bytes bytes = Fixtures::TallekSaveRecord(f);
        // A known value, so that a refusal which had already begun to restore would show in the
        // count.
        sAlertedQelCount_5C3010 = 4;
        const std::string message =
            Fixtures::FatalOf([&] { Tallek::CreateFromSaveState_4717C0(bytes.data(), c.length); });
        for (const std::string& part : c.named)
        {
            EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
        }
        EXPECT_TRUE(Workers().empty()) << c.what;
        EXPECT_EQ(sAlertedQelCount_5C3010, 4) << c.what;
    }

    // The edges the game writes are read.
    Fixtures::TallekSaveFields edges = Standing();
    // Each value lies one step inside a refused one: 9 against 10, -1 against -2, 17 against 18, 7
    // against 8, 135 against 136, and the last frame against the frame count. A limit that is one
    // too strict fails here.
    edges.brainIndex = 9;
    edges.nextMotion = -1;
    edges.pendingAction = 17;
    edges.emotion = 7;
    edges.responseIndex = 135;
    edges.frame = static_cast<s16>(frames - 1);
    const Bytes ok = Fixtures::TallekSaveRecord(edges);
    EXPECT_EQ(Fixtures::FatalOf([&] { Tallek::CreateFromSaveState_4717C0(ok.data(), ok.size()); }), "");
    EXPECT_EQ(Workers().size(), 1u);
}
