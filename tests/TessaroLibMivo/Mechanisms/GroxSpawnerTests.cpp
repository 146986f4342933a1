/*
 * Runs a GroxSpawner through its life in a small test world: built from a path record, waiting for
 * a switch, bringing out one guard, reacting when that guard goes, then camera changes, saving and
 * loading. Tests lay out the path with World, construct the spawner from its record and step it
 * with Tick or a direct update. They judge it by its fields, the switch, the recorded sounds and
 * the guards in the object list. Switch states, the frame counter, the map's next level and path
 * and the object list are global, so looping tests destroy what a case built before starting the
 * next.
 */
#include "Mechanisms/GroxSpawner.hpp"

#include "Core/SwitchStates.hpp"
#include "Creatures/Grox/Grox.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GroxSpawnerTests {

namespace {

using Fixtures::FatalOf;

constexpr u16 kSwitch = 12;
// The record, in the camera's cell (1, 0).
constexpr s16 kX1 = 500;
constexpr s16 kY1 = 100;

class GroxSpawnerTest : public LivingWorldTest
{
protected:
    // The spawner's record with the others after it, in the camera's cell.
    void World(Fixtures::PathRecordDesc spawner, std::vector<Fixtures::PathRecordDesc> more = {})
    {
        // The spawner goes in front of the other records. The list was taken by value, so the
        // insertion leaves the caller's own list alone.
        more.insert(more.begin(), std::move(spawner));
        UseWorld({}, {{}, more});
        // Records are reset through the level table's entry for the world's path.
        *mLevelEntry = mData;
    }

    static Fixtures::PathRecordDesc SpawnerRecord(s16 repeats, s16 x1 = kX1, s16 y1 = kY1)
    {
        // The far corner follows from the near one: the default 500, 100 gives 525, 140. The casts
        // are needed because adding to an s16 yields an int.
        return Fixtures::GroxSpawnerRecord(x1, y1, static_cast<s16>(x1 + 25), static_cast<s16>(y1 + 40), kSwitch,
                                           repeats);
    }

    // Looked up afresh on each call and not kept, because World replaces the path's records and an
    // old pointer would no longer describe them.
    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::GroxSpawner_37, 0); }
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    // World must have run first, since both constructor arguments are read from the path.
    // Allocation and construction are separate steps, which lets other tests call the constructor
    // with different arguments or watch it fail.
    GroxSpawner* Build()
    {
        auto* spawner = mivo_new<GroxSpawner>();
        spawner->ctor_409740(Record(), static_cast<s32>(Info()));
        return spawner;
    }

    GroxSpawner* Spawner(s16 repeats)
    {
        World(SpawnerRecord(repeats));
        return Build();
    }

    // A guard marked dead is still listed until it is destroyed. That is how a guard that dies as
    // it is made can be counted in the frame that spawned it.
    static std::vector<BaseZaduzGameObject*> Guards()
    {
        return Fixtures::ObjectsOfType<BaseZaduzGameObject>(MivoTypes::eGrox_125);
    }

    static std::vector<GroxSpawner*> Spawners()
    {
        return Fixtures::ObjectsOfType<GroxSpawner>(MivoTypes::eGroxSpawner_2);
    }

    // One frame of the main loop for the spawner: last frame's events go, it updates, the counter
    // moves on.
    static void Tick(GroxSpawner* spawner)
    {
        Events_Reset_Active_422DA0();
        spawner->vUpdate();
        ++sGnFrame_5C1B84;
    }

    // The guards are not built yet and die as they are made; this one lives as a built guard would.
    static BaseZaduzGameObject* Revive(BaseZaduzGameObject* guard)
    {
        // Both values matter: a dead flag or zero health alone is enough for the spawner to treat
        // its guard as gone.
        guard->mFlags.Clear(BaseGameObject::kDead);
        guard->mHealth = FP(1);
        return guard;
    }

    // A spawner whose switch has just brought out its guard, alive.
    GroxSpawner* WithGuardOut(s16 repeats)
    {
        GroxSpawner* spawner = Spawner(repeats);
        SwitchStates_Set_465FF0(kSwitch, 1);
        Tick(spawner);
        // These are EXPECT checks because the ASSERT forms return void and cannot be used in a
        // function that returns a pointer. If no guard came out, at(0) below throws instead of
        // reading past the end.
        EXPECT_EQ(spawner->mState, GroxSpawner::eGuardOut_1);
        EXPECT_EQ(Guards().size(), 1u);
        // This has to happen before the next Tick, or the spawner would find its guard dead and
        // turn the switch off.
        Revive(Guards().at(0));
        return spawner;
    }

    static std::vector<s32> HeardOf(const Fixtures::SoundCalls& calls)
    {
        std::vector<s32> heard;
        for (const auto& d : calls.Definitions())
        {
            // The distance from the start of the table gives the index of the sound entry, so
            // tests can compare plain numbers. The default volume is checked here for each sound
            // heard.
            heard.push_back(static_cast<s32>(d.def - sSfxEntries_55C2A0));
            EXPECT_EQ(d.left, d.def->mDefaultVolume);
        }
        return heard;
    }
};

TEST_F(GroxSpawnerTest, ASpawnerTakesItsSwitchItsRepeatFlagAndItsRecordsHead)
{
    struct Case
    {
        s16 repeats;
        bool repeating;
    };
    // Exactly 1 means repeating. Other values, 2 and -1 included, give a one-shot spawner, so the
    // field is not treated as a plain true or false.
    const Case cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.repeats);
        GroxSpawner* spawner = Spawner(c.repeats);
        EXPECT_EQ(spawner->Type(), MivoTypes::eGroxSpawner_2);
        EXPECT_EQ(spawner->mTlvInfo, static_cast<s32>(Info()));
        EXPECT_EQ(spawner->mSpawnerTlvInfo, static_cast<s32>(Info()));
        EXPECT_EQ(spawner->mSwitchId, kSwitch);
        EXPECT_EQ((spawner->mSpawnerFlags & GroxSpawner::kRepeating) != 0, c.repeating);
        EXPECT_TRUE(spawner->mSpawnerFlags & GroxSpawner::kRecordNeeded);
        // The whole record head is copied into the spawner byte for byte, so it is compared as raw
        // memory and not field by field.
        EXPECT_EQ(std::memcmp(&spawner->mTlvHeader, Record(), sizeof(Path_TLV)), 0);
        EXPECT_EQ(spawner->mState, GroxSpawner::eWaiting_0);
        EXPECT_EQ(spawner->mGuardId, -1);
        EXPECT_FALSE(spawner->mFlags.Get(BaseGameObject::kDead));
        Destroy(spawner);
    }

    // 0xFFFF names no record: the spawner keeps its own id as its identity.
    World(SpawnerRecord(1));
    auto* spawner = mivo_new<GroxSpawner>();
    spawner->ctor_409740(Record(), 0xFFFF);
    EXPECT_EQ(spawner->mTlvInfo, spawner->mObjectId);
    // The two identities part here: the object's own is replaced by its object id, while the
    // spawner's copy keeps the 0xFFFF it was given.
    EXPECT_EQ(spawner->mSpawnerTlvInfo, 0xFFFF);
}

TEST_F(GroxSpawnerTest, TheSwitchBringsOutOneGuardFromTheRecordWithItsSound)
{
    // Recording starts before the spawner exists, so the later check for exactly one sound also
    // proves that construction and the five idle frames were silent.
    Fixtures::SoundCalls sounds;
    GroxSpawner* spawner = Spawner(1);
    for (s32 i = 0; i < 5; ++i)
    {
        Tick(spawner);
    }
    EXPECT_TRUE(Guards().empty()) << "the switch is off";

    SwitchStates_Set_465FF0(kSwitch, 1);
    Tick(spawner);
    ASSERT_EQ(Guards().size(), 1u);
    BaseZaduzGameObject* guard = Guards()[0];
    // The type number alone would not prove the class, so the object is also cast to Grox.
    EXPECT_NE(dynamic_cast<Grox*>(guard), nullptr);
    EXPECT_EQ(guard->mTlvInfo, static_cast<s32>(Info())) << "built from the spawner's record";
    EXPECT_EQ(spawner->mGuardId, guard->mObjectId);
    EXPECT_EQ(spawner->mState, GroxSpawner::eGuardOut_1);
    EXPECT_EQ(HeardOf(sounds), (std::vector<s32>{114}));

    // One guard at a time: while it lives, nothing more.
    Revive(guard);
    sounds.Clear();
    for (s32 i = 0; i < 5; ++i)
    {
        Tick(spawner);
    }
    EXPECT_EQ(Guards().size(), 1u);
    EXPECT_TRUE(sounds.Definitions().empty());
    // Spawning does not use up the switch. It stays on for as long as the guard lives, and a
    // repeating spawner clears it when the guard goes.
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1);
}

TEST_F(GroxSpawnerTest, AOneShotSpawnerGoesForGoodOnceItsSwitchIsOnEvenWithoutItsRecord)
{
    struct Case
    {
        const char* what;
        s16 repeats;
        s16 x1; // outside the path's 1125 units: the record is not found at its point
        bool guard;
        bool gone;
    };
    // With x at 2000 the spawn attempt finds no record. The one-shot spawner has still had its
    // turn and dies, while the repeating one stays in its waiting state and can try again.
    const Case cases[] = {
        {"one-shot", 0, kX1, true, true},
        {"one-shot, no record at its point", 0, 2000, false, true},
        {"repeating, no record at its point", 1, 2000, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::SoundCalls sounds;
        World(SpawnerRecord(c.repeats, c.x1));
        GroxSpawner* spawner = Build();
        SwitchStates_Set_465FF0(kSwitch, 1);
        Tick(spawner);
        EXPECT_EQ(Guards().size(), c.guard ? 1u : 0u);
        // A failed attempt is silent as well: the sound belongs to a guard that was really made,
        // not to the switch coming on.
        EXPECT_EQ(sounds.Definitions().size(), c.guard ? 1u : 0u);
        EXPECT_EQ(spawner->mFlags.Get(BaseGameObject::kDead), c.gone);
        EXPECT_EQ(spawner->mState, c.guard ? GroxSpawner::eGuardOut_1 : GroxSpawner::eWaiting_0);

        // Gone, a fired one-shot spawner's record is consumed; any other comes back with its camera.
        Record()->mFlags |= Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp;
        // Both flags are set by hand so that the spawner's destruction has something to clear.
        // Afterwards a fired one-shot spawner leaves just the used-up flag, and a repeating one
        // leaves neither.
        Destroy(spawner);
        EXPECT_EQ(Record()->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp),
                  c.gone ? Path_TLV::kFlagUsedUp : 0);
        // Guards returns its own vector, so destroying the objects does not disturb the loop.
        for (BaseZaduzGameObject* guard : Guards())
        {
            Destroy(guard);
        }
    }
}

// A guard can go in three ways, and the spawner must notice each within one frame: flagged dead,
// out of health, or no longer in existence.
TEST_F(GroxSpawnerTest, ARepeatingSpawnerTurnsItsSwitchOffWhenItsGuardGoesAndSpawnsAgainWhenItIsOn)
{
    enum class Goes
    {
        eMarkedDead,
        eNoHealth,
        eDestroyed,
    };
    const Goes cases[] = {Goes::eMarkedDead, Goes::eNoHealth, Goes::eDestroyed};
    for (const Goes goes : cases)
    {
        SCOPED_TRACE(static_cast<int>(goes));
        GroxSpawner* spawner = WithGuardOut(1);
        BaseZaduzGameObject* guard = Guards().at(0);
        switch (goes)
        {
            case Goes::eMarkedDead: guard->mFlags.Set(BaseGameObject::kDead); break;
            case Goes::eNoHealth: guard->mHealth = FixedPoint{}; break;
            // From here the local pointer dangles and is not used again. The spawner holds an
            // object id and not a pointer, so it can find that nothing answers to it.
            case Goes::eDestroyed: Destroy(guard); break;
        }
        Tick(spawner);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0);
        EXPECT_EQ(spawner->mState, GroxSpawner::eWaiting_0);
        EXPECT_FALSE(spawner->mFlags.Get(BaseGameObject::kDead));

        // The guard comes back only when the switch is turned on again.
        const std::size_t before = Guards().size();
        for (s32 i = 0; i < 5; ++i)
        {
            Tick(spawner);
        }
        // The count is compared with an earlier one and not with zero, since a guard that is
        // merely dead or out of health can still be in the object list, unlike a destroyed one.
        EXPECT_EQ(Guards().size(), before);
        SwitchStates_Set_465FF0(kSwitch, 1);
        Tick(spawner);
        EXPECT_EQ(Guards().size(), before + 1);
        EXPECT_EQ(spawner->mState, GroxSpawner::eGuardOut_1);

        // The switch is still on at this point. That does not upset the next case, because
        // WithGuardOut turns it on anyway before its first Tick.
        Destroy(spawner);
        for (BaseZaduzGameObject* left : Guards())
        {
            Destroy(left);
        }
    }
}

TEST_F(GroxSpawnerTest, TheUnbuiltGuardGoesAtOnceSoARepeatingSpawnerTurnsItsSwitchOffInTheNextFrame)
{
    GroxSpawner* spawner = Spawner(1);
    SwitchStates_Set_465FF0(kSwitch, 1);
    Tick(spawner);
    ASSERT_EQ(spawner->mState, GroxSpawner::eGuardOut_1);
    // There is no Revive between the two updates, so the second one meets a guard that is already
    // dead. The switch has then been on for a single frame of the spawner's work.
    Tick(spawner);
    EXPECT_EQ(spawner->mState, GroxSpawner::eWaiting_0);
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0);
}

TEST_F(GroxSpawnerTest, OnlyASpawnerWithItsGuardOutFollowsItThroughThePath)
{
    struct Case
    {
        const char* what;
        bool guardOut;
        s16 nextLevel;
        s16 nextPath;
        bool dies;
    };
    const Case cases[] = {
        {"waiting, same path", false, 0, 1, true},
        {"guard out, same path", true, 0, 1, false},
        {"guard out, another path", true, 0, 2, true},
        {"guard out, another level", true, 3, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The waiting spawner is never ticked, so a switch left on by another case could not bring
        // out its guard before the camera change.
        GroxSpawner* spawner = c.guardOut ? WithGuardOut(1) : Spawner(1);
        gMap_5C3030.nextLevel = c.nextLevel;
        gMap_5C3030.nextPath = c.nextPath;
        // The test world is level 0, path 1. Surviving takes both a guard that is out and a
        // destination with that same level and path; a change in either one ends the spawner.
        spawner->vScreenChanged();
        EXPECT_EQ(spawner->mFlags.Get(BaseGameObject::kDead), c.dies);
        Destroy(spawner);
        for (BaseZaduzGameObject* guard : Guards())
        {
            Destroy(guard);
        }
    }
}

TEST_F(GroxSpawnerTest, ADeathResetEndsTheSpawnerAfterItsFrame)
{
    GroxSpawner* spawner = Spawner(1);
    SwitchStates_Set_465FF0(kSwitch, 1);
    RaisedLastFrame(kEventDeathReset, spawner);
    // Called directly because Tick would run the event reset between the raising of the event and
    // the update that has to see it.
    spawner->vUpdate();
    EXPECT_TRUE(spawner->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(Guards().size(), 1u) << "the frame's work is done first";
}

TEST_F(GroxSpawnerTest, ASavedSpawnerComesBackWithItsStateAndFindsItsGuardAgain)
{
    GroxSpawner* spawner = WithGuardOut(1);
    BaseZaduzGameObject* guard = Guards().at(0);
    // The guard's identity is the record it was built from, which is not its object id.
    ASSERT_NE(guard->mTlvInfo, guard->mObjectId);

    // The 0xEE filling shows which bytes the save really writes: any byte it skips still holds
    // that value afterwards.
    std::vector<u8> saved(16, 0xEE);
    EXPECT_EQ(spawner->vGetSaveState(saved.data()), 16);
    std::vector<u8> expected = Fixtures::GroxSpawnerSaveRecord(Info(), 1, guard->mTlvInfo);
    // The save leaves these four bytes untouched, so the expected record gets the same filling
    // there. Bytes 10 and 11 come right after the state at offset 8.
    for (const std::size_t unwritten : {2u, 3u, 10u, 11u})
    {
        expected[unwritten] = 0xEE;
    }
    EXPECT_EQ(saved, expected);
    // The old spawner goes so that the loaded one is alone in the list. The guard stays alive,
    // because the loaded spawner has to find it again.
    Destroy(spawner);

    EXPECT_EQ(GroxSpawner::CreateFromSaveState_409B10(saved.data(), saved.size()), 16);
    ASSERT_EQ(Spawners().size(), 1u);
    GroxSpawner* loaded = Spawners()[0];
    EXPECT_EQ(loaded->mState, GroxSpawner::eGuardOut_1);
    EXPECT_EQ(loaded->mSwitchId, kSwitch) << "the rest from its record";
    EXPECT_TRUE(loaded->mSpawnerFlags & GroxSpawner::kRepeating);
    EXPECT_EQ(loaded->mRestored, 1);

    // Loading stores the guard's record identity. The first update turns it into the object id of
    // the living guard and clears mRestored, and it does so before judging whether the guard is
    // gone.
    Tick(loaded);
    EXPECT_EQ(loaded->mRestored, 0);
    EXPECT_EQ(loaded->mGuardId, guard->mObjectId);
    EXPECT_EQ(loaded->mState, GroxSpawner::eGuardOut_1) << "its guard lives";
    std::vector<u8> again(16, 0xEE);
    loaded->vGetSaveState(again.data());
    // The second buffer had the same 0xEE filling, so the untouched bytes match too and the whole
    // record can be compared.
    EXPECT_EQ(again, saved);
}

TEST_F(GroxSpawnerTest, ASavedGuardThatNoGuardCarriesComesBackAsNone)
{
    struct Case
    {
        const char* what;
        MivoTypes otherType; // an object that carries the saved identity
        bool idOfAnother;    // the saved identity is also the object id of a live object
    };
    const Case cases[] = {
        {"no object carries it", MivoTypes::eNone_0, false},
        {"it is another object's object id", MivoTypes::eNone_0, true},
        {"a worker carries it", MivoTypes::eTallek_110, false},
    };
    // The identity is matched against mTlvInfo of guards alone. An object id with the same number
    // does not count, and neither does an object of another type that carries the identity.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        World(SpawnerRecord(1));
        LivingWorld::Living* other = Make(FP(600), FP(100), FP(1), c.otherType);
        s32 identity = 0x00DEAD00;
        if (c.idOfAnother)
        {
            identity = other->mObjectId;
            // Moved to another value so that the object id is the sole match, which separates the
            // two kinds of identity.
            other->mTlvInfo = 0x00BEEF00;
        }
        else if (c.otherType != MivoTypes::eNone_0)
        {
            other->mTlvInfo = identity;
        }
        // Turned on beforehand so that the spawner switching it off can be seen.
        SwitchStates_Set_465FF0(kSwitch, 1);

        const std::vector<u8> record = Fixtures::GroxSpawnerSaveRecord(Info(), 1, identity);
        GroxSpawner::CreateFromSaveState_409B10(record.data(), record.size());
        GroxSpawner* loaded = Spawners().at(0);
        Tick(loaded);
        EXPECT_EQ(loaded->mGuardId, -1);
        // No guard out any more: the switch goes off.
        EXPECT_EQ(loaded->mState, GroxSpawner::eWaiting_0);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0);
        EXPECT_FALSE(other->mFlags.Get(BaseGameObject::kDead));
        // Filled with zeros this time, because the helper's record has zeros in the bytes that the
        // save does not write.
        std::vector<u8> again(16, 0);
        loaded->vGetSaveState(again.data());
        EXPECT_EQ(again, Fixtures::GroxSpawnerSaveRecord(Info(), 0, -1));
        Destroy(loaded);
        Destroy(other);
    }
}

TEST_F(GroxSpawnerTest, MalformedSaveRecordsAreFatalAndARecordOfAnotherPathBuildsNothing)
{
    World(SpawnerRecord(1), {Fixtures::TimerTriggerRecord(600, 100, 620, 140, 30, 5, {40, 0, 0, 0})});
    const u32 info = Info();
    // The id of a real record in the same camera but of the wrong kind. It gets past the lookup
    // and must be refused for its kind, 57.
    const u32 triggerInfo =
        mPath.TLVInfo_From_TLVPtr_4DB7C0(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::TimerTrigger_57, 0));

    // Another level, another path, no record starting there.
    for (const u32 elsewhere : {info + 0x10000u, info + 0x1000000u, info + 2u})
    {
        const std::vector<u8> record = Fixtures::GroxSpawnerSaveRecord(elsewhere, 1, -1);
        // The full 16 bytes are reported as read even though nothing is built, so a caller
        // stepping by the returned size still lands on the next record.
        EXPECT_EQ(GroxSpawner::CreateFromSaveState_409B10(record.data(), record.size()), 16);
        EXPECT_TRUE(Spawners().empty());
    }

    // These records are fatal, unlike those above. One is a byte short of 16, two hold states
    // other than 0 and 1, and one names a timer trigger. After each refusal no spawner may be left
    // behind.
    Fixtures::ExpectRecordsRefused(
        {
            {"cut short", Fixtures::GroxSpawnerSaveRecord(info, 1, -1), 15, {"length", "15 bytes"}},
            {"state 2", Fixtures::GroxSpawnerSaveRecord(info, 2, -1), 16, {"state (offset 8)", "is 2"}},
            {"state -1", Fixtures::GroxSpawnerSaveRecord(info, -1, -1), 16, {"state (offset 8)", "is -1"}},
            {"a timer trigger's record", Fixtures::GroxSpawnerSaveRecord(triggerInfo, 0, -1), 16,
             {"record", "kind 57"}},
        },
        "Guard spawner save record", &GroxSpawner::CreateFromSaveState_409B10, [] { return Spawners().empty(); });

    // The load table is indexed by the saved object type, and 2 is the spawner's. Its size and
    // reader must agree with the save format tested above.
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(2);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->bytes, 16);
    EXPECT_EQ(entry->reader, &GroxSpawner::CreateFromSaveState_409B10);
}

TEST_F(GroxSpawnerTest, ARecordTooShortForTheRepeatFlagIsFatal)
{
    Fixtures::PathRecordDesc shortRecord = SpawnerRecord(1);
    // The record now ends at byte 76, counting the head in front of these 60 bytes, just where the
    // repeat flag would start.
    shortRecord.payload.resize(60);
    World(shortRecord);
    // Build is not used here, because the pointer must survive the failed constructor in order to
    // be freed.
    auto* bare = mivo_new<GroxSpawner>();
    const std::string message = FatalOf([&] { bare->ctor_409740(Record(), static_cast<s32>(Info())); });
    EXPECT_NE(message.find("too short for its field at 76"), std::string::npos) << message;
    EXPECT_TRUE(Spawners().empty()) << "nothing was built";
    // Construction never finished, so the memory is simply released and not destroyed as an
    // object.
    mivo_delete_free_495540(bare);
}

} // namespace

} // namespace GroxSpawnerTests
