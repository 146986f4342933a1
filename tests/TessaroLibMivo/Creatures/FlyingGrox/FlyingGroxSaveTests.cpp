/*
 * Checks how the flying guard and its spawner go into save records and come back, in a small world
 * of flight lines that the fixture supplies. In one direction a test sets fields on a live object,
 * takes its bytes and compares them with a record built by the fixtures. In the other it builds an
 * object from bytes and looks at it before and after its first update, because a restored object
 * holds record keys until that update turns them into pointers and object ids. The tests share the
 * global object list, the switches, the frame counter and the fixture's path, so objects are
 * cleared between saving and loading where a leftover could be mistaken for the restored one.
 */
#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Creatures/FlyingGroxSpawner.hpp"

#include "TessaroLibMivo/Creatures/FlyingGrox/FlyingGroxWorld.hpp"
#include "Core/SavedTime.hpp"
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Math/Math.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace FlyingGroxSaveTests {

namespace {

using Bytes = std::vector<u8>;
using Fixtures::FlyingGroxFields;
using Fixtures::FlyingGroxSaveFields;
using FlyingGroxWorld::kLineY;

// Not zero, so that a byte the writer skips looks different from one it sets to zero.
constexpr u8 kFiller = 0xA5;
// BuildSpawner puts this number into the record whatever fields it is given, so setting this
// switch is what triggers the spawner in these tests.
constexpr u16 kSpawnSwitch = 7;

// Copies four bytes instead of casting the pointer, so the offset needs no alignment. It does not
// check the range: at + 4 must lie within the bytes.
s32 S32At(const Bytes& bytes, std::size_t at)
{
    s32 value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof(value));
    return value;
}

// Adds the save and load steps to the shared world: taking bytes, clearing the list, restoring
// from bytes, and building a lever or a spawner to go with the guard.
class FlyingGroxSaveTest : public FlyingGroxWorldTest
{
protected:
    // The record must belong to mPath. The key is the form in which saves name a path record; a
    // guard's save holds it at offset 60.
    u32 KeyOf(Path_TLV* record) { return mPath.TLVInfo_From_TLVPtr_4DB7C0(record); }

    // vGetSaveState is given no length, so size must be the full record, 172 for a guard and 16
    // for a spawner, or the write would run past the buffer. It suits objects that do save; one
    // that returns 0 fails the check here.
    static Bytes Written(BaseGameObject* obj, std::size_t size)
    {
        Bytes out(size, kFiller);
        EXPECT_EQ(obj->vGetSaveState(out.data()), static_cast<s32>(size));
        return out;
    }

    // Every object the test made goes, as a quick load empties the list before it reads.
    static void ClearObjects()
    {
        // Asking again on each turn and taking index 0 needs no count or index that a destructor
        // could make stale. The object leaves the list before its delete, so the list does not
        // hold a freed pointer.
        while (!gBaseGameObject_list_BB47C4->IsEmpty())
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(0);
            gBaseGameObject_list_BB47C4->RemoveAt(0);
            delete obj;
        }
        // The controlled character may have been among the deleted objects, and the pointer would
        // then dangle.
        sControlledCharacter_5C1B8C = nullptr;
    }

    // Collects the live objects of one type in list order, which Restore and the two-guard spawner
    // test rely on. The cast is unchecked, so T has to be the class that goes with the type.
    template <class T>
    static std::vector<T*> Listed(MivoTypes type)
    {
        std::vector<T*> found;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            // An object marked dead can still be on the list until it is destroyed; it counts as
            // gone here.
            if (obj && obj->Type() == type && !obj->mFlags.Get(BaseGameObject::kDead))
            {
                found.push_back(static_cast<T*>(obj));
            }
        }
        return found;
    }

    // Takes the last live guard on the list as the new one, since a new object goes to the end. If
    // nothing was built, an older guard still listed would come back instead, so a caller that
    // keeps one must compare the two. With no live guard the result is null.
    static FlyingGrox* Restore(const Bytes& bytes)
    {
        EXPECT_EQ(FlyingGrox::CreateFromSaveState_437E40(bytes.data(), bytes.size()), 172);
        const std::vector<FlyingGrox*> guards = Listed<FlyingGrox>(MivoTypes::eFlyingGrox_54);
        return guards.empty() ? nullptr : guards.back();
    }

    // A stand-in for a lever: the guard's save record only asks for its record key.
    LivingWorld::Living* MakeLever(s32 tlvInfo)
    {
        auto* lever = mivo_new<LivingWorld::Living>();
        lever->Make(mAnim, FP(450), FP(kLineY), FP(1), MivoTypes::eLever_139);
        // While the game runs the guard refers to the lever by mObjectId, but its save holds this
        // key. Tests give it a recognisable number to tell the two apart.
        lever->mTlvInfo = tlvInfo;
        return lever;
    }

    // The spawner's record on the chain, alone in the camera's cell.
    FlyingGroxSpawner* BuildSpawner(const FlyingGroxFields& guardFields = {})
    {
        // A copy, because the switch number is replaced below and the caller's fields are const.
        FlyingGroxFields fields = guardFields;
        fields.spawnSwitchId = kSpawnSwitch;
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross *
                                                                   LivingWorld::kCellsDown);
        records[1].push_back(Fixtures::FlyingGroxSpawnerRecord(540, kLineY - 20, 560, kLineY + 20, fields));
        UseWorld(FlyingGroxWorld::LevelChain(), records);
        *mLevelEntry = mData;
        // Fetched from the path after UseWorld, because KeyOf and the constructor need the record
        // as it lies in the path and not the description it was built from.
        mRecord = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::FlyingGroxSpawner_92, 0);
        EXPECT_NE(mRecord, nullptr);
        auto* spawner = mivo_new<FlyingGroxSpawner>();
        spawner->ctor_433D50(mRecord, static_cast<s32>(KeyOf(mRecord)));
        return spawner;
    }

    // Sound effect 113 at its own volume, 60.
    s32 SpawnSounds() const
    {
        // Counts over the whole sound log, so the number keeps rising during a test unless mSounds
        // is cleared in between.
        s32 n = 0;
        for (const auto& d : mSounds->Definitions())
        {
            // The conditional binds loosest: the whole && test yields 1 or 0 before += adds it.
            // The definition is matched by its address in the table, not by its contents.
            n += d.def == &sSfxEntries_55C2A0[113] && d.left == 60 ? 1 : 0;
        }
        return n;
    }
};

// ---- The flying guard's record ----------------------------------------------------------------

TEST_F(FlyingGroxSaveTest, EveryFieldIsWrittenAtItsOffsetAndTheUnwrittenBytesKeepTheBuffer)
{
    FlyingGrox* guard = BuildOnChain();
    LivingWorld::Living* lever = MakeLever(0x12345);
    // One raw unit above 30 whole pixels (0x1E is 30), so a save that dropped the fraction would
    // be caught. The y below is 90 pixels and two units.
    guard->mPosX = FP_FromRaw(0x1E0000 + 1);
    guard->mPosY = FP_FromRaw(0x5A0000 + 2);
    guard->mVelocityX = FP_FromRaw(-3);
    guard->mVelocityY = FP_FromRaw(4);
    guard->mPathId = 2;
    guard->mLevelId = 3;
    guard->mSpriteScale = FP_FromDouble(0.5);
    guard->mRed = 11;
    guard->mGreen = 12;
    guard->mBlue = 13;
    guard->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    guard->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    guard->mFlags.Clear(BaseGameObject::kDrawable);
    // The motion is set before the frame and its counter, so a change of motion cannot overwrite
    // the two values given next.
    guard->vSetMotion_43B1B0(5);
    guard->mAnimation.mCurrentFrame = 1;
    guard->mAnimation.mFrameChangeCounter = 2;
    guard->mHealth = FP_FromRaw(0x8000);
    guard->mNextMotion = 3;
    // This is 100.5, and the record expects 100: unlike the positions, the last line's y is saved
    // in whole pixels.
    guard->mLastLineY = FP_FromRaw(0x640000 + 0x8000);
    guard->mLaunchSwitchId = 9;
    // Assigned, not added, so flags from construction such as kForward are gone and bit 0x200 is
    // not expected. Six flags go in while the record expects four bits besides 0x1, so not each of
    // them has a bit of its own there.
    guard->mFlyFlags = FlyingGrox::kThrowRequested | FlyingGrox::kChantHeld | FlyingGrox::kSpeechPending |
                       FlyingGrox::kHasThrowSpot | FlyingGrox::kNoNextLine | FlyingGrox::kConfinedToPath;
    // Puts the guard under the player's control, which the record shows as flag bit 0x1.
    Steer(guard);
    guard->mBrainTimer = 100;
    guard->mNextGrenadeFrame = 101;
    guard->mNextBumpVoiceFrame = 102;
    guard->mMoveDirX = FP_FromRaw(103);
    guard->mMoveDirY = FP_FromRaw(-104);
    guard->mSpeechWord = 6;
    guard->mSpeechPitch = -200;
    // An object id goes in here, and the lever's key 0x12345 has to come out in the record.
    guard->mLeverId = lever->mObjectId;
    guard->mPathSpeed = FP_FromRaw(105);
    guard->mPathAcceleration = FP_FromRaw(106);
    guard->mLineDistance = FP_FromRaw(107);
    guard->mLineLength = FP_FromRaw(108);
    guard->mThrowSpotDistance = FP_FromRaw(109);
    guard->mLeverPointX = FP_FromRaw(110);
    guard->mLeverPointY = FP_FromRaw(111);
    // The first and last of the four words are set and the middle two left at zero, so a shifted
    // or shortened array shows up.
    guard->mReservedWords[0] = 112;
    guard->mReservedWords[3] = -113;
    guard->mPathX = FP_FromRaw(114);
    guard->mPathY = FP_FromRaw(115);
    // The death brain's second entry only keeps the numbering: the first is written.
    guard->SetBrain(&FlyingGrox::Brain_1_Death_4364E0);
    guard->mReservedShort = 116;
    guard->mReturnLevel = 4;
    guard->mReturnPath = 5;
    guard->mReturnCamera = 6;
    guard->mBobTableIndex = 2;
    guard->mBobStep = 7;
    guard->mBobOffset = FP_FromRaw(-117);

    // From here the same state is written down a second time, as the raw numbers the record should
    // hold. A field added to the save needs a value in both halves, and one that differs from its
    // neighbours.
    FlyingGroxSaveFields f;
    f.xRaw = 0x1E0001;
    f.yRaw = 0x5A0002;
    f.velocityXRaw = -3;
    f.velocityYRaw = 4;
    f.path = 2;
    f.level = 3;
    f.spriteScaleRaw = 0x8000;
    f.r = 11;
    f.g = 12;
    f.b = 13;
    // Comes from the eBit5_FlipX bit set above; the cleared render and drawable bits likewise
    // become zeros further down.
    f.facingLeft = 1;
    f.animMotion = 5;
    f.frame = 1;
    f.frameCounter = 2;
    f.render = 0;
    f.drawable = 0;
    f.healthRaw = 0x8000;
    // The motion stands in the record twice, as the animation's at offset 36 and as the guard's at
    // offset 48. The one vSetMotion call accounts for both.
    f.motion = 5;
    f.nextMotion = 3;
    f.lastLineY = 100;
    f.lineIndex = 1; // the chain's middle line, which the record's diagonal crosses
    f.launchSwitchId = 9;
    f.flags = 0x1 | 0x2 | 0x10 | 0x40 | 0x100;
    f.tlvInfo = KeyOf(mRecord);
    f.brainTimer = 100;
    f.nextGrenadeFrame = 101;
    f.nextBumpVoiceFrame = 102;
    f.moveDirXRaw = 103;
    f.moveDirYRaw = -104;
    f.speechWord = 6;
    f.speechPitch = -200;
    f.leverKey = 0x12345;
    f.pathSpeedRaw = 105;
    f.pathAccelerationRaw = 106;
    f.lineDistanceRaw = 107;
    f.lineLengthRaw = 108;
    f.throwSpotDistanceRaw = 109;
    f.leverPointXRaw = 110;
    f.leverPointYRaw = 111;
    f.reservedWords = {112, 0, 0, -113};
    f.pathXRaw = 114;
    f.pathYRaw = 115;
    f.brainIndex = 1;
    f.reservedShort = 116;
    f.returnLevel = 4;
    f.returnPath = 5;
    f.returnCamera = 6;
    f.bobTableIndex = 2;
    f.bobStep = 7;
    f.bobOffsetRaw = -117;
    // The expected record gets the same filler, so bytes that neither side writes agree, and a
    // stray write into a gap fails.
    EXPECT_EQ(Written(guard, 172), Fixtures::FlyingGroxSaveRecord(f, kFiller));

    // A lever gone since is no lever; without a line the index is -1.
    Destroy(lever);
    guard->mCollisionLine = nullptr;
    const Bytes again = Written(guard, 172);
    // Offset 88 holds the lever's key. The guard still has the old object id, but no object
    // answers to it now.
    EXPECT_EQ(S32At(again, 88), -1);
    // The line index is two bytes, low byte first: 0xFF and 0xFF make 0xFFFF, which is -1 as an
    // s16.
    EXPECT_EQ(static_cast<s16>(again[54] | (again[55] << 8)), -1);

    // A guard not to be saved writes nothing.
    guard->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
    // Called directly, because Written would demand a return of 172. The full buffer of filler
    // shows that not even a first field was written before the guard declined.
    Bytes none(172, kFiller);
    EXPECT_EQ(guard->vGetSaveState_43B1E0(none.data()), 0);
    EXPECT_EQ(none, Bytes(172, kFiller));
}

// The restored guard meets its first frame as the saved one does: the line and the lever are found
// again, and both then write the same bytes.
TEST_F(FlyingGroxSaveTest, ARestoredGuardFindsItsLineAndLeverAndWritesWhatTheSavedOneWrites)
{
    FlyingGroxFields fields;
    // Start state 1 with a long delay keeps the guard in its inactive brain, so the single frame
    // compared below has no patrol in it.
    fields.startState = 1;
    fields.startDelay = 500;
    fields.launchSwitchId = 4;
    fields.maxVelocity = 3;
    FlyingGrox* saved = BuildOnChain(fields);
    LivingWorld::Living* lever = MakeLever(0x777);
    saved->mLeverId = lever->mObjectId;
    saved->mBobTableIndex = 2;
    saved->mBobStep = 3;
    saved->mBobOffset = FP_FromRaw(0x1234);
    saved->mRed = 90;
    saved->mGreen = 91;
    saved->mBlue = 92;
    saved->mHealth = FP_FromRaw(0x9000);
    saved->mNextMotion = 4;
    saved->mFlyFlags |= FlyingGrox::kChantHeld | FlyingGrox::kTurnRequested;
    saved->mNextGrenadeFrame = 321;
    saved->mNextBumpVoiceFrame = 654;
    saved->mMoveDirX = FP_FromRaw(-77);
    saved->mMoveDirY = FP_FromRaw(88);
    saved->mSpeechWord = 3;
    saved->mSpeechPitch = 150;
    saved->mThrowSpotDistance = FP(12);
    saved->mLeverPointX = FP(431);
    saved->mLeverPointY = FP(77);
    saved->mReservedWords[1] = 5;
    saved->mReservedShort = -9;
    saved->mReturnLevel = 2;
    saved->mReturnPath = 3;
    saved->mReturnCamera = 4;

    const Bytes record = Written(saved, 172);
    FlyingGrox* restored = Restore(record);
    ASSERT_NE(restored, nullptr);
    // Restore returns the last guard on the list, which would be the saved one had nothing been
    // built.
    ASSERT_NE(restored, saved);
    // Reading a record does not look up other things yet. The line stays null, and mLeverId
    // temporarily holds the lever's key instead of an object id.
    EXPECT_EQ(restored->mCollisionLine, nullptr);
    EXPECT_EQ(restored->mLeverId, 0x777);
    EXPECT_EQ(restored->mLastTintR, 90);
    EXPECT_EQ(restored->mLastTintB, 92);
    // Every field came back: until its first update only the line and the lever are still keys.
    Bytes expected = record;
    // Saved again before its first update, the guard has no line, so the index at 54 is -1. Its
    // lever field holds a key that matches no object id, so the four bytes at 88 are -1 too.
    expected[54] = 0xFF;
    expected[55] = 0xFF;
    std::memset(expected.data() + 88, 0xFF, 4);
    EXPECT_EQ(Written(restored, 172), expected);

    // One frame of both, each from the same random state; then the animations step together.
    const u8 seed = sRandomSeed_5D1E10;
    Events_Reset_Active_422DA0();
    saved->vUpdate();
    sRandomSeed_5D1E10 = seed;
    restored->vUpdate();
    // Steps the whole animation list once, after both updates. A step between them would put one
    // guard a frame ahead and the final records would differ.
    AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    EXPECT_EQ(restored->mCollisionLine, saved->mCollisionLine);
    EXPECT_NE(restored->mCollisionLine, nullptr);
    EXPECT_EQ(restored->mLeverId, lever->mObjectId);
    // The new guard's line and lever are resolved now, so no bytes need masking as they did above.
    EXPECT_EQ(Written(restored, 172), Written(saved, 172));
}

TEST_F(FlyingGroxSaveTest, APossessedGuardComesBackControlledWithThePossessedSpeedsButNotPossessed)
{
    FlyingGrox* guard = BuildOnChain();
    // The record is made by hand here, with brain 12 and the control flag, so no guard has to be
    // possessed first.
    FlyingGroxSaveFields f;
    f.tlvInfo = KeyOf(mRecord);
    f.flags = 0x1;
    f.spriteScaleRaw = 0x8000;
    f.brainIndex = 12;
    f.launchSwitchId = 4;
    // The key was taken above while the guard existed; with the guard gone, whatever Restore
    // returns is the new one.
    Destroy(guard);

    FlyingGrox* restored = Restore(Fixtures::FlyingGroxSaveRecord(f));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(sControlledCharacter_5C1B8C, restored);
    // In 16.16 fixed point 0x2C000 is 2.75 and 0x2000 is 0.125. The acceleration is 0.7 taken at
    // the saved half scale, about 0.35.
    EXPECT_EQ(restored->mMaxSpeed.fpValue, 0x2C000);
    EXPECT_EQ(restored->mDeceleration.fpValue, 0x2000);
    EXPECT_EQ(restored->mAcceleration, FP_Multiply(FP_FromDouble(0.7), FP_FromDouble(0.5)));
    EXPECT_TRUE(restored->BrainIs(&FlyingGrox::Brain_12_Possessed_436040));
    // So its grenades wait for the launch switch.
    EXPECT_EQ(restored->mLivingFlags & BaseZaduzGameObject::kPossessed, 0);
    EXPECT_EQ(restored->mLaunchSwitchId, 4);
    // No update has run yet; the first one clears this flag once it has resolved the saved keys.
    EXPECT_NE(restored->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave, 0);
}

TEST_F(FlyingGroxSaveTest, AnUnpossessedGuardTravelsTheWayItsRecordSaysWhateverWasSaved)
{
    // Both rows save the direction opposite to the one the path record gives, so a restore that
    // kept the saved direction would fail either way. Bit 0x200 is forward; 0x80 and 0x100 stand
    // for braking and the throw spot.
    const struct
    {
        s16 startDirection;
        u16 savedFlags;
        bool forward;
    } cases[] = {
        {1, 0x200 | 0x80 | 0x100, false},
        {0, 0, true},
    };
    for (const auto& c : cases)
    {
        FlyingGroxFields fields;
        fields.startDirection = c.startDirection;
        fields.startState = 1;
        fields.startDelay = 500;
        FlyingGrox* guard = BuildOnChain(fields);
        FlyingGroxSaveFields f;
        f.tlvInfo = KeyOf(mRecord);
        f.xRaw = FP(550).fpValue;
        f.yRaw = FP(kLineY).fpValue;
        f.pathXRaw = FP(550).fpValue;
        f.pathYRaw = FP(kLineY).fpValue;
        f.lineIndex = 1;
        f.flags = c.savedFlags;
        f.pathSpeedRaw = 0x30000;
        // An index past the table is the first brain.
        f.brainIndex = 18;
        Destroy(guard);

        FlyingGrox* restored = Restore(Fixtures::FlyingGroxSaveRecord(f));
        ASSERT_NE(restored, nullptr);
        EXPECT_TRUE(restored->BrainIs(&FlyingGrox::Brain_0_Inactive_4355B0));
        // Straight after the restore the saved direction is still in place. It is the update below
        // that replaces it with the record's.
        EXPECT_EQ((restored->mFlyFlags & FlyingGrox::kForward) != 0, (c.savedFlags & 0x200) != 0);
        restored->vUpdate();
        SCOPED_TRACE(c.startDirection);
        EXPECT_EQ((restored->mFlyFlags & FlyingGrox::kForward) != 0, c.forward);
        EXPECT_EQ(restored->mFlyFlags & (FlyingGrox::kBraking | FlyingGrox::kHasThrowSpot), 0);
        EXPECT_EQ(restored->mLineDistance, FP(50));
        EXPECT_EQ(restored->mPathX, FP(550));
        ClearObjects();
    }
}

// Listening, the guard holds its timer still while it turns, a frame at a time: a timer the game
// cannot have written comes back within reach of the frame counter.
TEST_F(FlyingGroxSaveTest, ABrainTimerBeyondWhatTheGameWritesComesBackWithinReach)
{
    FlyingGrox* guard = BuildOnChain();
    const u32 key = KeyOf(mRecord);
    Destroy(guard);
    constexpr s32 kNow = 1200;
    // Set before the restores, because the limit on a saved timer is measured from the current
    // frame.
    sGnFrame_5C1B84 = kNow;
    // A timer within reach comes back unchanged, including 0, which is 1200 frames before now. The
    // two extremes are pulled in to the nearest limit; a plain difference would overflow for the
    // lowest s32, since min - 1200 does not fit.
    const struct
    {
        s32 saved;
        s32 restored;
    } cases[] = {
        {kNow + 150, kNow + 150},
        {0, 0},
        {std::numeric_limits<s32>::max(), kNow + kSavedTimeReach},
        {std::numeric_limits<s32>::min(), kNow - kSavedTimeReach},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.saved);
        FlyingGroxSaveFields f;
        f.tlvInfo = key;
        f.brainTimer = c.saved;
        FlyingGrox* back = Restore(Fixtures::FlyingGroxSaveRecord(f));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->mBrainTimer, c.restored);
        Destroy(back);
    }
}

TEST_F(FlyingGroxSaveTest, ARecordNotInThePathBuildsNothingAndOneTheGuardCannotHaveIsRefused)
{
    FlyingGrox* guard = BuildOnChain();
    const u32 key = KeyOf(mRecord);
    Destroy(guard);
    // Starts from a valid record and lets the row change what it wants, so a refusal can be put
    // down to that one change.
    const auto record = [key](auto change) {
        FlyingGroxSaveFields f;
        f.tlvInfo = key;
        change(f);
        return Fixtures::FlyingGroxSaveRecord(f);
    };
    const auto nothingBuilt = [] { return Listed<FlyingGrox>(MivoTypes::eFlyingGrox_54).empty(); };

    // A key naming no record of this path.
    const Bytes elsewhere = record([](FlyingGroxSaveFields& f) { f.tlvInfo = 0x00010003; });
    // The full length is returned though nothing was built, so a caller can step over the record
    // to the next one.
    EXPECT_EQ(FlyingGrox::CreateFromSaveState_437E40(elsewhere.data(), elsewhere.size()), 172);
    EXPECT_TRUE(nothingBuilt());

    // A bound beside the guard's record: a key may name it, but no guard is built from it.
    std::vector<std::vector<Fixtures::PathRecordDesc>> records(9);
    records[1].push_back(Fixtures::GroxBoundRecord(32, 420, kLineY - 5, 0));
    // This replaces the path, so the keys are taken again below; the one from the first world is
    // not used for it.
    Build(FlyingGroxWorld::RecordOnChain({}), FlyingGroxWorld::LevelChain(), records);
    // Build leaves a guard on the list, and the checks below treat a live guard as a record
    // wrongly accepted.
    ClearObjects();
    Path_TLV* bound = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(static_cast<TlvTypes>(32), 0);
    ASSERT_NE(bound, nullptr);
    const u32 boundKey = KeyOf(bound);
    const u32 guardKey = KeyOf(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::FlyingGrox_82, 0));
    // The same helper as record, but keyed to the guard's record in the new world.
    const auto refused = [guardKey](auto change) {
        FlyingGroxSaveFields f;
        f.tlvInfo = guardKey;
        change(f);
        return Fixtures::FlyingGroxSaveRecord(f);
    };

    // Each row gives a name, the bytes, the length to claim for them and texts the message must
    // contain. The texts name the offset and the value, so a row cannot pass by being refused for
    // another field. The last function checks that no live guard is left behind.
    Fixtures::ExpectRecordsRefused(
        {
            {"cut short", refused([](FlyingGroxSaveFields&) {}), 171, {"length", "171 bytes"}},
            {"a record of another kind", refused([boundKey](FlyingGroxSaveFields& f) { f.tlvInfo = boundKey; }), 172,
             {"offset 60", "kind 32"}},
            {"a motion past the table", refused([](FlyingGroxSaveFields& f) { f.animMotion = 26; }), 172,
             {"current motion", "offset 36", "26"}},
            {"a negative motion again", refused([](FlyingGroxSaveFields& f) { f.motion = -1; }), 172,
             {"current motion", "offset 48", "-1"}},
            {"a bob table past the four", refused([](FlyingGroxSaveFields& f) { f.bobTableIndex = 4; }), 172,
             {"bob table", "offset 160", "4"}},
            // The hover table ends at its tenth step.
            {"a bob step past its table's end",
             refused([](FlyingGroxSaveFields& f) {
                 f.bobTableIndex = 2;
                 // Table 2 has ten values with its end marker at index 10, so 10 can still be read
                 // and 11 would lie past the end.
                 f.bobStep = 11;
             }),
             172,
             {"bob step", "offset 164", "11", "ends at step 10"}},
            {"a queued word that is not a guard's",
             refused([](FlyingGroxSaveFields& f) {
                 // Bit 0x40 says that a word is queued. The word is checked only then, so without
                 // this bit the row would be accepted.
                 f.flags = 0x40;
                 f.speechWord = 21;
             }),
             172,
             {"queued word", "offset 84", "21"}},
            {"a line the path does not have", refused([](FlyingGroxSaveFields& f) { f.lineIndex = 500; }), 172,
             {"line", "offset 54", "500"}},
            {"a frame past the motion's table", refused([](FlyingGroxSaveFields& f) { f.frame = 400; }), 172,
             {"animation frame", "offset 38", "400"}},
        },
        "Flying guard save record", [](const u8* bytes, std::size_t length) {
            FlyingGrox::CreateFromSaveState_437E40(bytes, length);
        },
        [] {
            // A frame is checked against the motion's table once the guard has it: that guard is
            // dead already.
            return Listed<FlyingGrox>(MivoTypes::eFlyingGrox_54).empty();
        });

    // At their limits they are read: the end marker's step, word 20 queued, a word not queued.
    const Bytes edge = refused([](FlyingGroxSaveFields& f) {
        f.bobTableIndex = 2;
        f.bobStep = 10;
        f.flags = 0x40;
        f.speechWord = 20;
        f.animMotion = 25;
        f.motion = 25;
    });
    // FatalOf gives back the text of a fatal error, so an empty string means the record was read.
    EXPECT_EQ(Fixtures::FatalOf([&] { FlyingGrox::CreateFromSaveState_437E40(edge.data(), edge.size()); }), "");
    ClearObjects();
    // Word 200 is far outside the range, but with nothing queued it is not looked at.
    const Bytes unqueued = refused([](FlyingGroxSaveFields& f) { f.speechWord = 200; });
    EXPECT_EQ(Fixtures::FatalOf([&] { FlyingGrox::CreateFromSaveState_437E40(unqueued.data(), unqueued.size()); }),
              "");
}

// A saved y is outside input: one far above the path is heard nowhere, its voice's height reckoned
// without overflow.
TEST_F(FlyingGroxSaveTest, AGuardRestoredFarAboveThePathIsHeardNowhere)
{
    FlyingGrox* guard = BuildOnChain();
    FlyingGroxSaveFields f;
    f.tlvInfo = KeyOf(mRecord);
    f.xRaw = FP(550).fpValue;
    // This is -32767 pixels, one above the lowest whole value. The x is an ordinary 550, so it is
    // the height that puts the guard out of earshot.
    f.yRaw = std::numeric_limits<s32>::min() + 0x10000;
    Destroy(guard);
    FlyingGrox* restored = Restore(Fixtures::FlyingGroxSaveRecord(f));
    ASSERT_NE(restored, nullptr);
    s16 left = -1;
    s16 right = -1;
    EXPECT_EQ(Calc_Grox_Sound_Direction_4C01B0(restored, 0, &sGroxVoxcallEntries_560868[0], &left, &right), 0);
}

// ---- The spawner -------------------------------------------------------------------------------

TEST_F(FlyingGroxSaveTest, TheSwitchSendsInOneGuardWhichHoldsItOnUntilItIsGone)
{
    FlyingGroxSpawner* spawner = BuildSpawner();
    const s32 key = spawner->mSpawnerTlvInfo;
    EXPECT_EQ(spawner->mTlvInfo, key);
    // With the switch still off a frame must build nothing.
    Frame(spawner);
    EXPECT_TRUE(Listed<FlyingGrox>(MivoTypes::eFlyingGrox_54).empty());

    SwitchStates_Set_465FF0(kSpawnSwitch, 1);
    Frame(spawner);
    std::vector<FlyingGrox*> guards = Listed<FlyingGrox>(MivoTypes::eFlyingGrox_54);
    ASSERT_EQ(guards.size(), 1u);
    // The guard is built from the spawner's own record, so it carries the spawner's key. A saved
    // spawner finds its guard again by this key.
    EXPECT_EQ(guards[0]->mTlvInfo, key);
    EXPECT_EQ(guards[0]->mGuardTlvInfo, key);
    EXPECT_EQ(spawner->mSpawnedId, guards[0]->mObjectId);
    EXPECT_EQ(spawner->mHasSpawned, 1);
    EXPECT_EQ(SpawnSounds(), 1);

    // The switch stays on through these frames, and the spawner must not take that as a call for
    // another guard.
    for (s32 i = 0; i < 3; ++i)
    {
        Frame(spawner);
    }
    EXPECT_EQ(Listed<FlyingGrox>(MivoTypes::eFlyingGrox_54).size(), 1u);
    EXPECT_EQ(SwitchStates_Get_466020(kSpawnSwitch), 1);
    EXPECT_EQ(SpawnSounds(), 1);

    // The mark is enough: the spawner lets go of a guard flagged dead even though the object is
    // still on the list.
    guards[0]->mFlags.Set(BaseGameObject::kDead);
    Frame(spawner);
    EXPECT_EQ(SwitchStates_Get_466020(kSpawnSwitch), 0);
    EXPECT_EQ(spawner->mHasSpawned, 0);
    EXPECT_EQ(spawner->mSpawnedId, -1);
    // Its guard leaves the spawner's record alone.
    Destroy(guards[0]);
    EXPECT_EQ(mPath.TLV_From_Offset_Lvl_Cam_4DB770(static_cast<u32>(key))->mTlvState, 0);

    SwitchStates_Set_465FF0(kSpawnSwitch, 1);
    RaisedLastFrame(kEventDeathReset, spawner);
    // During an update that sees the death reset the spawner ignores the switch. The switch stays
    // on, so the ordinary frame after it sends the guard in.
    spawner->vUpdate();
    EXPECT_TRUE(Listed<FlyingGrox>(MivoTypes::eFlyingGrox_54).empty());
    Frame(spawner);
    EXPECT_EQ(Listed<FlyingGrox>(MivoTypes::eFlyingGrox_54).size(), 1u);
    EXPECT_EQ(SpawnSounds(), 2);
}

TEST_F(FlyingGroxSaveTest, ASpawnerWithoutItsRecordGoesForGood)
{
    FlyingGroxSpawner* spawner = BuildSpawner();
    // Its copied head now points where no spawner's record lies.
    spawner->mRecordHead.mTopLeft.x = 100;
    spawner->mRecordHead.mTopLeft.y = 200;
    SwitchStates_Set_465FF0(kSpawnSwitch, 1);
    Frame(spawner);
    // Failing to find the record ends the spawner, with no guard and no sound, even though its
    // switch was on.
    EXPECT_TRUE(spawner->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(Listed<FlyingGrox>(MivoTypes::eFlyingGrox_54).empty());
    EXPECT_EQ(SpawnSounds(), 0);
}

// The spawner finds its record again in the square of 25 from its head's top left corner.
TEST_F(FlyingGroxSaveTest, ASpawnerFindsItsRecordWithinTwentyFiveOfItsHead)
{
    // Each pair straddles the limit on one axis. With the left edge at 540 a head at 515 still
    // reaches it, as 515 + 25 is 540, while 514 falls one short.
    const struct
    {
        s16 headX; // the record's left edge is at 540
        s16 headY; // its top at kLineY - 20
        bool found;
    } cases[] = {
        {540 - 25, kLineY - 20, true},
        {540 - 26, kLineY - 20, false},
        {540, kLineY - 20 - 25, true},
        {540, kLineY - 20 - 26, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.headX << ", " << c.headY);
        FlyingGroxSpawner* spawner = BuildSpawner();
        spawner->mRecordHead.mTopLeft.x = c.headX;
        spawner->mRecordHead.mTopLeft.y = c.headY;
        SwitchStates_Set_465FF0(kSpawnSwitch, 1);
        // The count is per row, so sounds from the previous spawner must not be left in the log.
        mSounds->Clear();
        Frame(spawner);
        // The outcomes go together: a found record gives a guard and a sound and keeps the
        // spawner, a missed one gives neither and kills it.
        EXPECT_EQ(spawner->mFlags.Get(BaseGameObject::kDead), !c.found);
        const auto guards = Listed<FlyingGrox>(MivoTypes::eFlyingGrox_54);
        EXPECT_EQ(guards.size(), c.found ? 1u : 0u);
        EXPECT_EQ(SpawnSounds(), c.found ? 1 : 0);
        for (FlyingGrox* guard : guards)
        {
            Destroy(guard);
        }
        Destroy(spawner);
        SwitchStates_Set_465FF0(kSpawnSwitch, 0);
    }
}

TEST_F(FlyingGroxSaveTest, ASavedSpawnerFollowsTheFirstGuardWithItsKeyAgain)
{
    FlyingGroxSpawner* spawner = BuildSpawner();
    const s32 key = spawner->mSpawnerTlvInfo;
    SwitchStates_Set_465FF0(kSpawnSwitch, 1);
    Frame(spawner);
    ASSERT_EQ(spawner->mHasSpawned, 1);
    const Bytes record = Written(spawner, 16);
    // The last number is the guard's key, not its object id, and equals the spawner's own because
    // both come from one record. The 1 says that a guard was sent in.
    Bytes golden = Fixtures::FlyingGroxSpawnerSaveRecord(static_cast<u32>(key), 1, key, kFiller);
    EXPECT_EQ(record, golden);
    // The guard's bytes have to be taken before the list is cleared, as the spawner's were.
    const Bytes guardRecord = Written(Listed<FlyingGrox>(MivoTypes::eFlyingGrox_54)[0], 172);
    ClearObjects();

    // Two guards carry the key (the second built later): the first in the list is followed.
    FlyingGrox* first = Restore(guardRecord);
    FlyingGrox* second = Restore(guardRecord);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(FlyingGroxSpawner::CreateFromSaveState_43B690(record.data(), record.size()), 16);
    std::vector<FlyingGroxSpawner*> spawners = Listed<FlyingGroxSpawner>(MivoTypes::eFlyingGroxSpawner_55);
    ASSERT_EQ(spawners.size(), 1u);
    // Until the first update this holds the saved key. The frame below swaps it for the object id
    // of the first guard with that key.
    EXPECT_EQ(spawners[0]->mSpawnedId, key);
    Frame(spawners[0]);
    EXPECT_EQ(spawners[0]->mSpawnedId, first->mObjectId);
    EXPECT_EQ(SwitchStates_Get_466020(kSpawnSwitch), 1);
    // Saving again turns the id back into the key, so the bytes match the first save exactly.
    EXPECT_EQ(Written(spawners[0], 16), golden);

    first->mFlags.Set(BaseGameObject::kDead);
    // The second guard carries the same key and is still alive, but the spawner now follows an
    // object id and does not move on to it.
    Frame(spawners[0]);
    EXPECT_EQ(SwitchStates_Get_466020(kSpawnSwitch), 0);
    EXPECT_EQ(spawners[0]->mHasSpawned, 0);
}

TEST_F(FlyingGroxSaveTest, ASpawnerSavedAfterItsGuardWentTurnsTheSwitchOffAfterTheRestore)
{
    FlyingGroxSpawner* spawner = BuildSpawner();
    const s32 key = spawner->mSpawnerTlvInfo;
    SwitchStates_Set_465FF0(kSpawnSwitch, 1);
    Frame(spawner);
    // No spawner frame comes between this and the save, so the record says a guard was sent in
    // while its key is already -1.
    Destroy(Listed<FlyingGrox>(MivoTypes::eFlyingGrox_54)[0]);
    const Bytes record = Written(spawner, 16);
    EXPECT_EQ(record, Fixtures::FlyingGroxSpawnerSaveRecord(static_cast<u32>(key), 1, -1, kFiller));
    ClearObjects();

    FlyingGroxSpawner::CreateFromSaveState_43B690(record.data(), record.size());
    FlyingGroxSpawner* restored = Listed<FlyingGroxSpawner>(MivoTypes::eFlyingGroxSpawner_55)[0];
    EXPECT_EQ(restored->mHasSpawned, 1);
    // Clearing the objects left the switch on. The first frame finds no guard with the saved key
    // and treats it as gone, so the switch goes off and no new guard is sent.
    Frame(restored);
    EXPECT_EQ(SwitchStates_Get_466020(kSpawnSwitch), 0);
    EXPECT_EQ(restored->mHasSpawned, 0);
    EXPECT_TRUE(Listed<FlyingGrox>(MivoTypes::eFlyingGrox_54).empty());
}

TEST_F(FlyingGroxSaveTest, ASpawnerRecordIsSkippedOutsideThePathAndRefusedShortOrOfAnotherKind)
{
    FlyingGroxSpawner* spawner = BuildSpawner();
    const s32 key = spawner->mSpawnerTlvInfo;
    ClearObjects();
    const Bytes elsewhere = Fixtures::FlyingGroxSpawnerSaveRecord(0x00010003, 0, -1);
    // As with the guard, the full 16 is returned for a record that is passed over.
    EXPECT_EQ(FlyingGroxSpawner::CreateFromSaveState_43B690(elsewhere.data(), elsewhere.size()), 16);
    EXPECT_TRUE(Listed<FlyingGroxSpawner>(MivoTypes::eFlyingGroxSpawner_55).empty());

    // The new world holds a guard's record and no spawner's, which provides a valid key of the
    // wrong kind. The older key serves only the short row, where the length is what gets reported.
    Build(FlyingGroxWorld::RecordOnChain({}));
    ClearObjects();
    const u32 guardKey = KeyOf(mRecord);
    Fixtures::ExpectRecordsRefused(
        {
            {"cut short", Fixtures::FlyingGroxSpawnerSaveRecord(static_cast<u32>(key), 0, -1), 15,
             {"length", "15 bytes"}},
            {"a flying guard's record", Fixtures::FlyingGroxSpawnerSaveRecord(guardKey, 0, -1), 16,
             {"kind 82", "not of kind 92"}},
        },
        "Flying guard spawner save record",
        [](const u8* bytes, std::size_t length) { FlyingGroxSpawner::CreateFromSaveState_43B690(bytes, length); },
        [] { return Listed<FlyingGroxSpawner>(MivoTypes::eFlyingGroxSpawner_55).empty(); });
}

// Ties the load table to the readers tested above: types 54 and 55 must lead to these functions,
// with the same sizes that they return and the writers fill.
TEST_F(FlyingGroxSaveTest, TheQuickLoadReadsBothRecords)
{
    const struct
    {
        s16 type;
        s32 bytes;
        QuicksaveReadFn reader;
    } cases[] = {
        {54, 172, &FlyingGrox::CreateFromSaveState_437E40},
        {55, 16, &FlyingGroxSpawner::CreateFromSaveState_43B690},
    };
    for (const auto& c : cases)
    {
        const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(c.type);
        ASSERT_NE(entry, nullptr) << c.type;
        EXPECT_EQ(entry->bytes, c.bytes);
        EXPECT_EQ(entry->reader, c.reader);
    }
}

} // namespace

} // namespace FlyingGroxSaveTests
