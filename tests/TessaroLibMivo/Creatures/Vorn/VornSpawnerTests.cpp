/*
 * Checks the spawner that calls a beast when its switch goes on, waits while that beast lives, and
 * turns the switch off once it is gone. Spawner() lays out the world, builds the object by hand
 * and places the controlled character; a test then sets the switch and calls vUpdate itself, one
 * call per frame. The spawner knows its beast by object id in play, but by stable id in a save
 * record, so the later tests follow that id through a load and the first update after it.
 */
#include "TessaroLibMivo/Creatures/Vorn/VornWorld.hpp"

#include "Core/Grid.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/VornSpawner.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace VornSpawnerTests {

namespace {

using namespace VornWorld;

// Goes into the spawner's path record and is also what the tests set and read, so both sides speak
// of the same switch.
constexpr u16 kSwitch = 7;

// Keeps the id of the spawner's path record beside the pointer the base fixture holds. That id
// serves twice: it names the record in save data, and it is the stable id of the beast called from
// it.
class VornSpawnerTest : public VornWorldTest
{
protected:
    // The spawner of a record over the floor (its beast comes on the side given), with the
    // controlled character beside it so that its beasts are in range.
    VornSpawner* Spawner(u16 spawnDirection = 0)
    {
        World({Floor()}, {{}, {Fixtures::VornSpawnerRecord(kRecordX, kFloorY - 10, kRecordX + 25, kFloorY, {}, kSwitch,
                                                            spawnDirection)}});
        mRecord = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::VornSpawner_102, 0);
        // EXPECT and not ASSERT, since a googletest ASSERT returns without a value and can't be
        // used in a function that returns one.
        EXPECT_NE(mRecord, nullptr);
        mRecordId = static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(mRecord));
        auto* spawner = mivo_new<VornSpawner>();
        // mivo_new alone does not make a working spawner. This call reads the path record and
        // fills the fields.
        spawner->ctor_4AB450(mRecord, mRecordId);
        Controlled(FP(kStartX), FP(kFloorY));
        return spawner;
    }

    static std::vector<Vorn*> Vorns() { return Fixtures::ObjectsOfType<Vorn>(MivoTypes::eVorn_112); }

    static bool SwitchOn() { return SwitchStates_Get_466020(kSwitch) != 0; }

    s32 mRecordId = 0;
};

// The state starts as waiting with -1 for no beast. The update at the end shows that the spawner
// does nothing by itself as long as its switch is off.
TEST_F(VornSpawnerTest, ItKeepsItsRecordsFieldsAndWaits)
{
    VornSpawner* spawner = Spawner(2);
    EXPECT_EQ(spawner->Type(), MivoTypes::eVornSpawner_113);
    EXPECT_EQ(spawner->mSpawnerTlvInfo, static_cast<u32>(mRecordId));
    EXPECT_EQ(spawner->mSwitchId, kSwitch);
    EXPECT_EQ(spawner->mSpawnDirection, 2);
    EXPECT_EQ(spawner->mTlvHeader.mTopLeft.x, kRecordX);
    EXPECT_EQ(spawner->mTlvHeader.mTlvType, TlvTypes::VornSpawner_102);
    EXPECT_EQ(spawner->mState, VornSpawner::eWaiting_0);
    EXPECT_EQ(spawner->mSpawnedVornId, -1);
    spawner->vUpdate();
    EXPECT_TRUE(Vorns().empty()) << "its switch is off";
}

TEST_F(VornSpawnerTest, ARecordShorterThanTheBeastsAndItsOwnFieldsIsRefused)
{
    Fixtures::PathRecordDesc record = Fixtures::VornSpawnerRecord(kRecordX, kFloorY - 10, kRecordX + 25, kFloorY, {}, 1);
    // Leaves too little for the fields the spawner reads, so the constructor must stop with a
    // fatal message instead of reading on past the record.
    record.payload.resize(28);
    World({Floor()}, {{}, {record}});
    Path_TLV* tlv = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::VornSpawner_102, 0);
    ASSERT_NE(tlv, nullptr);
    const s32 objectsBefore = gBaseGameObject_list_BB47C4->Size();
    auto* spawner = mivo_new<VornSpawner>();
    const std::string message = Fixtures::FatalOf([&] { spawner->ctor_4AB450(tlv, 1); });
    EXPECT_NE(message.find("kind 102"), std::string::npos) << message;
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), objectsBefore) << "nothing built";
    // The constructor gave up before the object was entered in the object list, so nobody else
    // will free it.
    mivo_delete_free_495540(spawner);
}

// Follows one full round: switch on, beast called, beast gone, switch off, switch on, next beast.
// The state, the stored id and the switch must change together, or the spawner would call a second
// beast or none again.
TEST_F(VornSpawnerTest, TheSwitchCallsOneBeastAndTheNextOnlyOnceTheFirstIsGoneAndTheSwitchIsOnAgain)
{
    VornSpawner* spawner = Spawner(2);
    SwitchStates_Set_465FF0(kSwitch, 1);
    spawner->vUpdate();
    ASSERT_EQ(Vorns().size(), 1u);
    Vorn* first = Vorns()[0];
    EXPECT_EQ(spawner->mState, VornSpawner::eVornOut_1);
    EXPECT_EQ(spawner->mSpawnedVornId, first->mObjectId);
    EXPECT_EQ(first->mVornTlvInfo, mRecordId) << "it carries the spawner's record";
    EXPECT_EQ(first->mTlvInfo, mRecordId);
    // Direction 2 shifts the beast by 25, one grid block at full size, and the result is snapped
    // to the grid at scale 1.
    EXPECT_EQ(first->mPosX, FP(SnapToXGrid_449930(FP(1), kStartX + 25))) << "a grid block to the right";
    ASSERT_EQ(mSounds->Definitions().size(), 1u) << "its call";
    // Sound effect 111 at its own volume, 60.
    EXPECT_EQ(mSounds->Definitions()[0].def, &sSfxEntries_55C2A0[111]);
    EXPECT_EQ(mSounds->Definitions()[0].left, 60);

    // While it lives the switch does nothing, on or off.
    for (const s8 value : {s8{1}, s8{0}, s8{1}})
    {
        // The value set here must still be there after the update: the spawner writes to the
        // switch only when its beast is gone.
        SwitchStates_Set_465FF0(kSwitch, value);
        spawner->vUpdate();
        EXPECT_EQ(Vorns().size(), 1u);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), value);
    }

    // The mark is enough. The beast is still in the object list at this point and is destroyed
    // only further down, yet the spawner already counts it as gone.
    first->mFlags.Set(BaseGameObject::kDead);
    spawner->vUpdate();
    EXPECT_FALSE(SwitchOn()) << "turned off once its beast is gone";
    EXPECT_EQ(spawner->mState, VornSpawner::eWaiting_0);
    EXPECT_EQ(spawner->mSpawnedVornId, -1);
    Destroy(first);
    // No beast comes from this update, because the switch was turned off by the spawner itself and
    // nobody has set it since.
    spawner->vUpdate();
    EXPECT_TRUE(Vorns().empty());

    SwitchStates_Set_465FF0(kSwitch, 1);
    spawner->vUpdate();
    EXPECT_EQ(Vorns().size(), 1u) << "the next one on the next call";
}

// The reset has to be checked in both states. While waiting, the spawner must not call a beast;
// with its beast dead, it must not turn the switch off until the reset event has passed.
TEST_F(VornSpawnerTest, OnTheDeathResetFrameItNeitherCallsNorTurnsItsSwitchOff)
{
    VornSpawner* spawner = Spawner();
    SwitchStates_Set_465FF0(kSwitch, 1);
    RaisedLastFrame(kEventDeathReset, spawner);
    spawner->vUpdate();
    EXPECT_TRUE(Vorns().empty());

    // Takes the reset event away, so the very next update acts on the switch that stayed on.
    Events_Reset_Active_422DA0();
    spawner->vUpdate();
    ASSERT_EQ(Vorns().size(), 1u);
    Vorns()[0]->mFlags.Set(BaseGameObject::kDead);
    RaisedLastFrame(kEventDeathReset, spawner);
    spawner->vUpdate();
    EXPECT_TRUE(SwitchOn()) << "not on the reset frame";
    EXPECT_EQ(spawner->mState, VornSpawner::eVornOut_1);
    Events_Reset_Active_422DA0();
    spawner->vUpdate();
    EXPECT_FALSE(SwitchOn());
    EXPECT_FALSE(spawner->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(VornSpawnerTest, WithoutItsRecordAtItsCornerItGoesInsteadOfCalling)
{
    VornSpawner* spawner = Spawner();
    // The spawner looks for its record again at the corner it remembers. With the corner moved to
    // 420 there is none, so it marks itself dead although the switch is on.
    spawner->mTlvHeader.mTopLeft.x = 420;
    SwitchStates_Set_465FF0(kSwitch, 1);
    spawner->vUpdate();
    EXPECT_TRUE(Vorns().empty());
    EXPECT_TRUE(spawner->mFlags.Get(BaseGameObject::kDead));
}

// Both marks are set beforehand so that clearing them can be seen. Unlike a dead beast, the
// spawner never leaves its record marked as used up, and mTlvState passes through unchanged.
TEST_F(VornSpawnerTest, TheDestructorResetsItsRecordWithNeitherMark)
{
    VornSpawner* spawner = Spawner();
    mRecord->mFlags |= Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp;
    mRecord->mTlvState = 3;
    Destroy(spawner);
    EXPECT_EQ(mRecord->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0);
    EXPECT_EQ(mRecord->mTlvState, 3);
}

TEST_F(VornSpawnerTest, ItsRecordRoundTripsAndItsBeastIsFoundAgainByItsStableId)
{
    VornSpawner* spawner = Spawner();
    SwitchStates_Set_465FF0(kSwitch, 1);
    spawner->vUpdate();
    ASSERT_EQ(Vorns().size(), 1u);
    Vorn* vorn = Vorns()[0];
    std::vector<u8> bytes(16, 0xAB);
    EXPECT_EQ(spawner->vGetSaveState(bytes.data()), 16);
    // The third value is the beast's stable id, not its object id. It equals mRecordId because a
    // called beast carries the spawner's record as its own.
    EXPECT_EQ(bytes, Fixtures::VornSpawnerSaveRecord(static_cast<u32>(mRecordId), 1, mRecordId, 0xAB));
    Destroy(spawner);

    EXPECT_EQ(VornSpawner::CreateFromSaveState_4ABEB0(bytes.data(), bytes.size()), 16);
    const std::vector<VornSpawner*> spawners = Fixtures::ObjectsOfType<VornSpawner>(MivoTypes::eVornSpawner_113);
    ASSERT_EQ(spawners.size(), 1u);
    VornSpawner* back = spawners[0];
    EXPECT_EQ(back->mState, VornSpawner::eVornOut_1);
    // Until the first update this field still holds the stable id from the record, with
    // mFindSpawnedVorn telling the update to look the beast up. Reading it as an object id before
    // then would give the wrong object.
    EXPECT_EQ(back->mSpawnedVornId, mRecordId);
    EXPECT_EQ(back->mFindSpawnedVorn, 1);
    back->vUpdate();
    EXPECT_EQ(back->mSpawnedVornId, vorn->mObjectId);
    EXPECT_EQ(back->mFindSpawnedVorn, 0);
    EXPECT_TRUE(SwitchOn()) << "its beast lives";
    std::vector<u8> again(16, 0xAB);
    back->vGetSaveState(again.data());
    EXPECT_EQ(again, bytes);
}

TEST_F(VornSpawnerTest, ABeastNotFoundAfterALoadIsNoneAndTheSwitchIsFreedOnThatUpdate)
{
    VornSpawner* spawner = Spawner();
    // An object whose object id is the stable id the record names, which is no beast.
    LivingWorld::Living* unrelated = Make(FP(600), FP(kFloorY));
    // A trap for a lookup by the wrong kind of id: taken as an object id, the stored number would
    // find this figure and the spawner would wait for it for ever.
    std::vector<u8> bytes = Fixtures::VornSpawnerSaveRecord(static_cast<u32>(mRecordId), 1, unrelated->mObjectId);
    Destroy(spawner);
    SwitchStates_Set_465FF0(kSwitch, 1);
    EXPECT_EQ(VornSpawner::CreateFromSaveState_4ABEB0(bytes.data(), bytes.size()), 16);
    VornSpawner* back = Fixtures::ObjectsOfType<VornSpawner>(MivoTypes::eVornSpawner_113).at(0);
    // One update does the search, finds no beast, returns to waiting and frees the switch. Were
    // the switch left on, the spawner would call a new beast right after the load.
    back->vUpdate();
    EXPECT_EQ(back->mSpawnedVornId, -1);
    EXPECT_EQ(back->mState, VornSpawner::eWaiting_0);
    EXPECT_FALSE(SwitchOn()) << "ready for the next call";
    SwitchStates_Set_465FF0(kSwitch, 1);
    back->vUpdate();
    EXPECT_EQ(Vorns().size(), 1u);
}

TEST_F(VornSpawnerTest, ARecordItCannotHaveIsFatalAndOneWhosePathRecordIsGoneIsLeftOut)
{
    VornSpawner* spawner = Spawner();
    // The spawner was needed only for its world and record id. It goes now, so that the checks
    // below can ask for an empty list.
    Destroy(spawner);
    // Valid states are 0 and 1, so 2 and -1 are the nearest wrong values on either side. The short
    // row hands over 16 good bytes but a length of 15.
    const std::vector<Fixtures::RefusedRecord> refused = {
        {"short", Fixtures::VornSpawnerSaveRecord(static_cast<u32>(mRecordId), 0, -1), 15, {"length", "15 bytes"}},
        {"state", Fixtures::VornSpawnerSaveRecord(static_cast<u32>(mRecordId), 2, -1), 16, {"state", "(offset 8)", "2"}},
        {"state below 0", Fixtures::VornSpawnerSaveRecord(static_cast<u32>(mRecordId), -1, -1), 16, {"state", "-1"}},
    };
    const auto spawners = [] { return Fixtures::ObjectsOfType<VornSpawner>(MivoTypes::eVornSpawner_113); };
    Fixtures::ExpectRecordsRefused(
        refused, "VornSpawner save record",
        [](const u8* bytes, std::size_t length) { VornSpawner::CreateFromSaveState_4ABEB0(bytes, length); },
        [&spawners] { return spawners().empty(); });

    // State and beast id are valid here and only the path record can't be found, which gives a
    // warning and no spawner, not a fatal error.
    const std::vector<u8> gone = Fixtures::VornSpawnerSaveRecord(0x00012345, 0, -1);
    Fixtures::LogCapture log;
    EXPECT_EQ(VornSpawner::CreateFromSaveState_4ABEB0(gone.data(), gone.size()), 16);
    EXPECT_TRUE(spawners().empty());
    EXPECT_TRUE(log.Contains("[W] VornSpawner save record: no record " + std::to_string(0x00012345)));

    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(113);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->bytes, 16);
    EXPECT_STREQ(entry->name, "VornSpawner::CreateFromSaveState_4ABEB0");
    const std::vector<u8> waiting = Fixtures::VornSpawnerSaveRecord(static_cast<u32>(mRecordId), 0, -1);
    EXPECT_EQ(entry->reader(waiting.data(), waiting.size()), 16);
    EXPECT_EQ(spawners().size(), 1u);
}

} // namespace

} // namespace VornSpawnerTests
