// The power rings: each kind's colour, radii, speed, limit, target and sound; the emitted rings
// growing off the screen, the given ones shrinking onto the hero, the auras fading; the segments
// drawn by radius and where they lie; the damage and healing of what a drawn segment touches; the
// healing ring's screen change; the 40-byte save record, its round trip and its refusals.
#include "Effects/AbilityRing.hpp"

#include "Core/ObjectIds.hpp"
#include "Effects/PossessionFlicker.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace AbilityRingTests {

namespace {

using LivingWorld::ListedOf;

// One list head for each layer the renderer can be handed; a ring uses the one its mLayer names.
constexpr s32 kOtLayers = 43;
// The row of the rings' sound in sSfxEntries_55C2A0. RingSounds compares the address of that
// entry.
constexpr s32 kRingSound = 84;
// The camera of the living world is cell (1, 0).
constexpr s32 kCameraX = LivingWorld::kCellWidth;
constexpr s32 kCameraY = 0;
// The middle of the 368 x 240 screen.
constexpr s32 kMidX = kCameraX + 184;
constexpr s32 kMidY = kCameraY + 120;

// A living object whose box is what the test says, and which counts blows and healings.
class Figure : public LivingWorld::Living
{
public:
    // The box comes from the test and not from the animation, so what a segment touches can be
    // worked out by hand. The point index makes no difference here.
    PSX_RECT* vGetBoundingRect(PSX_RECT* pRect, s32 /*pointIdx*/) override
    {
        *pRect = mBox;
        return pRect;
    }
    s16 vTakeDamage(BaseGameObject* pFrom) override
    {
        // Health is left alone, so a figure outlives any number of blows and the count gives the
        // number of segments that struck.
        ++mHits;
        mFrom = pFrom;
        return 1;
    }
    // The healing ring reaches a worker through this call, so counting it counts the healings.
    void vPossessed() override { ++mHealed; }

    // Holds corners, not sizes: x and y are the left and top, w and h the right and bottom, in
    // world units.
    PSX_RECT mBox{};
    s32 mHits = 0;
    s32 mHealed = 0;
    BaseGameObject* mFrom = nullptr;
};

// Adds to the living world a screen manager for the current camera and a display of known size,
// the two things a ring's limit and its drawn segments are measured against.
class AbilityRingTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedScreen = pScreenManager_5BB5F4;
        // The display's size is saved before it is changed, because it is global and other tests
        // read it too.
        mSavedWidth = gPsxDisplay_5C1130.mWidth;
        mSavedHeight = gPsxDisplay_5C1130.mHeight;
        // A ring's limit comes from these two numbers. The expected 516, 760 and 488 hold for a
        // 640 x 240 display and no other.
        gPsxDisplay_5C1130.mWidth = 640;
        gPsxDisplay_5C1130.mHeight = 240;
        sGnFrame_5C1B84 = 100;

        mScreen = mivo_new<ScreenManager>();
        mScreen->BaseGameObject_ctor_4DBFA0(1, 0);
        // Centres and segment boxes are kept relative to this offset, so the middle of the screen
        // reads (184, 120) in the checks below.
        mScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        mScreen->mCurrentLayer = 1;
        pScreenManager_5BB5F4 = mScreen;
    }

    void TearDown() override
    {
        // The base cleans up while this test's screen is still in the global; the saved values go
        // back afterwards.
        LivingWorldTest::TearDown();
        pScreenManager_5BB5F4 = mSavedScreen;
        gPsxDisplay_5C1130.mWidth = mSavedWidth;
        gPsxDisplay_5C1130.mHeight = mSavedHeight;
    }

    static AbilityRing* Ring(RingTypes kind, s32 x = kMidX, s32 y = kMidY, FixedPoint scale = FP(1))
    {
        return AbilityRing::Factory_482F80(FP(x), FP(y), kind, scale);
    }

    Figure* MakeFigure(PSX_RECT box, MivoTypes type = MivoTypes::eNone_0)
    {
        auto* figure = mivo_new<Figure>();
        // The figure stands at the left end of its box's bottom line, since box.h holds the bottom
        // and not a height.
        figure->Make(mAnim, FP(box.x), FP(box.h), FP(1), type);
        figure->mBox = box;
        figure->mHealth = FP(1);
        return figure;
    }

    // The quads the ring adds to its layer in one render (its texture page not counted).
    s32 QuadsDrawn(AbilityRing* ring)
    {
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        // Rendering also chooses the segment count and refreshes the drawn mask and the segment
        // boxes. Several tests call this for that effect and ignore the count.
        ring->vRender(mOt);
        s32 quads = 0;
        for (PrimHeader* p = mOt[static_cast<s16>(ring->mLayer)]; p && p != kOrderingTableEnd; p = p->mNext)
        {
            // The texture page hangs in the same chain as the quads and is recognised by its
            // address.
            quads += p == &ring->mTPages[0].mBase ? 0 : 1;
        }
        return quads;
    }

    static s32 UpdatesUntilDead(AbilityRing* ring, s32 limit)
    {
        // Counts from 1 at the call, so updates made earlier have to be added by the caller. The
        // ring is left in place when it dies, and -1 means it outlived the limit.
        for (s32 i = 1; i <= limit; ++i)
        {
            ring->vUpdate();
            if (ring->mFlags.Get(BaseGameObject::kDead))
            {
                return i;
            }
        }
        return -1;
    }

    static s32 RingSounds(const Fixtures::SoundCalls& calls)
    {
        // Counts what the recorder has seen since it was constructed. A test therefore chooses
        // what is counted by making the recorder before or after the ring.
        return static_cast<s32>(std::count_if(calls.Definitions().begin(), calls.Definitions().end(),
                                              [](const auto& d) { return d.def == &sSfxEntries_55C2A0[kRingSound]; }));
    }

    static std::vector<u8> Saved(AbilityRing* ring)
    {
        // Filled with 0xEE so that a byte the save does not write, padding included, would stand
        // out against the expected zeros.
        std::vector<u8> bytes(AbilityRing::kSaveStateSize, 0xEE);
        EXPECT_EQ(ring->vGetSaveState(bytes.data()), AbilityRing::kSaveStateSize);
        return bytes;
    }

    static void DestroyRings()
    {
        // Clears the list before a load, so that whatever ListedOf finds afterwards is the loaded
        // ring.
        for (AbilityRing* ring : ListedOf<AbilityRing>())
        {
            Destroy(ring);
        }
    }

    ScreenManager* mScreen = nullptr;
    PrimHeader* mOt[kOtLayers] = {};

private:
    ScreenManager* mSavedScreen = nullptr;
    u16 mSavedWidth = 0;
    u16 mSavedHeight = 0;
};

TEST_F(AbilityRingTest, EachKindStartsWithItsColourRadiiSpeedLimitTargetAndSound)
{
    struct Case
    {
        // The rows fall into three families: emitted rings start at 6 and grow by 6, given rings
        // start at 350 and shrink by 6, and the auras start at 4, grow by 4 and stop at 50. For a
        // given ring the inner radius is the outer less the thickness, 350 - 8 = 342.
        RingTypes kind;
        s16 r, g, b;
        s32 outer, inner, speed, thickness;
        s16 maxRadius; // 516: the farthest screen corner from the middle
        bool followsHero;
        bool sound;
    };
    const Case cases[] = {
        {RingTypes::ePower_0, 255, 0, 0, 4, 0, 4, 5, 50, true, false},
        {RingTypes::eGrantedPower_1, 80, 0, 0, 6, 0, 6, 8, 516, false, true},
        {RingTypes::ePowerRelease_2, 80, 0, 0, 6, 0, 6, 8, 516, false, true},
        {RingTypes::ePowerGive_3, 80, 0, 0, 350, 342, 6, 8, 516, false, false},
        {RingTypes::eTransformation_4, 0, 0, 255, 4, 0, 4, 5, 50, true, false},
        {RingTypes::eDestroyerZap_5, 0, 0, 80, 4, 0, 4, 5, 50, false, false},
        {RingTypes::ePortal_6, 255, 128, 64, 4, 0, 4, 5, 50, false, false},
        {RingTypes::eInvisibility_7, 0, 255, 0, 4, 0, 4, 5, 50, true, false},
        {RingTypes::eInvisibilityAura_8, 0, 255, 0, 4, 0, 4, 5, 50, false, false},
        {RingTypes::eInvisibilityRelease_9, 0, 255, 32, 6, 0, 6, 8, 516, false, true},
        {RingTypes::eInvisibilityGive_10, 0, 255, 32, 350, 342, 6, 8, 516, false, false},
        {RingTypes::eHealingRelease_11, 255, 255, 32, 6, 0, 6, 8, 516, false, true},
        {RingTypes::eGrantedHealing_12, 255, 255, 32, 6, 0, 6, 8, 516, false, true},
        {RingTypes::eHealingGive_13, 255, 255, 32, 350, 342, 6, 8, 516, false, false},
        {RingTypes::eHealing_14, 255, 255, 32, 4, 0, 4, 5, 50, true, false},
    };
    for (const Case& c : cases)
    {
        // Each kind is made at both scales. At one half a given ring starts at 175 and 171 and
        // moves by 3, while its limit stays 516.
        for (const FixedPoint scale : {FP(1), LivingWorld::Half()})
        {
            SCOPED_TRACE(std::to_string(static_cast<s32>(c.kind)) + " at " + std::to_string(scale.fpValue));
            // Made before the ring, because the sound belongs to the construction.
            Fixtures::SoundCalls calls;
            AbilityRing* ring = Ring(c.kind, kMidX, kMidY, scale);
            ASSERT_FALSE(ring->mFlags.Get(BaseGameObject::kDead));
            EXPECT_EQ(ring->Type(), MivoTypes::eAbilityRing_104);
            EXPECT_EQ(ring->mRed, c.r);
            EXPECT_EQ(ring->mGreen, c.g);
            EXPECT_EQ(ring->mBlue, c.b);
            // The last quad of the second set. Its colour shows that the constructor went through
            // both sets to the end.
            EXPECT_EQ(ring->Quad(1, 63)->mBase.mR0, c.r);
            EXPECT_EQ(ring->Quad(1, 63)->mBase.mG0, c.g);
            EXPECT_EQ(ring->Quad(1, 63)->mBase.mB0, c.b);
            EXPECT_EQ(ring->mOuterRadius, FP_Multiply(FP(c.outer), scale));
            EXPECT_EQ(ring->mInnerRadius, FP_Multiply(FP(c.inner), scale));
            EXPECT_EQ(ring->mSpeed, FP_Multiply(FP(c.speed), scale));
            EXPECT_EQ(ring->mThickness, FP_Multiply(FP(c.thickness), scale));
            EXPECT_EQ(ring->mMaxRadius, c.maxRadius) << "never scaled";
            // A kind that follows the hero holds his object id from the start; the others hold -1,
            // meaning no target.
            EXPECT_EQ(ring->mTargetId, c.followsHero ? sActiveHero_5C1B68->mObjectId : -1);
            EXPECT_EQ(RingSounds(calls), c.sound ? 1 : 0);
            EXPECT_EQ(ring->mSegmentCount, 64);
            // 0x11993 in 16.16 is about 1.0999, the factor that widens a ring horizontally. The
            // segment boxes further down are worked out with it.
            EXPECT_EQ(ring->mHorizontalStretch.fpValue, 0x11993);
            // The portal ring at half scale is the one combination drawn on layer 16; the
            // full-size portal ring and the other kinds at half scale stay on 39.
            const bool halfPortal = c.kind == RingTypes::ePortal_6 && scale.fpValue == 0x8000;
            EXPECT_EQ(static_cast<s16>(ring->mLayer), halfPortal ? 16 : 39);
            EXPECT_TRUE(ring->mFlags.Get(BaseGameObject::kDrawable));
            // A new ring is appended to the drawables, so it is the last entry.
            EXPECT_EQ(gObjList_drawables_5C1124->ItemAt(gObjList_drawables_5C1124->Size() - 1), ring);
            Destroy(ring);
        }
    }
}

TEST_F(AbilityRingTest, TheLimitIsTheFarthestDisplayCornerFromTheCentreInCameraUnits)
{
    struct Case
    {
        // The distance is the longer side plus half the shorter. The middle gives 456 + 120 / 2 =
        // 516 and the camera's corner 640 + 240 / 2 = 760. From (368, 240) the far corner is the
        // top left one, 368 + 240 / 2 = 488.
        s32 x, y;
        s16 maxRadius;
    };
    // From the middle: 456 to the right edge and 120 down, 456 + 60; from the camera's corner the
    // far corner is 640 + 120 away.
    const Case cases[] = {{kMidX, kMidY, 516}, {kCameraX, kCameraY, 760}, {kCameraX + 368, kCameraY + 240, 488}};
    for (const Case& c : cases)
    {
        AbilityRing* ring = Ring(RingTypes::ePowerRelease_2, c.x, c.y);
        EXPECT_EQ(ring->mMaxRadius, c.maxRadius) << c.x << ", " << c.y;
        Destroy(ring);
    }
    // So an emitted ring in the middle lives until its inner radius (outer - 8) passes 516.
    AbilityRing* ring = Ring(RingTypes::ePowerRelease_2);
    // After n updates the outer radius is 6 + 6n and the inner 6n - 2. At 86 the inner is 514,
    // still within 516; at 87 it is 520 and the ring ends.
    EXPECT_EQ(UpdatesUntilDead(ring, 200), 87);
    EXPECT_EQ(FP_GetExponent(ring->mInnerRadius), 520);
}

TEST_F(AbilityRingTest, AGivenRingShrinksOntoTheHeroAndEndsWithItsSoundAndForTheRingPowerAFlicker)
{
    struct Case
    {
        RingTypes kind;
        bool flicker;
    };
    const Case cases[] = {
        {RingTypes::ePowerGive_3, true}, {RingTypes::eInvisibilityGive_10, false}, {RingTypes::eHealingGive_13, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.kind));
        AbilityRing* ring = Ring(c.kind);
        // Made after the ring, so that the sound counted below can only belong to the ring's end.
        Fixtures::SoundCalls calls;
        for (s32 i = 0; i < 57; ++i)
        {
            // The 57 updates bring the inner radius from 342 to exactly 0, and a ring at 0 is
            // still alive. The end comes on the update after that.
            ring->vUpdate();
        }
        EXPECT_FALSE(ring->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(ring->mInnerRadius, FP(0)) << "342 - 6 x 57";
        EXPECT_EQ(RingSounds(calls), 0);
        ring->vUpdate();
        EXPECT_TRUE(ring->mFlags.Get(BaseGameObject::kDead));
        // The inner radius is held at 0 on the last update instead of going on to -6.
        EXPECT_EQ(ring->mInnerRadius, FP(0));
        EXPECT_EQ(RingSounds(calls), 1);
        const std::vector<PossessionFlicker*> flickers = ListedOf<PossessionFlicker>();
        // Asserted before the list is indexed. Of the three given kinds, only the ring power
        // leaves a flicker behind.
        ASSERT_EQ(flickers.size(), c.flicker ? 1u : 0u);
        if (c.flicker)
        {
            EXPECT_EQ(flickers[0]->mTargetId, sActiveHero_5C1B68->mObjectId);
            // The end is counted from the current game frame, which SetUp put at 100, so it is 108
            // here.
            EXPECT_EQ(flickers[0]->mEndFrame, static_cast<s32>(sGnFrame_5C1B84) + 8);
            EXPECT_EQ(flickers[0]->mFlickerRed, 255);
            EXPECT_EQ(flickers[0]->mFlickerGreen, 128);
            EXPECT_EQ(flickers[0]->mFlickerBlue, 128);
            // Taken out of the list so that the following cases, which expect no flicker, do not
            // find this one.
            Destroy(flickers[0]);
        }
        Destroy(ring);
    }
}

TEST_F(AbilityRingTest, AnAuraFadesByAQuarterEachUpdateUntilItPassesFiftyButTheDestroyersSetUpDoesNot)
{
    AbilityRing* aura = Ring(RingTypes::ePower_0);
    AbilityRing* setUp = Ring(RingTypes::eDestroyerZap_5);
    // Three quarters of 190 is 142.5, kept as 142, and three quarters of that is 106.5, kept as
    // 106. The dropped fractions carry over into the next step.
    const s16 reds[] = {190, 142, 106};
    for (const s16 red : reds)
    {
        aura->vUpdate();
        // Updated in step with the aura, so both have the same number of updates behind them when
        // their ends are compared.
        setUp->vUpdate();
        EXPECT_EQ(aura->mRed, red);
        // The first quad of one set and the last of the other, to show that the fade reaches the
        // quads and not just the ring's own colour fields.
        EXPECT_EQ(aura->Quad(0, 0)->mBase.mR0, red);
        EXPECT_EQ(aura->Quad(1, 63)->mBase.mR0, red);
        // This kind grows and ends like an aura but keeps its full colour throughout.
        EXPECT_EQ(setUp->mBlue, 80);
    }
    // Outer 4 + 4n, inner 5 less: past 50 at the 13th update.
    EXPECT_EQ(UpdatesUntilDead(aura, 20), 10);
    // Three updates are already done, so 10 more make the 13th. The inner radius is then 4 x 13 -
    // 1 = 51, past 50; at the 12th it was 47.
    EXPECT_EQ(UpdatesUntilDead(setUp, 20), 10);
}

TEST_F(AbilityRingTest, TheSegmentsFollowTheOuterRadiusAndThoseOffTheScreenAreNotDrawn)
{
    struct Case
    {
        // Raw 16.16 values, so a case can sit a single step past a limit: exactly 50 still gives
        // 16 segments and exactly 150 still gives 32, while one raw unit more doubles the count.
        s32 outerRaw;
        s32 segments;
        // Beyond 120 the top and the bottom of the ring leave the screen.
        bool allOnScreen;
    };
    const Case cases[] = {{4 << 16, 16, true},
                          {50 << 16, 16, true},
                          {(50 << 16) + 1, 32, true},
                          {150 << 16, 32, false},
                          {(150 << 16) + 1, 64, false}};
    AbilityRing* ring = Ring(RingTypes::ePowerRelease_2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.outerRaw);
        // The radii are written directly and no update is made, which shows that rendering alone
        // picks the segment count from the outer radius.
        ring->mOuterRadius = FP_FromRaw(c.outerRaw);
        ring->mInnerRadius = FP_Subtract(ring->mOuterRadius, FP(8));
        const s32 quads = QuadsDrawn(ring);
        EXPECT_EQ(ring->mSegmentCount, c.segments);
        // The mask holds one bit for each segment that was drawn, so its bit count has to agree
        // with the quads in the chain.
        EXPECT_EQ(quads, std::popcount(ring->mDrawnSegments));
        if (c.allOnScreen)
        {
            EXPECT_EQ(quads, c.segments);
        }
        else
        {
            EXPECT_LT(quads, c.segments);
            // The segments about the top (angle 64) are the ones left out.
            EXPECT_FALSE(ring->SegmentDrawn(c.segments / 4 - 1));
            // Segment 0 begins on the right of the centre. Even at radius 150 it reaches only 184
            // + 165 = 349, inside the 368 wide screen.
            EXPECT_TRUE(ring->SegmentDrawn(0));
        }
    }

    // The first segment's box spans its four corners, in camera units: 40 x 1.0999 right of the
    // middle at angle 0 out to 50 x 1.0999 x cos(22.5 degrees) and 19 lines up.
    ring->mOuterRadius = FP(50);
    ring->mInnerRadius = FP(40);
    // Drawn for the boxes it refreshes; the count is not needed.
    QuadsDrawn(ring);
    const AbilityRing::SegmentRect& first = ring->mSegmentRects[0];
    // With 16 segments each spans 22.5 degrees, so the leftmost corner of the first is the inner
    // one at its far end: 40 x 1.0999 x 0.92388 is about 40.6 right of the middle. Only x is
    // stretched, so the height uses the plain radius.
    EXPECT_NEAR(first.x1, 184 + 40 * 1.0999 * 0.92388, 1.5);
    EXPECT_NEAR(first.x2, 184 + 50 * 1.0999, 1.5);
    EXPECT_NEAR(first.y1, 120 - 50 * 0.38268, 1);
    EXPECT_EQ(first.y2, 120);

    // Near the left edge the left half of a ring lies off the screen.
    AbilityRing* edge = Ring(RingTypes::ePowerRelease_2, kCameraX + 2, kMidY);
    // Radius 40 is about 44 wide once stretched, far more than the 2 units between the centre and
    // the left edge.
    edge->mOuterRadius = FP(40);
    edge->mInnerRadius = FP(32);
    const s32 drawn = QuadsDrawn(edge);
    EXPECT_GT(drawn, 4);
    EXPECT_LT(drawn, 12);
    for (s32 i = 0; i < 16; ++i)
    {
        const AbilityRing::SegmentRect& r = edge->mSegmentRects[i];
        if (!edge->SegmentDrawn(i))
        {
            // Combining the four sides with a bitwise or gives 0 only when each of them is 0, so
            // one comparison checks the whole box.
            EXPECT_EQ(r.x1 | r.y1 | r.x2 | r.y2, 0) << i;
        }
    }

    // Out of the ring's camera, or restored and not yet updated, nothing is drawn.
    AbilityRing* away = Ring(RingTypes::ePowerRelease_2, kCameraX + 500, kMidY);
    // The centre is 500 right of the camera's corner, beyond its 368 units of width.
    EXPECT_EQ(QuadsDrawn(away), 0);
    // A restored ring has this set until its first update, and rendering skips it while it is set.
    ring->mRestored = 1;
    EXPECT_EQ(QuadsDrawn(ring), 0);
}

TEST_F(AbilityRingTest, TheDamagingRingStrikesOncePerDrawnSegmentTouchingAndNeverWhatItDidNotDraw)
{
    // Covering the whole screen, at the camera's top-left corner only, and away below it.
    Figure* all = MakeFigure({kCameraX - 10, kCameraY - 10, kCameraX + 400, kCameraY + 260});
    // A single point at the camera's corner, which is (0, 0) in camera units. The emptied box of
    // an undrawn segment lies exactly there, so this figure would be struck if the drawn mask were
    // not consulted.
    Figure* corner = MakeFigure({kCameraX, kCameraY, kCameraX, kCameraY});
    Figure* below = MakeFigure({kMidX - 5, kMidY + 100, kMidX + 5, kMidY + 110});
    Figure* dead = MakeFigure({kCameraX - 10, kCameraY - 10, kCameraX + 400, kCameraY + 260});
    // It has the same box as the first figure, so the dead flag is the one thing that can spare
    // it.
    dead->mFlags.Set(BaseGameObject::kDead);

    // Near the left edge, so that some segments are off the screen.
    AbilityRing* ring = Ring(RingTypes::eGrantedPower_1, kCameraX + 2, kMidY);
    // Segments strike where they were last drawn, and before the first render there are none, so
    // this update hurts nobody.
    ring->vUpdate();
    EXPECT_EQ(all->mHits, 0) << "nothing drawn before the first render";
    EXPECT_EQ(corner->mHits, 0);

    const s32 drawn = QuadsDrawn(ring);
    // Both bounds are needed: with nothing drawn, or with all 16 segments drawn, the checks on the
    // figures would prove nothing.
    ASSERT_GT(drawn, 0);
    ASSERT_LT(drawn, 16);
    ring->vUpdate();
    // The box covers the whole screen, so it touches each drawn segment, and each of those deals a
    // blow of its own.
    EXPECT_EQ(all->mHits, drawn);
    EXPECT_EQ(all->mFrom, ring);
    EXPECT_EQ(corner->mHits, 0) << "the segments off the screen";
    EXPECT_EQ(below->mHits, 0);
    EXPECT_EQ(dead->mHits, 0);
    EXPECT_EQ(all->mHealed, 0);

    // Drawn again, larger: each drawn segment strikes once more.
    QuadsDrawn(ring);
    // The second strike goes by the boxes and the mask of the latest render, which is why the mask
    // is counted again here.
    ring->vUpdate();
    EXPECT_EQ(all->mHits, drawn + static_cast<s32>(std::popcount(ring->mDrawnSegments)));
}

TEST_F(AbilityRingTest, TheHealingRingHealsOnlySickWorkersAliveAndOnAScreenChangeThoseInTheCamera)
{
    const PSX_RECT screen{kCameraX - 10, kCameraY - 10, kCameraX + 400, kCameraY + 260};
    struct Case
    {
        const char* what;
        MivoTypes type;
        // Flag 0x4 marks the sick in these cases. The rows take away one condition at a time: the
        // sickness, the life and the worker's type.
        u16 flags;
        s32 health;
        bool healed;
    };
    const Case cases[] = {
        {"a sick worker", MivoTypes::eTallek_110, 0x4, 1, true},
        {"a well worker", MivoTypes::eTallek_110, 0, 1, false},
        {"a sick worker dead", MivoTypes::eTallek_110, 0x4, 0, false},
        {"a sick guard", MivoTypes::eGrox_125, 0x4, 1, false},
    };
    std::vector<Figure*> figures;
    for (const Case& c : cases)
    {
        Figure* f = MakeFigure(screen, c.type);
        f->mLivingFlags = c.flags;
        f->mHealth = FP(c.health);
        // Standing in the middle of the camera.
        f->mPosX = FP(kMidX);
        // MakeFigure stood it at the left of its box, ten units outside the camera. The screen
        // change further down heals those in the camera, so the position matters as well as the
        // box.
        f->mPosY = FP(kMidY);
        figures.push_back(f);
    }
    AbilityRing* ring = Ring(RingTypes::eGrantedHealing_12);
    // The update before the first render touches nobody, so the healings counted come from the
    // second update alone.
    ring->vUpdate();
    QuadsDrawn(ring);
    ring->vUpdate();
    for (std::size_t i = 0; i < figures.size(); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        // The ring has grown to 12 by the time it is drawn, so it has 16 segments, lies wholly on
        // the screen and touches the box with each of them.
        EXPECT_EQ(figures[i]->mHealed, cases[i].healed ? 16 : 0) << "once per touching segment";
        EXPECT_EQ(figures[i]->mHits, 0);
        // Set back to 0, so that the healing at the screen change is counted by itself.
        figures[i]->mHealed = 0;
    }

    // A screen change: the healing ring heals those in the camera once more and dies, as every ring.
    Figure* elsewhere = MakeFigure({kCameraX + 900, kMidY - 20, kCameraX + 910, kMidY}, MivoTypes::eTallek_110);
    // Sick and alive like the worker that is healed, so that its place outside the camera is the
    // only difference.
    elsewhere->mLivingFlags = 0x4;
    AbilityRing* other = Ring(RingTypes::ePowerRelease_2);
    ring->vScreenChanged();
    other->vScreenChanged();
    for (std::size_t i = 0; i < figures.size(); ++i)
    {
        // At a screen change a worker is healed once, however many segments the ring has.
        EXPECT_EQ(figures[i]->mHealed, cases[i].healed ? 1 : 0) << cases[i].what;
    }
    EXPECT_EQ(elsewhere->mHealed, 0);
    EXPECT_TRUE(ring->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(other->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(figures[0]->mHealed, 1) << "the other ring heals nobody";
}

TEST_F(AbilityRingTest, ARingFollowsTheMiddleOfItsTargetUntilTheTargetDies)
{
    Figure* target = MakeFigure({kMidX + 20, kMidY - 30, kMidX + 40, kMidY - 10});
    AbilityRing* ring = Ring(RingTypes::eInvisibilityGive_10);
    ring->VSetTarget(target);
    EXPECT_EQ(ring->mTargetId, target->mObjectId);
    ring->vUpdate();
    // The middle of the box, 20 to 40 right and 30 to 10 above the screen's middle, is 30 right
    // and 20 up. The centre is kept in camera units.
    EXPECT_EQ(ring->mCentreX, 184 + 30);
    EXPECT_EQ(ring->mCentreY, 120 - 20);

    // The box is moved before the target dies. A ring still following it would jump to (189, 125),
    // so an unchanged centre shows that it has let go.
    target->mBox = {kMidX, kMidY, kMidX + 10, kMidY + 10};
    target->mFlags.Set(BaseGameObject::kDead);
    ring->vUpdate();
    EXPECT_EQ(ring->mTargetId, -1);
    EXPECT_EQ(ring->mCentreX, 184 + 30) << "left where it was";
    // A null target is accepted and leaves the ring with none.
    ring->VSetTarget(nullptr);
    EXPECT_EQ(ring->mTargetId, -1);
}

// ---- The save record ---------------------------------------------------------------------------

TEST_F(AbilityRingTest, OnlyTheHalfScalePortalRingIsSavedAtHalfScale)
{
    struct Case
    {
        RingTypes kind;
        FixedPoint scale;
        // The value expected in the record's scale field. A half-scale ring of another kind is
        // written as 0x10000 like a full-size one, so its scale does not survive a save.
        s32 savedRaw;
    };
    const Case cases[] = {
        {RingTypes::ePortal_6, LivingWorld::Half(), 0x8000},
        {RingTypes::ePortal_6, FP(1), 0x10000},
        {RingTypes::ePowerRelease_2, LivingWorld::Half(), 0x10000},
        {RingTypes::eHealing_14, LivingWorld::Half(), 0x10000},
    };
    for (const Case& c : cases)
    {
        AbilityRing* ring = Ring(c.kind, kMidX, kMidY, c.scale);
        const std::vector<u8> bytes = Saved(ring);
        s32 scale = 0;
        // Copied out of the bytes at the field's offset, since the buffer is plain bytes and not a
        // structure.
        std::memcpy(&scale, bytes.data() + AbilityRingSave::kScale, sizeof(scale));
        EXPECT_EQ(scale, c.savedRaw) << static_cast<s32>(c.kind);
        Destroy(ring);
    }
}

TEST_F(AbilityRingTest, TheRecordRoundTripsByteForByteAndTheLoadRepeatsTheSoundAndFindsTheTargetByItsRecord)
{
    Figure* target = MakeFigure({kMidX, kMidY, kMidX + 10, kMidY + 10});
    // The bytes of this id all differ, so a wrong byte order or a shifted field would show in the
    // expected record.
    target->mTlvInfo = 0x00123456;
    AbilityRing* ring = Ring(RingTypes::eInvisibilityRelease_9, kMidX + 3, kMidY - 7);
    ring->VSetTarget(target);
    for (s32 i = 0; i < 30; ++i)
    {
        ring->vUpdate();
        // Drawn after each update, because rendering sets the segment count. At radius 186, past
        // 150, that makes the 64 found in the record.
        QuadsDrawn(ring);
    }
    const std::vector<u8> first = Saved(ring);
    // Numbers are little-endian, and a 16.16 value has its fraction in the first two bytes and its
    // whole part in the next two. The point saved is where the ring was made; the target's middle,
    // (kMidX + 5, kMidY + 5), does not appear in it.
    const std::vector<u8> expected = {
        104, 0, 0, 0,                                    // type, padding
        0, 0, static_cast<u8>((kMidX + 3) & 0xFF), static_cast<u8>((kMidX + 3) >> 8), // x
        0, 0, static_cast<u8>(kMidY - 7), 0,             // y
        9, 0, 0, 0,                                      // kind, padding
        0, 0, 1, 0,                                      // scale 1.0
        0x56, 0x34, 0x12, 0,                             // the target's record id
        0, 0, 186, 0,                                    // outer radius 6 + 30 x 6
        64, 0, 0, 0,                                     // segments
        0, 0, 255, 0, 32, 0, 0, 0,                       // r, g, b, padding
    };
    EXPECT_EQ(first, expected);
    // The target stays alive while the rings go, so the load can find it again by its record id.
    DestroyRings();

    Fixtures::SoundCalls calls;
    // The load returns the number of bytes it has used, the full length of the record.
    EXPECT_EQ(AbilityRing::CreateFromSaveState_49DF90(first.data(), first.size()), 40);
    EXPECT_EQ(RingSounds(calls), 1) << "the construction's sound again";
    const std::vector<AbilityRing*> rings = ListedOf<AbilityRing>();
    ASSERT_EQ(rings.size(), 1u);
    AbilityRing* restored = rings[0];
    // Saving again before the first update has to give the same bytes already, the target's record
    // id among them.
    EXPECT_EQ(Saved(restored), first);
    EXPECT_EQ(QuadsDrawn(restored), 0) << "not before its first update";

    restored->vUpdate();
    EXPECT_EQ(restored->mTargetId, target->mObjectId);
    // The record has no inner radius. The first update grows the outer one to 192 and takes the
    // thickness off again, which gives 184.
    EXPECT_EQ(restored->mInnerRadius, FP(186 + 6 - 8));
    EXPECT_GT(QuadsDrawn(restored), 0);

    // A record id that names nothing leaves the ring without a target.
    std::vector<u8> lost = first;
    // Changes the lowest byte of the id from 0x56 to 0x57, a record that no object here came from.
    lost[AbilityRingSave::kTargetRecordId] = 0x57;
    DestroyRings();
    AbilityRing::CreateFromSaveState_49DF90(lost.data(), lost.size());
    ListedOf<AbilityRing>().at(0)->vUpdate();
    EXPECT_EQ(ListedOf<AbilityRing>().at(0)->mTargetId, -1);

    // The aura's faded colours come back as they were saved, and the half-scale portal ring on its
    // own layer.
    DestroyRings();
    AbilityRing* portal = Ring(RingTypes::ePortal_6, kMidX, kMidY, LivingWorld::Half());
    // Two updates fade the red from 255 through 190 to 142, a value the constructor alone would
    // not give.
    portal->vUpdate();
    portal->vUpdate();
    const std::vector<u8> portalBytes = Saved(portal);
    DestroyRings();
    AbilityRing::CreateFromSaveState_49DF90(portalBytes.data(), portalBytes.size());
    AbilityRing* back = ListedOf<AbilityRing>().at(0);
    EXPECT_EQ(back->mRed, 142);
    // The layer is not a field of the record; it follows from the portal kind together with the
    // saved half scale.
    EXPECT_EQ(static_cast<s16>(back->mLayer), 16);
    EXPECT_EQ(Saved(back), portalBytes);
}

TEST_F(AbilityRingTest, ARecordOutOfRangeIsRefusedNamingTheFieldAndItsValue)
{
    AbilityRing* ring = Ring(RingTypes::eGrantedPower_1);
    // A record the game itself wrote serves as the base, so each case below is wrong in a single
    // respect.
    const std::vector<u8> good = Saved(ring);
    DestroyRings();
    const auto with = [&good](std::size_t offset, s32 value, std::size_t width) {
        std::vector<u8> bytes = good;
        // Copies only the low bytes of the value, as many as the field is wide: 2 for the kind,
        // where -1 becomes FF FF, and 4 for the others. The neighbouring fields keep their good
        // values.
        std::memcpy(bytes.data() + offset, &value, width);
        return bytes;
    };
    // Each row gives a name, the bytes, the length passed and the words the refusal must contain.
    // The short case passes 39 of 40 good bytes. The 48 lies between two valid counts, and 0xC000
    // is 0.75, between the two valid scales.
    const std::vector<Fixtures::RefusedRecord> records = {
        {"short", good, 39, {"length", "39 bytes"}},
        {"kind 15", with(AbilityRingSave::kKind, 15, 2), 40, {"kind (offset 12)", "is 15"}},
        {"kind -1", with(AbilityRingSave::kKind, -1, 2), 40, {"kind (offset 12)", "is -1"}},
        {"no segments", with(AbilityRingSave::kSegmentCount, 0, 4), 40, {"segment count (offset 28)", "is 0"}},
        {"48 segments", with(AbilityRingSave::kSegmentCount, 48, 4), 40, {"segment count (offset 28)", "is 48"}},
        {"128 segments", with(AbilityRingSave::kSegmentCount, 128, 4), 40, {"segment count (offset 28)", "is 128"}},
        {"scale 0.75", with(AbilityRingSave::kScale, 0xC000, 4), 40, {"scale (offset 16)", "is 49152"}},
        {"scale 0", with(AbilityRingSave::kScale, 0, 4), 40, {"scale (offset 16)", "is 0"}},
    };
    Fixtures::ExpectRecordsRefused(
        records, "Ability ring save record",
        [](const u8* bytes, std::size_t length) { AbilityRing::CreateFromSaveState_49DF90(bytes, length); },
        [] { return ListedOf<AbilityRing>().empty(); });

    // Every count and scale the game writes passes.
    for (const s32 count : {16, 32, 64})
    {
        for (const s32 scale : {0x10000, 0x8000})
        {
            std::vector<u8> bytes = with(AbilityRingSave::kSegmentCount, count, 4);
            // The second field is written over the record already changed by the first, so count
            // and scale are tried together.
            std::memcpy(bytes.data() + AbilityRingSave::kScale, &scale, 4);
            EXPECT_EQ(Fixtures::FatalOf([&] { AbilityRing::CreateFromSaveState_49DF90(bytes.data(), 40); }), "");
        }
    }
    // Three counts at two scales make six loads, and each accepted record leaves its ring in the
    // list.
    EXPECT_EQ(ListedOf<AbilityRing>().size(), 6u);
}

} // namespace

} // namespace AbilityRingTests
