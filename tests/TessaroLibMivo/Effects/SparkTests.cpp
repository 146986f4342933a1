// The spark burst: its streaks' directions and lengths from the random stream, the flash or chant
// sparkle at its centre and their layers, the streaks flying out over three frames with a third
// left on the last, the lines and texture page it draws and the area it repaints, and what ends it.
#include "Effects/Spark.hpp"

#include "Animation/AnimResources.hpp"
#include "Effects/Particle.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Math/Math.hpp"
#include "Screen/ScreenManager.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Mivo/SparkFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace SparkTests {

namespace {

using LivingWorld::ListedOf;

// Bursts are built at this frame unless a test moves the counter, which puts their end frame at
// 103.
constexpr u32 kStartFrame = 100;
constexpr s32 kOtLayers = 43;
constexpr s16 kFullLayer = 36;
constexpr s16 kHalfLayer = 17;
constexpr u32 kFlashResourceId = 312;
// The sine and cosine tables' largest value: one 65536th short of 1.0.
constexpr s32 kUnitRaw = 65535;

// A draw of Math_RandomRange_496AB0(lo, hi) for a span below 256 from the table's byte at index.
s16 Draw(u8 index, s16 lo, s16 hi)
{
    // Both bounds can come up. With lo 2 and hi 4 the span is 3, so a byte of 200 gives 2 + 200 %
    // 3 = 4. The index is a u8, so it wraps from 255 to 0 as the seed does.
    return static_cast<s16>(lo + sRandomBytes_546744[index] % (hi - lo + 1));
}

// Gives each test a living world with a fixed frame number, no camera swap running, a screen
// manager of its own and an ordering table to render into. Time stands still unless a test raises
// the frame counter itself, and the random draws can be predicted only when the test sets the seed
// before it builds a burst.
class SparkTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the lines after it read the map and write to
        // the hero.
        LivingWorldTest::SetUp();
        mSavedSwappers = sNum_CamSwappers_5C1B66;
        mSavedScreen = pScreenManager_5BB5F4;
        sNum_CamSwappers_5C1B66 = 0;
        sGnFrame_5C1B84 = kStartFrame;

        mScreen = mivo_new<ScreenManager>();
        mScreen->BaseGameObject_ctor_4DBFA0(1, 0);
        mScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        // This is the layer whose repaint marks the tests read, as index 1 of the dirty bits and
        // as the first argument of IsDirty.
        mScreen->mCurrentLayer = 1;
        pScreenManager_5BB5F4 = mScreen;

        // The placeholder hero stands on the map's level and path, as a real one would.
        mSavedHeroLevel = sActiveHero_5C1B68->mLevelId;
        mSavedHeroPath = sActiveHero_5C1B68->mPathId;
        sActiveHero_5C1B68->mLevelId = gMap_5C3030.currentLevel;
        sActiveHero_5C1B68->mPathId = gMap_5C3030.currentPath;
    }

    void TearDown() override
    {
        // The hero's level and path go back before the base tear-down; the swap counter and the
        // screen pointer go back after it, so the base still runs with the test's screen in place.
        sActiveHero_5C1B68->mLevelId = mSavedHeroLevel;
        sActiveHero_5C1B68->mPathId = mSavedHeroPath;
        LivingWorldTest::TearDown();
        sNum_CamSwappers_5C1B66 = mSavedSwappers;
        pScreenManager_5BB5F4 = mSavedScreen;
    }

    static void LoadFlash()
    {
        // Only tests that call this get a flash. Without it a burst makes no particle, which lets
        // the other tests look at the streaks alone.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::SparkFlashAnimResource()).bytes, kFlashResourceId);
    }

    static Spark* Burst(FixedPoint x, FixedPoint y, FixedPoint scale, u8 count, s16 minAngle, s16 maxAngle,
                        SparkType type = SparkType::eFlash_0)
    {
        auto* spark = mivo_new<Spark>();
        // Building already uses the random stream: two draws a streak, or one when the angle
        // bounds are equal. A test that predicts values must therefore set the seed before this
        // call.
        spark->ctor_4CBBB0(x, y, scale, count, minAngle, maxAngle, type);
        return spark;
    }

    // The layer's chain in the order it is processed (the last added first).
    std::vector<PrimHeader*> Chain(s32 layer) const
    {
        std::vector<PrimHeader*> prims;
        // A chain ends at the table's end mark, or at null if the table was never cleared. The
        // limit of 1000 keeps a chain that loops back on itself from hanging the test.
        for (PrimHeader* p = mOt[layer]; p && p != kOrderingTableEnd && prims.size() < 1000; p = p->mNext)
        {
            prims.push_back(p);
        }
        return prims;
    }

    // Rendering links new primitives in front of what a layer already holds, so the table is
    // emptied before each render; otherwise the chain would still lead on into the one from the
    // render before.
    void ClearOt() { std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd); }

    // Returns one layer's chain only. What the burst puts into another layer does not show here,
    // so a test that expects nothing anywhere has to walk all the layers.
    std::vector<PrimHeader*> Drawn(Spark* spark, s32 layer)
    {
        ClearOt();
        spark->vRender(mOt);
        return Chain(layer);
    }

    // A dead object is only flagged and stays in memory until it is destroyed, so its fields can
    // still be read after this returns true.
    static bool Dead(const BaseGameObject* obj) { return obj->mFlags.Get(BaseGameObject::kDead); }

    // Any tile of the current layer marked for repaint.
    bool AnyDirty() const
    {
        const DirtyBits& bits = mScreen->field_64_20x16_dirty_bits[1];
        return std::any_of(std::begin(bits.mData), std::end(bits.mData), [](u16 word) { return word != 0; });
    }

    ScreenManager* mScreen = nullptr;
    PrimHeader* mOt[kOtLayers] = {};

private:
    s16 mSavedSwappers = 0;
    ScreenManager* mSavedScreen = nullptr;
    s16 mSavedHeroLevel = 0;
    s16 mSavedHeroPath = 0;
};

TEST_F(SparkTest, TheFlashRowIsTheGamesOwn)
{
    const FlatAnimRecord row = AnimRec_Mivo(Spark::kFlashAnimId);
    EXPECT_STREQ(row.mBanName, "OMMFLARE.BAN");
    EXPECT_EQ(row.mFrameTableOffset, 1672);
    EXPECT_EQ(row.mMaxW, 39);
    EXPECT_EQ(row.mMaxH, 21);
    // The same number as kFlashResourceId, under which LoadFlash stores the art; if the two
    // differed, the bursts would not find their flash.
    EXPECT_EQ(row.mResourceId, 312);
}

TEST_F(SparkTest, EachStreakDrawsItsDirectionThenItsLength)
{
    struct Case
    {
        s16 minAngle;
        s16 maxAngle;
    };
    // A negative minimum draws an offset from it; equal bounds draw nothing for the direction.
    const Case cases[] = {{-31, 159}, {50, 205}, {-76, 76}, {0, 255}, {100, 255}, {-5, -5}, {10, 10}};
    for (const Case& c : cases)
    {
        // From seed 250 the stream runs over the end of the table: 20 streaks with two draws each
        // take it to 290, which is 34 in a u8. With equal bounds it takes only 20 draws and ends
        // at 14.
        for (const u8 seed : {u8{0}, u8{77}, u8{250}})
        {
            SCOPED_TRACE(std::to_string(c.minAngle) + " to " + std::to_string(c.maxAngle) + " from seed " +
                         std::to_string(seed));
            sRandomSeed_5D1E10 = seed;
            Spark* spark = Burst(FP(400), FP(100), FP(1), 20, c.minAngle, c.maxAngle);
            ASSERT_FALSE(Dead(spark));
            ASSERT_NE(spark->mSparks, nullptr);
            EXPECT_EQ(spark->mCount, 20);
            EXPECT_EQ(spark->mEndFrame, static_cast<s32>(kStartFrame) + 3);

            // Follows the seed by hand. From 77 with unequal bounds, the first streak takes bytes
            // 77 and 78, the second 79 and 80, and after twenty the seed must stand at 117.
            u8 at = seed;
            for (s32 i = 0; i < 20; ++i)
            {
                const SparkRecord& r = spark->mSparks[i];
                s16 angle = c.minAngle;
                if (c.minAngle != c.maxAngle)
                {
                    // For -31 to 159 the offset lies between 0 and 190; an offset of 10 gives -21.
                    angle = c.minAngle < 0 ? static_cast<s16>(c.minAngle + Draw(at++, 0, c.maxAngle - c.minAngle))
                                           : Draw(at++, c.minAngle, c.maxAngle);
                }
                // The angle is stored in a byte, 256 to the turn, so a negative one wraps: -5
                // becomes 251 and -21 becomes 235.
                EXPECT_EQ(r.mAngle, static_cast<u8>(angle)) << i;
                EXPECT_EQ(r.mLength, FP(Draw(at++, 2, 4))) << i;
                EXPECT_EQ(r.mRadius, FP(0)) << i;
            }
            EXPECT_EQ(sRandomSeed_5D1E10, at) << "no other draw";
            Destroy(spark);
        }
    }
}

TEST_F(SparkTest, DirectionsBelowZeroWrapToTheTopOfTheTurn)
{
    sRandomSeed_5D1E10 = 0;
    Spark* spark = Burst(FP(400), FP(100), FP(1), 255, -31, 159);
    bool wrapped = false;
    bool plain = false;
    for (s32 i = 0; i < spark->mCount; ++i)
    {
        const u8 angle = spark->mSparks[i].mAngle;
        // The lowest angle, -31, is stored as 225, so 160 to 224 is the gap that no streak may
        // fall into.
        EXPECT_TRUE(angle >= 225 || angle <= 159) << static_cast<int>(angle);
        wrapped = wrapped || angle >= 225;
        plain = plain || angle <= 159;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_TRUE(plain);
}

TEST_F(SparkTest, TheLayerAndTheCentreFollowTheScaleAndTheType)
{
    LoadFlash();
    struct Case
    {
        double scale;
        s16 streakLayer;
        s16 flashLayer;
    };
    // The streaks sit behind only at exactly half size, the flash in front only at exactly full size.
    const Case cases[] = {{1.0, kFullLayer, kFullLayer}, {0.5, kHalfLayer, kHalfLayer}, {0.75, kFullLayer, kHalfLayer}};
    // The 0.75 case tells the two rules apart: it is neither half nor full size, so the streaks
    // take the front layer while the flash takes the back one.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        const FixedPoint scale = FP_FromDouble(c.scale);

        Spark* flashed = Burst(FP(400), FP(100), scale, 6, 50, 205, SparkType::eFlash_0);
        EXPECT_EQ(flashed->mLayer, c.streakLayer);
        EXPECT_EQ(flashed->mRed, 31);
        EXPECT_EQ(flashed->mGreen, 31);
        EXPECT_EQ(flashed->mBlue, 127);
        std::vector<Particle*> made = ListedOf<Particle>();
        ASSERT_EQ(made.size(), 1u);
        const Particle* flash = made[0];
        EXPECT_EQ(flash->mPosX, FP(400));
        EXPECT_EQ(flash->mPosY, FP(100));
        EXPECT_EQ(flash->mAnimation.mFrameTableOffset, LivingWorld::TableOf(889));
        EXPECT_TRUE(flash->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
        EXPECT_TRUE(flash->mAnimation.mAnimFlags & AnimationBase::eBit16_Blending);
        EXPECT_EQ(flash->mAnimation.mBlendMode, 1);
        EXPECT_EQ(flash->mAnimation.mRed, 128);
        EXPECT_EQ(flash->mAnimation.mGreen, 128);
        EXPECT_EQ(flash->mAnimation.mBlue, 128);
        EXPECT_EQ(flash->mAnimation.mRenderLayer, c.flashLayer);
        EXPECT_EQ(flash->mSpriteScale, scale);
        // The particle is a listed object of its own, so it is destroyed separately; left alive,
        // it would be counted again by the next check for exactly one.
        Destroy(made[0]);
        Destroy(flashed);

        // The chant sparkle instead, a little above the centre.
        Spark* chanting = Burst(FP(400), FP(100), scale, 6, 50, 205, SparkType::eChantSparkle_1);
        EXPECT_EQ(chanting->mLayer, c.streakLayer);
        made = ListedOf<Particle>();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->mPosX, FP(400));
        // The sparkle sits 4 units above the centre whatever the scale, so the result is 96 at
        // half size too.
        EXPECT_EQ(made[0]->mPosY, FP(96));
        EXPECT_EQ(made[0]->mAnimation.mFrameTableOffset, LivingWorld::TableOf(kOrbParticleAnimId));
        Destroy(made[0]);
        Destroy(chanting);
    }
}

TEST_F(SparkTest, WithoutItsArtOrItsBlockTheBurstShowsLess)
{
    // No flash resource: the streaks fly without one.
    Spark* bare = Burst(FP(400), FP(100), FP(1), 6, 50, 205);
    EXPECT_FALSE(Dead(bare));
    EXPECT_NE(bare->mSparks, nullptr);
    EXPECT_TRUE(ListedOf<Particle>().empty());
    const u32 type = Spark::kSparksResourceType;
    // The streaks live in a resource block that can be found by its type while the burst exists.
    // The lookup after Destroy shows that the burst owns the block and gives it up.
    EXPECT_NE(ResourceManager::GetLoadedResource_49C2A0(type, 0, 0, 0), nullptr);
    Destroy(bare);
    EXPECT_EQ(ResourceManager::GetLoadedResource_49C2A0(type, 0, 0, 0), nullptr) << "the block goes with it";

    // No room for the streaks: dead at once, no flash and no draw, and nothing drawn.
    LoadFlash();
    std::vector<u8**> filler;
    // Fills the heap in two passes: large blocks until none fits, then 16-byte ones to use up the
    // gaps that are left, so that the block for 200 streaks finds no room.
    while (u8** block = ResourceManager::Allocate_New_Locked_Resource_49BF40(0x6C6C6946, 0, 4096))
    {
        filler.push_back(block);
    }
    while (u8** block = ResourceManager::Allocate_New_Locked_Resource_49BF40(0x6C6C6946, 0, 16))
    {
        filler.push_back(block);
    }
    // Read just before the starved burst is built, so the comparison shows that a failed
    // allocation ends the constructor before any direction or length is drawn.
    const u8 seed = sRandomSeed_5D1E10;
    Spark* starved = Burst(FP(400), FP(100), FP(1), 200, 50, 205);
    EXPECT_TRUE(Dead(starved));
    EXPECT_EQ(starved->mSparks, nullptr);
    EXPECT_EQ(sRandomSeed_5D1E10, seed);
    EXPECT_TRUE(ListedOf<Particle>().empty());
    // Renders the dead burst directly, so vRender has to cope with mSparks being null.
    EXPECT_TRUE(Drawn(starved, kFullLayer).empty());
    Destroy(starved);
    for (u8** block : filler)
    {
        ResourceManager::FreeResource_49C330(block);
    }
}

TEST_F(SparkTest, AStreakStartsRightAndTurnsUpwards)
{
    struct Case
    {
        u8 angle;
        s32 xSign;
        s32 ySign;
    };
    // A quarter turn is 64 steps. Screen y grows downwards, so the upward direction at 64 has a
    // negative y sign.
    const Case cases[] = {{0, 1, 0}, {64, 0, -1}, {128, -1, 0}, {192, 0, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.angle));
        sRandomSeed_5D1E10 = 40;
        // Equal bounds take no draw for the direction, so the bytes are used in a known order: 40
        // for the length, 41 for the gap in the first update and 42 for the gap in the second.
        Spark* spark = Burst(FP(400), FP(100), FP(1), 1, c.angle, c.angle);
        const s32 length = Draw(40, 2, 4);
        const SparkRecord& r = spark->mSparks[0];

        spark->vUpdate();
        // Out to its length from the centre; then the inner end jumps past the old length.
        EXPECT_EQ(r.mX0, FP(0));
        EXPECT_EQ(r.mY0, FP(0));
        // The table's one is 65535 and not 65536, so a length of 3 ends at raw 196605, just short
        // of 3.0 (196608). Comparing with FP(3) would fail.
        EXPECT_EQ(r.mX1, FP_FromRaw(c.xSign * length * kUnitRaw));
        EXPECT_EQ(r.mY1, FP_FromRaw(c.ySign * length * kUnitRaw));
        const s32 gap = Draw(41, 2, 5);
        // The new radius is the length just drawn plus a gap of 2 to 5, and the length then grows
        // by 2. With length 3 and gap 4, the first line runs from 0 to 3, and the second from 7 to
        // 12.
        EXPECT_EQ(r.mRadius, FP(length + gap));
        EXPECT_EQ(r.mLength, FP(length + 2));

        sGnFrame_5C1B84++;
        spark->vUpdate();
        const s32 inner = length + gap;
        const s32 outer = inner + length + 2;
        EXPECT_EQ(r.mX0, FP_FromRaw(c.xSign * inner * kUnitRaw));
        EXPECT_EQ(r.mY0, FP_FromRaw(c.ySign * inner * kUnitRaw));
        EXPECT_EQ(r.mX1, FP_FromRaw(c.xSign * outer * kUnitRaw));
        EXPECT_EQ(r.mY1, FP_FromRaw(c.ySign * outer * kUnitRaw));
        // The radius is set afresh and not added to the old one: with a first length of 3 the
        // second update used length 5, so a gap of 4 gives 9, and the length becomes 7.
        EXPECT_EQ(r.mRadius, FP(length + 2 + Draw(42, 2, 5)));
        EXPECT_EQ(r.mLength, FP(length + 4));
        // The next burst takes its end frame from this counter, so each case starts from the same
        // frame.
        sGnFrame_5C1B84 = kStartFrame;
        Destroy(spark);
    }
}

TEST_F(SparkTest, StreakEndsAreTheFixedPointProductsForAnyRadiusAndLength)
{
    // The ends are radius and radius plus length times the direction's sine and cosine, as
    // FP_Multiply gives them: whole and fractional radii and lengths, small and huge, either sign,
    // every direction.
    std::mt19937 random(0x5A4C);
    // Makes raw values of four kinds: whole numbers below 200 in size, whole numbers of any size,
    // fractions below 200 in size, and any 32 bits at all. The first three lean on cases that
    // plain random bits would rarely give. The shift is done unsigned because the remainder can be
    // negative.
    const auto rawOf = [&](u32 kind) {
        const s32 raw = static_cast<s32>(random());
        switch (kind)
        {
        case 0:
            return static_cast<s32>(static_cast<u32>(raw % 200) << 16);
        case 1:
            return static_cast<s32>(static_cast<u32>(raw) & 0xFFFF0000u);
        case 2:
            return raw % (200 << 16);
        default:
            return raw;
        }
    };
    constexpr u8 kStreaks = 64;
    sRandomSeed_5D1E10 = 0;
    Spark* spark = Burst(FP(400), FP(100), FP(1), kStreaks, 0, 255);
    ASSERT_NE(nullptr, spark->mSparks);
    // A new burst's streaks start at the centre with lines not yet made.
    for (s32 i = 0; i < kStreaks; ++i)
    {
        const SparkRecord& r = spark->mSparks[i];
        ASSERT_TRUE(r.mRadius == FP(0) && r.mX0 == FP(0) && r.mY0 == FP(0) && r.mX1 == FP(0) && r.mY1 == FP(0));
        // Checks the raw bytes of all the lines in the record, so a field that was left unset
        // would show as well.
        const auto* bytes = reinterpret_cast<const u8*>(r.mLines);
        ASSERT_TRUE(std::all_of(bytes, bytes + sizeof(r.mLines), [](u8 b) { return b == 0; })) << "streak " << i;
    }
    for (s32 round = 0; round < 40; ++round)
    {
        struct Expected
        {
            FixedPoint x0, y0, x1, y1;
        };
        std::vector<Expected> expected;
        for (s32 i = 0; i < kStreaks; ++i)
        {
            SparkRecord& r = spark->mSparks[i];
            r.mAngle = static_cast<u8>(random());
            r.mRadius = FP_FromRaw(rawOf(random() % 4));
            r.mLength = FP_FromRaw(rawOf(random() % 4));
            const FixedPoint sine = Math_Sine_496DD0(r.mAngle);
            const FixedPoint cosine = Math_Cosine_496CD0(r.mAngle);
            // Huge radii and lengths can add up to more than 32 bits hold, so the sum is made with
            // FP_Add and the drawn ends must agree with whatever it gives.
            const FixedPoint outer = FP_Add(r.mRadius, r.mLength);
            // The expected ends have to be worked out before the update, which replaces the radius
            // and the length once it has used them.
            expected.push_back({FP_Multiply(r.mRadius, sine), FP_Multiply(r.mRadius, cosine),
                                FP_Multiply(outer, sine), FP_Multiply(outer, cosine)});
        }
        spark->mCount = kStreaks;
        // The frame counter does not move in this test, and the end frame is kept kLifeFrames
        // ahead of it, so no round is a last frame and all 64 streaks move every time.
        spark->mEndFrame = static_cast<s32>(sGnFrame_5C1B84) + Spark::kLifeFrames;
        spark->vUpdate();
        for (s32 i = 0; i < kStreaks; ++i)
        {
            const SparkRecord& r = spark->mSparks[i];
            ASSERT_EQ(expected[i].x0, r.mX0) << "round " << round << " streak " << i;
            ASSERT_EQ(expected[i].y0, r.mY0) << "round " << round << " streak " << i;
            ASSERT_EQ(expected[i].x1, r.mX1) << "round " << round << " streak " << i;
            ASSERT_EQ(expected[i].y1, r.mY1) << "round " << round << " streak " << i;
        }
    }
    Destroy(spark);
}

TEST_F(SparkTest, TheLastFrameKeepsAThirdOfTheStreaksAndTheNextEndsTheBurst)
{
    struct Case
    {
        u8 count;
        s16 lastFrameCount;
    };
    // The last count is a third rounded down, so 10 leaves 3, while 1 and 2 leave none.
    const Case cases[] = {{1, 0}, {2, 0}, {3, 1}, {6, 2}, {9, 3}, {10, 3}, {255, 85}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.count));
        sGnFrame_5C1B84 = kStartFrame;
        Spark* spark = Burst(FP(400), FP(100), FP(1), c.count, 0, 255);
        // These two updates run at frames 100 and 101 and keep every streak. The third, at 102, is
        // the last one before the end frame and makes the cut; the fourth, at 103, ends the burst.
        for (u32 frame = 0; frame < 2; ++frame)
        {
            const u8 seed = sRandomSeed_5D1E10;
            spark->vUpdate();
            EXPECT_EQ(spark->mCount, c.count);
            // The difference is cut to a u8, so it stays right when the seed wraps: from 250 to 3
            // is 9 draws. A count of 255 is the most it can tell apart.
            EXPECT_EQ(static_cast<u8>(sRandomSeed_5D1E10 - seed), c.count) << "one draw a streak";
            sGnFrame_5C1B84++;
        }

        // The streaks past the third stay where they were.
        const FixedPoint lastRadius = spark->mSparks[c.count - 1].mRadius;
        const u8 seed = sRandomSeed_5D1E10;
        spark->vUpdate();
        EXPECT_EQ(spark->mCount, c.lastFrameCount);
        EXPECT_EQ(static_cast<u8>(sRandomSeed_5D1E10 - seed), c.lastFrameCount);
        if (c.lastFrameCount < c.count)
        {
            EXPECT_EQ(spark->mSparks[c.count - 1].mRadius, lastRadius);
        }
        EXPECT_FALSE(Dead(spark));
        // The texture page is added even when no streak is left, so counts of 1 and 2 still leave
        // one primitive in the chain.
        EXPECT_EQ(Drawn(spark, kFullLayer).size(), static_cast<std::size_t>(c.lastFrameCount) + 1)
            << "the lines and the texture page";

        sGnFrame_5C1B84++;
        // The update that ends the burst moves nothing, so the seed must stay as it is here.
        const u8 before = sRandomSeed_5D1E10;
        spark->vUpdate();
        EXPECT_TRUE(Dead(spark));
        EXPECT_EQ(sRandomSeed_5D1E10, before);
        Destroy(spark);
    }
}

// Makes a burst in its first update, as a shot or a drill does in the update pass.
class Maker : public BaseGameObject
{
public:
    void vUpdate() override
    {
        // Later updates find the pointer set and do nothing, so each maker makes a single burst.
        if (!mMade)
        {
            mMade = mivo_new<Spark>();
            mMade->ctor_4CBBB0(FP(400), FP(100), FP(1), 9, 0, 255, SparkType::eFlash_0);
        }
    }
    // Serves only as a mark that the burst was made. The loop deletes the burst while the maker
    // lives on, so nothing may follow this pointer after that.
    Spark* mMade = nullptr;
};

// A burst's life is measured by the frame counter and not by its updates. Made in or after the
// update pass of frame 100, it is drawn at 100, 101 and 102 and dies in the update at 103, so both
// ways give 9, 9 and 3 lines.
TEST_F(SparkTest, ThroughTheMainLoopABurstIsDrawnThreeTimes)
{
    for (const bool inUpdatePass : {true, false})
    {
        SCOPED_TRACE(inUpdatePass ? "made in the update pass" : "made after it");
        sGnFrame_5C1B84 = kStartFrame;
        auto* maker = mivo_new<Maker>();
        maker->BaseGameObject_ctor_4DBFA0(1, 0);

        std::vector<std::size_t> linesDrawn;
        std::vector<bool> moved;
        for (s32 frame = 0; frame < 6; ++frame)
        {
            Events_Reset_Active_422DA0();
            const u8 seed = sRandomSeed_5D1E10;
            if (inUpdatePass || frame > 0)
            {
                Game_UpdateObjects();
            }
            else
            {
                // Calling the maker directly, with no update pass in this frame, gives a burst
                // that is rendered before its own first update.
                maker->vUpdate();
            }
            // Building the burst also draws from the stream. In the frame where it is made outside
            // the pass, a changed seed would therefore not mean that it moved, and the entry is
            // set to false.
            moved.push_back(frame > 0 || inUpdatePass ? sRandomSeed_5D1E10 != seed : false);
            ClearOt();
            Game_RenderObjects(gObjList_drawables_5C1124, mOt);
            const std::vector<PrimHeader*> drawn = Chain(kFullLayer);
            if (!drawn.empty())
            {
                // One is taken off for the texture page, which leaves the number of lines. Frames
                // with an empty chain are not recorded at all.
                linesDrawn.push_back(drawn.size() - 1);
            }
            // Dead objects go after the render and before the frame counter rises, so each round
            // keeps the order of update, render, delete.
            Game_DeleteDeadObjects();
            sGnFrame_5C1B84++;
        }
        EXPECT_EQ(linesDrawn, (std::vector<std::size_t>{9, 9, 3}));
        EXPECT_TRUE(ListedOf<Spark>().empty());
        if (inUpdatePass)
        {
            EXPECT_EQ(moved, (std::vector<bool>{true, true, true, false, false, false}));
        }
        else
        {
            // Its first picture is every streak at the centre.
            EXPECT_EQ(moved, (std::vector<bool>{false, true, true, false, false, false}));
        }
        Destroy(maker);
    }
}

TEST_F(SparkTest, DeathResetsScreenChangesAndCameraSwaps)
{
    // A death reset ends it after the update has moved the streaks.
    Spark* reset = Burst(FP(400), FP(100), FP(1), 9, 0, 255);
    RaisedLastFrame(kEventDeathReset, mScreen);
    u8 seed = sRandomSeed_5D1E10;
    reset->vUpdate();
    EXPECT_TRUE(Dead(reset));
    EXPECT_EQ(static_cast<u8>(sRandomSeed_5D1E10 - seed), 9);
    // Clears the death reset so that it cannot end the bursts made below, which have to die for
    // other reasons.
    Events_Reset_422D70();

    Spark* changed = Burst(FP(400), FP(100), FP(1), 9, 0, 255);
    changed->vScreenChanged();
    EXPECT_TRUE(Dead(changed));

    // While a camera swap runs it stands still, even past its end frame.
    Spark* swapped = Burst(FP(400), FP(100), FP(1), 9, 0, 255);
    sNum_CamSwappers_5C1B66 = 1;
    // Set after the burst was built, so its end frame is still 103 and frame 110 lies well past
    // it. Only the running swap keeps it alive, and the first update after the swap ends it.
    sGnFrame_5C1B84 = kStartFrame + 10;
    seed = sRandomSeed_5D1E10;
    swapped->vUpdate();
    EXPECT_FALSE(Dead(swapped));
    EXPECT_EQ(sRandomSeed_5D1E10, seed);
    EXPECT_EQ(swapped->mSparks[0].mRadius, FP(0));
    sNum_CamSwappers_5C1B66 = 0;
    swapped->vUpdate();
    EXPECT_TRUE(Dead(swapped));
}

TEST_F(SparkTest, StreaksAreTwoColourLinesUnderATexturePageAndTheirAreaIsRepainted)
{
    struct Case
    {
        double scale;
        s16 layer;
    };
    for (const Case& c : {Case{1.0, kFullLayer}, Case{0.5, kHalfLayer}})
    {
        SCOPED_TRACE(c.scale);
        const FixedPoint scale = FP_FromDouble(c.scale);
        // Removes the marks left by the scale before, which could hide a missing repaint or break
        // the checks for tiles that must stay unmarked.
        mScreen->field_64_20x16_dirty_bits[1] = {};
        // A streak to the right and one up, two updates out. The camera's corner is (375, 0).
        sRandomSeed_5D1E10 = 0;
        Spark* right = Burst(FP_FromDouble(500.5), FP_FromDouble(120.75), scale, 1, 0, 0);
        Spark* up = Burst(FP_FromDouble(500.5), FP_FromDouble(120.75), scale, 1, 64, 64);
        for (Spark* spark : {right, up})
        {
            spark->vUpdate();
            sGnFrame_5C1B84++;
            spark->vUpdate();
            // Both bursts were built at the start frame, so the counter goes back for the second
            // one to get the same two updates.
            sGnFrame_5C1B84 = kStartFrame;
        }
        // The centre loses its fraction: 500.5 becomes 500, which is 125 from the camera's corner,
        // and 120.75 becomes 120.
        const s32 cx = 500 - 375;
        const s32 cy = 120;
        // World x is stretched for the screen, 368 units to 640 pixels, and the division drops the
        // remainder: 125 * 40 / 23 is 217. Y is not stretched.
        const auto screenX = [](s32 x) { return x * 40 / 23; };

        const std::vector<PrimHeader*> drawn = Drawn(right, c.layer);
        ASSERT_EQ(drawn.size(), 2u);
        // The head of the chain is processed first, so the page, added last, sets the blend mode
        // before the line is drawn with it.
        EXPECT_EQ(drawn[0], &right->mTPages[0].mBase) << "added after the line";
        EXPECT_EQ(right->mTPages[0].mBase.mCode, eSetTPage);
        EXPECT_EQ(right->mTPages[0].mTPage, PSX_getTPage_4F60E0(TPageMode::e4Bit_0, TPageAbr::eBlend_1, 0, 0));
        const auto* line = reinterpret_cast<const Line_G2*>(drawn[1]);
        EXPECT_EQ(line, &right->mSparks[0].mLines[0]);
        EXPECT_EQ(line->mBase.mCode, eLineG2 | 0x2) << "semi-transparent";
        const SparkRecord& r = right->mSparks[0];
        // The offset is scaled and loses its fraction before the centre is added, and only the sum
        // is stretched to screen x. Another order could round to a neighbouring pixel.
        const s32 innerX = cx + FP_GetExponent(FP_Multiply(r.mX0, scale));
        const s32 outerX = cx + FP_GetExponent(FP_Multiply(r.mX1, scale));
        ASSERT_GT(outerX, innerX);
        EXPECT_EQ(line->mX0, screenX(innerX));
        EXPECT_EQ(line->mY0, cy);
        EXPECT_EQ(line->mVerts[0].mX, screenX(outerX));
        EXPECT_EQ(line->mVerts[0].mY, cy);
        // The inner end has half of each colour value, rounded down: 31 gives 15 and 127 gives 63.
        EXPECT_EQ((std::vector<u8>{line->mBase.mR0, line->mBase.mG0, line->mBase.mB0, line->mVerts[0].mR,
                                   line->mVerts[0].mG, line->mVerts[0].mB}),
                  (std::vector<u8>{15, 15, 63, 31, 31, 127}))
            << "dim at the inner end, bright at the outer";
        // The repainted area spans the line's ends only.
        EXPECT_TRUE(mScreen->IsDirty_40EBC0(1, screenX(innerX), cy));
        EXPECT_TRUE(mScreen->IsDirty_40EBC0(1, screenX(outerX), cy));
        // The 20 by 16 grid has tiles 32 pixels wide and 16 high, so a step of 32 right or 16 down
        // lands in the next tile, which must stay unmarked.
        EXPECT_FALSE(mScreen->IsDirty_40EBC0(1, screenX(outerX) + 32, cy));
        EXPECT_FALSE(mScreen->IsDirty_40EBC0(1, screenX(innerX), cy + 16));

        const std::vector<PrimHeader*> drawnUp = Drawn(up, c.layer);
        ASSERT_EQ(drawnUp.size(), 2u);
        const auto* upLine = reinterpret_cast<const Line_G2*>(drawnUp[1]);
        const SparkRecord& u = up->mSparks[0];
        EXPECT_EQ(upLine->mX0, screenX(cx));
        EXPECT_EQ(upLine->mVerts[0].mX, screenX(cx));
        EXPECT_EQ(upLine->mY0, cy + FP_GetExponent(FP_Multiply(u.mY0, scale)));
        EXPECT_EQ(upLine->mVerts[0].mY, cy + FP_GetExponent(FP_Multiply(u.mY1, scale)));
        EXPECT_LT(upLine->mVerts[0].mY, upLine->mY0);
        Destroy(right);
        Destroy(up);
    }
}

TEST_F(SparkTest, ManyStreaksDrawTheLinesThatOneAtATimeMakingGives)
{
    // Each line drawn, byte for byte, is the line made by the initialiser, the corner and colour
    // setters and the blend setter in turn on what the record held, and the lines are chained in
    // streak order (the last one first), at either scale and in either display buffer.
    std::mt19937 random(0x11E5);
    for (const double scaleValue : {1.0, 0.5})
    {
        for (const u16 buffer : {0, 1})
        {
            SCOPED_TRACE(scaleValue);
            SCOPED_TRACE(buffer);
            const FixedPoint scale = FP_FromDouble(scaleValue);
            const u16 savedBuffer = gPsxDisplay_5C1130.mBufferIndex;
            // The display's buffer index picks which of the record's lines is filled and chained,
            // so both are tried.
            gPsxDisplay_5C1130.mBufferIndex = buffer;
            sRandomSeed_5D1E10 = 7;
            Spark* spark = Burst(FP_FromDouble(480.25), FP_FromDouble(130.5), scale, 40, 0, 255);
            ASSERT_NE(nullptr, spark->mSparks);
            spark->vUpdate();
            // The green value is odd on purpose for the halving at the inner end: 90, 41 and 200
            // must become 45, 20 and 100.
            spark->mRed = 90;
            spark->mGreen = 41;
            spark->mBlue = 200;
            const s32 cx = 480 - 375;
            const s32 cy = 130;
            std::vector<Line_G2> expected;
            for (s32 i = 0; i < spark->mCount; ++i)
            {
                SparkRecord& r = spark->mSparks[i];
                // Whatever the record held before, with ends anywhere in a camera's width.
                r.mX0 = FP_FromRaw(static_cast<s32>(random() % (400u << 16)) - (200 << 16));
                r.mY0 = FP_FromRaw(static_cast<s32>(random() % (200u << 16)) - (100 << 16));
                r.mX1 = FP_FromRaw(static_cast<s32>(random() % (400u << 16)) - (200 << 16));
                r.mY1 = FP_FromRaw(static_cast<s32>(random() % (200u << 16)) - (100 << 16));
                // Fills the line with random bytes. The expected line starts from a copy of the
                // same bytes, so the comparison also covers any byte that the setters leave alone.
                auto* bytes = reinterpret_cast<u8*>(&r.mLines[buffer]);
                for (std::size_t b = 0; b < sizeof(Line_G2); ++b)
                {
                    bytes[b] = static_cast<u8>(random());
                }
                Line_G2 line;
                std::memcpy(&line, &r.mLines[buffer], sizeof(Line_G2));
                LineG2_Init(&line);
                const auto at = [&](FixedPoint v) { return FP_GetExponent(scaleValue == 1.0 ? v : FP_Multiply(v, scale)); };
                // Ends left of the camera give negative values, and the division cuts towards
                // zero: an offset of -200 gives (105 - 200) * 40 / 23 = -165.
                Prim_SetXY0(&line, static_cast<s16>((cx + at(r.mX0)) * 40 / 23), static_cast<s16>(cy + at(r.mY0)));
                Prim_SetXY1(&line, static_cast<s16>((cx + at(r.mX1)) * 40 / 23), static_cast<s16>(cy + at(r.mY1)));
                Prim_SetRGB0(&line, 45, 20, 100);
                Prim_SetRGB1(&line, 90, 41, 200);
                Poly_Set_SemiTrans_4F8A60(&line.mBase, 1);
                expected.push_back(line);
            }

            const std::vector<PrimHeader*> drawn = Drawn(spark, spark->mLayer);
            ASSERT_EQ(drawn.size(), expected.size() + 1);
            for (std::size_t i = 0; i < expected.size(); ++i)
            {
                const Line_G2& line = spark->mSparks[i].mLines[buffer];
                // Entry 0 is the texture page, and the lines follow from last to first: of 40
                // streaks, number 39 is at entry 1 and number 0 at entry 40.
                EXPECT_EQ(drawn[expected.size() - i], &line.mBase) << "streak " << i;
                Line_G2 got;
                std::memcpy(&got, &line, sizeof(Line_G2));
                // The drawn line is linked into the chain and the expected one is not, so the link
                // is cleared in both copies before the bytes are compared.
                got.mBase.mNext = nullptr;
                expected[i].mBase.mNext = nullptr;
                EXPECT_EQ(0, std::memcmp(&got, &expected[i], sizeof(Line_G2))) << "streak " << i;
            }
            gPsxDisplay_5C1130.mBufferIndex = savedBuffer;
            Destroy(spark);
        }
    }
}

TEST_F(SparkTest, OutsideTheHerosCameraItMovesButDrawsNothing)
{
    struct Case
    {
        const char* what;
        s32 x;
        s16 heroLevel;
        s16 heroPath;
    };
    const Case cases[] = {
        {"left of the camera", 370, 0, 1},
        {"below the camera", -1, 0, 1},
        {"the hero on another path", 400, 0, 2},
        {"the hero on another level", 400, 3, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mScreen->field_64_20x16_dirty_bits[1] = {};
        // Tearing down the fixture restores the hero's own level and path, so the cases can
        // overwrite them freely.
        sActiveHero_5C1B68->mLevelId = c.heroLevel;
        sActiveHero_5C1B68->mPathId = c.heroPath;
        const s32 y = c.x < 0 ? 241 : 100;
        Spark* spark = Burst(FP(c.x < 0 ? 400 : c.x), FP(y), FP(1), 9, 0, 255);
        const u8 seed = sRandomSeed_5D1E10;
        spark->vUpdate();
        // One draw for each of the nine streaks shows that the burst goes on moving while it is
        // out of sight.
        EXPECT_EQ(static_cast<u8>(sRandomSeed_5D1E10 - seed), 9);
        ClearOt();
        spark->vRender(mOt);
        // Looks through every layer, so a primitive put into an unexpected one would be found too.
        for (s32 layer = 0; layer < kOtLayers; ++layer)
        {
            EXPECT_TRUE(Chain(layer).empty()) << layer;
        }
        EXPECT_FALSE(AnyDirty()) << "nothing repainted";
        Destroy(spark);
    }
}

} // namespace

} // namespace SparkTests
