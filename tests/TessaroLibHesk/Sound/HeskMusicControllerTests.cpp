// The first game's music controller: its tables, requests and owners, lapses, decisions, volume
// states and level ambience, on a test clock read through the record-and-playback tick.
#include "Sound/HeskMusicController.hpp"

#include "Core/HeskEvents.hpp"
#include "Core/HeskPsx.hpp"
#include "Creatures/HeskYarb.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJex.hpp"
#include "TessaroLibHesk/Sound/HeskMusicTestClock.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace HeskMusicControllerTests {

namespace {

using Hesk::BaseGameObject;
using Hesk::MusicController;
using Type = MusicController::MusicTypes;

// The case tables hold types as plain numbers, which also print in the failure traces; the cast
// turns them back for requests and comparisons.
Type AsType(s32 value)
{
    return static_cast<Type>(value);
}

// An object that asks for music; only its address matters.
struct Asker
{
    Asker() { object.ctor_487E10(0); }
    BaseGameObject object;
};

// Each test starts with one new controller on cleared game globals, level 0 and no events. Tests
// move the clock by hand and call the controller's virtual methods directly, so nothing happens
// between the updates they ask for.
class HeskMusicControllerTest : public HeskMusicTests::HeskMusicTest
{
protected:
    void SetUp() override
    {
        HeskMusicTest::SetUp();
        // Events and the current level are process-wide, so what an earlier test left has to be
        // gone before the controller is made.
        Hesk::sEventPtrs_4FF9A8 = {};
        Hesk::sEventsToUse_4FFA48 = 0;
        Hesk::gMap_507BA8.mCurrentLevel = 0;
        ASSERT_EQ(MusicController::Create_4436C0(), 1);
        mMusic = Hesk::pMusicController_507B98;
        ASSERT_NE(mMusic, nullptr);
    }

    void TearDown() override
    {
        // Tests point these globals at a hero or mount local to the test body, which is already
        // destroyed when TearDown runs. They are cleared before the base fixture takes down the
        // rest.
        Hesk::sActiveHero_507678 = nullptr;
        Hesk::sControlledCharacter_50767C = nullptr;
        Hesk::gYarb_507680 = nullptr;
        Hesk::sEventPtrs_4FF9A8 = {};
        HeskMusicTest::TearDown();
    }

    // A new controller in place of the one of SetUp (which stays in the list, dead), made at the
    // same clock reading.
    void Restart()
    {
        // The order matters: Create_4436C0 returns 0 while a controller exists, and music time
        // counts from the clock reading at creation, so the shutdown and the clock come first. A
        // failed ASSERT here only leaves this helper; the calling test goes on with the old
        // mMusic.
        MusicController::Shutdown_4437E0();
        HeskMusicTests::sClockMs = kClockBase;
        ASSERT_EQ(MusicController::Create_4436C0(), 1);
        mMusic = Hesk::pMusicController_507B98;
        Calls().Clear();
    }

    // The volume the controller is at or heading to at the next volume update.
    s16 HeadingVolume() const
    {
        // A decision only requests a new volume; mCurrentVolume follows at a later update. After
        // type 4 is decided at volume 70, the state is eVolumeChangeRequested_3 and this gives the
        // target 100. In any other state, it gives the current volume.
        return mMusic->mVolumeState == MusicController::eVolumeChangeRequested_3 ? mMusic->mTargetVolume
                                                                                  : mMusic->mCurrentVolume;
    }

    bool Started(u16 seq, s16 volume)
    {
        // Looks through everything recorded since the last Clear. The whole record must match, so
        // the right sequence started at another volume does not count.
        for (const Fixtures::SoundCalls::Sequence& s : Calls().Sequences())
        {
            if (s == Fixtures::SoundCalls::Sequence{seq, 1, volume, volume})
            {
                return true;
            }
        }
        return false;
    }

    // Times are in music units, thirty to the second, and the clock must be set before the update
    // that is to see it.
    void UpdateAt(u32 units)
    {
        At(units);
        mMusic->VUpdate();
    }

    // Music on, on the level, settled at time 0: the level's set-up has run.
    void StartOnLevel(s16 level)
    {
        // The level is set before the first update because that update runs the level's set-up.
        // The recording is cleared last, so sequences begun by the set-up, such as the ambience
        // 105 on level 4, are not taken for results of the test.
        Hesk::gMap_507BA8.mCurrentLevel = level;
        At(0);
        MusicController::EnableMusic_443900(1);
        mMusic->VUpdate();
        Calls().Clear();
    }

    // The sequences the controller started, with the music time of each start.
    std::vector<std::pair<u32, u16>> mStarts;
    void UpdateRecordingStarts(u32 units)
    {
        // Only entries added by this one update get its time. The size is read anew at each call,
        // so clearing the recording between calls does no harm.
        const std::size_t before = Calls().Sequences().size();
        UpdateAt(units);
        for (std::size_t i = before; i < Calls().Sequences().size(); ++i)
        {
            mStarts.emplace_back(units, Calls().Sequences()[i].row);
        }
    }

    // Not owned by the fixture. After a shutdown it still points to the dead controller until
    // Restart replaces it.
    MusicController* mMusic = nullptr;
};

// Spot checks of the rule other tests lean on: sequence = piece + 41, so piece 19 is sequence 60,
// and sequence - 41 indexes sMusicPieces. Durations are in music units: 320 is about 10.7 seconds.
TEST(HeskMusicTablesTest, PiecesPlaySequence41OnAndLastTheirDurations)
{
    const struct
    {
        s32 piece;
        s16 duration;
    } cases[] = {{0, 320}, {19, 160}, {34, 1024}, {104, 768}, {117, 176}, {122, 220}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Hesk::sMusicPieces[c.piece].mSeqId, 41 + c.piece) << c.piece;
        EXPECT_EQ(Hesk::sMusicPieces[c.piece].mDuration, c.duration) << c.piece;
    }
}

TEST(HeskMusicTablesTest, LevelTablesOfTypes5And6PlayThePiecesAfterType4s)
{
    // Table 0 serves type 4, table 1 type 5 and table 2 type 6. Level 2 has piece 87 for type 4,
    // hence 88 for type 5, with the same period of 16.
    for (s32 level = 0; level < Hesk::kMusicLevelCount; ++level)
    {
        const Hesk::MusicLevelRow& four = Hesk::sMusicLevelTables[0][level];
        for (s32 table = 1; table < Hesk::kMusicLevelTableCount; ++table)
        {
            const Hesk::MusicLevelRow& row = Hesk::sMusicLevelTables[table][level];
            // A level with no piece keeps -1 in every table. Adding the table number there would
            // give 0 or 1, which are real pieces.
            EXPECT_EQ(row.mPiece, four.mPiece < 0 ? -1 : four.mPiece + table) << level;
            EXPECT_EQ(row.mPeriod, four.mPeriod) << level;
            EXPECT_EQ(row.mAmbienceAllowed, four.mAmbienceAllowed) << level;
        }
    }
    EXPECT_EQ(Hesk::sMusicLevelTables[0][2].mPiece, 87);
    EXPECT_EQ(Hesk::sMusicLevelTables[0][2].mPeriod, 16);
    EXPECT_EQ(Hesk::sMusicLevelTables[0][7].mPiece, -1);
    EXPECT_EQ(Hesk::sMusicLevelTables[0][7].mAmbienceAllowed, 1);
    EXPECT_EQ(Hesk::sAmbienceLevels[3].mRepeatCount, 4);
}

TEST_F(HeskMusicControllerTest, OneControllerStartsSilentKeptOverListClearsWithTheRootCounterRegistered)
{
    EXPECT_EQ(MusicController::Create_4436C0(), 0) << "only one";
    EXPECT_EQ(mMusic->mTypeId, Hesk::Types::eNone_0);
    EXPECT_TRUE(mMusic->mFlags.Get(BaseGameObject::kKeepOnDestroyAll));
    // The refused second Create_4436C0 must not leave another object in the list.
    EXPECT_EQ(Hesk::gBaseGameObject_list_9F2DF0->Size(), 1);
    EXPECT_EQ(mMusic->mEnabled, 0);
    EXPECT_EQ(mMusic->mNormalVolume, 70);
    EXPECT_EQ(mMusic->mLoudVolume, 100);
    EXPECT_EQ(mMusic->mPeriod, 1);
    // 0 is a real level, so "no level yet" has to be -1; likewise, -1 stands for no sequence.
    EXPECT_EQ(mMusic->mLevel, -1);
    EXPECT_EQ(mMusic->mMusicSeq, -1);
    EXPECT_EQ(mMusic->mVolumeState, MusicController::eIdle_0);
    EXPECT_EQ(Hesk::sRootCounerFn_AC0BE0, &MusicController::OnRootCounter_4437D0);
    EXPECT_EQ(Hesk::psx_root_event_507BA0, 1);

    // The callback is never invoked; it would count one unit.
    const u32 before = MusicController::GetMusicTime();
    MusicController::OnRootCounter_4437D0();
    EXPECT_EQ(MusicController::GetMusicTime(), before + 1);

    MusicController::Shutdown_4437E0();
    EXPECT_EQ(Hesk::pMusicController_507B98, nullptr);
    // Shutdown clears the global pointer but only marks the object dead, which is why it can still
    // be read through mMusic.
    EXPECT_TRUE(mMusic->IsDead());
    EXPECT_EQ(Hesk::sRootCounerFn_AC0BE0, nullptr);
    // Without a controller the result is -1, where a live one gives 0, and null out pointers are
    // accepted in this state.
    EXPECT_EQ(MusicController::GetAbmientAndMusicInfo_443840(nullptr, nullptr, nullptr), -1);
}

TEST(HeskRootCounterTest, OnlyTheMusicCountersInterruptKeepsItsCallback)
{
    // This test runs without the fixture, so it saves the global callback and puts it back at the
    // end.
    const Hesk::RootCounterCallback saved = Hesk::sRootCounerFn_AC0BE0;
    const Hesk::RootCounterCallback callback = &MusicController::OnRootCounter_4437D0;
    Hesk::sRootCounerFn_AC0BE0 = nullptr;
    // The callback is kept only if the counter is kRootCounterMusic and the second argument is 2.
    // The first two calls each break one of these conditions. All three return 1, so only the
    // stored pointer tells them apart.
    EXPECT_EQ(Hesk::Psx_Root_Counter_49C280(Hesk::kRootCounterMusic, 1, 4096, callback), 1);
    EXPECT_EQ(Hesk::sRootCounerFn_AC0BE0, nullptr);
    EXPECT_EQ(Hesk::Psx_Root_Counter_49C280(0xF2000002, 2, 4096, callback), 1);
    EXPECT_EQ(Hesk::sRootCounerFn_AC0BE0, nullptr);
    EXPECT_EQ(Hesk::Psx_Root_Counter_49C280(Hesk::kRootCounterMusic, 2, 4096, callback), 1);
    EXPECT_EQ(Hesk::sRootCounerFn_AC0BE0, callback);
    // Freeing another counter's event must leave the music callback in place; only freeing the
    // music counter clears it.
    EXPECT_EQ(Hesk::Psx_Root_Counter_Event_Free_49C2B0(0xF2000002), 1);
    EXPECT_NE(Hesk::sRootCounerFn_AC0BE0, nullptr);
    EXPECT_EQ(Hesk::Psx_Root_Counter_Event_Free_49C2B0(Hesk::kRootCounterMusic), 1);
    EXPECT_EQ(Hesk::sRootCounerFn_AC0BE0, nullptr);
    EXPECT_EQ(Hesk::Psx_Root_Counter_49C3B0(1), 0);
    EXPECT_EQ(Hesk::Psx_Root_Counter_49C340(Hesk::kRootCounterMusic), 0);
    EXPECT_EQ(Hesk::Psx_Root_Counter_49C360(Hesk::kRootCounterMusic), 0);
    EXPECT_EQ(Hesk::Psx_Root_Counter_49C370(Hesk::kRootCounterMusic), 0);
    Hesk::sRootCounerFn_AC0BE0 = saved;
}

TEST_F(HeskMusicControllerTest, MusicTimeCountsThirtyUnitsASecondFromTheClockAtCreation)
{
    // 1000 ms is 30 units, while 33 ms is 0.99 units and counts as 0: fractions are dropped. The
    // time is worked out afresh from the clock and not added up, so it goes back from 30 to 0 when
    // the clock does.
    HeskMusicTests::sClockMs = kClockBase + 1000;
    MusicController::UpdateMusicTime();
    EXPECT_EQ(MusicController::GetMusicTime(), 30u);
    HeskMusicTests::sClockMs = kClockBase + 33;
    MusicController::UpdateMusicTime();
    EXPECT_EQ(MusicController::GetMusicTime(), 0u);
    // 161 units is 5366.67 ms. A test clock rounding that down would read as 160, so this also
    // checks that At lands on the unit asked for.
    At(161);
    MusicController::UpdateMusicTime();
    EXPECT_EQ(MusicController::GetMusicTime(), 161u);
}

TEST_F(HeskMusicControllerTest, ATypeAbove1RequestedOnceLapsesToType0After160Units)
{
    StartOnLevel(1);
    Asker guard;
    // The request counts from 100: at 259 it is 159 units old and holds, at 260 it is 160 units
    // old and lapses.
    At(100);
    MusicController::PlayMusic_443810(Type::eGuardAbout_4, &guard.object, 0, 0);
    UpdateAt(259);
    EXPECT_EQ(mMusic->mMusicType, Type::eGuardAbout_4);
    UpdateAt(260);
    EXPECT_EQ(mMusic->mMusicType, Type::eNone_0);

    // Asked for again within 160 units, it stays.
    MusicController::PlayMusic_443810(Type::eGuardAbout_4, &guard.object, 0, 0);
    // The repeat at 400 comes 140 units after the request at 260 and restarts the count. At 550
    // the type is 150 units old by the repeat, though 290 by the first request.
    At(400);
    MusicController::PlayMusic_443810(Type::eGuardAbout_4, &guard.object, 0, 0);
    UpdateAt(550);
    EXPECT_EQ(mMusic->mMusicType, Type::eGuardAbout_4);

    // Type 1 never lapses.
    MusicController::PlayMusic_443810(Type::eRiding_1, nullptr, 1, 0);
    UpdateAt(2000);
    EXPECT_EQ(mMusic->mMusicType, Type::eRiding_1);
}

// A sticky owner refuses every other asker in the table. A non-sticky one gives way to a higher
// type, to a sticky request and to an ownerless request, even for a lower type; only a non-sticky
// lower request from another object is refused.
TEST_F(HeskMusicControllerTest, AStickyOwnerKeepsItsTypeAndANonStickyOneOnlyAgainstLowerRequests)
{
    const struct
    {
        const char* name;
        s16 holderSticky;
        Type held;
        bool otherAsks; // else an ownerless request
        Type asked;
        s16 askedSticky;
        bool taken;
    } cases[] = {
        {"sticky owner against a higher type", 1, Type::eGuardAlert_5, true, Type::eCreatureChase_12, 0, false},
        {"sticky owner against a sticky request", 1, Type::eGuardAlert_5, true, Type::eCreatureChase_12, 1, false},
        {"sticky owner against an ownerless request", 1, Type::eGuardAlert_5, false, Type::eRiding_1, 1, false},
        {"non-sticky owner against a higher type", 0, Type::eGuardAlert_5, true, Type::eCreatureChase_12, 0, true},
        {"non-sticky owner against a sticky lower type", 0, Type::eGuardAlert_5, true, Type::eGuardAbout_4, 1, true},
        {"non-sticky owner against a lower type", 0, Type::eGuardAlert_5, true, Type::eGuardAbout_4, 0, false},
        {"non-sticky owner against an ownerless request", 0, Type::eGuardAlert_5, false, Type::eRiding_1, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Asker holder;
        Asker other;
        // One controller serves all cases, so the type, owner and stickiness of the case before
        // are wiped by hand; otherwise the holder's own request could be refused.
        mMusic->mMusicType = Type::eNone_0;
        mMusic->mOwner = nullptr;
        mMusic->mSticky = 0;
        MusicController::PlayMusic_443810(c.held, &holder.object, c.holderSticky, 0);
        ASSERT_EQ(mMusic->mMusicType, c.held);
        MusicController::PlayMusic_443810(c.asked, c.otherAsks ? &other.object : nullptr, c.askedSticky, 0);
        EXPECT_EQ(mMusic->mMusicType, c.taken ? c.asked : c.held);
        // An ownerless, non-sticky request changes the type but leaves the holder as owner, so the
        // owner changes only when another object takes the music.
        BaseGameObject* const owner = !c.taken ? &holder.object : c.otherAsks ? &other.object : &holder.object;
        EXPECT_EQ(mMusic->mOwner, owner);
    }

    // A sticky ownerless request frees the music of its owner; a type other than 0 and 1 needs one.
    Asker holder;
    mMusic->mMusicType = Type::eNone_0;
    mMusic->mSticky = 0;
    MusicController::PlayMusic_443810(Type::eGuardAlert_5, &holder.object, 0, 0);
    MusicController::PlayMusic_443810(Type::eRiding_1, nullptr, 1, 0);
    EXPECT_EQ(mMusic->mOwner, nullptr);
    // Type 12 without an object is ignored, sticky or not, so type 1 from the request before
    // stays.
    MusicController::PlayMusic_443810(Type::eCreatureChase_12, nullptr, 1, 0);
    EXPECT_EQ(mMusic->mMusicType, Type::eRiding_1);
}

TEST_F(HeskMusicControllerTest, TheOwnerAskingAgainSetsItsStickinessAndTheNewTypeFlagOnlyWhenClear)
{
    // Without an owner, asking for the type again (as a level's set-up does) makes nothing sticky:
    // the mount's ownerless request still gets through.
    MusicController::PlayMusic_443810(Type::eNone_0, nullptr, 1, 0);
    // Had the repeated type 0 request made the music sticky, the non-sticky, ownerless type 1
    // request below would be refused.
    EXPECT_EQ(mMusic->mSticky, 0);
    MusicController::PlayMusic_443810(Type::eRiding_1, nullptr, 0, 0);
    EXPECT_EQ(mMusic->mMusicType, Type::eRiding_1);
    mMusic->mMusicType = Type::eNone_0;

    Asker holder;
    Asker other;
    MusicController::PlayMusic_443810(Type::eGuardAlert_5, &holder.object, 1, 0);
    // A change of type marks it new by itself, although the request passed 0 as its last argument.
    EXPECT_EQ(mMusic->mNewType, 1);
    // A decision clears this flag, but no update runs here, so the test clears it to show what a
    // repeated request does.
    mMusic->mNewType = 0;
    MusicController::PlayMusic_443810(Type::eGuardAlert_5, &other.object, 0, 7);
    EXPECT_EQ(mMusic->mSticky, 1) << "another object's stickiness is not taken";
    // The flag was 0, so the 7 is taken even from an object that is not the owner. The 3 passed
    // next is dropped because the flag is by then 7.
    EXPECT_EQ(mMusic->mNewType, 7);
    MusicController::PlayMusic_443810(Type::eGuardAlert_5, &holder.object, 0, 3);
    EXPECT_EQ(mMusic->mSticky, 0);
    EXPECT_EQ(mMusic->mNewType, 7);
    EXPECT_EQ(mMusic->mOwner, &holder.object);
}

TEST_F(HeskMusicControllerTest, ATypeZeroRequestWhileRidingTheMountGivesType1)
{
    Hesk::Yarb mount;
    Asker hero;
    const struct
    {
        bool mountExists;
        bool mountControlled;
        Type expected;
    } cases[] = {
        {true, true, Type::eRiding_1},
        {true, false, Type::eNone_0},
        {false, false, Type::eNone_0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mountExists) + std::to_string(c.mountControlled));
        // In the last case both pointers are null and therefore equal. Type 0 is still expected,
        // so comparing the two is not enough: a missing mount must not count as being ridden.
        Hesk::gYarb_507680 = c.mountExists ? &mount : nullptr;
        Hesk::sControlledCharacter_50767C = c.mountControlled ? &mount : nullptr;
        mMusic->mOwner = nullptr;
        mMusic->mSticky = 0;
        // Starting from type 2 makes both possible results, 0 and 1, a visible change of type.
        mMusic->mMusicType = Type::eSilence_2;
        MusicController::PlayMusic_443810(Type::eNone_0, &hero.object, 0, 0);
        EXPECT_EQ(mMusic->mMusicType, c.expected);
    }
}

TEST_F(HeskMusicControllerTest, ADepartedOwnerStillHoldsTheMusicButMatchesNoObject)
{
    Asker other;
    {
        Asker holder;
        MusicController::PlayMusic_443810(Type::eGuardAlert_5, &holder.object, 0, 0);
        MusicController::ClearObject(&other.object);
        EXPECT_EQ(mMusic->mOwner, &holder.object) << "only the owner is cleared";
        MusicController::ClearObject(&holder.object);
        // The owner becomes a value that is neither null nor the object's address. Null would mean
        // that nobody holds the music, and the old address could match a new object created in the
        // same place.
        EXPECT_NE(mMusic->mOwner, &holder.object);
        EXPECT_NE(mMusic->mOwner, nullptr);

        // An object at the departed owner's address is another object: a lower request is refused.
        MusicController::PlayMusic_443810(Type::eGuardAbout_4, &holder.object, 0, 0);
        EXPECT_EQ(mMusic->mMusicType, Type::eGuardAlert_5);
    }
    // The holder that left was not sticky, so a higher type from a live object takes the music as
    // usual.
    MusicController::PlayMusic_443810(Type::eCreatureChase_12, &other.object, 0, 0);
    EXPECT_EQ(mMusic->mMusicType, Type::eCreatureChase_12);
    EXPECT_EQ(mMusic->mOwner, &other.object);
}

TEST_F(HeskMusicControllerTest, TheHerosDeathResetLastFrameMakesTheHeroTheStickyOwner)
{
    StartOnLevel(1);
    Hesk::Jex hero;
    Asker raiser;
    Hesk::sActiveHero_507678 = &hero;
    UpdateAt(10);
    EXPECT_EQ(mMusic->mOwner, nullptr);
    // The event is raised by an unrelated object, and the owner still becomes the active hero, not
    // the raiser.
    Hesk::Event_Broadcast_417220(Hesk::kEventDeathReset, &raiser.object);
    UpdateAt(11);
    EXPECT_EQ(mMusic->mOwner, nullptr) << "raised this frame, read the next";
    // Turns the events over to the next frame. Without this call, the update at 12 would still not
    // see the broadcast.
    Hesk::Events_Reset_Active_417320();
    UpdateAt(12);
    EXPECT_EQ(mMusic->mOwner, &hero);
    EXPECT_EQ(mMusic->mSticky, 1);
}

TEST_F(HeskMusicControllerTest, ANewLevelAfterAScreenChangeForgetsOwnerPiecesAndType)
{
    StartOnLevel(8);
    Asker guard;
    MusicController::PlayMusic_443810(Type::eGuardAbout_4, &guard.object, 1, 0);
    UpdateAt(10);
    // On level 8, type 4 plays piece 20, hence sequence 61.
    ASSERT_EQ(mMusic->mMusicSeq, 20 + 41);

    // A screen change on the same level changes nothing.
    mMusic->VScreenChanged();
    UpdateAt(11);
    EXPECT_EQ(mMusic->mMusicType, Type::eGuardAbout_4);
    EXPECT_EQ(mMusic->mMusicSeq, 61);

    // Changing the map's level is not noticed by itself; mLevel stays 8 until VScreenChanged asks
    // for the comparison. The reset that follows drops even a sticky owner.
    Hesk::gMap_507BA8.mCurrentLevel = 2;
    UpdateAt(12);
    EXPECT_EQ(mMusic->mLevel, 8) << "only looked at after a screen change";
    mMusic->VScreenChanged();
    UpdateAt(13);
    EXPECT_EQ(mMusic->mLevel, 2);
    EXPECT_EQ(mMusic->mMusicType, Type::eNone_0);
    EXPECT_EQ(mMusic->mOwner, nullptr);
    EXPECT_EQ(mMusic->mSticky, 0);
    EXPECT_EQ(mMusic->mMusicSeq, -1);
}

TEST_F(HeskMusicControllerTest, WithPeriod20ADecisionAt100IsFollowedAt120Or140OnlyOnceThePieceHasEnded)
{
    // Riding on level 8: piece 19 (sequence 60, 160 units) every 20 units.
    StartOnLevel(8);
    UpdateAt(99);
    MusicController::PlayMusic_443810(Type::eRiding_1, nullptr, 0, 0);
    // Keeps only starts of sequence 60, leaving out any ambience, and empties mStarts so that the
    // second use sees later starts only.
    const auto decisions = [this] {
        std::vector<u32> times;
        for (const auto& [time, row] : mStarts)
        {
            if (row == 60)
            {
                times.push_back(time);
            }
        }
        mStarts.clear();
        return times;
    };
    // Stepping one unit at a time shows the exact unit of each decision. The first falls at 100,
    // the next update after the request; 100 + 160 = 260 and 260 + 160 = 420 are whole periods of
    // 20 later, so the pieces follow without a gap.
    for (u32 t = 100; t <= 440; ++t)
    {
        UpdateRecordingStarts(t);
    }
    EXPECT_EQ(decisions(), (std::vector<u32>{100, 260, 420}));
    EXPECT_EQ(mMusic->mPeriod, 20);

    // The piece's end missed by the frames: the next multiple of the period.
    for (u32 t : {579u, 581u, 590u, 599u, 600u, 601u})
    {
        UpdateRecordingStarts(t);
    }
    EXPECT_EQ(decisions(), (std::vector<u32>{600}));
}

TEST_F(HeskMusicControllerTest, Type15RaisesTheCurrentVolumeTo127AtTheNextVolumeUpdate)
{
    const struct
    {
        const char* name;
        Type before;
        s16 volumeBefore;
    } cases[] = {{"from the normal volume", Type::eNone_0, 70}, {"from the loud volume", Type::eSilence_2, 100}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Asker asker;
        Restart();
        StartOnLevel(1);
        // The same object makes both requests of the case, since a sticky owner would refuse the
        // type 15 request from another one.
        MusicController::PlayMusic_443810(c.before, &asker.object, 1, 0);
        // Two updates are needed: the first decides the type and requests its volume, the second
        // brings mCurrentVolume there.
        UpdateAt(10);
        UpdateAt(11);
        ASSERT_EQ(mMusic->mCurrentVolume, c.volumeBefore);
        MusicController::PlayMusic_443810(Type::eLoudStingA_15, &asker.object, 1, 0);
        UpdateAt(12);
        EXPECT_EQ(mMusic->mCurrentVolume, c.volumeBefore);
        // Type 15 starts piece 4, sequence 45, while the volume is still the old one; 127 is
        // reached only at the update after.
        EXPECT_EQ(Calls().Sequences().back(), (Fixtures::SoundCalls::Sequence{45, 1, c.volumeBefore, c.volumeBefore}));
        UpdateAt(13);
        EXPECT_EQ(mMusic->mCurrentVolume, 127);

        MusicController::EnableMusic_443900(0);
        EXPECT_EQ(mMusic->mCurrentVolume, 0) << "music off stops at once";
        EXPECT_EQ(mMusic->mMusicSeq, -1);
    }
}

TEST_F(HeskMusicControllerTest, Level4Type0AmbiencePlaysPiece64ThenPiece63ThenPiece62)
{
    // The level's set-up at 0 restarts the ambience timing.
    Hesk::gMap_507BA8.mCurrentLevel = 4;
    At(0);
    MusicController::EnableMusic_443900(1);
    mMusic->VUpdate();
    ASSERT_EQ(Calls().Sequences().size(), 1u);
    EXPECT_EQ(Calls().Sequences().front().row, 105);
    EXPECT_EQ(mMusic->mAmbienceSeq, 105);

    s16 ambience = 0;
    s16 music = 0;
    u16 left = 0;
    At(100);
    EXPECT_EQ(MusicController::GetAbmientAndMusicInfo_443840(&ambience, &music, &left), 0);
    EXPECT_EQ(ambience, 105);
    EXPECT_EQ(music, -1);
    // Piece 64 lasts 512 units from its start at 0, so 412 are left at 100.
    EXPECT_EQ(left, 412);

    // Steps of 16 hit 512, 1024 and 1536 exactly. The start at 0 is not in mStarts, as that update
    // did not go through the recorder. Once piece 62 (sequence 103) is reached, it repeats.
    for (u32 t = 16; t <= 1600; t += 16)
    {
        UpdateRecordingStarts(t);
    }
    EXPECT_EQ(mStarts, (std::vector<std::pair<u32, u16>>{{512, 104}, {1024, 103}, {1536, 103}}));
}

TEST_F(HeskMusicControllerTest, EachTypesDecisionPlaysItsPieceWithItsPeriodAmbienceAndVolume)
{
    // Decided at 100, at the normal volume 70; a fade is asked for only by a change of volume.
    const struct
    {
        s16 level;
        s32 type;
        s16 seq; // -1 none
        s32 period;
        s16 ambience;
        s16 volume;
        s32 fade;
    } cases[] = {
        {0, 0, -1, 1, 1, 70, 0},         {5, 17, -1, 1, 1, 70, 0},          {2, 1, 86 + 41, 16, 1, 70, 0},
        {3, 1, 58 + 41, 20, 1, 70, 0},   {8, 1, 19 + 41, 20, 1, 70, 0},     {5, 1, -1, 20, 1, 70, 0},
        {2, 2, -1, 1, 0, 100, 0},        {1, 4, 101 + 41, 20, 0, 100, 0},   {2, 5, 88 + 41, 16, 0, 100, 0},
        {9, 6, 31 + 41, 16, 0, 100, 0},  {0, 4, -1, 1, 1, 100, 0},          {3, 7, 117 + 41, 22, 0, 100, 30},
        {12, 8, 102 + 41, 1, 0, 100, 0}, {3, 8, 122 + 41, 22, 0, 100, 0},   {3, 9, 121 + 41, 22, 0, 100, 0},
        {3, 10, 122 + 41, 22, 0, 100, 0}, {14, 11, 69 + 41, 16, 0, 100, 0}, {15, 11, 33 + 41, 16, 0, 100, 0},
        {3, 11, 117 + 41, 22, 0, 100, 0}, {14, 12, 70 + 41, 16, 0, 100, 0}, {15, 12, 34 + 41, 32, 0, 100, 0},
        {3, 12, 122 + 41, 22, 0, 100, 0}, {3, 13, 2 + 41, 1, 0, 100, 0},    {3, 14, 3 + 41, 1, 0, 100, 0},
        {3, 15, 4 + 41, 1, 0, 127, 0},   {3, 16, 5 + 41, 1, 0, 127, 0},
    };
    // 100 is no multiple of 16, 22 or 32: the period a decision sets governs the decisions after
    // it, not the decision itself.
    constexpr u32 kDecision = 100;
    for (const auto& c : cases)
    {
        SCOPED_TRACE("level " + std::to_string(c.level) + " type " + std::to_string(c.type));
        Asker asker;
        Restart();
        StartOnLevel(c.level);
        At(kDecision);
        MusicController::PlayMusic_443810(AsType(c.type), &asker.object, 1, 0);
        ASSERT_EQ(mMusic->mMusicType, AsType(c.type));
        mMusic->VUpdate();
        // The update that decides leaves the current volume alone, so the piece starts at 70 even
        // where the type is heading for 100 or 127.
        ASSERT_EQ(mMusic->mCurrentVolume, 70);
        EXPECT_EQ(mMusic->mMusicSeq, c.seq);
        EXPECT_EQ(mMusic->mPeriod, c.period);
        EXPECT_EQ(mMusic->mAmbienceAllowed, c.ambience);
        EXPECT_EQ(HeadingVolume(), c.volume);
        // Only a change of volume sets a fade end. It equals the decision time, except for type 7
        // on level 3, which fades over 30 units, one second.
        if (c.volume != 70)
        {
            EXPECT_EQ(mMusic->mFadeEndTime, static_cast<s32>(kDecision) + c.fade);
        }
        EXPECT_EQ(mMusic->mNewType, 0);
        EXPECT_EQ(mMusic->mLastDecisionTime, static_cast<s32>(kDecision));
        if (c.seq >= 0)
        {
            EXPECT_TRUE(Started(static_cast<u16>(c.seq), 70));
            EXPECT_EQ(mMusic->mPieceEndTime, static_cast<s32>(kDecision) + Hesk::sMusicPieces[c.seq - 41].mDuration);
        }
        else
        {
            // Without a piece there is no end to wait for, so the end time is 0.
            EXPECT_EQ(mMusic->mPieceEndTime, 0);
        }
    }
}

TEST_F(HeskMusicControllerTest, LaterDecisionsOfATypeThatIsNoLongerNew)
{
    const struct
    {
        s16 level;
        s32 type;
        s16 lowestSeq; // -1 none
        s16 highestSeq;
        s32 period;
        s16 ambience;
        s16 skip;
        s16 volume;
    } cases[] = {
        {9, 6, -1, -1, 20, 1, 1, 70},  {3, 11, -1, -1, 16, 1, 1, 70}, {3, 13, -1, -1, 1, 0, 0, 100},
        {3, 15, -1, -1, 1, 0, 0, 127}, {3, 8, 159, 161, 22, 0, 0, 100}, {3, 3, -1, -1, 1, 0, 0, 100},
    };
    constexpr u32 kFirst = 100;
    for (const auto& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.type));
        Asker asker;
        Restart();
        StartOnLevel(c.level);
        At(kFirst);
        MusicController::PlayMusic_443810(AsType(c.type), &asker.object, 1, 0);
        mMusic->VUpdate();
        // The next decision: once the piece is over, at a multiple of the period.
        u32 next = kFirst + static_cast<u32>(mMusic->mPeriod);
        // Periods count from the last decision, not from 0. Type 11 on level 3 first plays piece
        // 117, 176 units with a period of 22, so the next decision comes at 276: eight periods
        // after 100, but no multiple of 22.
        while (static_cast<s32>(next) < mMusic->mPieceEndTime)
        {
            next += static_cast<u32>(mMusic->mPeriod);
        }
        At(next);
        // Asking again before the update keeps the type from lapsing when the first piece lasts
        // 160 units or more; type 8 waits 220. As the type is unchanged and the last argument is
        // 0, it is not marked new again.
        MusicController::PlayMusic_443810(AsType(c.type), &asker.object, 1, 0);
        mMusic->VUpdate();
        EXPECT_EQ(mMusic->mLastDecisionTime, static_cast<s32>(next));
        // The bounds allow for a piece that varies: type 8 may play any of sequences 159 to 161.
        // Where both are -1, they demand that no music plays.
        EXPECT_GE(mMusic->mMusicSeq, c.lowestSeq);
        EXPECT_LE(mMusic->mMusicSeq, c.highestSeq);
        EXPECT_EQ(mMusic->mPeriod, c.period);
        EXPECT_EQ(mMusic->mAmbienceAllowed, c.ambience);
        EXPECT_EQ(mMusic->mSkipAmbienceRestart, c.skip);
        EXPECT_EQ(HeadingVolume(), c.volume);
    }
}

TEST_F(HeskMusicControllerTest, TheRandomStingPlaysPiece0Or1WhenNew)
{
    Asker asker;
    StartOnLevel(3);
    At(10);
    MusicController::PlayMusic_443810(Type::eRandomSting_3, &asker.object, 1, 0);
    mMusic->VUpdate();
    // The piece varies from run to run, so either sequence passes; this is why type 3 has no row
    // in the table of first decisions.
    EXPECT_TRUE(mMusic->mMusicSeq == 41 || mMusic->mMusicSeq == 42) << mMusic->mMusicSeq;
}

TEST_F(HeskMusicControllerTest, TurningMusicOnMarksTypes0And8And11New)
{
    const struct
    {
        s32 type;
        s16 newType;
    } cases[] = {{0, 1}, {8, 1}, {11, 1}, {4, 0}, {1, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        // Music must be off first, since turning it on when it is already on changes nothing, as
        // the end of the loop shows.
        MusicController::EnableMusic_443900(0);
        mMusic->mMusicType = AsType(c.type);
        mMusic->mNewType = 0;
        mMusic->mPieceEndTime = 500;
        MusicController::EnableMusic_443900(1);
        EXPECT_EQ(mMusic->mEnabled, 1);
        EXPECT_EQ(mMusic->mNewType, c.newType);
        // The end time of 500 is dropped, so the next decision need not wait for a piece from
        // before music was turned off.
        EXPECT_EQ(mMusic->mPieceEndTime, 0);
        // Asked again, nothing changes.
        mMusic->mNewType = 0;
        MusicController::EnableMusic_443900(1);
        EXPECT_EQ(mMusic->mNewType, 0);
    }
}

TEST_F(HeskMusicControllerTest, AmbienceStopsWhenAPieceForbidsIt)
{
    StartOnLevel(4);
    ASSERT_EQ(mMusic->mAmbienceSeq, 105);
    Asker asker;
    MusicController::PlayMusic_443810(Type::eSilence_2, &asker.object, 1, 0);
    // At 5 the ambience begun at 0 still has most of its 512 units to run, so the -1 below means
    // it was stopped and did not simply end.
    UpdateAt(5);
    EXPECT_EQ(mMusic->mAmbienceAllowed, 0);
    EXPECT_EQ(mMusic->mAmbienceSeq, -1);
}

TEST_F(HeskMusicControllerTest, ALevelWithoutAmbienceTriesAgainEachUpdate)
{
    StartOnLevel(7);
    EXPECT_EQ(mMusic->mAmbienceSeq, -1);
    UpdateAt(40);
    EXPECT_EQ(mMusic->mAmbienceSeq, -1);
    // The next attempt is set to the current time and not to a later one, so nothing holds back
    // the attempt at the following update.
    EXPECT_EQ(mMusic->mNextAmbienceTime, 40);
    EXPECT_TRUE(Calls().Sequences().empty());
}

} // namespace

} // namespace HeskMusicControllerTests
