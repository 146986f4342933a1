/*
 * Places a door blocker's record in a small test world, builds the bar through its factory and
 * follows it until it is removed. The fixture supplies the animation, the record and the record's
 * info value; the tests then drive the bar with switch states, single frames, a death reset event
 * or a pending map change. What they look at is the bar's dead flag, its animation, the recorded
 * sounds and the flags left in the record, which decide whether the bar can be built again.
 */
#include "Mechanisms/DoorBlocker.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Map/ObjectFactory.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/DoorBlockerFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace DoorBlockerTests {

namespace {

using Fixtures::FatalOf;
using LivingWorld::TableOf;

// Kept apart from the coordinates because the tests set this same switch to open the bar that the
// record describes.
constexpr u16 kSwitch = 12;
// The record, in the camera's cell (1, 0).
constexpr s16 kX1 = 500;
constexpr s16 kY1 = 100;
constexpr s16 kX2 = 521;
constexpr s16 kY2 = 160;

class DoorBlockerTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        // The animation must be in the resource heap before a bar is built from it.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::DoorBlockerAnimation()).bytes,
                  Fixtures::kDoorBlockerResourceId);
    }

    void World(s16 scale = 0)
    {
        // The first camera cell is left empty and the second holds the record. The level table's
        // entry then gets this path's data, because a destroyed object resets its record through
        // that entry.
        UseWorld({}, {{}, {Fixtures::DoorBlockerRecord(kX1, kY1, kX2, kY2, kSwitch, scale)}});
        *mLevelEntry = mData;
    }

    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::DoorBlocker_109, 0); }
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    // Built as the factory builds it, on entering its camera.
    DoorBlocker* Enter()
    {
        // The flag is set by hand because the factory is called directly here. Without it, a test
        // could not tell that destroying the bar clears it.
        Record()->mFlags |= Path_TLV::kFlagExists;
        Factory_DoorBlocker_4DAAE0(Record(), &mPath, TlvItemInfoUnion{Info()}, LoadMode::ConstructObject_0);
        const std::vector<DoorBlocker*> built = Fixtures::ObjectsOfType<DoorBlocker>(MivoTypes::eDoorBlocker_34);
        // The newest bar is the one just built; null means that the factory added none, which
        // callers check first.
        return built.empty() ? nullptr : built.back();
    }
};

TEST_F(DoorBlockerTest, ABarIsBuiltInTheMiddleOfItsRecordsTopOnThePlaneOfItsScale)
{
    struct Case
    {
        s16 scale;
        s32 scaleRaw;
        s16 layer;
        s16 plane;
    };
    // Scale 1 alone means half size, 0x8000 being 0.5 in 16.16 fixed point; 2 is treated like 0.
    const Case cases[] = {{1, 0x8000, 7, 0}, {0, 0x10000, 26, 1}, {2, 0x10000, 26, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        World(c.scale);
        DoorBlocker* bar = Enter();
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->mFlags.Get(BaseGameObject::kDead));
        EXPECT_TRUE(bar->mFlags.Get(BaseGameObject::kHitByThrowables)) << "thrown objects bounce off it";
        EXPECT_TRUE(bar->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kPurpleLightTarget);
        // The record runs from 500 to 521, so the whole part of its middle is 1021 / 2 = 510.
        EXPECT_EQ(FP_GetExponent(bar->mPosX), (kX1 + kX2) / 2);
        EXPECT_EQ(FP_GetExponent(bar->mPosY), kY1);
        EXPECT_EQ(bar->mSpriteScale.fpValue, c.scaleRaw);
        EXPECT_EQ(bar->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(bar->mScale, c.plane);
        EXPECT_EQ(bar->mAnimation.mFrameTableOffset, TableOf(729));
        Destroy(bar);
    }
}

TEST_F(DoorBlockerTest, ABarWhoseSwitchIsOnWhenItsCameraIsEnteredIsNeverSeen)
{
    World();
    SwitchStates_Set_465FF0(kSwitch, 1);
    // The second pass shows that removing the bar did not use up its record: the flag is clear
    // again, and entering the camera builds another bar that is dead at once.
    for (s32 entry = 0; entry < 2; ++entry)
    {
        DoorBlocker* bar = Enter();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->mFlags.Get(BaseGameObject::kDead)) << "gone before its first frame";
        Destroy(bar);
        EXPECT_EQ(Record()->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0)
            << "built again, and removed again, each time";
    }
}

TEST_F(DoorBlockerTest, TheSwitchOpensTheBarWithTwoClanksAndTheOpeningRunsToItsEndWhateverTheSwitchDoes)
{
    World();
    DoorBlocker* bar = Enter();
    Fixtures::SoundCalls sounds;
    for (s32 i = 0; i < 5; ++i)
    {
        Frame(bar);
    }
    EXPECT_EQ(bar->mAnimation.mFrameTableOffset, TableOf(729));
    EXPECT_TRUE(sounds.Effects().empty());

    SwitchStates_Set_465FF0(kSwitch, 1);
    Frame(bar);
    EXPECT_EQ(bar->mAnimation.mFrameTableOffset, TableOf(730));
    EXPECT_TRUE(bar->mBlockerFlags & DoorBlocker::kOpening);
    // Both sounds share their id and volume and differ in the third value, and both come in the
    // frame the switch is noticed.
    const std::vector<Fixtures::SoundCalls::Effect> clanks = {{57, 100, 900, 0x10000}, {57, 100, -100, 0x10000}};
    EXPECT_EQ(sounds.Effects(), clanks);

    // Turning the switch off at once must not stop or reverse the opening. The limit of 20 keeps a
    // bar that never dies from hanging the test.
    SwitchStates_Set_465FF0(kSwitch, 0);
    s32 frames = 0;
    while (!bar->mFlags.Get(BaseGameObject::kDead) && frames < 20)
    {
        Frame(bar);
        ++frames;
    }
    EXPECT_TRUE(bar->mFlags.Get(BaseGameObject::kDead));
    // The update after the opening's last frame was shown.
    EXPECT_EQ(frames, Fixtures::kDoorBlockerOpeningFrames);
    EXPECT_EQ(sounds.Effects(), clanks) << "heard once";
}

TEST_F(DoorBlockerTest, TheDeathResetAndLeavingThePathRemoveTheBar)
{
    World();
    DoorBlocker* bar = Enter();
    RaisedLastFrame(kEventDeathReset, bar);
    bar->vUpdate();
    EXPECT_TRUE(bar->mFlags.Get(BaseGameObject::kDead));
    Destroy(bar);

    struct Case
    {
        s16 nextLevel;
        s16 nextPath;
        bool dies;
    };
    // The world is level 0, path 1. A camera change within that path keeps the bar, while another
    // path or another level removes it.
    for (const Case& c : {Case{0, 1, false}, Case{0, 2, true}, Case{4, 1, true}})
    {
        // A dead flag stays set, so each case needs a new bar.
        bar = Enter();
        gMap_5C3030.nextLevel = c.nextLevel;
        gMap_5C3030.nextPath = c.nextPath;
        bar->vScreenChanged();
        EXPECT_EQ(bar->mFlags.Get(BaseGameObject::kDead), c.dies) << c.nextLevel << " " << c.nextPath;
        Destroy(bar);
    }
}

TEST_F(DoorBlockerTest, ARecordTooShortForTheSwitchIsFatal)
{
    Fixtures::PathRecordDesc record = Fixtures::DoorBlockerRecord(kX1, kY1, kX2, kY2, kSwitch);
    // With no payload the record ends after its 16 header bytes, so the first field, at offset 16,
    // already lies outside it.
    record.payload.resize(0);
    UseWorld({}, {{}, {record}});
    auto* bare = mivo_new<DoorBlocker>();
    const std::string message = FatalOf([&] { bare->ctor_41F0A0(Record(), static_cast<s32>(Info())); });
    EXPECT_NE(message.find("too short for its field at 16"), std::string::npos) << message;
    EXPECT_TRUE(Fixtures::ObjectsOfType<DoorBlocker>(MivoTypes::eDoorBlocker_34).empty());
    // The failed constructor never put the object in the game's list, so nothing else would free
    // it.
    mivo_delete_free_495540(bare);
}

} // namespace

} // namespace DoorBlockerTests
