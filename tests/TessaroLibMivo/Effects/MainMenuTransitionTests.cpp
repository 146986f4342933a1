/*
 * Drives the menu's iris by hand through construction, restart, update and render, and checks the
 * state, primitives, sounds and pixels that come out. An update moves the level between 0 (open)
 * and 255 (closed) and turns the angle. A render builds the triangles from those two values and
 * also marks the iris done, so a test of completion has to call both, update first. Several tests
 * write the level or angle directly and render, which shows one pose without running up to it. The
 * expected coordinates rest on the display size that the fixture forces and later puts back.
 */
#include "Effects/MainMenuTransition.hpp"

#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Psx/Primitives.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/SoftwareRenderer.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/AnimatedObjectFixture.hpp"
#include "fixtures/Common/SoundCalls.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace MainMenuTransitionTests {

namespace {

// The layer number is also the index of the ordering table slot the iris must land in, so this
// constant and the next have to change together.
constexpr auto kIrisLayer = static_cast<Layer>(41);
constexpr s32 kIrisSlot = 41;

// Pins the global display size for the length of a test and saves the map's next level and path,
// which the camera change test overwrites. Tests leave their irises to TearDown, except where one
// takes its iris off the object list and deletes it itself.
class MainMenuTransitionTest : public AnimatedObjectTest
{
protected:
    void SetUp() override
    {
        AnimatedObjectTest::SetUp();
        mSavedWidth = gPsxDisplay_5C1130.mWidth;
        mSavedHeight = gPsxDisplay_5C1130.mHeight;
        // Half of 640 by 240 gives the centre (320, 120) on which the expected corners are built,
        // so this has to be set before an iris is constructed.
        gPsxDisplay_5C1130.mWidth = 640;
        gPsxDisplay_5C1130.mHeight = 240;
        mSavedNextLevel = gMap_5C3030.nextLevel;
        mSavedNextPath = gMap_5C3030.nextPath;
    }
    void TearDown() override
    {
        // The objects go first, while the display size they were made under is still in place and
        // before the base fixture takes down its own state.
        DestroyMadeObjects();
        gMap_5C3030.nextLevel = mSavedNextLevel;
        gMap_5C3030.nextPath = mSavedNextPath;
        gPsxDisplay_5C1130.mWidth = mSavedWidth;
        gPsxDisplay_5C1130.mHeight = mSavedHeight;
        AnimatedObjectTest::TearDown();
    }

    static MainMenuTransition* Make(s16 direction, s16 destroyWhenDone, s16 speed,
                                    TPageAbr blendMode = TPageAbr::eBlend_1)
    {
        auto* iris = mivo_new<MainMenuTransition>();
        iris->ctor_464110(kIrisLayer, direction, destroyWhenDone, speed, blendMode);
        return iris;
    }

    // Used for what a render does to the iris itself: its vertices, its colours and its done and
    // dead flags. The table is thrown away on return, so a test that needs the links between
    // primitives has to keep a table of its own.
    static void Render(MainMenuTransition* iris)
    {
        std::array<PrimHeader*, 43> ot{};
        iris->vRender(ot.data());
    }

    static bool IsDrawable(BaseGameObject* obj)
    {
        for (s32 i = 0; i < gObjList_drawables_5C1124->Size(); ++i)
        {
            if (gObjList_drawables_5C1124->ItemAt(i) == obj)
            {
                return true;
            }
        }
        return false;
    }

    // Compares addresses, not contents: a call counts only if its definition is the very entry at
    // index id of the effects table.
    static s32 EffectsOf(const Fixtures::SoundCalls& sounds, s32 id)
    {
        s32 count = 0;
        for (const auto& d : sounds.Definitions())
        {
            count += d.def == &sSfxEntries_55C2A0[id] ? 1 : 0;
        }
        return count;
    }

    u16 mSavedWidth = 0;
    u16 mSavedHeight = 0;
    s16 mSavedNextLevel = 0;
    s16 mSavedNextPath = 0;
};

TEST_F(MainMenuTransitionTest, ItIsAnIrisOfEightSemiTransparentTrianglesOnItsLayer)
{
    MainMenuTransition* iris = Make(1, 0, 16, TPageAbr::eBlend_2);
    EXPECT_EQ(iris->Type(), MivoTypes::eMainMenuTransition_116);
    EXPECT_EQ(static_cast<s32>(iris->Type()), 116);
    EXPECT_TRUE(iris->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_TRUE(IsDrawable(iris));
    EXPECT_EQ(iris->mCentreX, 320);
    EXPECT_EQ(iris->mCentreY, 120);
    // 16-bit page in the chosen blend mode.
    EXPECT_EQ(iris->mTPages[0].mTPage & 0x1E0, (2 << 7) | (2 << 5));

    std::array<PrimHeader*, 43> ot{};
    iris->vRender(ot.data());
    for (s32 slot = 0; slot < 43; ++slot)
    {
        // Comparing two booleans checks both directions at once: slot 41 must be filled and the
        // other 42 must stay null.
        EXPECT_EQ(ot[static_cast<std::size_t>(slot)] != nullptr, slot == kIrisSlot) << slot;
    }
    // The page comes first in the slot, then the eight triangles.
    const PrimHeader* prim = ot[kIrisSlot];
    ASSERT_EQ(prim, &iris->mTPages[0].mBase);
    std::vector<const PrimHeader*> triangles;
    // The table started out zeroed and not filled with terminators, so the end of the chain may be
    // a null or the end marker; the walk accepts both.
    for (prim = prim->mNext; prim && prim != kOrderingTableEnd; prim = prim->mNext)
    {
        triangles.push_back(prim);
    }
    ASSERT_EQ(triangles.size(), 8u);
    for (s32 i = 0; i < 8; ++i)
    {
        const Poly_G3& t = iris->mTriangles[0][i];
        // The two low bits of the code are modifiers, so they are masked off before the type is
        // compared. Bit 1, tested next, is the semi-transparency.
        EXPECT_EQ(t.mBase.mCode & 0xFC, ePolyG3) << i;
        EXPECT_TRUE(t.mBase.mCode & 2) << "semi-transparent " << i;
        // Primitives are linked in at the head of a slot, so the last one added is met first:
        // triangle 7 is at index 0 and triangle 0 at index 7. For the same reason the page, which
        // has to precede the triangles it governs, is added after them.
        EXPECT_EQ(triangles[static_cast<std::size_t>(7 - i)], &t.mBase) << i;
    }

    // The whole display is repainted under it.
    const DirtyBits& dirty = mScreenManager->field_64_20x16_dirty_bits[kCurrentLayer];
    EXPECT_TRUE(dirty.GetTile(0, 0));
    EXPECT_TRUE(dirty.GetTile(19, 14));

    // It has to leave the object list before the delete, or TearDown would find a freed pointer
    // there.
    gBaseGameObject_list_BB47C4->Remove_Item_40CB60(iris);
    delete iris;
    // The iris is gone by now, but IsDrawable only compares its address with the list's entries
    // and never follows it.
    EXPECT_FALSE(IsDrawable(iris));
}

TEST_F(MainMenuTransitionTest, ColoursFollowTheLevel)
{
    // blue is the blue of the two outer vertices and edge their red and green; middle is the red
    // and green of the shared centre vertex, whose blue stays 255. For level 200 the blue is 81,
    // and 81 * 81 = 6561 over 256 gives the edge 25.
    struct Case
    {
        s16 level;
        u8 blue;
        u8 edge;
        u8 middle;
    };
    // The edge is blue squared over 256: 255 gives 254.
    const Case cases[] = {
        {0, 0, 0, 192}, {127, 16, 1, 244}, {200, 81, 25, 253}, {255, 255, 254, 255}, {15, 0, 0, 192}, {16, 0, 0, 192},
    };
    MainMenuTransition* iris = Make(1, 0, 16);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        // The level is written directly, so one iris serves all the cases. Level 255 is the end
        // for direction 1, and the cases after it also show that a render past that point still
        // recomputes the colours.
        iris->mLevel = c.level;
        Render(iris);
        for (const Poly_G3& t : iris->mTriangles[0])
        {
            EXPECT_EQ(t.mBase.mR0, c.middle);
            EXPECT_EQ(t.mBase.mG0, c.middle);
            EXPECT_EQ(t.mBase.mB0, 255);
            for (const PrimGouraudVertex& v : t.mVerts)
            {
                EXPECT_EQ(v.mR, c.edge);
                EXPECT_EQ(v.mG, c.edge);
                EXPECT_EQ(v.mB, c.blue);
            }
        }
    }
}

// Worked for the tips at angle 0: the right one lies 509 units out after flooring, 509 * 40 / 23 =
// 885, and 320 + 885 = 1205. The left one floors to -510, which converts to -886 and gives -566.
// The two are therefore not mirror images, and rounding both the same way would break one of them.
TEST_F(MainMenuTransitionTest, TheStarsCornersTurnWithTheAngle)
{
    struct Case
    {
        u8 angle;
        s32 triangle;
        s32 vertex; // 1 or 2
        s16 x;
        s16 y;
    };
    // Closed: the tips reach 16 times their length, the inner corners 24 times. Shifts floor,
    // the screen conversion truncates toward zero.
    const Case cases[] = {
        {0, 2, 2, 1205, 120},  // right tip
        {0, 3, 1, 1205, 120},  // the same corner, shared with the next triangle
        {0, 7, 1, -566, 120},  // left tip
        {0, 0, 1, -13, -72},   // upper-left inner corner
        {0, 7, 2, -13, -72},   // the last triangle closes on the first corner
        {64, 2, 2, 320, -390}, // a quarter turn takes the right tip to the top
    };
    MainMenuTransition* iris = Make(1, 0, 16);
    iris->mLevel = 255;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "angle " << static_cast<s32>(c.angle) << " triangle " << c.triangle);
        iris->mAngle = c.angle;
        Render(iris);
        const Poly_G3& t = iris->mTriangles[0][c.triangle];
        EXPECT_EQ(t.mX0, 320);
        EXPECT_EQ(t.mY0, 120);
        // The centre is held apart in mX0 and mY0, so mVerts has just the two outer vertices and
        // vertex 1 is its element 0.
        const PrimGouraudVertex& v = t.mVerts[c.vertex - 1];
        EXPECT_EQ(v.mX, c.x);
        EXPECT_EQ(v.mY, c.y);
    }
}

// Recomputes the corners from a table of points with the game's own fixed-point routines, so the
// comparison can be exact at angles where no round number comes out.
TEST_F(MainMenuTransitionTest, TheStarHasFourLongTipsBetweenFourShorterInnerCorners)
{
    struct Point
    {
        // reach is a factor in 256ths: 256 leaves the point's length as it is, 384 makes it one
        // and a half times as long. An inner corner at (8, 8) thus acts like one at (12, 12),
        // still well inside a tip at 32.
        s32 x, y, reach;
    };
    // Clockwise from the upper-left inner corner.
    const Point star[8] = {{-8, -8, 384}, {0, -32, 256}, {8, -8, 384}, {32, 0, 256},
                           {8, 8, 384},   {0, 32, 256},  {-8, 8, 384}, {-32, 0, 256}};
    const auto mul = [](s32 a, s32 b) { return static_cast<s32>(Math_FixedPoint_Multiply_496C50(a, b)); };
    const auto corner = [&](const Point& p, s32 level, u8 angle) {
        const s32 sin = Math_Sine_496DD0(angle).fpValue;
        const s32 cos = Math_Cosine_496CD0(angle).fpValue;
        // In 16.16 fixed point, level << 12 is the level over 16 and reach << 8 is the reach over
        // 256. Level 255 with reach 256 gives 15.9375, which takes a tip of length 32 to 510
        // units.
        const s32 k = mul(level << 12, p.reach << 8);
        // Rotation comes before scaling, and each multiplication rounds on its own; another order
        // could shift a corner by a unit and fail the exact comparison. The two routines are used
        // as they behave here: at angle 0 the x of a point is kept by the factor from
        // Math_Sine_496DD0.
        const s32 x = mul(mul(p.x << 16, sin) - mul(p.y << 16, cos), k);
        const s32 y = mul(mul(p.y << 16, sin) + mul(p.x << 16, cos), k);
        // The shift floors to whole units first and only then is x stretched by 40/23 to screen
        // pixels, truncating toward zero. y needs no stretching.
        return std::array<s32, 2>{320 + (x >> 16) * 40 / 23, 120 + (y >> 16)};
    };
    MainMenuTransition* iris = Make(1, 0, 16);
    for (const s16 level : {255, 100})
    {
        for (const u8 angle : {0, 37, 64})
        {
            SCOPED_TRACE(testing::Message() << "level " << level << " angle " << static_cast<s32>(angle));
            iris->mLevel = level;
            iris->mAngle = angle;
            Render(iris);
            for (s32 i = 0; i < 8; ++i)
            {
                const Poly_G3& t = iris->mTriangles[0][i];
                EXPECT_EQ((std::array<s32, 2>{t.mVerts[0].mX, t.mVerts[0].mY}), corner(star[i], level, angle)) << i;
                // The remainder makes triangle 7 end on corner 0, which closes the star.
                EXPECT_EQ((std::array<s32, 2>{t.mVerts[1].mX, t.mVerts[1].mY}), corner(star[(i + 1) % 8], level, angle))
                    << i;
            }
        }
    }
}

TEST_F(MainMenuTransitionTest, OpenItDrawsEverythingAtTheCentre)
{
    MainMenuTransition* iris = Make(1, 0, 16);
    // At level 0 the scale is zero, so even an angle off the axes must leave no offset from the
    // centre.
    iris->mAngle = 37;
    std::array<PrimHeader*, 43> ot{};
    iris->vRender(ot.data());
    // An open iris still links its primitives; it is invisible because the triangles have no area,
    // not because the render is skipped.
    EXPECT_EQ(ot[kIrisSlot], &iris->mTPages[0].mBase);
    for (const Poly_G3& t : iris->mTriangles[0])
    {
        EXPECT_EQ(t.mX0, 320);
        EXPECT_EQ(t.mY0, 120);
        for (const PrimGouraudVertex& v : t.mVerts)
        {
            EXPECT_EQ(v.mX, 320);
            EXPECT_EQ(v.mY, 120);
        }
    }
}

TEST_F(MainMenuTransitionTest, EachHalfTakesSixteenUpdatesAtSpeedSixteenAndTurnsTheStar)
{
    struct Case
    {
        s16 direction;
        s16 start;
        s16 afterFifteen;
        s16 end;
    };
    // Closing, 15 updates of 16 reach 240 and the next would reach 256, so it is held at 255.
    // Opening, 255 - 240 leaves 15 and the last update is held at 0 instead of going to -1.
    const Case cases[] = {{1, 0, 240, 255}, {0, 255, 15, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.direction);
        MainMenuTransition* iris = Make(c.direction, 0, 16);
        EXPECT_EQ(iris->mLevel, c.start);
        EXPECT_EQ(iris->mSpeed, c.direction ? 16 : -16);
        for (s32 i = 0; i < 15; ++i)
        {
            iris->vUpdate();
            // Rendering after each update matters: the done flag is set by a render, so without
            // this call the check below could not catch an iris that finishes early.
            Render(iris);
            ASSERT_EQ(iris->mDone, 0) << i;
        }
        EXPECT_EQ(iris->mLevel, c.afterFifteen);
        iris->vUpdate();
        EXPECT_EQ(iris->mLevel, c.end);
        // The angle ends at the same value in both directions although mSpeed changes sign, so
        // opening does not unwind the turn.
        EXPECT_EQ(iris->mAngle, 240);
        // Done at the render that sees the end, not before.
        EXPECT_EQ(iris->mDone, 0);
        Render(iris);
        EXPECT_EQ(iris->mDone, 1);
        EXPECT_FALSE(iris->mFlags.Get(BaseGameObject::kDead));
        // Done, it stands still.
        iris->vUpdate();
        EXPECT_EQ(iris->mLevel, c.end);
        EXPECT_EQ(iris->mAngle, 240);
    }
}

TEST_F(MainMenuTransitionTest, ADestroyingIrisDiesWhenDone)
{
    // A speed above 255 crosses the whole range in one update, with the level held at 0. The
    // update alone does not kill the iris; the render that sees the end sets the dead flag, and
    // the object itself stays readable.
    MainMenuTransition* iris = Make(0, 1, 300);
    iris->vUpdate();
    EXPECT_EQ(iris->mLevel, 0);
    EXPECT_FALSE(iris->mFlags.Get(BaseGameObject::kDead));
    Render(iris);
    EXPECT_EQ(iris->mDone, 1);
    EXPECT_TRUE(iris->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(MainMenuTransitionTest, OnlyClosingPlaysTheSound)
{
    // The recorder has to exist before the iris, because the constructor already plays the closing
    // sound.
    Fixtures::SoundCalls sounds;
    MainMenuTransition* iris = Make(1, 0, 16);
    ASSERT_EQ(sounds.Definitions().size(), 1u);
    EXPECT_EQ(EffectsOf(sounds, 7), 1);
    EXPECT_EQ(sounds.Definitions()[0].left, sSfxEntries_55C2A0[7].mDefaultVolume);

    sounds.Clear();
    // This opening iris is made just to be silent; the check for no sounds below covers it as well
    // as the restart. The pointer iris still means the closing one, which 8 updates of 16 bring to
    // 128.
    Make(0, 0, 16);
    for (s32 i = 0; i < 8; ++i)
    {
        iris->vUpdate();
    }
    ASSERT_EQ(iris->mLevel, 128);
    // Unlike the constructor, which starts an opening iris at 255, a restart keeps the current
    // level, so the next update gives 128 - 16 = 112.
    iris->StartTrans_464370(kIrisLayer, 0, 0, 16);
    EXPECT_TRUE(sounds.Definitions().empty());
    iris->vUpdate();
    EXPECT_EQ(iris->mLevel, 112);

    // Closed again while half open: it goes on from where it stands, with the sound again.
    iris->StartTrans_464370(kIrisLayer, 1, 0, 16);
    EXPECT_EQ(EffectsOf(sounds, 7), 1);
    EXPECT_EQ(sounds.Definitions().size(), 1u);
    iris->vUpdate();
    EXPECT_EQ(iris->mLevel, 128);
}

TEST_F(MainMenuTransitionTest, AtSpeedZeroItIsDoneOnlyWhereItAlreadyStandsAtItsEnd)
{
    struct Case
    {
        s16 direction;
        s16 level;
        bool done;
    };
    // The end belongs to the direction: 255 when closing, 0 when opening. Level 0 is therefore
    // unfinished for direction 1 and finished for direction 0.
    const Case cases[] = {{1, 0, false}, {0, 255, false}, {1, 128, false}, {1, 255, true}, {0, 0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " level " << c.level);
        MainMenuTransition* iris = Make(1, 0, 16);
        iris->mLevel = c.level;
        // destroyWhenDone is 1 here, so the dead flag must follow the done flag in each case.
        iris->StartTrans_464370(kIrisLayer, c.direction, 1, 0);
        EXPECT_EQ(iris->mFrozen, 1);
        // Twenty rounds are more than the sixteen a half takes at speed 16, so a level that has
        // not moved is really frozen.
        for (s32 i = 0; i < 20; ++i)
        {
            iris->vUpdate();
            Render(iris);
        }
        EXPECT_EQ(iris->mLevel, c.level);
        EXPECT_EQ(iris->mAngle, 0);
        EXPECT_EQ(iris->mDone == 1, c.done);
        EXPECT_EQ(iris->mFlags.Get(BaseGameObject::kDead), c.done);
    }
}

TEST_F(MainMenuTransitionTest, ItSurvivesOnlyACameraChangeWithinItsPath)
{
    struct Case
    {
        s16 nextLevel;
        s16 nextPath;
        bool dies;
    };
    const Case cases[] = {{kLevel, kPath, false}, {kLevel, kPath + 1, true}, {kLevel + 1, kPath, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nextLevel << "/" << c.nextPath);
        MainMenuTransition* iris = Make(1, 0, 16);
        // The destination is set after the iris is made and before it is told of the change.
        // vScreenChanged compares it with the current level and path and only marks the iris dead,
        // so the flag can still be read.
        gMap_5C3030.nextLevel = c.nextLevel;
        gMap_5C3030.nextPath = c.nextPath;
        iris->vScreenChanged();
        EXPECT_EQ(iris->mFlags.Get(BaseGameObject::kDead), c.dies);
    }
}

// What the iris does to the picture under it, through the rasteriser.
TEST_F(MainMenuTransitionTest, ClosedItCoversTheScreenAndOpenItLeavesItAlone)
{
    const PSX_RECT screen{0, 0, 640, 240};
    DrawIntoTheDisplayArea();
    const auto pixelAt = [](s32 x, s32 y) { return DisplayPixelAt(x, y); };
    const auto draw = [](MainMenuTransition* iris) {
        DrawOverGrey(64, [iris](PrimHeader** ot) { iris->vRender(ot); });
    };
    PSX_ClearImage_4F5BD0(&screen, 64, 64, 64);
    // The reference is read back from the display, so the test does not depend on how 64 is stored
    // in a 16-bit pixel.
    const u16 grey = pixelAt(2, 2);
    const s32 points[][2] = {{2, 2}, {637, 2}, {2, 237}, {637, 237}, {320, 120}, {320, 10}, {100, 120}};

    // Additive blending: what the star covers brightens.
    MainMenuTransition* iris = Make(1, 0, 16, TPageAbr::eBlend_1);
    // At level 0 even the centre pixel must stay as it was, since the triangles have shrunk to a
    // point.
    draw(iris);
    for (const auto& p : points)
    {
        EXPECT_EQ(pixelAt(p[0], p[1]), grey) << p[0] << ", " << p[1];
    }

    iris->mLevel = 255;
    // Fully closed, the upper-left inner corner lies at (-13, -72), outside the display, and the
    // others lie outside in the same way, so even the four corners of the screen are covered.
    draw(iris);
    for (const auto& p : points)
    {
        EXPECT_NE(pixelAt(p[0], p[1]), grey) << p[0] << ", " << p[1];
    }

    // Half closed, the star reaches neither the corners nor past its tips.
    iris->mLevel = 64;
    // Level 64 scales by 4: the tips reach 128 units, about 222 pixels sideways, and the inner
    // corners 48 units, about 83 pixels. The screen corners, some 320 pixels from the centre, stay
    // clear.
    draw(iris);
    EXPECT_NE(pixelAt(320, 120), grey);
    EXPECT_EQ(pixelAt(2, 2), grey);
    EXPECT_EQ(pixelAt(637, 237), grey);
}

} // namespace

} // namespace MainMenuTransitionTests
