// The bolt: its life by kind, what it draws, its jitter and its ends.
#include "Effects/ZapLine.hpp"

#include "Math/Math.hpp"
#include "Screen/ScreenManager.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Mivo/ZapFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace ZapLineTests {

namespace {

// The bolts are built with this layer, and Render looks at this one entry of the ordering table
// only.
constexpr s16 kLayer = 28;
// The camera is cell (1, 0): x 375 to 743, y 0 to 240.
constexpr s32 kCameraX = 375;

// Gives the bolts what they need to be drawn: their spline animation in the heap, a screen manager
// placed at the current camera, and an ordering table. Updates and renders are called by hand, so
// a test can look at a bolt after any single update.
class ZapLineTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSpline = PutInHeap(Fixtures::WriteAnimResource(Fixtures::SplineAnimation()).bytes, Fixtures::kSplineResourceId);
        mScreen = mivo_new<ScreenManager>();
        mScreen->BaseGameObject_ctor_4DBFA0(1, 0);
        mScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        // The screen manager is global: the old pointer is kept here and put back in TearDown
        // before the base class tears down.
        mSavedScreen = pScreenManager_5BB5F4;
        pScreenManager_5BB5F4 = mScreen;
        // Every entry starts as the end marker, so a layer that gets nothing is an empty chain.
        mOt.assign(64, kOrderingTableEnd);
    }

    void TearDown() override
    {
        pScreenManager_5BB5F4 = mSavedScreen;
        LivingWorldTest::TearDown();
        ResourceManager::FreeResource_49C330(mSpline);
    }

    // The ends are world positions. By default they lie 30 and 250 units into the camera, at
    // heights 100 and 150, so a bolt is in view unless a test moves the camera.
    ZapLine* MakeBolt(s16 aliveTime, ZapLineType type, s32 x1 = kCameraX + 30, s32 y1 = 100, s32 x2 = kCameraX + 250,
                      s32 y2 = 150)
    {
        auto* bolt = mivo_new<ZapLine>();
        bolt->ctor_4CC690(FP(x1), FP(y1), FP(x2), FP(y2), aliveTime, type, static_cast<Layer>(kLayer));
        return bolt;
    }

    // Primitives the bolt adds at its layer in one render.
    std::vector<PrimHeader*> Render(ZapLine* bolt)
    {
        // Emptied for each render, so the chain holds the primitives of this call alone and two
        // renders in one test can be counted separately.
        mOt.assign(64, kOrderingTableEnd);
        bolt->vRender(mOt.data());
        std::vector<PrimHeader*> prims;
        for (PrimHeader* p = mOt[kLayer]; p && p != kOrderingTableEnd; p = p->mNext)
        {
            prims.push_back(p);
        }
        return prims;
    }

    // TearDown frees whatever this points to, so a test that frees the resource itself must put a
    // new one here.
    u8** mSpline = nullptr;
    ScreenManager* mScreen = nullptr;
    ScreenManager* mSavedScreen = nullptr;
    std::vector<PrimHeader*> mOt;
};

TEST_F(ZapLineTest, AThickBoltIsDrawnAfterItsThirdUpdateUntilItsLifetimeAThinOneUntilKilled)
{
    struct Case
    {
        ZapLineType type;
        s16 lifetime;
        // Updates after which it is drawn: from first to last; 0 for never.
        s32 firstDrawn;
        s32 lastDrawn;
        // The update that marks it dead; 0 for none within the run.
        s32 deadIn;
    };
    // A thick bolt dies in the update after its lifetime: 8 is drawn after updates 3 to 8 and dead
    // in the 9th. With a lifetime of 3 or less it dies in the 3rd, before it was ever drawn. A
    // thin one ignores the lifetime, so 0 and 5 give the same row.
    const Case cases[] = {
        {ZapLineType::eThick_0, 8, 3, 8, 9},   {ZapLineType::eThick_0, 0, 0, 0, 3},
        {ZapLineType::eThick_0, 1, 0, 0, 3},   {ZapLineType::eThick_0, 3, 0, 0, 3},
        {ZapLineType::eThick_0, 4, 3, 4, 5},   {ZapLineType::eThin_1, 0, 3, 40, 0},
        {ZapLineType::eThin_1, 5, 3, 40, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " lifetime " << c.lifetime);
        ZapLine* bolt = MakeBolt(c.lifetime, c.type);
        ASSERT_FALSE(bolt->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(bolt->Type(), MivoTypes::eZapLine_135);
        // Sprites are spread evenly over the segments: 28 segments of 10 for a thick bolt, 12 of
        // 20 for a thin one. One more primitive, the texture page, is added to the count below.
        const s32 sprites = c.type == ZapLineType::eThin_1 ? 240 : 280;
        s32 deadIn = 0;
        for (s32 update = 1; update <= 40 && !deadIn; ++update)
        {
            bolt->vUpdate();
            if (bolt->mFlags.Get(BaseGameObject::kDead))
            {
                deadIn = update;
                break;
            }
            const std::vector<PrimHeader*> prims = Render(bolt);
            const bool drawn = c.firstDrawn && update >= c.firstDrawn && update <= c.lastDrawn;
            // An assert rather than an expect, because the first two primitives are read next and
            // must exist.
            ASSERT_EQ(prims.size(), drawn ? static_cast<std::size_t>(sprites + 1) : 0u) << "update " << update;
            if (drawn)
            {
                // The page comes first in the walk, so it sets the blend of every sprite.
                const s32 abr = c.type == ZapLineType::eThin_1 ? 3 : 1;
                const s32 page = PSX_getTPage_4F60E0(TPageMode::e8Bit_1, static_cast<TPageAbr>(abr),
                                                     bolt->mAnimation.mVramRect.x, bolt->mAnimation.mVramRect.y);
                EXPECT_EQ(prims[0]->mCode, 0x80);
                EXPECT_EQ(reinterpret_cast<Prim_SetTPage*>(prims[0])->mTPage & 0xFFFF, page);
                EXPECT_EQ(PrimCode_WithoutFlags(prims[1]->mCode), 0x64);
            }
        }
        EXPECT_EQ(deadIn, c.deadIn);
        bolt->mFlags.Set(BaseGameObject::kDead);
    }
}

TEST_F(ZapLineTest, TheFirstSpriteSitsOnTheSourceAndTheSpritesTakeTheFramesTexture)
{
    ZapLine* bolt = MakeBolt(20, ZapLineType::eThick_0);
    // Three updates, since a thick bolt is first drawn after its third.
    for (s32 i = 0; i < 3; ++i)
    {
        bolt->vUpdate();
    }
    const std::vector<PrimHeader*> prims = Render(bolt);
    ASSERT_EQ(prims.size(), 281u);
    // Added first, so last in the walk.
    const auto* first = reinterpret_cast<const Prim_Sprt*>(prims.back());
    EXPECT_EQ(first->mX, bolt->mXPosSrc);
    EXPECT_EQ(first->mY, bolt->mYPosSrc);
    // 8-bit texels: two to a unit of video memory. The frame is 14 x 9.
    EXPECT_EQ(first->mU, static_cast<u8>((bolt->mAnimation.mVramRect.x & 63) * 2));
    EXPECT_EQ(first->mV, static_cast<u8>(bolt->mAnimation.mVramRect.y & 0xFF));
    // One less than the frame's 14 by 9, in width as in height.
    EXPECT_EQ(first->mW, 13);
    EXPECT_EQ(first->mH, 8);
    EXPECT_EQ(first->mClut, PSX_getClut_4F6350(bolt->mAnimation.mPalX, bolt->mAnimation.mPalY));
    // Semi-transparent and blended.
    EXPECT_EQ(first->mBase.mCode & 0x3, 0x3);
}

TEST_F(ZapLineTest, TheEndsAreOnTheWideScreenWithTheFrameOffsetAndMoveWhenAsked)
{
    // Source 23 units into the camera: (23 * 40 + 11) / 23 = 40 pixels; the frames are 14 x 9
    // centred, so the offset is (-7, -4).
    ZapLine* bolt = MakeBolt(8, ZapLineType::eThick_0, kCameraX + 23, 100, kCameraX + 368, 240);
    EXPECT_EQ(bolt->mXPosSrc, 40 - 7);
    EXPECT_EQ(bolt->mYPosSrc, 100 - 4);
    // The far end by the same rule: (368 * 40 + 11) / 23 = 640 in whole numbers, less the 7 of the
    // frame offset. Heights are not scaled.
    EXPECT_EQ(bolt->mXPosDst, 640 - 7);
    EXPECT_EQ(bolt->mYPosDst, 240 - 4);
    EXPECT_EQ(bolt->mAnimation.mRenderLayer, kLayer);

    // Sets both ends anew, with the frame offset applied again: 46 units in gives (46 * 40 + 11) /
    // 23 = 80. The camera's own corner gives 0, so that end lies at -7 and -4, just off the
    // screen.
    bolt->CalculateSourceAndDestinationPositions_4CCAD0(FP(kCameraX + 46), FP(10), FP(kCameraX), FP(0));
    EXPECT_EQ(bolt->mXPosSrc, 80 - 7);
    EXPECT_EQ(bolt->mYPosSrc, 10 - 4);
    EXPECT_EQ(bolt->mXPosDst, -7);
    EXPECT_EQ(bolt->mYPosDst, -4);
}

TEST_F(ZapLineTest, AThickBoltsJitterIsEightPixelsInItsFirstAndLastFourFramesAndSixteenBetween)
{
    // Both ends on one point: every segment point is that point plus its jitter.
    constexpr s16 kLifetime = 40;
    ZapLine* bolt = MakeBolt(kLifetime, ZapLineType::eThick_0, kCameraX + 100, 100, kCameraX + 100, 100);
    const s32 x = bolt->mXPosSrc;
    const s32 y = bolt->mYPosSrc;
    while (!bolt->mFlags.Get(BaseGameObject::kDead))
    {
        const u8 seedBefore = sRandomSeed_5D1E10;
        bolt->vUpdate();
        const s32 age = bolt->mTimer;
        // Points are worked out in states 1 and 3 only. In other states the update must leave the
        // random seed alone.
        if (bolt->mState != 1 && bolt->mState != 3)
        {
            EXPECT_EQ(sRandomSeed_5D1E10, seedBefore) << "age " << age;
            continue;
        }
        SCOPED_TRACE(testing::Message() << "age " << age);
        // The seed is one byte and wraps, so the difference is cut to a byte as well: from 230 it
        // goes to 26, and 26 - 230 is again 52.
        EXPECT_EQ(static_cast<u8>(sRandomSeed_5D1E10 - seedBefore), 52) << "two draws for each of 26 points";
        const bool calm = age < 4 || kLifetime - age < 4;
        // The jitter runs from -half to half - 1, so -4 to 3 or -8 to 7, which is why the lower
        // bound is inclusive and the upper one is not.
        const s32 half = calm ? 4 : 8;
        s32 widest = 0;
        for (s32 i = 1; i < bolt->mNumberOfSegments - 1; ++i)
        {
            const s32 dx = FP_GetExponent(bolt->mSegmentPoints[i].x) - x;
            const s32 dy = FP_GetExponent(bolt->mSegmentPoints[i].y) - y;
            // With both ends on one point the steps and the swing are zero, leaving whole pixels
            // of jitter. A fraction here would also be lost in the two differences above.
            ASSERT_EQ(bolt->mSegmentPoints[i].x.fpValue & 0xFFFF, 0);
            EXPECT_GE(std::min(dx, dy), -half);
            EXPECT_LT(std::max(dx, dy), half);
            widest = std::max({widest, std::abs(dx), std::abs(dy)});
        }
        if (!calm)
        {
            // Shows that the wide range is really used: within the 26 points at least one must be
            // further out than calm jitter can reach.
            EXPECT_GT(widest, 4);
        }
    }
    EXPECT_EQ(bolt->mTimer, kLifetime + 1);
}

// Works every point out again from the bolt's ends and the random table, then compares exactly.
// The multiplications are nested in a set order because each one rounds, and another grouping
// could differ in the last bits.
TEST_F(ZapLineTest, ABoltsPointsLieOnItsCurveWithTheirJitter)
{
    // The thick bolt swings 1.5 steps across its line on a wave of 18 a point, its jitter 8 either way
    // but 4 in its first and last four frames; the thin one is kicked across by a tenth of a step
    // times -16 to 15. Its points move on odd ages: an odd lifetime puts one 8 before its end.
    constexpr s16 kLifetime = 41;
    for (const ZapLineType type : {ZapLineType::eThick_0, ZapLineType::eThin_1})
    {
        SCOPED_TRACE(static_cast<s32>(type));
        const bool thick = type == ZapLineType::eThick_0;
        ZapLine* bolt = MakeBolt(thick ? kLifetime : 0, type);
        const s32 segments = bolt->mNumberOfSegments;
        s32 checked = 0;
        for (s32 update = 0; update < 60 && !bolt->mFlags.Get(BaseGameObject::kDead); ++update)
        {
            // The seed before the update is the index of the first random byte it will use, so the
            // same bytes can be read again from the table.
            const u8 seed = sRandomSeed_5D1E10;
            bolt->vUpdate();
            if (bolt->mState != 1 && bolt->mState != 3)
            {
                continue;
            }
            ++checked;
            const s32 age = bolt->mTimer;
            SCOPED_TRACE(testing::Message() << "age " << age);
            const FixedPoint srcX = FP(bolt->mXPosSrc);
            const FixedPoint srcY = FP(bolt->mYPosSrc);
            const FixedPoint stepX = FP_Divide(FP(bolt->mXPosDst - bolt->mXPosSrc), FP(segments));
            const FixedPoint stepY = FP_Divide(FP(bolt->mYPosDst - bolt->mYPosSrc), FP(segments));
            // The jitter covers 1 << shift pixels. At age 3 the shift is 3, giving -4 to 3; at age
            // 5 it is 5 / 4 + 3 = 4, giving -8 to 7; at age 39, 2 before the end, it is 3 again.
            // Only the thick bolt uses it.
            s32 shift = 4;
            if (age < 8)
            {
                shift = age / 4 + 3;
            }
            else if (kLifetime - age < 8)
            {
                shift = (kLifetime - age) / 4 + 3;
            }
            // The wave turns by half a circle, 128 of 256, with bit 3 of the frame counter. The
            // test does not advance that counter itself. The angle is cut to a byte, so 128 + 18 *
            // 15 = 398 becomes 142.
            const s32 phase = (sGnFrame_5C1B84 & 8) ? 0 : 128;
            // A byte, like the seed, so that it wraps from 255 to 0 in the table. The order of
            // reading counts: x before y within a point, and the points from source to
            // destination.
            u8 draw = seed;
            for (s32 i = 1; i < segments - 1; ++i)
            {
                FixedPoint x = FP_Add(srcX, FP_Multiply(FP(i), stepX));
                FixedPoint y = FP_Add(srcY, FP_Multiply(FP(i), stepY));
                if (thick)
                {
                    const FixedPoint c = Math_Cosine_496CD0(static_cast<u8>(phase + 18 * i));
                    x = FP_Add(FP_Add(x, FP_Multiply(c, FP_Multiply(FP_Negate(stepX), FP_FromDouble(1.5)))),
                               FP(sRandomBytes_546744[draw++] % (1 << shift) - (1 << (shift - 1))));
                    y = FP_Add(FP_Add(y, FP_Multiply(c, FP_Multiply(stepY, FP_FromDouble(1.5)))),
                               FP(sRandomBytes_546744[draw++] % (1 << shift) - (1 << (shift - 1))));
                }
                else
                {
                    // One random byte for each point, shared by x and y: 37 gives (37 & 31) - 16 =
                    // -11. As x takes the negated y step and y the x step, the kick is at a right
                    // angle to the line.
                    const FixedPoint r = FP((sRandomBytes_546744[draw++] & 0x1F) - 16);
                    x = FP_Add(x, FP_Multiply(FP_Multiply(FP_Negate(stepY), FP_FromDouble(0.1)), r));
                    y = FP_Add(y, FP_Multiply(FP_Multiply(stepX, FP_FromDouble(0.1)), r));
                }
                EXPECT_EQ(bolt->mSegmentPoints[i].x, x) << i;
                EXPECT_EQ(bolt->mSegmentPoints[i].y, y) << i;
            }
        }
        // Keeps the test from passing without having compared enough updates, as it would if the
        // bolt never reached a state that moves its points.
        EXPECT_GT(checked, 10);
        Destroy(bolt);
    }
}

// The points move in odd updates and stay where they are in even ones. Ten draws are one for each
// point between the ends of the 12 segments.
TEST_F(ZapLineTest, AThinBoltDrawsTenRandomsEachTimeItsPointsMove)
{
    ZapLine* bolt = MakeBolt(0, ZapLineType::eThin_1);
    for (s32 update = 1; update <= 12; ++update)
    {
        const u8 before = sRandomSeed_5D1E10;
        bolt->vUpdate();
        const bool moved = update == 1 || update % 2 == 1;
        EXPECT_EQ(static_cast<u8>(sRandomSeed_5D1E10 - before), moved ? 10 : 0) << "update " << update;
    }
}

TEST_F(ZapLineTest, ABoltOutOfTheCameraKeepsRunningUndrawnAndOnlyALevelOrPathChangeEndsIt)
{
    // A thin bolt, because it does not die of age during the test.
    ZapLine* bolt = MakeBolt(0, ZapLineType::eThin_1);
    for (s32 i = 0; i < 3; ++i)
    {
        bolt->vUpdate();
    }
    EXPECT_EQ(Render(bolt).size(), 241u);
    SetCamera(0, 0);
    EXPECT_TRUE(Render(bolt).empty());
    bolt->vUpdate();
    // Moved on by an update made out of the camera. Coming back needs no further update: the next
    // render draws all 241 primitives again.
    EXPECT_EQ(bolt->mState, 4);
    SetCamera(1, 0);
    EXPECT_EQ(Render(bolt).size(), 241u);

    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    bolt->vScreenChanged();
    EXPECT_FALSE(bolt->mFlags.Get(BaseGameObject::kDead)) << "a camera change within the path";
    gMap_5C3030.nextPath = static_cast<s16>(gMap_5C3030.currentPath + 1);
    bolt->vScreenChanged();
    EXPECT_TRUE(bolt->mFlags.Get(BaseGameObject::kDead));

    // A new bolt, as the first is already dead. This time the path stays the same and only the
    // level differs, so each change is shown to be enough by itself.
    ZapLine* other = MakeBolt(0, ZapLineType::eThin_1);
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    gMap_5C3030.nextLevel = static_cast<s16>(gMap_5C3030.currentLevel + 1);
    other->vScreenChanged();
    EXPECT_TRUE(other->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(ZapLineTest, ABoltWithoutItsArtOrRoomForItsSpritesIsDeadAtOnceAndDrawsNothing)
{
    // The pointer is cleared as well, so the field does not name a freed block while the bolt is
    // built without its art.
    ResourceManager::FreeResource_49C330(mSpline);
    mSpline = nullptr;
    ZapLine* bare = MakeBolt(8, ZapLineType::eThick_0);
    EXPECT_TRUE(bare->mFlags.Get(BaseGameObject::kDead));
    bare->vUpdate();
    EXPECT_TRUE(Render(bare).empty());

    // The art goes back before the heap is filled, so that the second bolt fails for lack of room
    // and not for lack of its animation.
    mSpline = PutInHeap(Fixtures::WriteAnimResource(Fixtures::SplineAnimation()).bytes, Fixtures::kSplineResourceId);
    // Fill the heap so that the sprite block finds no room.
    std::vector<u8**> fillers;
    // Takes blocks of one size until no more fit, then halves the size, from 1 MB down to 64
    // bytes. The smaller sizes use up the gaps that the larger ones leave.
    for (u32 size = 1u << 20; size >= 64; size /= 2)
    {
        while (u8** block = ResourceManager::Allocate_New_Locked_Resource_49BF40(0x6C6C6946, 0, size))
        {
            fillers.push_back(block);
        }
    }
    ZapLine* starved = MakeBolt(8, ZapLineType::eThick_0);
    EXPECT_TRUE(starved->mFlags.Get(BaseGameObject::kDead));
    starved->vUpdate();
    EXPECT_TRUE(Render(starved).empty());
    // The fillers are given back at the end, so the heap has room again after this test.
    for (u8** block : fillers)
    {
        ResourceManager::FreeResource_49C330(block);
    }
}

} // namespace

} // namespace ZapLineTests
