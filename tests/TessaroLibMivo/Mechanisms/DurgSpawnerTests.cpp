#include "Mechanisms/DurgSpawner.hpp"

#include "Core/SwitchStates.hpp"
#include "Creatures/Durg/Durg.hpp"
#include "Logging/Logging.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace DurgSpawnerTests {

namespace {

using Fixtures::FatalOf;

constexpr u16 kSwitch = 14;
// A frame counter well past the first spawn frame a spawner starts with.
constexpr u32 kStartFrame = 100;

class DurgSpawnerTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedDogCount = sDurgCount_BAF7F2;
        sDurgCount_BAF7F2 = 0;
        sGnFrame_5C1B84 = kStartFrame;
    }

    void TearDown() override
    {
        sDurgCount_BAF7F2 = mSavedDogCount;
        LivingWorldTest::TearDown();
    }

    static Fixtures::DurgSpawnerFields Fields(s16 total, s16 mostAlive, s16 interval)
    {
        Fixtures::DurgSpawnerFields f;
        f.total = total;
        f.mostAlive = mostAlive;
        f.interval = interval;
        f.switchId = kSwitch;
        return f;
    }

    // The spawner's record alone in the camera's cell (1, 0), with the dogs already made.
    void World(const Fixtures::DurgSpawnerFields& fields, u8 spawned = 0)
    {
        UseWorld({}, {{}, {Fixtures::DurgSpawnerRecord(560, 120, 580, 200, fields, spawned)}});
        // Records are reset through the level table's entry for the world's path.
        *mLevelEntry = mData;
    }

    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::DurgSpawner_68, 0); }
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    DurgSpawner* Build()
    {
        auto* spawner = mivo_new<DurgSpawner>();
        spawner->ctor_4C7FF0(Record(), static_cast<s32>(Info()));
        return spawner;
    }

    DurgSpawner* Spawner(const Fixtures::DurgSpawnerFields& fields, u8 spawned = 0)
    {
        World(fields, spawned);
        return Build();
    }

    static std::vector<Durg*> Dogs() { return Fixtures::ObjectsOfType<Durg>(MivoTypes::eDurg_126); }

    // One frame of the main loop for the spawner: last frame's events go, it updates, the counter
    // moves on.
    static void Tick(DurgSpawner* spawner)
    {
        Events_Reset_Active_422DA0();
        spawner->vUpdate();
        ++sGnFrame_5C1B84;
    }

    // Ticks until a dog more than before is made; the ticks taken (the spawning one included), or
    // -1 past the limit.
    static s32 TicksUntilADog(DurgSpawner* spawner, s32 limit = 100)
    {
        const s16 before = spawner->mDogsSpawned;
        for (s32 i = 1; i <= limit; ++i)
        {
            Tick(spawner);
            if (spawner->mDogsSpawned != before)
            {
                return i;
            }
        }
        return -1;
    }

    // A random-table index whose byte has the low three bits given.
    static u8 SeedForJitter(u8 jitter)
    {
        for (s32 i = 0; i < 256; ++i)
        {
            if ((sRandomBytes_546744[i] & 7) == jitter)
            {
                return static_cast<u8>(i);
            }
        }
        ADD_FAILURE() << "no byte ends in " << static_cast<s32>(jitter);
        return 0;
    }

private:
    s16 mSavedDogCount = 0;
};

TEST_F(DurgSpawnerTest, ASpawnerTakesItsRecordsFieldsAndCountAndPoint)
{
    Fixtures::DurgSpawnerFields f;
    f.scale = 1;
    f.total = 9;
    f.mostAlive = 3;
    f.facingLeft = 1;
    f.interval = 40;
    f.switchId = kSwitch;
    f.listenToGuards = 1;
    f.chaseDelay = 77;
    DurgSpawner* spawner = Spawner(f, 4);
    EXPECT_EQ(spawner->mSpawnerTlvInfo, static_cast<s32>(Info()));
    EXPECT_EQ(spawner->mScale, 1);
    EXPECT_EQ(spawner->mTotal, 9);
    EXPECT_EQ(spawner->mMostAlive, 3);
    EXPECT_EQ(spawner->mFacingLeft, 1);
    EXPECT_EQ(spawner->mInterval, 40);
    EXPECT_EQ(spawner->mSwitchId, kSwitch);
    EXPECT_EQ(spawner->mListenToGuards, 1);
    EXPECT_EQ(spawner->mChaseDelay, 77);
    EXPECT_EQ(spawner->mDogsSpawned, 4) << "the record's state byte";
    EXPECT_EQ(spawner->mX, FP(560));
    EXPECT_EQ(spawner->mY, FP(120));
    EXPECT_EQ(spawner->mNextSpawnFrame, 0);
    EXPECT_FALSE(spawner->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(DurgSpawnerTest, EachDogComesWithTheSpawnersSoundAndFacesAsTheRecordSays)
{
    struct Case
    {
        s16 facingLeft;
        bool flipped;
    };
    const Case cases[] = {{1, true}, {0, false}, {2, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.facingLeft);
        Fixtures::DurgSpawnerFields f = Fields(5, 5, 0);
        f.facingLeft = c.facingLeft;
        DurgSpawner* spawner = Spawner(f);
        Fixtures::SoundCalls sounds;
        Logging::ForgetNotImplementedWarningsForTests();
        Fixtures::LogCapture log;
        Tick(spawner);
        EXPECT_TRUE(Dogs().empty()) << "the switch is off";

        SwitchStates_Set_465FF0(kSwitch, 1);
        Tick(spawner);
        ASSERT_EQ(Dogs().size(), 1u);
        Durg* dog = Dogs()[0];
        EXPECT_EQ((dog->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0, c.flipped);
        // A spawned dog has no record: its identity is its own id.
        EXPECT_EQ(dog->mTlvInfo, dog->mObjectId);
        EXPECT_EQ(spawner->mDogsSpawned, 1);
        ASSERT_EQ(sounds.Definitions().size(), 1u);
        EXPECT_EQ(sounds.Definitions()[0].def, &sSfxEntries_55C2A0[115]);
        EXPECT_EQ(sounds.Definitions()[0].left, sSfxEntries_55C2A0[115].mDefaultVolume);
        EXPECT_FALSE(log.Contains("Durg::ctor_4C4540 [W] Not implemented"));

        Destroy(spawner);
        Destroy(dog);
        SwitchStates_Set_465FF0(kSwitch, 0);
    }
}

TEST_F(DurgSpawnerTest, OneLiveDogAtATimeAndNeverSoonerThanTheIntervalPlus0To7)
{
    struct Case
    {
        s16 interval;
        u8 jitter;
    };
    const Case cases[] = {{10, 0}, {10, 7}, {0, 3}, {25, 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << ", jitter " << static_cast<s32>(c.jitter));
        DurgSpawner* spawner = Spawner(Fields(5, 1, c.interval));
        SwitchStates_Set_465FF0(kSwitch, 1);
        sDurgCount_BAF7F2 = 0;

        sRandomSeed_5D1E10 = SeedForJitter(c.jitter);
        const u8 seed = sRandomSeed_5D1E10;
        EXPECT_EQ(TicksUntilADog(spawner), 1);
        EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(seed + 1)) << "one draw a dog";

        // The dogs count themselves once they are built; here the first one is alive for 40 frames.
        sDurgCount_BAF7F2 = 1;
        for (s32 i = 0; i < 40; ++i)
        {
            Tick(spawner);
        }
        EXPECT_EQ(spawner->mDogsSpawned, 1) << "one alive is the most";

        // Gone long after the interval: the next comes at once, and draws the wait for the one after.
        sDurgCount_BAF7F2 = 0;
        sRandomSeed_5D1E10 = SeedForJitter(c.jitter);
        EXPECT_EQ(TicksUntilADog(spawner), 1);

        // That one is gone at once: the next comes the interval and the drawn frames after it.
        EXPECT_EQ(TicksUntilADog(spawner), c.interval + c.jitter + 1);
        EXPECT_EQ(spawner->mDogsSpawned, 3);
        Destroy(spawner);
        for (Durg* dog : Dogs())
        {
            Destroy(dog);
        }
    }
}

TEST_F(DurgSpawnerTest, TheCountIsKeptAcrossCameraChangesAndAfterTheTotalTheRecordIsUsedUp)
{
    DurgSpawner* spawner = Spawner(Fields(4, 4, 0));
    SwitchStates_Set_465FF0(kSwitch, 1);
    ASSERT_NE(TicksUntilADog(spawner), -1);
    ASSERT_NE(TicksUntilADog(spawner), -1);

    // Leaving the camera: the count goes into the record, which is built again when the camera is.
    Record()->mFlags |= Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp;
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    spawner->vScreenChanged();
    EXPECT_TRUE(spawner->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(Record()->mTlvState, 2);
    EXPECT_EQ(Record()->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0);
    Destroy(spawner);

    DurgSpawner* rebuilt = Build();
    EXPECT_EQ(rebuilt->mDogsSpawned, 2);
    EXPECT_EQ(TicksUntilADog(rebuilt), 1) << "a rebuilt spawner waits for nothing";
    EXPECT_FALSE(rebuilt->mFlags.Get(BaseGameObject::kDead));
    EXPECT_NE(TicksUntilADog(rebuilt), -1);

    // The fourth was the last: the record keeps the count and is never built again.
    EXPECT_TRUE(rebuilt->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(Record()->mTlvState, 4);
    EXPECT_EQ(Record()->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), Path_TLV::kFlagUsedUp);
    EXPECT_EQ(Dogs().size(), 4u);
}

TEST_F(DurgSpawnerTest, ADeathResetEndsTheSpawnerAfterItsFrame)
{
    DurgSpawner* spawner = Spawner(Fields(5, 5, 0));
    SwitchStates_Set_465FF0(kSwitch, 1);
    RaisedLastFrame(kEventDeathReset, spawner);
    spawner->vUpdate();
    EXPECT_TRUE(spawner->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(Dogs().size(), 1u) << "the frame's work is done first";
}

TEST_F(DurgSpawnerTest, ARecordTooShortForItsLastFieldIsFatal)
{
    Fixtures::PathRecordDesc shortRecord = Fixtures::DurgSpawnerRecord(560, 120, 580, 200, Fields(1, 1, 0));
    shortRecord.payload.resize(12);
    UseWorld({}, {{}, {shortRecord}});
    auto* bare = mivo_new<DurgSpawner>();
    const std::string message = FatalOf([&] { bare->ctor_4C7FF0(Record(), static_cast<s32>(Info())); });
    EXPECT_NE(message.find("too short for its field at 28"), std::string::npos) << message;
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), 0) << "nothing was built";
    mivo_delete_free_495540(bare);
}

} // namespace

} // namespace DurgSpawnerTests
