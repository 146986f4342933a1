#include "Effects/Shadow.hpp"

#include "Effects/ShadowZone.hpp"
#include "TessaroLibMivo/Core/AnimatedObjectFixture.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace ShadowTests {

namespace {

using Fixtures::PathLineDesc;

constexpr u32 kTableOffset = 16;
constexpr s32 kShadowResourceId = 2035;

// ---- Shadow zones ------------------------------------------------------------------------------

struct Colour
{
    s16 r;
    s16 g;
    s16 b;
};

class ShadowZoneTest : public AnimatedObjectTest
{
protected:
    static Colour At(s32 x, s32 y, s16 scale, Colour colour = {127, 127, 127})
    {
        ShadowZone::ShadowZones_Calculate_Colour_463CE0(x, y, scale, &colour.r, &colour.g, &colour.b);
        return colour;
    }
};

TEST_F(ShadowZoneTest, WithoutZonesTheColourIsOnlyClamped)
{
    const Colour plain = At(500, 500, 1);
    EXPECT_EQ(plain.r, 127);
    EXPECT_EQ(plain.g, 127);
    EXPECT_EQ(plain.b, 127);

    const Colour clamped = At(500, 500, 1, {300, -5, 255});
    EXPECT_EQ(clamped.r, 255);
    EXPECT_EQ(clamped.g, 0);
    EXPECT_EQ(clamped.b, 255);
}

struct StrengthCase
{
    const char* what;
    s32 x;
    s32 y;
    s16 expectedRed;
};

TEST_F(ShadowZoneTest, FullInTheCoreFadingSidewaysOnly)
{
    // 300 wide: a core of 75 to each side of x 1150, fading over the last 75; 100 high around y 250.
    AddZone(1000, 200, 1300, 300, 60, 0, 0);
    // 100 wide: no core, strength 1 only on its centre column x 550.
    AddZone(500, 500, 600, 600, 100, 0, 0);
    const StrengthCase cases[] = {
        {"centre", 1150, 250, 187},
        {"core edge", 1225, 250, 187},
        // (150 - 75 - 25) / 75 = 0xAAAA; 60 x that = 39.9994 on 127.
        {"a third into the fade", 1250, 250, 166},
        {"zone edge", 1300, 250, 127},
        {"one past the side", 1301, 250, 127},
        {"exactly on the top edge", 1150, 200, 187},
        {"10 above the top edge", 1150, 190, 127},
        {"no core: the centre column", 550, 550, 227},
        {"no core: half way out", 525, 550, 177},
    };
    for (const StrengthCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(At(c.x, c.y, 1).r, c.expectedRed);
    }
}

TEST_F(ShadowZoneTest, ZonesAddUpThenClampAndKeepToTheirPlane)
{
    AddZone(0, 0, 400, 400, 200, -200, 10);
    AddZone(0, 0, 400, 400, 200, 0, 20, ShadowZone::kHalfScaleOnly);
    AddZone(0, 0, 400, 400, 0, 0, 40, ShadowZone::kFullScaleOnly);

    const Colour full = At(200, 200, 1);
    EXPECT_EQ(full.r, 255) << "127 + 200, clamped";
    EXPECT_EQ(full.g, 0) << "127 - 200, clamped";
    EXPECT_EQ(full.b, 127 + 10 + 40);

    const Colour half = At(200, 200, 0);
    EXPECT_EQ(half.r, 255) << "127 + 200 + 200, clamped only at the end";
    EXPECT_EQ(half.b, 127 + 10 + 20);
}

// ---- Shadows -----------------------------------------------------------------------------------

class ShadowTest : public AnimatedObjectTest
{
protected:
    void TearDown() override
    {
        for (Shadow* shadow : mShadows)
        {
            shadow->dtor_4ACA30();
            mivo_delete_free_495540(shadow);
        }
        AnimatedObjectTest::TearDown();
    }

    // A shadow whose animation is a 4 x 4 raw frame of the shadow resource, set up as the shadow's
    // construction does it, holding its own reference.
    Shadow* MakeShadow()
    {
        Fixtures::AnimResourceDesc desc;
        Fixtures::AnimFrame frame;
        frame.width = 4;
        frame.height = 4;
        frame.depth = 16;
        frame.compression = 0;
        frame.colours.assign(16, 0x0421);
        desc.frames.push_back(frame);
        Fixtures::AnimFrameTable table;
        table.offset = kTableOffset;
        table.frames = {0};
        desc.tables.push_back(table);
        mHandle = PutInHeap(Fixtures::WriteAnimResource(desc).bytes, kShadowResourceId);
        ResourceManager::Inc_Ref_Count_49C310(mHandle);

        Shadow* shadow = mivo_new<Shadow>();
        mShadows.push_back(shadow);
        EXPECT_EQ(shadow->mAnimation.Init_40A030(kTableOffset, gObjList_animations_5C1A24, nullptr, 4, 4, mHandle, 1,
                                                 0, 0),
                  1);
        shadow->mFlags = Shadow::kEnabled;
        shadow->mAnimation.mBlendMode = 2;
        shadow->mAnimation.mAnimFlags |= AnimationBase::eBit20_NoFrameOffsets | AnimationBase::eBit15_SemiTrans;
        return shadow;
    }

    static bool RenderFlag(const Shadow& shadow)
    {
        return (shadow.mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0;
    }

    s16 RefCount() const { return ResourceManager::Get_Header_49C410(mHandle)->mRefCount; }

    std::vector<Shadow*> mShadows;
    u8** mHandle = nullptr;
};

// The owner's frame covers screen x 100 to 200 of 640, that is 57 to 115 of the camera's 368.
constexpr PSX_RECT kFrameRect{100, 50, 200, 150};
constexpr s32 kOwnerX = 160;

struct HeightCase
{
    const char* what;
    s32 ownerY;
    s32 spriteScaleRaw;
    s16 scale;
    u8 lineType;
    s32 expectedShadowScaleRaw;
    s16 expectedTop;
    s16 expectedBottom;
    u8 expectedColour;
    s16 expectedLayer;
};

TEST_F(ShadowTest, SizedByTheHeightAboveTheFloorAndDrawnThere)
{
    // The floor is at world y 200, screen y 150.
    const HeightCase cases[] = {
        {"standing", 200, 0x10000, 1, 0, 0x10000, 147, 153, 127, 26},
        // 1 - 120 x 0.75 / 240 = 0.625: 3 lines.
        {"120 above", 80, 0x10000, 1, 0, 0xA000, 149, 152, 127, 26},
        {"half size, standing", 200, 0x8000, 0, 4, 0x8000, 149, 152, 63, 7},
        // 0.3125 x 6 = 1.875: one line, 1 / -2 = 0 above the floor.
        {"half size, 120 above", 80, 0x8000, 0, 4, 0x5000, 150, 151, 127, 7},
    };
    for (const HeightCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each plane's rays see only their own floors: a floor of the other plane higher up is
        // passed through.
        SetLines({Line(0, 200, 1000, 200, c.lineType), Line(0, 190, 1000, 190, c.lineType == 0 ? 4 : 0)});
        Shadow* shadow = MakeShadow();
        shadow->Calculate_Position_4ACA50(FP_FromInteger(kOwnerX), FP_FromInteger(c.ownerY), &kFrameRect,
                                          FP_FromRaw(c.spriteScaleRaw), c.scale);
        ASSERT_TRUE(RenderFlag(*shadow));
        EXPECT_EQ(shadow->mX.fpValue, FP_FromInteger(kOwnerX).fpValue);
        EXPECT_EQ(shadow->mY.fpValue, FP_FromInteger(200).fpValue);
        EXPECT_EQ(shadow->mShadowScale.fpValue, c.expectedShadowScaleRaw);
        EXPECT_EQ(shadow->mLeft, 57);
        EXPECT_EQ(shadow->mRight, 115);
        EXPECT_EQ(shadow->mTop, c.expectedTop);
        EXPECT_EQ(shadow->mBottom, c.expectedBottom);
        EXPECT_EQ(shadow->mAnimation.mRenderLayer, c.expectedLayer);

        for (PrimHeader*& slot : mOt)
        {
            slot = kOrderingTableEnd;
        }
        shadow->Render_4ACE60(mOt);
        ASSERT_EQ(mOt[c.expectedLayer], &shadow->mAnimation.mOtData[0].mBase);
        EXPECT_EQ(shadow->mAnimation.mRed, c.expectedColour);
        EXPECT_EQ(shadow->mAnimation.mGreen, c.expectedColour);
        EXPECT_EQ(shadow->mAnimation.mBlue, c.expectedColour);
        // Stretched over the rectangle, which is marked for repaint.
        PSX_RECT drawn{};
        shadow->mAnimation.Get_Frame_Rect_409E10(&drawn);
        EXPECT_EQ(drawn.x, 57 * 40 / 23);
        EXPECT_EQ(drawn.w, 57 * 40 / 23 + 59 * 40 / 23 - 1);
        EXPECT_EQ(drawn.y, c.expectedTop);
        EXPECT_EQ(drawn.h, c.expectedBottom);
        EXPECT_EQ(mScreenManager->IsDirty_40EBC0(kCurrentLayer, drawn.x, drawn.y), 1);
        EXPECT_EQ(mScreenManager->IsDirty_40EBC0(kCurrentLayer, drawn.w, drawn.h), 1);
    }
}

struct EdgeCase
{
    const char* what;
    std::vector<PathLineDesc> lines;
    s32 ownerX;
    s16 expectedLeft;
    s16 expectedRight;
};

TEST_F(ShadowTest, CutToTheFloorUnlessAnotherLineCarriesOn)
{
    // The camera is at x 100: world x 150 is camera x 50.
    const EdgeCase cases[] = {
        {"a floor ending inside the frame on the right", {Line(150, 200, 180, 200)}, 160, 57, 80},
        {"carried on by the next line", {Line(150, 200, 180, 200), Line(180, 200, 300, 200)}, 160, 57, 115},
        {"a floor drawn right to left, starting inside the frame", {Line(300, 200, 170, 200)}, 200, 70, 115},
        {"carried on to the left", {Line(170, 200, 300, 200), Line(0, 200, 170, 200)}, 200, 57, 115},
        {"the next line too far below", {Line(170, 200, 300, 200), Line(0, 203, 170, 203)}, 200, 70, 115},
    };
    for (const EdgeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetLines(c.lines);
        Shadow* shadow = MakeShadow();
        shadow->Calculate_Position_4ACA50(FP_FromInteger(c.ownerX), FP_FromInteger(200), &kFrameRect,
                                          FP_FromInteger(1), 1);
        ASSERT_TRUE(RenderFlag(*shadow));
        EXPECT_EQ(shadow->mLeft, c.expectedLeft);
        EXPECT_EQ(shadow->mRight, c.expectedRight);
    }
}

TEST_F(ShadowTest, NoFloorUnderTheOwnersXMeansNoShadow)
{
    const EdgeCase cases[] = {
        {"the floor more than 240 below", {Line(0, 441, 1000, 441)}, kOwnerX, 0, 0},
        {"a gap under x, floor under both sides of the frame",
         {Line(0, 200, 150, 200), Line(170, 200, 1000, 200)},
         kOwnerX,
         0,
         0},
        {"only the other plane's floor", {Line(0, 200, 1000, 200, 4)}, kOwnerX, 0, 0},
    };
    for (const EdgeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetLines(c.lines);
        Shadow* shadow = MakeShadow();
        shadow->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
        shadow->Calculate_Position_4ACA50(FP_FromInteger(c.ownerX), FP_FromInteger(200), &kFrameRect,
                                          FP_FromInteger(1), 1);
        EXPECT_FALSE(RenderFlag(*shadow));
        shadow->Render_4ACE60(mOt);
        EXPECT_EQ(mOt[26], kOrderingTableEnd);
    }
}

TEST_F(ShadowTest, FromTheFrameBottomTheOwnersYIsNotUsed)
{
    SetLines({Line(0, 200, 1000, 200)});
    Shadow* shadow = MakeShadow();
    shadow->mFlags |= Shadow::kFromFrameBottom;
    // The frame's bottom is screen y 90, world 140: 60 above the floor, a quarter of the search.
    const PSX_RECT frame{100, 50, 200, 90};
    shadow->Calculate_Position_4ACA50(FP_FromInteger(kOwnerX), FP_FromInteger(-1000), &frame, FP_FromInteger(1), 1);
    ASSERT_TRUE(RenderFlag(*shadow));
    EXPECT_EQ(shadow->mY.fpValue, FP_FromInteger(200).fpValue);
    // 1 - 60 x 0.75 / 240 = 0.8125: 4 lines.
    EXPECT_EQ(shadow->mShadowScale.fpValue, 53248);
    EXPECT_EQ(shadow->mTop, 150 - 2);
    EXPECT_EQ(shadow->mBottom, 150 + 2);
}

// A shadow keeps its rays' answers and the lines it gathered from frame to frame: placed again and
// again while its owner, the owner's frame and the lines change at random (a platform's line moved
// or retyped behind the lines' back, freed or added again, a path line moved or retyped and
// announced), it lands where a shadow that searches afresh every time does.
TEST_F(ShadowTest, KeptAnswersAreThoseOfAFreshSearch)
{
    // A shadow that keeps its rays' answers and its last placement against one that works all out
    // afresh, while the owner, its frame, scale and flags, the camera and the lines change.
    std::mt19937 random(0x5AD0);
    const auto pick = [&](s32 lo, s32 hi) { return std::uniform_int_distribution<s32>(lo, hi)(random); };
    std::vector<PathLineDesc> lines;
    for (s16 x = 0; x < 600; x = static_cast<s16>(x + 40))
    {
        lines.push_back(Line(x, static_cast<s16>(200 + pick(-3, 3)), static_cast<s16>(x + pick(10, 40)), 200,
                             static_cast<u8>(pick(0, 1) ? 0 : 4)));
    }
    SetLines(lines);
    Collisions& c = *sCollisions_DArray_5C1128;
    std::vector<PathLine*> platforms;
    for (s32 i = 0; i < 4; ++i)
    {
        platforms.push_back(c.Add_Dynamic_Collision_Line_417FA0(static_cast<s16>(100 + 100 * i), 150,
                                                                static_cast<s16>(130 + 100 * i), 150, 0));
    }
    Shadow* kept = MakeShadow();
    Shadow* fresh = MakeShadow();

    s32 ownerX = 200;
    s32 ownerY = 180;
    PSX_RECT frame = kFrameRect;
    s16 scale = 1;
    FixedPoint spriteScale = FP_FromInteger(1);
    // A camera of the test's own, so that it can move.
    FP_Point* const savedCamera = pScreenManager_5BB5F4->mCameraOffset;
    FP_Point camera = *savedCamera;
    pScreenManager_5BB5F4->mCameraOffset = &camera;
    s32 placed = 0;
    for (s32 round = 0; round < 3000; ++round)
    {
        // Often the platform the kept shadow lies on, whose change its kept answer must not outlive.
        const auto under = std::find(platforms.begin(), platforms.end(), kept->mRayAnswers.rays[0].line);
        PathLine*& platform = under != platforms.end() && pick(0, 1) ? *under
                                                                     : platforms[static_cast<std::size_t>(pick(0, 3))];
        switch (pick(0, 15))
        {
            case 0:
            {
                const s16 x = static_cast<s16>(pick(100, 500));
                const s16 y = static_cast<s16>(pick(120, 260));
                if (platform)
                {
                    platform->mRect = PSX_RECT{x, y, static_cast<s16>(x + pick(0, 60)), y};
                }
                break;
            }
            case 1:
                if (platform)
                {
                    platform->mLineType = static_cast<u8>(pick(0, 1) ? 0 : 4);
                }
                break;
            case 7:
                if (platform)
                {
                    Rect_Clear_418040(&platform->mRect);
                    platform = nullptr;
                }
                break;
            case 8:
                if (!platform)
                {
                    const s16 x = static_cast<s16>(pick(100, 500));
                    const s16 y = static_cast<s16>(pick(120, 260));
                    platform = c.Add_Dynamic_Collision_Line_417FA0(x, y, static_cast<s16>(x + pick(0, 60)), y,
                                                                   static_cast<s8>(pick(0, 1) ? 0 : 4));
                }
                break;
            case 2:
            {
                PathLine& line = c.mPathLines[pick(0, c.mFirstDynamicSlot - 1)];
                if (pick(0, 1))
                {
                    line.mRect.y = static_cast<s16>(pick(190, 230));
                    line.mRect.h = static_cast<s16>(line.mRect.y + pick(-5, 5));
                }
                else
                {
                    line.mLineType = static_cast<u8>(line.mLineType == 0 ? 4 : 0);
                }
                c.LineChanged(&line);
                break;
            }
            case 3:
                // Mostly a step of a walk, which stays among the lines gathered before.
                ownerX = pick(0, 3) == 0 ? pick(150, 450) : std::clamp(ownerX + pick(-3, 3), 150, 450);
                break;
            case 4:
                ownerY = pick(100, 230);
                break;
            case 5:
                frame.x = static_cast<s16>(pick(60, 200));
                frame.w = static_cast<s16>(frame.x + pick(0, 150));
                break;
            case 6:
                scale = static_cast<s16>(pick(0, 1));
                break;
            case 12:
                camera.x = FP_FromRaw(savedCamera->x.fpValue + pick(-2, 2) * 0x8000);
                camera.y = FP_FromRaw(savedCamera->y.fpValue + pick(-2, 2) * 0x8000);
                break;
            case 13:
                spriteScale = FP_FromRaw(pick(0, 1) ? 0x10000 : 0x8000);
                break;
            case 14:
                for (Shadow* shadow : {kept, fresh})
                {
                    shadow->mFlags ^= Shadow::kFromFrameBottom;
                }
                break;
            case 15:
                frame.h = static_cast<s16>(pick(120, 230));
                break;
            default:
                break; // the same again
        }

        fresh->mRayAnswers = Shadow::RayAnswers{};
        for (Shadow* shadow : {kept, fresh})
        {
            shadow->Calculate_Position_4ACA50(FP_FromInteger(ownerX), FP_FromInteger(ownerY), &frame, spriteScale,
                                              scale);
        }
        ASSERT_EQ(RenderFlag(*kept), RenderFlag(*fresh)) << "round " << round;
        placed += RenderFlag(*fresh) ? 1 : 0;
        if (RenderFlag(*fresh))
        {
            ASSERT_TRUE(kept->mX == fresh->mX && kept->mY == fresh->mY && kept->mShadowScale == fresh->mShadowScale &&
                        kept->mLeft == fresh->mLeft && kept->mRight == fresh->mRight && kept->mTop == fresh->mTop &&
                        kept->mBottom == fresh->mBottom)
                << "round " << round << ": kept " << kept->mLeft << ".." << kept->mRight << " at " << kept->mY.fpValue
                << ", fresh " << fresh->mLeft << ".." << fresh->mRight << " at " << fresh->mY.fpValue;
        }
    }
    pScreenManager_5BB5F4->mCameraOffset = savedCamera;
    // A good share of the placements find a floor, and many find none.
    EXPECT_GT(placed, 400);
    EXPECT_LT(placed, 2400);
}

TEST_F(ShadowTest, ADisabledShadowIsNeitherPlacedNorDrawn)
{
    SetLines({Line(0, 200, 1000, 200)});
    Shadow* shadow = MakeShadow();
    shadow->mFlags = 0;
    shadow->Calculate_Position_4ACA50(FP_FromInteger(kOwnerX), FP_FromInteger(200), &kFrameRect, FP_FromInteger(1), 1);
    EXPECT_EQ(shadow->mY.fpValue, 0);
    EXPECT_EQ(shadow->mRight, 0);
    EXPECT_EQ(shadow->mBottom, 0);
    shadow->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    shadow->Render_4ACE60(mOt);
    for (PrimHeader* slot : mOt)
    {
        EXPECT_EQ(slot, kOrderingTableEnd);
    }
}

TEST_F(ShadowTest, DestructionGivesTheResourceBack)
{
    Shadow* shadow = MakeShadow();
    EXPECT_EQ(RefCount(), 2);
    EXPECT_TRUE(InAnimationList(&shadow->mAnimation));
    shadow->dtor_4ACA30();
    mShadows.clear();
    mivo_delete_free_495540(shadow);
    EXPECT_EQ(RefCount(), 1);
    EXPECT_EQ(gObjList_animations_5C1A24->Size(), 0);
}

TEST_F(ShadowTest, ConstructionWithoutTheShadowResourceDrawsNothing)
{
    // The shadow's resource is not loaded here.
    SetLines({Line(0, 200, 1000, 200)});
    Shadow* shadow = mivo_new<Shadow>();
    mShadows.push_back(shadow);
    shadow->ctor_4AC990();
    EXPECT_EQ(shadow->mFlags, Shadow::kEnabled);
    EXPECT_EQ(shadow->mAnimation.mBlendMode, 2);
    EXPECT_NE(shadow->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans, 0u);
    EXPECT_NE(shadow->mAnimation.mAnimFlags & AnimationBase::eBit20_NoFrameOffsets, 0u);
    EXPECT_EQ(shadow->mAnimation.mAnimFlags & (AnimationBase::eBit3_Render | AnimationBase::eBit16_Blending), 0u);
    EXPECT_FALSE(InAnimationList(&shadow->mAnimation));

    shadow->Calculate_Position_4ACA50(FP_FromInteger(kOwnerX), FP_FromInteger(200), &kFrameRect, FP_FromInteger(1), 1);
    shadow->Render_4ACE60(mOt);
    EXPECT_EQ(mOt[26], kOrderingTableEnd);
}

// The display's pixel as a console colour.
u16 ColourAt(s32 x, s32 y)
{
    return Fixtures::ConsoleColours(x, y, 1, 1)[0];
}

// How much darker each 5-bit part of the console colour is than the background, or -1 when the
// parts are not all darkened alike (a colour of its own was drawn there).
s32 EvenDarkening(u16 pixel, u16 background)
{
    const s32 r = (background & 31) - (pixel & 31);
    const s32 g = (background >> 5 & 31) - (pixel >> 5 & 31);
    const s32 b = (background >> 10 & 31) - (pixel >> 10 & 31);
    return r == g && g == b ? r : -1;
}

TEST_F(ShadowTest, TheSamplesPictureDarkensTheFloorUnderTheFeet)
{
    // The shadow as the hero's files carry it, built by its own construction.
    mHandle = PutInHeap(Fixtures::WriteAnimResource(Fixtures::JexAnimResource(kShadowResourceId)).bytes,
                        kShadowResourceId);
    DrawIntoTheDisplayArea();
    struct
    {
        const char* what;
        s32 spriteScaleRaw;
        s16 scale;
        u8 lineType;
    } cases[] = {{"full size", 0x10000, 1, 0}, {"half size", 0x8000, 0, 4}};
    s32 middles[2] = {};
    for (std::size_t i = 0; i < 2; ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        SetLines({Line(0, 200, 1000, 200, c.lineType)});
        Shadow* shadow = mivo_new<Shadow>();
        mShadows.push_back(shadow);
        shadow->ctor_4AC990();
        ASSERT_TRUE(InAnimationList(&shadow->mAnimation));
        // The picture is decoded into video memory by the animations' step, as in a frame.
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        // An owner standing on the floor: its frame covers screen x 100 to 200, its feet at y 150.
        shadow->Calculate_Position_4ACA50(FP_FromInteger(kOwnerX), FP_FromInteger(200), &kFrameRect,
                                          FP_FromRaw(c.spriteScaleRaw), c.scale);
        ASSERT_TRUE(RenderFlag(*shadow));
        DrawOverGrey(248, [shadow](PrimHeader** ot) { shadow->Render_4ACE60(ot); });

        const u16 white = ColourAt(2, 2);
        // Semi-transparent: the floor shows through, darkened alike in its three parts, most in
        // the middle, less towards the rim.
        middles[i] = EvenDarkening(ColourAt(150, 150), white);
        EXPECT_GT(middles[i], 0);
        const s32 nearTheRim = EvenDarkening(ColourAt(105, 150), white);
        EXPECT_GT(nearTheRim, 0);
        EXPECT_LT(nearTheRim, middles[i]);
        // Nothing above the shadow's lines, below them, or beside the owner's frame.
        for (const auto& [x, y] : {std::pair{150, 145}, std::pair{150, 155}, std::pair{90, 150}, std::pair{210, 150}})
        {
            EXPECT_EQ(ColourAt(x, y), white) << x << ", " << y;
        }
        shadow->dtor_4ACA30();
        mShadows.pop_back();
        mivo_delete_free_495540(shadow);
    }
    // The picture's middle is 12 below white: at full size nearly all of it (the colour 127 of
    // 128), at half size on the floor less (63).
    EXPECT_GE(middles[0], 10);
    EXPECT_LE(middles[0], 12);
    EXPECT_LT(middles[1], middles[0]);
}

} // namespace

} // namespace ShadowTests
