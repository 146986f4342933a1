/*
 * Builds MusicTrigger objects, either from a path record or directly by code, and checks which
 * music they request, for how long, and what ends them. A real MusicController receives the
 * requests, and the tests read its kind, owner, hold flag and request time. Frames are run by
 * hand: active events are reset, the trigger is updated and the global frame counter goes up by
 * one. Music outlives the trigger that asked for it unless it was held, so the table-driven tests
 * that play music silence the controller between cases.
 */
#include "Mechanisms/MusicTrigger.hpp"

#include "Sound/MusicController.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace MusicTriggerTests {

namespace {

using Kind = MusicController::MusicTypes;
using Fixtures::FatalOf;

// A trigger record over the rectangle (100, 200)–(150, 260).
constexpr s16 kX1 = 100;
constexpr s16 kY1 = 200;
constexpr s16 kX2 = 150;
constexpr s16 kY2 = 260;

class MusicTriggerTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        // The controller is created after the base set-up, and mMusic keeps the pointer so that
        // tests can read its fields directly.
        ASSERT_EQ(MusicController::Create_47FC40(), 1);
        mMusic = pMusicController_5C3020;
    }

    void TearDown() override
    {
        LivingWorldTest::TearDown();
        // The tests do not destroy the music controller themselves: the base teardown has to
        // remove it, and the global pointer must be null afterwards.
        EXPECT_EQ(pMusicController_5C3020, nullptr);
    }

    // Memory and construction are separate steps, so the object is usable only after the ctor
    // call. There is no record behind it, and its mTlvInfo is -1. The fixed 90 has no effect on
    // the delays checked below.
    static MusicTrigger* ByCode(s16 musicType, s16 triggeredBy, s16 value)
    {
        auto* trigger = mivo_new<MusicTrigger>();
        trigger->ctor_47FF10(musicType, triggeredBy, 90, value);
        return trigger;
    }

    // The record alone in the camera's cell; payloadBytes cuts it short.
    void World(s16 musicType, s16 triggeredBy, s16 value, std::size_t payloadBytes = 6)
    {
        Fixtures::PathRecordDesc record = Fixtures::MusicTriggerRecord(kX1, kY1, kX2, kY2, musicType, triggeredBy, value);
        // The full payload is three 16-bit values: type, triggeredBy and value. Four bytes
        // therefore leave out exactly the last one.
        record.payload.resize(payloadBytes);
        UseWorld({}, {{}, {record}});
    }

    // Looks the record up in the loaded path, so World must have run before. Info turns the same
    // pointer into the value the trigger keeps as mTlvInfo.
    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::MusicTrigger_66, 0); }
    s32 Info() { return static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(Record())); }

    MusicTrigger* FromRecord(s16 musicType, s16 triggeredBy, s16 value)
    {
        World(musicType, triggeredBy, value);
        auto* trigger = mivo_new<MusicTrigger>();
        trigger->ctor_47FE40(Record(), Info());
        return trigger;
    }

    // The new character becomes the controlled one, which is what touch triggers look for. A test
    // that destroys it must also clear the global pointer.
    LivingWorld::Living* Character(s16 x, s16 y)
    {
        auto* living = mivo_new<LivingWorld::Living>();
        living->Make(mAnim, FP(x), FP(y), FP(1), MivoTypes::eJex_69);
        sControlledCharacter_5C1B8C = living;
        return living;
    }

    static void Frame(MusicTrigger* trigger)
    {
        // The reset comes before the update, so an event broadcast before this call is active
        // while the trigger runs.
        Events_Reset_Active_422DA0();
        trigger->vUpdate();
        ++sGnFrame_5C1B84;
    }

    // True when the trigger asked for music in that update: the controller's request time is set
    // from the music clock by every request.
    bool Requested(MusicTrigger* trigger)
    {
        // The marker is a time the music clock is not expected to show, so any other value
        // afterwards means a request. Each call also runs a whole frame, so asking twice moves the
        // trigger on by two frames.
        mMusic->mRequestTime = 0xFFFFFFFFu;
        Frame(trigger);
        return mMusic->mRequestTime != 0xFFFFFFFFu;
    }

    bool Held() const { return (mMusic->mMusicFlags & MusicController::kHeld) != 0; }

    MusicController* mMusic = nullptr;
};

TEST_F(MusicTriggerTest, EachMusicTypeAsksForItsKindForItsTimeAndTheHeldOnesHoldIt)
{
    struct Case
    {
        s16 type;
        Kind kind;
        s32 timer;
        bool hold;
    };
    // Value 77: only type 5 takes it as its time.
    const Case cases[] = {
        {0, Kind::eRandomSting_3, 400, false}, {1, Kind::eSting_10, 30, false},
        {2, Kind::eSoftSting_13, 30, false},   {3, Kind::eChase_8, 0, true},
        {4, Kind::eCreatureChase_7, 0, true},  {5, Kind::eSilence_2, 77, false},
        {6, Kind::eLoudSting_12, 30, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        sGnFrame_5C1B84 = 1000;
        MusicTrigger* trigger = ByCode(c.type, 2, 77);
        EXPECT_EQ(trigger->Type(), MivoTypes::eMusicTrigger_94);
        EXPECT_EQ(trigger->mTlvInfo, -1);
        EXPECT_EQ(trigger->UpdateDelay(), 0) << "started at once, not by delay";
        Frame(trigger);
        EXPECT_EQ(mMusic->mKind, c.kind);
        EXPECT_EQ(mMusic->mOwnerId, trigger->mObjectId);
        EXPECT_EQ(Held(), c.hold);
        // The timer is the frame in which the music is due to end, counted from the update that
        // started it: type 0 gives 1000 + 400 = 1400 and type 5 gives 1077.
        EXPECT_EQ(trigger->mTimer, 1000 + c.timer);
        EXPECT_FALSE(trigger->mFlags.Get(BaseGameObject::kDead));

        // The held music is given back when the trigger goes.
        Destroy(trigger);
        if (c.hold)
        {
            EXPECT_EQ(mMusic->mKind, Kind::eNone_0);
            EXPECT_FALSE(Held());
        }
        else
        {
            EXPECT_EQ(mMusic->mKind, c.kind) << "nothing was held";
        }
        // Music that was not held is still set at this point; without this it would carry over
        // into the next case.
        MusicController::PlayMusic_47FD60(Kind::eNone_0, nullptr, 0, 0);
    }
}

TEST_F(MusicTriggerTest, ATouchTriggerWaitsForTheCharacterInsideItsRectangleEdgesIncluded)
{
    struct Case
    {
        s16 x;
        s16 y;
        bool inside;
    };
    // Both corners and a point in the middle are inside; one unit beyond each of the four edges,
    // at x 99 and 151 and y 199 and 261, is outside.
    const Case cases[] = {
        {kX1, kY1, true},     {kX2, kY2, true},     {125, 230, true},     {kX1 - 1, 230, false},
        {kX2 + 1, 230, false}, {125, kY1 - 1, false}, {125, kY2 + 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
        MusicTrigger* trigger = FromRecord(1, MusicTrigger::eTouch_1, 0);
        EXPECT_EQ(trigger->mTlvInfo, Info());
        EXPECT_EQ(trigger->mX2, kX2);
        LivingWorld::Living* character = Character(c.x, c.y);
        for (int frame = 0; frame < 3; ++frame)
        {
            const bool asked = Requested(trigger);
            EXPECT_EQ(asked, c.inside) << "frame " << frame << ": inside it asks every frame";
        }
        // The flag tells a trigger that has started from one that still waits, so outside the
        // rectangle it must stay clear even after three updates.
        EXPECT_EQ((trigger->mMusicTriggerFlags & MusicTrigger::kPlaying) != 0, c.inside);
        Destroy(trigger);
        Destroy(character);
        // The character has just been destroyed, so the pointer must not be left to it. The part
        // after the loop also relies on there being no controlled character.
        sControlledCharacter_5C1B8C = nullptr;
        MusicController::PlayMusic_47FD60(Kind::eNone_0, nullptr, 0, 0);
    }

    // No character at all: it waits.
    MusicTrigger* trigger = FromRecord(1, MusicTrigger::eTouch_1, 0);
    EXPECT_FALSE(Requested(trigger));
}

TEST_F(MusicTriggerTest, ItPlaysForItsTimeRenewingItsRequestThenGoes)
{
    struct Case
    {
        const char* what;
        s16 type;
        s16 value;
        u32 lastFrameAlive; // frames after the start
    };
    // Type 0 starts in frame 50 and ends at 50 + 400 = 450, so its last request comes in frame
    // 449, which is 399 after the start. With a time of 0 the end is already reached in the next
    // update, and the loop below does not run.
    const Case cases[] = {
        {"type 0: 400 frames", 0, 0, 399},
        {"type 5 with value 0: asks once", 5, 0, 0},
        {"type 3 holds with timer 0: asks once", 3, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        sGnFrame_5C1B84 = 50;
        MusicTrigger* trigger = ByCode(c.type, 2, c.value);
        ASSERT_TRUE(Requested(trigger)) << "the start";
        for (u32 after = 1; after <= c.lastFrameAlive; ++after)
        {
            ASSERT_TRUE(Requested(trigger)) << "renewed " << after << " frames after the start";
            ASSERT_FALSE(trigger->mFlags.Get(BaseGameObject::kDead));
        }
        // The update that finds the time used up makes no request and marks the trigger dead.
        EXPECT_FALSE(Requested(trigger)) << "its time is up";
        EXPECT_TRUE(trigger->mFlags.Get(BaseGameObject::kDead));
        Destroy(trigger);
        MusicController::PlayMusic_47FD60(Kind::eNone_0, nullptr, 0, 0);
    }
}

TEST_F(MusicTriggerTest, ADelayedTriggerWaitsItsValueInFramesAndOneWithDelayZeroStartsAtOnce)
{
    // For this trigger the value is a delay and not a playing time. The test reads the delay that
    // was set and does not run the 45 frames.
    MusicTrigger* delayed = FromRecord(0, MusicTrigger::eTimer_0, 45);
    EXPECT_EQ(delayed->UpdateDelay(), 45);
    EXPECT_EQ(delayed->mMusicTriggerFlags & MusicTrigger::kWaitForCharacter, 0);

    // The hero's sad sting: type 1, by delay 0, its unused 90.
    MusicTrigger* now = ByCode(1, MusicTrigger::eTimer_0, 0);
    EXPECT_EQ(now->UpdateDelay(), 0);
    EXPECT_TRUE(Requested(now));
    EXPECT_EQ(mMusic->mKind, Kind::eSting_10);
}

TEST_F(MusicTriggerTest, TheHeroDyingEndsEveryTriggerAndOnlyALevelChangeEndsOne)
{
    MusicTrigger* waiting = FromRecord(1, MusicTrigger::eTouch_1, 0);
    MusicTrigger* playing = ByCode(0, 2, 0);
    // One update gets this trigger playing, while the other has no character and still waits, so
    // the event is tried on both states.
    Frame(playing);
    // Raised in one frame, read by every trigger in the next.
    Event_Broadcast_422BC0(kEventHeroDying, playing);
    // One reset serves both updates, which puts them in the same frame; calling Frame for each
    // would reset the events again between them.
    Events_Reset_Active_422DA0();
    waiting->vUpdate();
    playing->vUpdate();
    EXPECT_TRUE(waiting->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(playing->mFlags.Get(BaseGameObject::kDead));

    MusicTrigger* trigger = ByCode(0, 2, 0);
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = static_cast<s16>(gMap_5C3030.currentPath + 1);
    trigger->vScreenChanged();
    EXPECT_FALSE(trigger->mFlags.Get(BaseGameObject::kDead)) << "another path of the level";
    // The next path still differs here, as it did in the call before, so the change of level is
    // what ends the trigger.
    gMap_5C3030.nextLevel = static_cast<s16>(gMap_5C3030.currentLevel + 1);
    trigger->vScreenChanged();
    EXPECT_TRUE(trigger->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(MusicTriggerTest, AShortRecordIsFatalAndAnUnknownTypeAsksForNothing)
{
    // Cut before its value: 20 bytes.
    World(0, MusicTrigger::eTouch_1, 0, 4);
    // The fault comes before any construction: the memory is given back unbuilt.
    auto* unbuilt = mivo_new<MusicTrigger>();
    // The record is looked up inside the call, and the error must come from reading the value at
    // offset 20: a 16-byte header plus the four bytes that are left.
    const std::string message = FatalOf([this, unbuilt] { unbuilt->ctor_47FE40(Record(), Info()); });
    mivo_delete_free_495540(unbuilt);
    EXPECT_NE(message.find("20"), std::string::npos) << message;

    // The two values lie just outside the known types 0 to 6, one on each side.
    for (const s16 type : {-1, 7})
    {
        SCOPED_TRACE(type);
        MusicTrigger* trigger = ByCode(type, 2, 0);
        // Dead straight after construction, with no update run, so no music can have been
        // requested.
        EXPECT_TRUE(trigger->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(trigger->mMusicTriggerFlags & MusicTrigger::kHold, 0);
        Destroy(trigger);
        // Checked after the destroy, so it also covers the trigger's end: neither building nor
        // destroying it made it the owner of any music.
        EXPECT_EQ(mMusic->mOwnerId, -1);
    }
}

} // namespace

} // namespace MusicTriggerTests
