/*
 * Follows a falling item from construction through waiting for its switch, its delay, the fall and
 * the smash, and checks what it strikes, what it sounds like and what ends it. Items come either
 * from a path record, through FromRecord, or from plain arguments, through Explicit, and the two
 * ways differ in switch, origin and record handling. Tests step an item one frame at a time and
 * compare its state, position, sounds and the bursts, shakes and particles it leaves. The frame
 * counter has to advance with each step, because the delay and the rumble are measured against it.
 * Switches, camera, level and the primary item are shared globals, so cases put back what they
 * change before the next one runs.
 */
#include "Hazards/FallingItem.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Particle.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/ScreenShake.hpp"
#include "Hero/Jex.hpp"
#include "Map/Path.hpp"
#include "Mechanisms/MineCar.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/BurstFiles.hpp"
#include "fixtures/Mivo/ExplosionFiles.hpp"
#include "fixtures/Mivo/FallingItemFiles.hpp"
#include "fixtures/Mivo/MineCarFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FallingItemTests {

namespace {

using LivingWorld::ListedOf;
using LivingWorld::TableOf;
using LivingWorld::Victim;

constexpr s16 kSwitch = 5;
// The record, in the camera's cell (1, 0): it starts at (kX1, kY1), its origin is (520, kFloorY).
constexpr s16 kX1 = 520;
constexpr s16 kY1 = 50;
constexpr s16 kX2 = 521;
constexpr s16 kFloorY = 200;
// The background plane's floor is 20 higher than the foreground's, so the height of a landing
// tells which plane's line stopped the item.
constexpr s16 kHalfFloorY = 180;
constexpr s32 kOriginX = 520;

// An animated thing that is not alive: a drill is one, of type 30.
class Thing : public BaseAnimatedWithPhysicsGameObject
{
public:
    // The caller chooses the type, so one class can play both the drill, which stops an item, and
    // a lifeless object of another type, which the item passes through.
    void Make(u8** resource, s32 x, s32 y, MivoTypes type)
    {
        BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        SetType(type);
        Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                              LivingWorld::kFrameH, resource, 1, 1);
        mPosX = FP(x);
        mPosY = FP(y);
    }
};

// Provides the floors of both planes, the art for items, fire and bursts, and a hero. The art
// matters: an item without its own is dead from the start, and without the fire's a bones item
// leaves no puff.
class FallingItemTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedPrimary = pPrimaryFallingItem_5BC208;
        // The first item made while this is null becomes the primary one, which rumbles for the
        // group, so a leftover pointer would keep a test's own item from taking that place.
        pPrimaryFallingItem_5BC208 = nullptr;
        Fixtures::AnimResourceDesc both;
        // Both sets of tables share one resource and one id, so an item finds its art on any
        // level, and freeing mItemArt takes the art away from rocks and bones alike.
        Fixtures::AddFallingItemTables(both, false);
        Fixtures::AddFallingItemTables(both, true);
        mItemArt = PutInHeap(Fixtures::WriteAnimResource(both).bytes, Fixtures::kFallingItemResourceId);
        mFire = PutInHeap(Fixtures::WriteAnimResource(Fixtures::ExplosionAnimation(false)).bytes,
                          Fixtures::kLargeExplosionResourceId);
        for (const s32 animId : Fixtures::BurstAnimIds())
        {
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::BurstAnimResource(animId)).bytes,
                      static_cast<u32>(AnimRec_Mivo(animId).mResourceId));
        }
        UseWorld(Floors(), {});
        // The hero stands on the floor well away from the drops.
        mHero = mivo_new<Jex>();
        mHero->ctor_408240(0);
        mHero->SetType(MivoTypes::eJex_69);
        mHero->mPosX = FP(400);
        // The hero's y matters even though he is never struck: the near whistle is timed by how
        // far above him the item is.
        mHero->mPosY = FP(kFloorY);
        sActiveHero_5C1B68 = mHero;
        sGnFrame_5C1B84 = 100;
    }

    void TearDown() override
    {
        // Destroying the primary item clears the global, so the saved pointer is put back after
        // the base has finished, when its teardown can no longer overwrite it.
        LivingWorldTest::TearDown();
        pPrimaryFallingItem_5BC208 = mSavedPrimary;
    }

    static std::vector<Fixtures::PathLineDesc> Floors()
    {
        // Both lines span the camera's cell from x 375 to 750; the one marked true belongs to the
        // background plane.
        return {LivingWorld::Floor(375, 750, kFloorY), LivingWorld::Floor(375, 750, kHalfFloorY, true)};
    }

    // Landed on the floor line at y: the ray's hit lies on it, within a unit's fraction.
    static bool OnFloor(FixedPoint y, s32 floorY)
    {
        // Accepts heights above floorY - 1 and up to floorY itself. For a floor at 200, 199.98 and
        // 200 pass while 199 and 200.02 fail.
        return FP_LessEqual(y, FP(floorY)) && FP_Greater(y, FP(floorY - 1));
    }

    // The floors of both planes; the record in the cell (x + y * 3) of the camera.
    void World(const Fixtures::FallingItemFields& fields, s16 y1 = kY1, std::size_t cell = 1)
    {
        // The list is indexed by cell, so the cells before the wanted one stay empty. Cell 4, for
        // instance, is (1, 1), since 1 + 1 * 3 = 4.
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(cell + 1);
        records[cell] = {Fixtures::FallingItemRecord(kX1, y1, kX2, kFloorY, fields)};
        UseWorld(Floors(), records);
        // Records are reset through the level table's entry for the world's path.
        *mLevelEntry = mData;
    }

    // Searches from the camera's cell, so the camera has to be on the cell that holds the record
    // when this or Info is called.
    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::FallingItem_11, 0); }
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    FallingItem* FromRecord(const Fixtures::FallingItemFields& fields, s16 y1 = kY1, std::size_t cell = 1)
    {
        // Replaces the whole world, floors included, so each item made this way starts with an
        // unused record.
        World(fields, y1, cell);
        auto* item = mivo_new<FallingItem>();
        item->ctor_4272C0(Record(), static_cast<s32>(Info()));
        return item;
    }

    // The way code makes an item, with no delay and no reset switch. A switchId of 0 is taken as
    // 1, which is always on, so with the defaults the item leaves its rest on its first update and
    // drops once, without any switch being set.
    static FallingItem* Explicit(s16 x, s16 y, s16 background = 0, s16 switchId = 0, s16 dropCount = 1)
    {
        auto* item = mivo_new<FallingItem>();
        item->ctor_427560(x, y, background, switchId, 0, dropCount, 0);
        return item;
    }

    static Fixtures::FallingItemFields Fields(s16 dropCount = 1, u16 resetSwitch = 0, u16 scale = 0,
                                              s16 fallDelay = 0)
    {
        Fixtures::FallingItemFields f;
        f.switchId = kSwitch;
        f.scale = scale;
        f.fallDelay = fallDelay;
        f.dropCount = dropCount;
        f.resetSwitch = resetSwitch;
        return f;
    }

    // One frame of the main loop for the item, then the frame counter moves on.
    static void Step(FallingItem* item)
    {
        Frame(item);
        ++sGnFrame_5C1B84;
    }

    // Updates until the item is in the state; the updates taken, or -1 past the limit.
    static s32 StepUntil(FallingItem* item, s16 state, s32 limit = 100)
    {
        // Steps before it looks, so the count is never 0 and an item already in the state is moved
        // on first. Callers must test for -1, the sign that the item never got there.
        for (s32 i = 1; i <= limit; ++i)
        {
            Step(item);
            if (item->mState == state)
            {
                return i;
            }
        }
        return -1;
    }

    Victim* MakeVictim(s32 x, s32 y, MivoTypes type = MivoTypes::eNone_0, FixedPoint scale = FP(1))
    {
        auto* victim = mivo_new<Victim>();
        victim->Make(mAnim, FP(x), FP(y), scale, type);
        return victim;
    }

    // Every object but the hero goes.
    void DestroyAllButTheHero()
    {
        // Run between cases to remove items, bursts, shakes and victims, whose numbers the next
        // case counts from nothing. The hero stays because sActiveHero_5C1B68 still points at him
        // and a falling item reads his position.
        for (BaseGameObject* obj : ListedOf<BaseGameObject>())
        {
            if (obj != mHero)
            {
                Destroy(obj);
            }
        }
    }

    static s16 RefCount(u8** handle) { return ResourceManager::Get_Header_49C410(handle)->mRefCount; }

    // The general table's ids of the definitions played, in order.
    static std::vector<s32> DefinitionIds(const Fixtures::SoundCalls& sounds)
    {
        std::vector<s32> ids;
        for (const auto& d : sounds.Definitions())
        {
            // A definition is a pointer into the general table, so the distance from the table's
            // start is its id. This holds only for definitions that lie in that table.
            ids.push_back(static_cast<s32>(d.def - sSfxEntries_55C2A0));
        }
        return ids;
    }

    u8** mItemArt = nullptr;
    u8** mFire = nullptr;
    Jex* mHero = nullptr;

private:
    FallingItem* mSavedPrimary = nullptr;
};

// ---- Construction ------------------------------------------------------------------------------

TEST_F(FallingItemTest, AnItemIsBuiltRestingOnItsPlaneUnderItsSwitch)
{
    struct Case
    {
        const char* what;
        bool fromRecord;
        u16 scale; // of the record, or the background argument
        s16 switchId;
        s32 spriteScaleRaw;
        s16 plane;
        s16 layer;
        s16 wantSwitch;
        s32 x;
        s32 y;
        s32 originX;
        s32 originY;
        bool takesFire;
    };
    // Only a scale of exactly 1 means background, so 2 gives full size. A record's switch 0 stays
    // 0, while the code's becomes 1. A record's origin is its bottom, whereas an item made by code
    // has its origin where it starts. The code's background item is half size and on plane 0 yet
    // keeps layer 31, where the record's has 12.
    const Case cases[] = {
        {"record, foreground", true, 0, kSwitch, 0x10000, 1, 31, kSwitch, kX1, kY1, kOriginX, kFloorY, true},
        {"record, background", true, 1, kSwitch, 0x8000, 0, 12, kSwitch, kX1, kY1, kOriginX, kFloorY, true},
        {"record, scale 2 is foreground", true, 2, 0, 0x10000, 1, 31, 0, kX1, kY1, kOriginX, kFloorY, true},
        {"code's, foreground, switch 0 taken as 1", false, 0, 0, 0x10000, 1, 31, 1, 600, 40, 600, 40, false},
        {"code's, background on the full-size layer", false, 1, 9, 0x8000, 0, 31, 9, 610, 30, 610, 30, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Read before the item exists, so that the check below measures just this item's own hold
        // on the fire: one more reference from a record, none from code.
        const s16 fireRefs = RefCount(mFire);
        FallingItem* item = nullptr;
        if (c.fromRecord)
        {
            Fixtures::FallingItemFields f = Fields(3, 1, c.scale, 7);
            f.switchId = c.switchId;
            item = FromRecord(f);
            EXPECT_EQ(item->mTlvInfo, static_cast<s32>(Info()));
            EXPECT_EQ(item->mDropCount, 3);
            EXPECT_EQ(item->mDropsLeft, 3);
            EXPECT_EQ(item->mFallDelay, 7);
            EXPECT_EQ(item->mResetSwitch, 1);
        }
        else
        {
            item = mivo_new<FallingItem>();
            item->ctor_427560(static_cast<s16>(c.x), static_cast<s16>(c.y), static_cast<s16>(c.scale), c.switchId, 4,
                              2, 1);
            EXPECT_EQ(item->mTlvInfo, -1);
            EXPECT_EQ(item->mDropCount, 2);
            EXPECT_EQ(item->mFallDelay, 4);
        }
        EXPECT_EQ(item->Type(), MivoTypes::eFallingItem_48);
        EXPECT_FALSE(item->mFlags.Get(BaseGameObject::kDead));
        EXPECT_TRUE(item->mFlags.Get(BaseGameObject::kHitByThrowables));
        EXPECT_EQ(item->mState, FallingItem::eWaitForSwitch_0);
        EXPECT_EQ(item->mSwitchId, c.wantSwitch);
        EXPECT_EQ(item->mSpriteScale.fpValue, c.spriteScaleRaw);
        EXPECT_EQ(item->mScale, c.plane);
        EXPECT_EQ(item->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(item->mAnimation.mFrameTableOffset, TableOf(761));
        EXPECT_EQ(FP_GetExponent(item->mPosX), c.x);
        EXPECT_EQ(FP_GetExponent(item->mPosY), c.y);
        EXPECT_EQ(item->mStartY, item->mPosY);
        EXPECT_EQ(FP_GetExponent(item->mOriginX), c.originX);
        EXPECT_EQ(FP_GetExponent(item->mOriginY), c.originY);
        EXPECT_EQ(item->mWhistlePending, 1);
        EXPECT_EQ(item->mHitObstacle, 0);
        EXPECT_EQ(item->mSoundChannels, 0u);
        EXPECT_NE(item->mShadow, nullptr);
        EXPECT_EQ(RefCount(mFire), fireRefs + (c.takesFire ? 1 : 0));
        // Each case destroys its item before the next is built. Were one still alive, it would
        // remain the primary item and the next could not take its place.
        EXPECT_EQ(pPrimaryFallingItem_5BC208, item);
        EXPECT_EQ(item->mFirstFrame, sGnFrame_5C1B84);
        Destroy(item);
        EXPECT_EQ(pPrimaryFallingItem_5BC208, nullptr);
    }
}

TEST_F(FallingItemTest, ARecordBelowTheTopOfTheScreenStartsAtTheTopOfTheScreen)
{
    // The camera of cell (1, 1): its top is at y 260.
    SetCamera(1, 1);
    auto* screen = mivo_new<ScreenManager>();
    // Just the base object is constructed and the camera offset filled in by hand, which is enough
    // to put the top of the screen at 260.
    screen->BaseGameObject_ctor_4DBFA0(1, 0);
    screen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
    ScreenManager* saved = pScreenManager_5BB5F4;
    pScreenManager_5BB5F4 = screen;

    struct Case
    {
        const char* what;
        bool fromRecord;
        s16 y1;
        s32 y;
    };
    // A record's item starts at the higher of its own y and the top of the screen: 300 is lifted
    // to 260, while 200 is already above and stays. An item made by code keeps the y it was given.
    const Case cases[] = {
        {"record below the top", true, 300, 260},
        {"record on the top", true, 260, 260},
        {"record above the top", true, 200, 200},
        {"code's below the top", false, 300, 300},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FallingItem* item = c.fromRecord ? FromRecord(Fields(), c.y1, 4) : Explicit(kX1, c.y1);
        EXPECT_EQ(FP_GetExponent(item->mPosY), c.y);
        EXPECT_EQ(FP_GetExponent(item->mStartY), c.y);
        if (c.fromRecord)
        {
            EXPECT_EQ(FP_GetExponent(item->mOriginY), kFloorY) << "the origin is the record's bottom";
        }
        Destroy(item);
    }
    pScreenManager_5BB5F4 = saved;
}

TEST_F(FallingItemTest, TheLevelChoosesRocksOrBonesAndEveryLevelPastTheTableTakesRocks)
{
    // With the switch on, a single step takes the item from rest into its delay, which is also the
    // moment its animation changes from the resting to the falling one.
    SwitchStates_Set_465FF0(kSwitch, 1);
    for (s16 level = 0; level <= 16; ++level)
    {
        SCOPED_TRACE(level);
        const bool bones = level == 8 || level == 14;
        gMap_5C3030.currentLevel = level;
        FallingItem* item = Explicit(kX1, kY1, 0, kSwitch);
        EXPECT_EQ(item->mAnimation.mFrameTableOffset, TableOf(bones ? 759 : 761));
        Step(item);
        EXPECT_EQ(item->mState, FallingItem::eDelayBeforeDrop_2);
        EXPECT_EQ(item->mAnimation.mFrameTableOffset, TableOf(bones ? 760 : 762));
        Destroy(item);
    }
    // Indexes on both sides of the range walked above. They must fall back to the rocks instead of
    // reading outside the table.
    for (const s32 level : {-1, 17, 100})
    {
        EXPECT_EQ(FallingItemAnimationsOfLevel(level).resting, 761);
        EXPECT_EQ(FallingItemAnimationsOfLevel(level).falling, 762);
    }
}

TEST_F(FallingItemTest, WithoutItsArtTheItemIsDeadFromTheStart)
{
    // Freed before the item is built, so the constructor itself meets the missing art and has to
    // mark the item dead.
    ResourceManager::FreeResource_49C330(mItemArt);
    FallingItem* item = Explicit(kX1, kY1);
    EXPECT_TRUE(item->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(item->mFlags.Get(BaseGameObject::kListAddFailed));
    SwitchStates_Set_465FF0(kSwitch, 1);
    // Nothing is expected of these two calls except that they return: an item without art still
    // has to bear an update and its own destruction.
    Step(item);
    Destroy(item);
}

TEST_F(FallingItemTest, ARecordTooShortForItsLastFieldIsFatalBeforeAnythingIsBuilt)
{
    // Records are padded to whole words: 24 bytes leave out the reset switch at 24.
    Fixtures::PathRecordDesc shortRecord = Fixtures::FallingItemRecord(kX1, kY1, kX2, kFloorY, Fields());
    // With the 16 bytes that come before the payload, 8 more make the 24 that the comment above
    // speaks of.
    shortRecord.payload.resize(8);
    UseWorld({}, {{}, {shortRecord}});
    auto* bare = mivo_new<FallingItem>();
    const std::string message = Fixtures::FatalOf([&] { bare->ctor_4272C0(Record(), static_cast<s32>(Info())); });
    EXPECT_NE(message.find("too short for its field at 24"), std::string::npos) << message;
    EXPECT_TRUE(ListedOf<FallingItem>().empty()) << "nothing was built";
    EXPECT_EQ(pPrimaryFallingItem_5BC208, nullptr);
    // The constructor stopped before it built anything, so there is no object to destroy and just
    // the memory is given back.
    mivo_delete_free_495540(bare);
}

// ---- A drop ------------------------------------------------------------------------------------

TEST_F(FallingItemTest, ItFallsFasterBy1Point8AStepScaledUntilItReaches20)
{
    struct Case
    {
        u16 scale;
        s32 stepRaw; // 1.8 at the item's scale
    };
    // Steps in 16.16 fixed point with the fraction cut off: 1.8 * 65536 = 117964.8 gives 0x1CCCC,
    // and half of that, 0.9, gives 0xE666.
    for (const Case& c : {Case{0, 0x1CCCC}, Case{1, 0xE666}})
    {
        SCOPED_TRACE(c.scale);
        FallingItem* item = FromRecord(Fields(1, 0, c.scale, 3));
        SwitchStates_Set_465FF0(kSwitch, 1);
        ASSERT_GT(StepUntil(item, FallingItem::eFalling_3), 0);
        // From high enough to reach its top speed.
        item->mPosY = FP(kFloorY - 700);
        s32 expected = 0;
        for (s32 step = 0; item->mState == FallingItem::eFalling_3 && step < 200; ++step)
        {
            // The limit is tested before the step is added, so the final speed lies a little above
            // 20: eleven steps of 1.8 make 19.8, the twelfth makes 21.6, and there it stays. At
            // half size the speed settles at 20.7.
            if (expected < 0x140000)
            {
                expected += c.stepRaw;
            }
            Step(item);
            EXPECT_EQ(item->mVelocityY.fpValue, expected) << "step " << step;
        }
        EXPECT_GE(expected, 0x140000) << "it reached 20";
        Destroy(item);
        SwitchStates_Set_465FF0(kSwitch, 0);
    }
}

TEST_F(FallingItemTest, TheNearWhistleSoundsOnTheFirstStepThatStarts120AboveTheHeroOrLower)
{
    // Where the steps of a fall start, the hero far below.
    const auto fall = [&](std::vector<FixedPoint>* starts) {
        Fixtures::SoundCalls sounds;
        FallingItem* item = FromRecord(Fields(1, 0, 0, 3));
        SwitchStates_Set_465FF0(kSwitch, 1);
        EXPECT_GT(StepUntil(item, FallingItem::eFalling_3), 0);
        s32 whistledAt = -1;
        for (s32 step = 0; item->mState == FallingItem::eFalling_3 && step < 200; ++step)
        {
            if (starts)
            {
                starts->push_back(item->mPosY);
            }
            // Emptied before each step, so the far whistle, which has the same id 23 but sounds as
            // the fall begins, is not mistaken for the near one.
            sounds.Clear();
            Step(item);
            if (!sounds.Effects().empty() && sounds.Effects()[0].id == 23 && whistledAt < 0)
            {
                whistledAt = step;
            }
        }
        Destroy(item);
        SwitchStates_Set_465FF0(kSwitch, 0);
        return whistledAt;
    };
    std::vector<FixedPoint> starts;
    fall(&starts);
    ASSERT_GE(starts.size(), 6u);
    // The first fall just records where each step starts. A step from the middle has others before
    // and after it, so a whistle that comes one step early or late would be noticed. The later
    // falls take the same path, which makes the recorded heights usable for placing the hero.
    const s32 k = static_cast<s32>(starts.size()) / 2;
    struct Case
    {
        const char* what;
        FixedPoint heroY;
    };
    // Both sides of the limit lead to the same step. In the first row step k starts exactly 120
    // above the hero, which is near enough. In the second, step k - 1 starts 121 above and must
    // stay silent; the item moves more than one unit in that step, so step k is inside the limit.
    const Case cases[] = {
        {"the step starting exactly 120 above", FP_Add(starts[k], FP(120))},
        {"the step before starting 121 above", FP_Add(starts[k - 1], FP(121))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mHero->mPosY = c.heroY;
        EXPECT_EQ(fall(nullptr), k);
    }
    mHero->mPosY = FP(kFloorY);
}

TEST_F(FallingItemTest, ADropWaitsItsDelayWhistlesFallsOntoTheFloorOfItsPlaneAndSmashes)
{
    struct Case
    {
        const char* what;
        u16 scale;
        s32 floorY;
        s16 farWhistle;
        s16 nearWhistle;
        s16 smashLow;
        s16 softer;
    };
    // In the background the volumes are about half, 50 to 25, 127 to 64 and 110 to 55, the shake
    // is the softer one, and the landing is on that plane's own floor.
    const Case cases[] = {
        {"foreground", 0, kFloorY, 50, 127, 110, 0},
        {"background", 1, kHalfFloorY, 25, 64, 55, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::SoundCalls sounds;
        FallingItem* item = FromRecord(Fields(1, 0, c.scale, 3));
        // Two updates with the switch still off show that the item does not move on by itself.
        Step(item);
        Step(item);
        EXPECT_EQ(item->mState, FallingItem::eWaitForSwitch_0);

        SwitchStates_Set_465FF0(kSwitch, 1);
        const u32 switchedAt = sGnFrame_5C1B84;
        Step(item);
        EXPECT_EQ(item->mState, FallingItem::eDelayBeforeDrop_2);
        // Throwables can hit the item only while it rests; it gives that up as soon as it is
        // released.
        EXPECT_FALSE(item->mFlags.Get(BaseGameObject::kHitByThrowables));
        EXPECT_EQ(item->mTimer, switchedAt + 3);
        sounds.Clear();

        // The timer holds the switch's frame plus 3. Step raises the counter after each update, so
        // the next updates run on frames +1, +2 and +3, and the third is the first to reach the
        // timer.
        EXPECT_EQ(StepUntil(item, FallingItem::eFalling_3), 3) << "the third update after is the delay's end";
        EXPECT_EQ(sounds.Effects(), (std::vector<Fixtures::SoundCalls::Effect>{{23, c.farWhistle, -2600, 0x10000}}));
        sounds.Clear();

        // The near whistle sounds once, on the first step that starts 120 above the hero or lower.
        const FixedPoint nearY = FP_Subtract(sActiveHero_5C1B68->mPosY, FP(120));
        std::vector<FixedPoint> whistledFrom;
        FixedPoint stepBefore = item->mPosY;
        while (item->mState == FallingItem::eFalling_3)
        {
            // The height has to be read before the step, because the whistle is decided by where a
            // step starts and not by where it ends. stepBefore keeps the last silent start, which
            // proves that no earlier step was near enough.
            const FixedPoint y = item->mPosY;
            const std::size_t heard = sounds.Effects().size();
            Step(item);
            if (sounds.Effects().size() != heard)
            {
                whistledFrom.push_back(y);
            }
            else if (whistledFrom.empty())
            {
                stepBefore = y;
            }
            // Bounds the loop: an item that never lands fails the test here instead of hanging it.
            ASSERT_LT(sGnFrame_5C1B84, switchedAt + 200);
        }
        ASSERT_EQ(whistledFrom.size(), 1u);
        EXPECT_GE(whistledFrom[0], nearY);
        EXPECT_LT(stepBefore, nearY) << "not a step earlier";
        EXPECT_EQ(sounds.Effects(), (std::vector<Fixtures::SoundCalls::Effect>{{23, c.nearWhistle, -1300, 0x10000}}));
        EXPECT_EQ(item->mWhistlePending, 0);

        // Landed exactly on its plane's floor: a shake without the event, and rocks fly.
        EXPECT_EQ(item->mState, FallingItem::eSmashed_4);
        EXPECT_TRUE(OnFloor(item->mPosY, c.floorY)) << FP_GetDouble(item->mPosY);
        const std::vector<ScreenShake*> shakes = ListedOf<ScreenShake>();
        ASSERT_EQ(shakes.size(), 1u);
        EXPECT_EQ(shakes[0]->mEnableShakeEvent, 0);
        EXPECT_EQ(shakes[0]->mSofterShakes, c.softer);
        const std::vector<ParticleBurst*> bursts = ListedOf<ParticleBurst>();
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts[0]->mType, BurstType::eRocks_0);
        EXPECT_EQ(bursts[0]->mParticleCount, 12) << "25 pieces, halved";
        EXPECT_EQ(bursts[0]->mSpriteScale, item->mSpriteScale);
        EXPECT_EQ(bursts[0]->mPosX, item->mPosX);
        EXPECT_EQ(bursts[0]->mPosY, item->mPosY);
        EXPECT_TRUE(ListedOf<Particle>().empty());
        sounds.Clear();

        // The smash: noise, two sounds, and with no drops left the item is gone.
        Step(item);
        // An event raised during a frame cannot be read in that same frame.
        // Events_Reset_Active_422DA0 turns the frame over, after which the noise is found with the
        // item as its source.
        EXPECT_EQ(Event_Get_422C00(kEventLoudNoise), nullptr);
        Events_Reset_Active_422DA0();
        EXPECT_EQ(Event_Get_422C00(kEventLoudNoise), item);
        EXPECT_EQ(sounds.Effects(), (std::vector<Fixtures::SoundCalls::Effect>{{47, c.smashLow, -1536, 0x10000}}));
        const std::vector<s32> ids = DefinitionIds(sounds);
        EXPECT_NE(std::find(ids.begin(), ids.end(), 62), ids.end());
        EXPECT_TRUE(item->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1) << "no reset switch";
        DestroyAllButTheHero();
        SwitchStates_Set_465FF0(kSwitch, 0);
    }
}

TEST_F(FallingItemTest, OnTheBonesLevelItBreaksIntoSticksWithAPuffOfFire)
{
    gMap_5C3030.currentLevel = 8;
    struct Case
    {
        s16 background;
        s32 fireAboveRaw;
        s32 fireScaleRaw;
    };
    // The fire 15 above the item (scaled), at 0.75 of its size.
    const Case cases[] = {{0, 0xF0000, 0xC000}, {1, 0x78000, 0x6000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.background);
        FallingItem* item = Explicit(kX1, kY1, c.background);
        ASSERT_NE(StepUntil(item, FallingItem::eSmashed_4), -1);
        const std::vector<ParticleBurst*> bursts = ListedOf<ParticleBurst>();
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts[0]->mType, BurstType::eSticks_1);
        EXPECT_EQ(bursts[0]->mParticleCount, 10) << "20 pieces, halved";
        const std::vector<Particle*> fire = ListedOf<Particle>();
        ASSERT_EQ(fire.size(), 1u);
        EXPECT_EQ(fire[0]->mPosX, FP(kX1));
        EXPECT_EQ(fire[0]->mPosY.fpValue, item->mPosY.fpValue - c.fireAboveRaw);
        EXPECT_EQ(fire[0]->mSpriteScale.fpValue, c.fireScaleRaw);
        EXPECT_EQ(fire[0]->mAnimation.mBlendMode, 1);
        EXPECT_EQ(fire[0]->mAnimation.mFrameTableOffset, TableOf(756));
        DestroyAllButTheHero();
    }

    // Without the fire's art there is no puff; the sticks fly all the same.
    ResourceManager::FreeResource_49C330(mFire);
    FallingItem* item = Explicit(kX1, kY1);
    ASSERT_NE(StepUntil(item, FallingItem::eSmashed_4), -1);
    EXPECT_EQ(ListedOf<ParticleBurst>().size(), 1u);
    EXPECT_TRUE(ListedOf<Particle>().empty());
}

// ---- Drops, the switch and the origin ------------------------------------------------------------

TEST_F(FallingItemTest, TheDropCountTheResetSwitchAndTheOriginDecideWhetherItComesBack)
{
    struct Case
    {
        const char* what;
        s16 switchId;
        s16 dropCount;
        u16 resetSwitch;
        // Drops before the camera moves away from the origin, and in all.
        s32 dropsInView;
        s32 drops;
        bool endsDead;
    };
    // Whether the item comes back is decided after each drop, from the drops left and from its
    // origin being in view. The camera moves away after dropsInView drops, when that decision has
    // already been taken, so one more drop follows: 5 in view make 6, and 1 makes 2. Where the
    // count runs out first, as with 3 against 5, the camera never moves.
    const Case cases[] = {
        {"switch 0 never falls", 0, 3, 0, 0, 0, false},
        {"one drop", kSwitch, 1, 0, 5, 1, true},
        {"three drops with the switch held", kSwitch, 3, 0, 5, 3, true},
        {"three drops, each needing the switch again", kSwitch, 3, 1, 5, 3, true},
        {"endless while its origin is in view", kSwitch, 0, 0, 5, 6, true},
        {"a negative count is endless too", kSwitch, -2, 0, 4, 5, true},
        {"three drops, but its origin goes out of view", kSwitch, 3, 0, 1, 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::FallingItemFields f = Fields(c.dropCount, c.resetSwitch);
        f.switchId = c.switchId;
        FallingItem* item = FromRecord(f);
        // Every switch a record may name is on.
        for (u16 id = 2; id < 256; ++id)
        {
            SwitchStates_Set_465FF0(id, 1);
        }
        s32 drops = 0;
        s32 switchNeeded = 0;
        for (s32 frame = 0; frame < 800 && !item->mFlags.Get(BaseGameObject::kDead); ++frame)
        {
            const s16 before = item->mState;
            Step(item);
            // A drop is counted on the update that starts smashed, since that is where the item
            // either dies or goes back to rest.
            if (before == FallingItem::eSmashed_4)
            {
                ++drops;
                if (item->mState == FallingItem::eWaitForSwitch_0)
                {
                    EXPECT_EQ(item->mPosY, item->mStartY);
                    EXPECT_TRUE(item->mFlags.Get(BaseGameObject::kHitByThrowables));
                    EXPECT_EQ(item->mAnimation.mFrameTableOffset, TableOf(761));
                }
                if (c.resetSwitch)
                {
                    // The reset switch takes effect at each smash, the last one included, so the
                    // switch is off even when the item is dead.
                    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0);
                    if (!item->mFlags.Get(BaseGameObject::kDead))
                    {
                        // It waits for its switch.
                        Step(item);
                        Step(item);
                        EXPECT_EQ(item->mState, FallingItem::eWaitForSwitch_0);
                        ++switchNeeded;
                    }
                    // Turned on again by hand, or the item would wait for the rest of the loop and
                    // never make its next drop.
                    SwitchStates_Set_465FF0(kSwitch, 1);
                }
                if (drops == c.dropsInView)
                {
                    SetCamera(0, 0);
                }
            }
        }
        EXPECT_EQ(drops, c.drops);
        EXPECT_EQ(item->mFlags.Get(BaseGameObject::kDead), c.endsDead);
        // The last drop ends the item, so it has waited for its switch one time fewer than it has
        // dropped: twice for three drops.
        EXPECT_EQ(switchNeeded, c.resetSwitch ? c.drops - 1 : 0);
        if (!c.endsDead)
        {
            // With switch 0 the item has not moved in 800 frames, although the switches from 2 to
            // 255 were on.
            EXPECT_EQ(item->mPosY, FP(kY1));
        }
        Destroy(item);
        SetCamera(1, 0);
    }
}

TEST_F(FallingItemTest, AnItemMadeByTheExplosionSetDropsOnceAtOnce)
{
    // The set's own item: switch 0 (taken as 1), no delay, one drop, no reset.
    FallingItem* item = Explicit(kX1, kY1, 0, 0, 1);
    // The first update finds switch 1 on and starts a delay of 0; the second finds that delay over
    // and begins the fall.
    Step(item);
    EXPECT_EQ(item->mState, FallingItem::eDelayBeforeDrop_2);
    Step(item);
    EXPECT_EQ(item->mState, FallingItem::eFalling_3);
    ASSERT_NE(StepUntil(item, FallingItem::eSmashed_4), -1);
    Step(item);
    EXPECT_TRUE(item->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(SwitchStates_Get_466020(1), 1);
}

// ---- What it strikes ----------------------------------------------------------------------------

TEST_F(FallingItemTest, ItHurtsWhatItFallsThroughButSmashesOnADrillOrAMineCar)
{
    // The item's box runs 12 either side of x 520 and 20 above its position; the things' 5 either
    // side and 20 above theirs, at y 150.
    struct Case
    {
        const char* what;
        MivoTypes type;
        bool living;
        s32 x;
        s32 y;
        s16 drawOffsetX;
        s16 drawOffsetY;
        bool halfSize;
        bool hurt;
        bool stopsIt;
    };
    // The item's box spans x 508 to 532. A creature at 537 starts at 532 and is hurt, since
    // touching edges count; at 538 it is missed. A web-spinner is judged by its x alone: at 505
    // its box overlaps, but 505 lies outside. A mine car's box is taken where it is drawn: 545 -
    // 15 = 530 is struck and 520 + 40 = 560 is not. Drill and car stop the item without being
    // hurt, and creatures are hurt without stopping it.
    const Case cases[] = {
        {"a creature in the way", MivoTypes::eNone_0, true, 520, 150, 0, 0, false, true, false},
        {"a creature at the box's edge", MivoTypes::eNone_0, true, 537, 150, 0, 0, false, true, false},
        {"a creature beside", MivoTypes::eNone_0, true, 538, 150, 0, 0, false, false, false},
        {"a creature of the other plane", MivoTypes::eNone_0, true, 520, 150, 0, 0, true, false, false},
        {"a web-spinner whose x is inside the box", MivoTypes::eSpindrel_96, true, 510, 150, 0, 0, false, true, false},
        {"a web-spinner whose x is left of the box", MivoTypes::eSpindrel_96, true, 505, 150, 0, 0, false, false,
         false},
        {"a web-spinner whose x is right of the box", MivoTypes::eSpindrel_96, true, 535, 150, 0, 0, false, false,
         false},
        {"a mine car", MivoTypes::eMineCar_89, true, 520, 150, 0, 0, false, false, true},
        {"a mine car drawn into the way", MivoTypes::eMineCar_89, true, 545, 150, -15, 0, false, false, true},
        {"a mine car drawn out of the way", MivoTypes::eMineCar_89, true, 520, 150, 40, 0, false, false, false},
        {"a mine car drawn up from below the floor", MivoTypes::eMineCar_89, true, 520, 250, 0, -100, false, false,
         true},
        {"a drill", MivoTypes::eDrill_30, false, 520, 150, 0, 0, false, false, true},
        {"a lifeless thing of another type", MivoTypes::eNone_0, false, 520, 150, 0, 0, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Victim* victim = nullptr;
        BaseAnimatedWithPhysicsGameObject* thing = nullptr;
        if (c.living)
        {
            victim = MakeVictim(c.x, c.y, c.type, c.halfSize ? LivingWorld::Half() : FP(1));
            thing = victim;
        }
        else
        {
            auto* lifeless = mivo_new<Thing>();
            lifeless->Make(mAnim, c.x, c.y, c.type);
            thing = lifeless;
        }
        thing->mDrawOffsetX = c.drawOffsetX;
        thing->mDrawOffsetY = c.drawOffsetY;

        FallingItem* item = Explicit(kX1, kY1);
        ASSERT_NE(StepUntil(item, FallingItem::eSmashed_4), -1);
        if (victim)
        {
            // Asks whether there was a hit, not how many: the item passes through a creature over
            // several steps and may touch it on more than one.
            EXPECT_EQ(victim->mHits > 0, c.hurt) << victim->mHits;
            if (c.hurt)
            {
                EXPECT_EQ(victim->mFrom, item);
            }
        }
        if (c.stopsIt)
        {
            // On top of the thing: its box (drawn where it is drawn) reaches 150 at most, the
            // item's bottom is 20 below its top.
            EXPECT_LT(FP_GetExponent(item->mPosY), kFloorY);
            // The two boxes meet just while the item's position lies between 130 and 170: at 130
            // its bottom touches the thing's top, and at 170 its top touches the thing's bottom.
            // The item moves several units a step, so it may stop anywhere between.
            EXPECT_GE(FP_GetExponent(item->mPosY), 130);
            EXPECT_LE(FP_GetExponent(item->mPosY), 170);
        }
        else
        {
            EXPECT_TRUE(OnFloor(item->mPosY, kFloorY)) << FP_GetDouble(item->mPosY);
        }
        // Stays 0 in every row, so it cannot be used to tell a smash on a drill or car from one on
        // the floor.
        EXPECT_EQ(item->mHitObstacle, 0);
        EXPECT_EQ(ListedOf<ParticleBurst>().size(), 1u);
        DestroyAllButTheHero();
    }
}

TEST_F(FallingItemTest, ItSmashesOnTopOfAParkedMineCarWithoutReachingTheFloor)
{
    Fixtures::MineCarResourceInHeap carArt;
    UseWorld(Floors(), {{}, {Fixtures::MineCarRecord(kX1, 190, kX1 + 20, 210, 0)}});
    *mLevelEntry = mData;
    auto* car = mivo_new<MineCar>();
    Path_TLV* carRecord = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::MineCar_93, 0);
    car->ctor_46BC80(carRecord, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(carRecord)), 0, 0, 0);
    ASSERT_FALSE(car->mFlags.Get(BaseGameObject::kDead));
    ASSERT_TRUE(OnFloor(car->mPosY, kFloorY));

    FallingItem* item = Explicit(kX1, kY1);
    ASSERT_NE(StepUntil(item, FallingItem::eSmashed_4), -1);
    // On the car's body, which stands kMineCarFigureHeight high on the floor.
    EXPECT_LT(FP_GetExponent(item->mPosY), kFloorY - 1);
    EXPECT_GE(FP_GetExponent(item->mPosY), kFloorY - Fixtures::kMineCarFigureHeight);
    EXPECT_FALSE(car->mFlags.Get(BaseGameObject::kDead));
    Destroy(item);
    Destroy(car);
}

// ---- Ends ----------------------------------------------------------------------------------------

TEST_F(FallingItemTest, OnlyAFallingItemOutlivesACameraChangeWithinThePath)
{
    struct Case
    {
        const char* what;
        s16 state;
        bool otherPath;
        bool dies;
    };
    const Case cases[] = {
        {"resting", FallingItem::eWaitForSwitch_0, false, true},
        {"waiting out its delay", FallingItem::eDelayBeforeDrop_2, false, true},
        {"falling", FallingItem::eFalling_3, false, false},
        {"smashed", FallingItem::eSmashed_4, false, true},
        {"falling, another path", FallingItem::eFalling_3, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FallingItem* item = Explicit(kX1, kY1);
        // Written directly, without playing the item up to it. The outcome hangs just on this
        // state and on whether the map's next place is still the current path.
        item->mState = c.state;
        gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
        gMap_5C3030.nextPath = static_cast<s16>(c.otherPath ? gMap_5C3030.currentPath + 1 : gMap_5C3030.currentPath);
        item->vScreenChanged();
        EXPECT_EQ(item->mFlags.Get(BaseGameObject::kDead), c.dies);
        gMap_5C3030.nextPath = gMap_5C3030.currentPath;
        Destroy(item);
    }
}

TEST_F(FallingItemTest, HoweverItEndsItsRecordIsFreedToMakeItAgain)
{
    enum class End
    {
        LastDrop,
        CameraChange,
        DeathReset,
    };
    struct Case
    {
        const char* what;
        End end;
    };
    const Case cases[] = {
        {"its last drop", End::LastDrop},
        {"a camera change while it rests", End::CameraChange},
        {"a death reset", End::DeathReset},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FallingItem* item = FromRecord(Fields(1));
        // As the factory leaves it.
        Record()->mFlags |= Path_TLV::kFlagExists;
        // A marker value. The check after the item's end expects it unchanged, which shows that
        // freeing the record clears its flags and leaves its state alone.
        Record()->mTlvState = 9;
        switch (c.end)
        {
            case End::LastDrop:
                SwitchStates_Set_465FF0(kSwitch, 1);
                ASSERT_NE(StepUntil(item, FallingItem::eSmashed_4), -1);
                // The update after the landing: with its one drop used up, the item marks itself
                // dead here.
                Step(item);
                break;
            case End::CameraChange:
                gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
                gMap_5C3030.nextPath = gMap_5C3030.currentPath;
                item->vScreenChanged();
                break;
            case End::DeathReset:
            {
                SwitchStates_Set_465FF0(kSwitch, 1);
                // The event is placed as if raised in the previous frame, so the update sees it at
                // once. The switch is on as well, so the move into the delay shows that the item
                // finishes its update after being marked dead.
                RaisedLastFrame(kEventDeathReset, mHero);
                item->vUpdate();
                EXPECT_EQ(item->mState, FallingItem::eDelayBeforeDrop_2) << "the update goes on";
                break;
            }
        }
        EXPECT_TRUE(item->mFlags.Get(BaseGameObject::kDead));
        Destroy(item);
        // Checked after Destroy. Either flag left set would keep the record from making its item
        // again when the camera returns.
        EXPECT_EQ(Record()->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0);
        EXPECT_EQ(Record()->mTlvState, 9);
        SwitchStates_Set_465FF0(kSwitch, 0);
        // Clears the death reset, which would otherwise still be there to end the next item.
        Events_Reset_422D70();
    }
}

// ---- The group's rumble ----------------------------------------------------------------------------

TEST_F(FallingItemTest, TheFirstItemRumblesForTheGroupOnItsTwoPeriods)
{
    struct Case
    {
        s16 background;
        s16 volume;
    };
    for (const Case& c : {Case{0, 45}, Case{1, 20}})
    {
        SCOPED_TRACE(c.background);
        // Switch 9 stays off in this test, so both items rest throughout and the rumble is the one
        // thing to be heard.
        FallingItem* first = Explicit(kX1, kY1, c.background, 9);
        const u32 made = sGnFrame_5C1B84;
        ++sGnFrame_5C1B84;
        // Made one frame later and always in the foreground. If it rumbled as well, its beats
        // would be one frame off, and in the background pass its volume would be 45 instead of 20.
        FallingItem* second = Explicit(600, kY1, 0, 9);
        EXPECT_EQ(pPrimaryFallingItem_5BC208, first);

        Fixtures::SoundCalls sounds;
        std::vector<u32> longAt;
        std::vector<u32> shortAt;
        // Back to the frame on which the first item was made, because both periods are counted
        // from there and the first beat falls on frame 0.
        sGnFrame_5C1B84 = made;
        for (s32 i = 0; i <= 175; ++i)
        {
            sounds.Clear();
            Frame(first);
            Frame(second);
            for (const auto& d : sounds.Definitions())
            {
                const s32 id = static_cast<s32>(d.def - sSfxEntries_55C2A0);
                EXPECT_EQ(d.left, c.volume);
                (id == 74 ? longAt : shortAt).push_back(sGnFrame_5C1B84 - made);
                EXPECT_TRUE(id == 74 || id == 75) << id;
            }
            ++sGnFrame_5C1B84;
        }
        // The two sounds repeat every 87 and every 25 frames, independently of each other. Running
        // to frame 175 covers two full long periods and seven short ones.
        EXPECT_EQ(longAt, (std::vector<u32>{0, 87, 174}));
        EXPECT_EQ(shortAt, (std::vector<u32>{0, 25, 50, 75, 100, 125, 150, 175}));

        // The group falls silent with its first item; the next item made leads it.
        Destroy(first);
        EXPECT_EQ(pPrimaryFallingItem_5BC208, nullptr);
        sounds.Clear();
        // Thirty frames are longer than the short period of 25, so a rumble taken over by the
        // second item would be heard. It does not inherit the place: an item registers itself only
        // when it is built, so the third item leads although the second is older.
        for (s32 i = 0; i < 30; ++i)
        {
            Frame(second);
            ++sGnFrame_5C1B84;
        }
        EXPECT_TRUE(sounds.Definitions().empty());
        FallingItem* third = Explicit(kX1, kY1, 0, 9);
        EXPECT_EQ(pPrimaryFallingItem_5BC208, third);
        DestroyAllButTheHero();
    }
}

} // namespace

} // namespace FallingItemTests
