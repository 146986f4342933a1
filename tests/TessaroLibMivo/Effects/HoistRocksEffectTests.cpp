// The hoist's falling pebbles: which records make them, where and how often a pebble starts, its
// fall with its top speed, its one bounce on the floor of its plane, and its end below the camera.
#include "Effects/HoistRocksEffect.hpp"

#include "Animation/AnimResources.hpp"
#include "Game/GameLoop.hpp"
#include "Map/ObjectFactory.hpp"
#include "Math/Math.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace HoistRocksEffectTests {

namespace {

using Fixtures::FatalOf;
using LivingWorld::Floor;

// The hoist, in the camera's cell (1, 0), whose corner is (375, 0).
constexpr s16 kX1 = 500;
constexpr s16 kX2 = 521;
constexpr s16 kY1 = 100;
constexpr s16 kY2 = 180;
// Integer division drops the half: (500 + 521) / 2 is 510.
constexpr s16 kMiddle = (kX1 + kX2) / 2;
constexpr s16 kFloorY = 200;
constexpr s16 kRocksKind = 2;

// A draw of Math_RandomRange_496AB0(lo, hi) from the table's byte at index.
s16 Draw(u8 index, s16 lo, s16 hi)
{
    // Both ends can be drawn, which is why one is added to the width. For -4 to 4 there are nine
    // values, and a byte of 200 gives 200 % 9 = 2, so -2. The game's index is only read through
    // the argument here, so expected values can be worked out after the effect has drawn.
    return static_cast<s16>(lo + sRandomBytes_546744[index] % (hi - lo + 1));
}

// Puts one hoist record in a small world and makes the effect from it the way the map does,
// through the factory. Frame runs an update with the frame counter standing still; Tick also
// advances it, for tests in which pebbles must come due.
class HoistRocksTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::JexAnimResource(HoistRocksEffect::kAnimResourceId)).bytes,
                  HoistRocksEffect::kAnimResourceId);
    }

    void World(s16 kind, s16 scale, const std::vector<Fixtures::PathLineDesc>& lines = {})
    {
        // The first camera gets no records and the second holds the hoist, which agrees with the
        // cell its coordinates lie in.
        UseWorld(lines, {{}, {Fixtures::HoistRecord(kX1, kY1, kX2, kY2, kind, Fixtures::kHoistGrabEither, scale)}});
        *mLevelEntry = mData;
    }

    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Hoist_2, 0); }
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    // What the factory builds for the record, if anything.
    HoistRocksEffect* Enter()
    {
        // The flag is set by hand so that a test can see it cleared again, by the factory when
        // nothing is made or by the effect's end.
        Record()->mFlags |= Path_TLV::kFlagExists;
        const s32 before = gBaseGameObject_list_BB47C4->Size();
        Factory_Hoist_4D9E90(Record(), &mPath, TlvItemInfoUnion{Info()}, LoadMode::ConstructObject_0);
        // Exactly one new entry means the factory made an object. It was appended, so the old size
        // is its index; with no new entry the result is null.
        if (gBaseGameObject_list_BB47C4->Size() != before + 1)
        {
            return nullptr;
        }
        return static_cast<HoistRocksEffect*>(gBaseGameObject_list_BB47C4->ItemAt(before));
    }

    HoistRocksEffect* Effect(s16 scale, const std::vector<Fixtures::PathLineDesc>& lines = {})
    {
        World(kRocksKind, scale, lines);
        return Enter();
    }

    static s32 Flying(const HoistRocksEffect* effect)
    {
        s32 n = 0;
        for (const HoistRock& rock : effect->mRocks)
        {
            // A pebble that has bounced still counts as flying; only a free slot does not.
            n += rock.mState != HoistRock::kFree ? 1 : 0;
        }
        return n;
    }

    // A frame of the game: the update, then the frame counter moves on.
    static void Tick(HoistRocksEffect* effect)
    {
        Frame(effect);
        sGnFrame_5C1B84++;
    }
};

TEST_F(HoistRocksTest, OnlyKindTwoHoistsDropPebbles)
{
    for (const s16 kind : {0, 1, 3})
    {
        SCOPED_TRACE(kind);
        World(kind, 0);
        EXPECT_EQ(Enter(), nullptr);
        EXPECT_FALSE(Record()->mFlags & Path_TLV::kFlagExists) << "its record is reset";
    }
    HoistRocksEffect* effect = Effect(0);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Type(), MivoTypes::eNone_0);
    EXPECT_TRUE(effect->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_EQ(effect->mHoistX, kMiddle);
    EXPECT_EQ(effect->mHoistY, kY1);
    // Construction starts no pebble; the first comes with an update.
    EXPECT_EQ(Flying(effect), 0);
    Destroy(effect);
    EXPECT_FALSE(Record()->mFlags & Path_TLV::kFlagExists) << "made again with its camera";
}

TEST_F(HoistRocksTest, TheShapeRowsNameTheGamesFile)
{
    for (const s32 id : {683, 684, 685})
    {
        // The fixture loads a single resource for the effect, so the three shapes have to come
        // from one file under one id.
        const FlatAnimRecord row = AnimRec_Mivo(id);
        EXPECT_STREQ(row.mBanName, "DRPROCK.BAN") << id;
        EXPECT_EQ(row.mResourceId, 357) << id;
    }
}

TEST_F(HoistRocksTest, APebbleStartsNearTheMiddleOnThePlaneOfItsScale)
{
    struct Case
    {
        s16 scale;
        s16 spread;
        s16 layer;
    };
    // The draw runs from 0 to 3 but there are three shapes: 0 and 3 both give the first one, with
    // the same delay.
    const s32 shapes[4] = {683, 684, 685, 683};
    // The shortest wait after each shape; the longest is twice that. After the third shape,
    // started on frame 40, the next pebble is due between frames 70 and 100.
    const s16 delays[4] = {5, 10, 30, 5};
    for (const Case& c : {Case{0, 8, 25}, Case{1, 4, 6}})
    {
        // Seed 17 draws the first shape, 0 and 200 the second, 9 the third and 77 the last.
        for (const u8 seed : {u8{0}, u8{9}, u8{17}, u8{77}, u8{200}})
        {
            SCOPED_TRACE(std::to_string(c.scale) + " from seed " + std::to_string(seed));
            HoistRocksEffect* effect = Effect(c.scale);
            ASSERT_NE(effect, nullptr);
            sGnFrame_5C1B84 = 40;
            // Set right before the update, so that the four draws begin at this index: x, y, shape
            // and wait, in that order.
            sRandomSeed_5D1E10 = seed;
            Frame(effect);
            ASSERT_EQ(Flying(effect), 1);
            const HoistRock& rock = effect->mRocks[0];
            const s16 x = Draw(seed, static_cast<s16>(-c.spread), c.spread);
            const s16 y = Draw(static_cast<u8>(seed + 1), -4, 4);
            const s16 shape = Draw(static_cast<u8>(seed + 2), 0, 3);
            const s16 wait = Draw(static_cast<u8>(seed + 3), delays[shape], static_cast<s16>(2 * delays[shape]));
            EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(seed + 4)) << "four draws";
            EXPECT_EQ(rock.mX, FP(kMiddle + x));
            // Its first step is already taken.
            EXPECT_EQ(rock.mY, FP(kY1 + y) + FP_FromRaw(0x9999));
            EXPECT_EQ(rock.mAnimation.mFrameTableOffset, static_cast<u32>(AnimRec_Mivo(shapes[shape]).mFrameTableOffset));
            EXPECT_EQ(effect->mNextFrame, 40 + wait);
            EXPECT_EQ(rock.mAnimation.mRenderLayer, c.layer);
            EXPECT_TRUE(rock.mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
            EXPECT_FALSE(rock.mAnimation.mAnimFlags & AnimationBase::eBit16_Blending);
            Destroy(effect);
        }
    }
}

TEST_F(HoistRocksTest, NoneStartsWhileFourFlyAndTheNextComesWhenOneIsFreed)
{
    HoistRocksEffect* effect = Effect(0);
    ASSERT_NE(effect, nullptr);
    sGnFrame_5C1B84 = 1;
    // Held in the camera, none is freed.
    for (s32 frame = 0; frame < 400 && Flying(effect) < 4; ++frame)
    {
        // The longest wait is 60 frames, so three further pebbles need about 180 at most and the
        // limit of 400 leaves room.
        Tick(effect);
        for (HoistRock& rock : effect->mRocks)
        {
            rock.mY = FP(kY1);
        }
    }
    ASSERT_EQ(Flying(effect), 4);
    // The next pebble is 50 frames overdue, so only the lack of a free slot can hold it back. The
    // due time must stay as it was, for the start to follow as soon as a slot is free.
    sGnFrame_5C1B84 = effect->mNextFrame + 50;
    const s32 next = effect->mNextFrame;
    const u8 seed = sRandomSeed_5D1E10;
    Frame(effect);
    EXPECT_EQ(sRandomSeed_5D1E10, seed) << "no draw";
    EXPECT_EQ(effect->mNextFrame, next);

    // One drops out below the camera at full speed and is freed; the next update starts it again.
    effect->mRocks[2].mY = FP(300);
    effect->mRocks[2].mDy = FP(10);
    // The slot is still free after this update although a pebble is overdue, because starts are
    // handled before the pebbles move.
    Frame(effect);
    EXPECT_EQ(effect->mRocks[2].mState, HoistRock::kFree);
    Frame(effect);
    EXPECT_EQ(effect->mRocks[2].mState, HoistRock::kFalling);
    EXPECT_EQ(Flying(effect), 4);
}

TEST_F(HoistRocksTest, APebbleStopsSpeedingUpAtTheFirstStepAtOrAboveTen)
{
    HoistRocksEffect* effect = Effect(0);
    Frame(effect);
    sGnFrame_5C1B84 = 10000; // no further pebbles
    HoistRock& rock = effect->mRocks[0];
    std::vector<s32> speeds;
    for (s32 i = 0; i < 20; ++i)
    {
        // Read before the step, so entry i is the speed after i + 1 steps. A step adds 0x9999,
        // just under 0.6: entry 15 is about 9.6, still below 10, and entry 16 about 10.2, after
        // which nothing more is added.
        speeds.push_back(rock.mDy.fpValue);
        // Held inside the camera, so it keeps flying.
        rock.mY = FP(kY1);
        Frame(effect);
    }
    EXPECT_EQ(speeds[1], 0x9999 * 2);
    EXPECT_EQ(speeds[16], 0x9999 * 17) << "10.2, the first step at or above 10";
    EXPECT_EQ(speeds[19], 0x9999 * 17);
    EXPECT_LT(speeds[15], FP(10).fpValue);
}

// A floor stops a pebble only when both belong to the same plane: scale 0 needs a full-size floor
// and scale 1 a half-size one.
TEST_F(HoistRocksTest, APebbleBouncesOnceOnTheFloorOfItsPlaneAndFallsThrough)
{
    struct Case
    {
        s16 scale;
        bool halfScaleFloor;
        bool bounces;
    };
    const Case cases[] = {{0, false, true}, {0, true, false}, {1, true, true}, {1, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.scale) + (c.halfScaleFloor ? " on a half-size floor" : " on a full-size floor"));
        HoistRocksEffect* effect = Effect(c.scale, {Floor(400, 700, kFloorY, c.halfScaleFloor)});
        ASSERT_NE(effect, nullptr);
        Frame(effect);
        sGnFrame_5C1B84 = 10000;
        HoistRock& rock = effect->mRocks[0];
        FixedPoint before;
        // Falling from about 100 to 220 takes some 20 frames, so 40 is ample. The loop also ends
        // at the bounce, or 20 below the floor when the pebble went through.
        for (s32 i = 0; i < 40 && rock.mState == HoistRock::kFalling && rock.mY < FP(kFloorY + 20); ++i)
        {
            before = rock.mDy;
            Frame(effect);
        }
        if (!c.bounces)
        {
            EXPECT_EQ(rock.mState, HoistRock::kFalling);
            EXPECT_GT(rock.mY, FP(kFloorY));
            Destroy(effect);
            continue;
        }
        ASSERT_EQ(rock.mState, HoistRock::kBounced);
        // The allowance of 0x1000 is a sixteenth of a pixel, for rounding where the path meets the
        // floor.
        EXPECT_NEAR(rock.mY.fpValue, FP(kFloorY).fpValue, 0x1000) << "on the floor";
        // A step adds to the speed before it moves the pebble, so the speed at the hit is one
        // addition above the saved one unless the top was already reached. Here the fall is long
        // enough to reach 10.2, so the pebble rises at about 3.06.
        const FixedPoint hitSpeed = before < FP(10) ? before + FP_FromRaw(0x9999) : before;
        EXPECT_EQ(rock.mDy, hitSpeed * FP_FromDouble(-0.3)) << "rises at 0.3 of its falling speed";
        EXPECT_LT(rock.mDy, FP(0));

        // Up, then down through the floor and out below the camera, where it is freed.
        s32 frames = 0;
        bool below = false;
        while (rock.mState != HoistRock::kFree && frames++ < 200)
        {
            Frame(effect);
            // Remembers a position under the floor in any frame, which shows that a bounced pebble
            // is no longer tested against it.
            below = below || rock.mY > FP(kFloorY);
        }
        EXPECT_TRUE(below) << "the floor no longer holds it";
        EXPECT_EQ(rock.mState, HoistRock::kFree);
        // The position is left in place when the slot is freed, so it can still be read here.
        EXPECT_GT(rock.mY, FP(260));
        Destroy(effect);
    }
}

TEST_F(HoistRocksTest, AScreenChangeEndsItAndAShortRecordIsFatal)
{
    HoistRocksEffect* effect = Effect(0);
    effect->vScreenChanged();
    EXPECT_TRUE(effect->mFlags.Get(BaseGameObject::kDead));

    Fixtures::PathRecordDesc desc = Fixtures::HoistRecord(kX1, kY1, kX2, kY2, kRocksKind);
    // Cut down to four bytes, the record ends before a field that the constructor reads.
    desc.payload.resize(4);
    UseWorld({}, {{}, {desc}});
    *mLevelEntry = mData;
    auto* bare = mivo_new<HoistRocksEffect>();
    const std::string message = FatalOf([&] { bare->ctor_45D270(Record(), static_cast<s32>(Info())); });
    // The constructor did not run to its end, so the memory is released directly and not through
    // Destroy.
    mivo_delete_free_495540(bare);
    EXPECT_NE(message.find("field at 22 (2 bytes)"), std::string::npos) << message;
}

} // namespace

} // namespace HoistRocksEffectTests
