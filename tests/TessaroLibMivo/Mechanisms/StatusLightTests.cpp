/*
 * Checks a lamp built from a level record and driven by switches: which picture it shows, when it
 * is drawn, where it hangs and when it goes. A test sets switches or floors, builds the lamp
 * through Make, runs it with Frame and reads its fields. Switch states, the frame counter and the
 * tweak offsets are globals that the lamp reacts to, so a test sets them before the Frame that
 * should see them.
 */
#include "Mechanisms/StatusLight.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Menus/QwCheat.hpp"
#include "TessaroLibMivo/Mechanisms/SwitchLogicTest.hpp"
#include "fixtures/Mivo/StatusLightFiles.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace StatusLightTests {

namespace {

using LivingWorld::Floor;

constexpr TlvTypes kKind = TlvTypes::StatusLight_97;
constexpr u16 kInput = 20;
constexpr u16 kLinkA = 30;
constexpr u16 kLinkB = 31;
// The record, in the camera's cell (1, 0): its centre is (520, 120).
constexpr s16 kX1 = 500;
constexpr s16 kY1 = 100;
constexpr s16 kX2 = 540;
constexpr s16 kY2 = 140;

using LivingWorld::TableOf;

class StatusLightTest : public SwitchLogicTest
{
protected:
    void SetUp() override
    {
        SwitchLogicTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::StatusLightAnimation()).bytes,
                  Fixtures::kStatusLightResourceId);
    }

    void TearDown() override
    {
        // The tweak offsets are globals that outlive a test, so they go back to zero here; left
        // set, they would shift the lamps of later tests.
        SwitchLogicTest::TearDown();
        sTweakX_5C1BD0 = 0;
        sTweakY_5C1BD4 = 0;
    }

    // A link of 0 is an unused slot. With no arguments this gives a full-size lamp with no links
    // that settles to the floor below it.
    static Fixtures::StatusLightFields Showing(std::array<u16, 5> links = {}, s16 scale = 0, u16 keep = 0)
    {
        Fixtures::StatusLightFields fields;
        fields.inputSwitchId = kInput;
        fields.scale = scale;
        fields.linkedSwitchIds = links;
        fields.keepPosition = keep;
        return fields;
    }

    StatusLight* Make(const Fixtures::StatusLightFields& fields, const std::vector<Fixtures::PathLineDesc>& lines = {})
    {
        // The world must come first: Build looks the record up by its type in the camera's cell
        // and hands the constructor that pointer.
        World(Fixtures::StatusLightRecord(kX1, kY1, kX2, kY2, fields), lines);
        return Build(kKind, &StatusLight::ctor_4D5250);
    }

    static bool Shown(const StatusLight* light)
    {
        return light->mAnimation.mAnimFlags & AnimationBase::eBit3_Render;
    }
};

TEST_F(StatusLightTest, ItIsBuiltDarkShowingItsOffPictureWithItsSwitches)
{
    // The used links have gaps between them and fill the last slot, so closing up the zeros or
    // stopping at the first one would show.
    StatusLight* light = Make(Showing({kLinkA, 0, kLinkB, 0, 40}, 0, 0));
    EXPECT_FALSE(light->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(light->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_EQ(light->Type(), MivoTypes::eNone_0);
    EXPECT_EQ(light->mTlvInfo, Info(kKind));
    EXPECT_EQ(light->mInputSwitchId, kInput);
    const u16 links[] = {kLinkA, 0, kLinkB, 0, 40};
    for (s32 i = 0; i < StatusLight::kLinkedCount; ++i)
    {
        EXPECT_EQ(light->mLinkedSwitchIds[i], links[i]) << i;
    }
    EXPECT_EQ(light->mAnimation.mFrameTableOffset, TableOf(832));
    EXPECT_FALSE(Shown(light));
    EXPECT_EQ(light->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour, 0)
        << "not tinted by shadow zones";
}

// The input picks the picture, 831 on and 832 off, and the links pick the rhythm. On, it blinks
// when no used link is off, which includes having no links, and is steady otherwise. Off, it
// blinks when a link is on and is dark otherwise.
TEST_F(StatusLightTest, ItIsDarkSteadyOrBlinkingInItsOnOrOffPictureAsItsSwitchesSay)
{
    struct Case
    {
        const char* what;
        s8 input;
        std::array<u16, 5> links;
        // What kLinkA and kLinkB read.
        s8 a;
        s8 b;
        // Frames 800 to 807: '#' shown, '.' dark.
        const char* shown;
        s32 anim;
    };
    const Case cases[] = {
        {"on, no links: blinks", 1, {}, 0, 0, "....####", 831},
        {"on, a used link off: steady", 1, {kLinkA, 0, 0, kLinkB, 0}, 1, 0, "########", 831},
        {"on, every used link on: blinks", 1, {0, kLinkA, 0, 0, kLinkB}, 1, 2, "....####", 831},
        {"off, no links: dark", 0, {}, 1, 1, "........", 832},
        {"off, every link off: dark", 0, {kLinkA, kLinkB, 0, 0, 0}, 0, 0, "........", 832},
        {"off, a link on: blinks", 0, {kLinkA, kLinkB, 0, 0, 0}, 0, 1, "....####", 832},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // All three switches are written for each case, since their states would otherwise carry
        // over from the case before.
        SwitchStates_Set_465FF0(kInput, c.input);
        SwitchStates_Set_465FF0(kLinkA, c.a);
        SwitchStates_Set_465FF0(kLinkB, c.b);
        StatusLight* light = Make(Showing(c.links));
        std::string shown;
        for (u32 frame = 800; frame < 808; ++frame)
        {
            // Frame leaves the counter alone, so the test sets it by hand to choose the point in
            // the blink.
            sGnFrame_5C1B84 = frame;
            Frame(light);
            shown += Shown(light) ? '#' : '.';
            // Checked on dark frames too: blinking changes only the render bit, never the picture.
            EXPECT_EQ(light->mAnimation.mFrameTableOffset, TableOf(c.anim)) << "frame " << frame;
        }
        EXPECT_EQ(shown, c.shown);
        Destroy(light);
    }
}

TEST_F(StatusLightTest, ItFollowsItsSwitchesFromFrameToFrame)
{
    StatusLight* light = Make(Showing({kLinkA}));
    // Frame 5 lies in the shown half of a blink, so the lamp being hidden further down means it is
    // dark, not between flashes.
    sGnFrame_5C1B84 = 5;
    SwitchStates_Set_465FF0(kInput, 1);
    Frame(light);
    EXPECT_EQ(light->mAnimation.mFrameTableOffset, TableOf(831));
    EXPECT_TRUE(Shown(light)) << "steady while its link is off";
    SwitchStates_Set_465FF0(kInput, 0);
    Frame(light);
    EXPECT_EQ(light->mAnimation.mFrameTableOffset, TableOf(832));
    EXPECT_FALSE(Shown(light));
}

// At full size x goes from 520 to 512 and y to the floor less 56: 160 - 56 = 104. At half size x
// goes to 524 and the height halves: 140 - 28 = 112. With no floor found, x still moves but y
// stays at 120. Keeping its place leaves both alone.
TEST_F(StatusLightTest, ALampFortyAboveAFloorHangsFiftySixAboveItAtFullSizeUnlessItKeepsItsPlace)
{
    struct Case
    {
        const char* what;
        s16 scale;
        u16 keep;
        std::vector<Fixtures::PathLineDesc> lines;
        // Fixed point with 16 fraction bits: 0x10000 is 1, 0x8000 is a half.
        s32 scaleRaw;
        s16 layer;
        s16 plane;
        s32 x;
        s32 y;
    };
    const Case cases[] = {
        {"full size, a floor 40 below", 0, 0, {Floor(400, 700, 160)}, 0x10000, 27, 1, 512, 104},
        {"full size, keeping its place", 0, 1, {Floor(400, 700, 160)}, 0x10000, 27, 1, 520, 120},
        {"full size, the floor out of reach", 0, 0, {Floor(400, 700, 177)}, 0x10000, 27, 1, 512, 120},
        // Its search takes half-size floors as well.
        {"full size over a half-size floor", 0, 0, {Floor(400, 700, 160, true)}, 0x10000, 27, 1, 512, 104},
        {"half size, a floor 20 below", 1, 0, {Floor(400, 700, 140, true)}, 0x8000, 8, 0, 524, 112},
        {"half size, keeping its place", 1, 3, {Floor(400, 700, 140, true)}, 0x8000, 8, 0, 520, 120},
        {"half size over a full-size floor", 1, 0, {Floor(400, 700, 140)}, 0x8000, 8, 0, 524, 120},
        {"scale 2 is full size", 2, 0, {Floor(400, 700, 160)}, 0x10000, 27, 1, 512, 104},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StatusLight* light = Make(Showing({}, c.scale, c.keep), c.lines);
        EXPECT_EQ(light->mSpriteScale.fpValue, c.scaleRaw);
        EXPECT_EQ(light->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(light->mScale, c.plane);
        EXPECT_EQ(light->mPosX, FP(c.x));
        // The ray's hit point lies on the line to within the ray's precision.
        EXPECT_NEAR(FP_GetDouble(light->mPosY), c.y, 0.25);
        // The tolerance above would let a centre that drifted slightly pass, so this asks for
        // exactly 120 where the centre is kept, and for something else where a floor was found.
        EXPECT_EQ(FP_Equal(light->mPosY, FP(120)), c.y == 120) << "the centre kept exactly";
        EXPECT_EQ(light->mHomeX, light->mPosX);
        EXPECT_EQ(light->mHomeY, light->mPosY);
        Destroy(light);
    }
}

TEST_F(StatusLightTest, TheTweakOffsetsMoveWhereItIsDrawnNotWhereItBelongs)
{
    StatusLight* light = Make(Showing(), {Floor(400, 700, 160)});
    const FixedPoint homeX = light->mHomeX;
    const FixedPoint homeY = light->mHomeY;
    sTweakX_5C1BD0 = 3;
    sTweakY_5C1BD4 = -2;
    // Two frames, because an offset added to the current position instead of the home one would
    // pass the first and reach homeX + 6 on the second.
    for (s32 frame = 0; frame < 2; ++frame)
    {
        Frame(light);
        EXPECT_EQ(light->mPosX, FP_Add(homeX, FP(3))) << "frame " << frame;
        EXPECT_EQ(light->mPosY, FP_Add(homeY, FP(-2))) << "frame " << frame;
    }
    EXPECT_EQ(light->mHomeX, homeX);
    EXPECT_EQ(light->mHomeY, homeY);
    sTweakX_5C1BD0 = 0;
    sTweakY_5C1BD4 = 0;
    Frame(light);
    EXPECT_EQ(light->mPosX, homeX);
    EXPECT_EQ(light->mPosY, homeY);
}

TEST_F(StatusLightTest, EveryCameraChangeEndsItAndItsRecordIsBuiltAgain)
{
    StatusLight* light = Make(Showing());
    // Level and path stay the same, so this is the mildest change, a move between cameras of one
    // path.
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    light->vScreenChanged();
    EXPECT_TRUE(light->mFlags.Get(BaseGameObject::kDead)) << "even within the path";
    // Destroying the lamp must clear the record's exists and used-up flags, or it could not be
    // built again on return.
    ExpectRecordFreedOnDestroy(light, kKind);
}

TEST_F(StatusLightTest, ARecordTooShortForItsFieldsIsFatal)
{
    // 28 bytes: the fifth link at 28 and the keep-position flag at 30 are missing.
    const std::string message = FatalOfShortRecord(Fixtures::StatusLightRecord(kX1, kY1, kX2, kY2, Showing()), 12,
                                                   kKind, &StatusLight::ctor_4D5250);
    // 97 is the record's type number, and 28 is the first field past the cut, so the error names
    // the earliest missing field.
    EXPECT_NE(message.find("kind 97"), std::string::npos) << message;
    EXPECT_NE(message.find("too short for its field at 28"), std::string::npos) << message;
}

} // namespace

} // namespace StatusLightTests
