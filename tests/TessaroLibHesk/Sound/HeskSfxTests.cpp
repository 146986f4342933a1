// The first game's sound-effect table and players, seen through the definitions they hand the
// engine (converted, with the volumes and pitches asked, before the engine's own limits).
#include "Sound/HeskSfx.hpp"

#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/HeskMemory.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "TessaroLibHesk/Sound/HeskSoundRecorder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace HeskSfxTests {

namespace {

using HeskSoundTestSupport::PlayedDefinition;

// Each test calls the sound-effect players and compares what reaches the engine, as listed by
// Played(), with definitions written out by hand. The fixture keeps one game object whose sprite
// scale the tests change, since the players treat half scale as the far plane and lower the volume
// there. Tests that play several sounds in a loop call ForgetSounds first, so a comparison sees
// one play. Full scale stands for the near plane.
constexpr FixedPoint kFullScale = FP_FromInteger(1);
constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);

class HeskSfxTest : public HeskSoundTestSupport::HeskSoundTest
{
public:
    // The test's object sits in no list, so nothing else would destroy it. It goes first, and the
    // base fixture is taken down after it.
    void TearDown() override
    {
        if (mObject)
        {
            mObject->Vdtor(1);
        }
        HeskSoundTest::TearDown();
    }

    // An object outside every list, at the scale.
    Hesk::BaseAnimatedWithPhysicsGameObject* ObjectAt(FixedPoint scale)
    {
        // The object is made on first use and then shared by the whole test. A later call rescales
        // the same object, so the scale must be set right before the play it is meant for, as the
        // cases below do.
        if (!mObject)
        {
            mObject = Hesk::hesk_new<Hesk::BaseAnimatedWithPhysicsGameObject>();
        }
        mObject->mSpriteScale = scale;
        return mObject;
    }

    Hesk::BaseAnimatedWithPhysicsGameObject* mObject = nullptr;
};

// Rows of the table as the engine receives them, played at their own volume and pitch range.
TEST_F(HeskSfxTest, RowsReachTheEngineConvertedWithTheirOwnPitchRange)
{
    // What is expected of one table row once it has been converted. The volume is the row's
    // default, not a volume asked by the caller.
    struct Row
    {
        u8 id;
        s32 program;
        s32 note;
        s32 volume;
        s16 pitchMin;
        s16 pitchMax;
    };
    const Row rows[] = {
        {0, 0, 36, 75, 0, 0},   {6, 2, 60, 127, -1, 1},      {8, 4, 36, 127, 0, 0},   {50, 20, 48, 90, 0, 0},
        {61, 28, 53, 50, 0, 0}, {79, 40, 60, 55, -255, 127}, {107, 80, 36, 90, 0, 0}, {112, 64, 39, 90, -1000, -1000},
    };
    for (const Row& row : rows)
    {
        // Drops the previous row's play, so the list compared below has one entry.
        ForgetSounds();
        // Volume 0 with no object asks for nothing special, and it reaches the engine as 0 on both
        // sides.
        Hesk::SFX_Play_43AD70(row.id, 0, nullptr);
        // The pitch range appears twice: first as part of the definition, then as the range asked
        // for this play. Row 79 therefore expects -255 and 127 in both places, with its default 55
        // kept apart from the asked volumes 0 and 0.
        const std::vector<PlayedDefinition> expected = {
            {0, row.program, row.note, row.volume, row.pitchMin, row.pitchMax, 0, 0, row.pitchMin, row.pitchMax}};
        EXPECT_EQ(Played(), expected) << "sound effect " << static_cast<s32>(row.id);
    }
}

// Each field of the wide record is narrowed to its low byte; the pitches pass whole.
TEST_F(HeskSfxTest, ConversionKeepsTheLowBytesAndBothPitches)
{
    // The first four values do not fit a byte, so narrowing shows: 0x101 becomes 1, 0x250 becomes
    // 0x50 and 0x17F becomes 127. The pitches do not fit one either, so cutting them would show as
    // well.
    const Hesk::SfxDefinition wide = {0x101, 0x250, -200, 0x17F, -1860, 3175};
    const ::SfxDefinition shared = Hesk::ToSharedDefinition(wide);
    EXPECT_EQ(shared.mBlockIdx, 1);
    EXPECT_EQ(shared.mProgram, 0x50);
    EXPECT_EQ(shared.mNote, 56); // -200 is 0x...38
    EXPECT_EQ(shared.mDefaultVolume, 127);
    EXPECT_EQ(shared.mPitchMin, -1860);
    EXPECT_EQ(shared.mPitchMax, 3175);

    // Volumes and pitches given here pass through as asked, 30, 40, 5 and 6, while the
    // definition's own 127 and -1860 to 3175 travel beside them unchanged.
    Hesk::SFX_SfxDefinition_Play_477330(&wide, 30, 40, 5, 6);
    const std::vector<PlayedDefinition> expected = {{1, 0x50, 56, 127, -1860, 3175, 30, 40, 5, 6}};
    EXPECT_EQ(Played(), expected);
}

// The volumes handed to the engine by the four players, for sound effect 50 (default 90).
TEST_F(HeskSfxTest, VolumesFollowTheObjectsPlaneAndTheCameraPosition)
{
    struct Case
    {
        const char* what;
        // The lambdas capture nothing, so they convert to this plain function pointer. The fixture
        // comes in as an argument for those that need ObjectAt.
        s32 (*play)(HeskSfxTest&);
        std::optional<PlayedDefinition> expected; // none: nothing played
    };
    // For the players that take no pitch: sound 50 has the range 0 to 0, so the asked pitches are
    // 0 as well.
    const auto own = [](s16 left, s16 right) {
        return std::optional<PlayedDefinition>(PlayedDefinition{0, 20, 48, 90, 0, 0, left, right, 0, 0});
    };
    // One volume serves both sides, and one pitch becomes both ends of the range.
    const auto pitched = [](s16 volume, s16 pitch) {
        return std::optional<PlayedDefinition>(PlayedDefinition{0, 20, 48, 90, 0, 0, volume, volume, pitch, pitch});
    };
    // On the far plane a volume of zero or less becomes two thirds of the default, 90 to 60, while
    // a given 40 stays. The 43ADE0 player scales both given sides: 90 to 60, and 61 to 40 with the
    // fraction dropped. The far plane is exactly half scale, as raw 0x8001 already counts as near.
    // For the camera, 100 becomes 66 above or below, and to the side the farther ear gets 22.
    const Case cases[] = {
        {"43AD70 default, far plane",
         [](HeskSfxTest& t) { return Hesk::SFX_Play_43AD70(50, 0, t.ObjectAt(kHalfScale)); }, own(60, 60)},
        {"43AD70 default, near plane",
         [](HeskSfxTest& t) { return Hesk::SFX_Play_43AD70(50, 0, t.ObjectAt(kFullScale)); }, own(0, 0)},
        {"43AD70 negative, far plane",
         [](HeskSfxTest& t) { return Hesk::SFX_Play_43AD70(50, -5, t.ObjectAt(kHalfScale)); }, own(60, 60)},
        {"43AD70 negative, near plane",
         [](HeskSfxTest& t) { return Hesk::SFX_Play_43AD70(50, -5, t.ObjectAt(kFullScale)); }, own(-5, -5)},
        {"43AD70 given, far plane",
         [](HeskSfxTest& t) { return Hesk::SFX_Play_43AD70(50, 40, t.ObjectAt(kHalfScale)); }, own(40, 40)},
        {"43AD70 scale just off half",
         [](HeskSfxTest& t) { return Hesk::SFX_Play_43AD70(50, 0, t.ObjectAt(FP_FromRaw(0x8001))); }, own(0, 0)},
        {"43AD70 no object", [](HeskSfxTest&) { return Hesk::SFX_Play_43AD70(50, 0, nullptr); }, own(0, 0)},
        {"43AE60 default, far plane",
         [](HeskSfxTest& t) { return Hesk::SFX_Play_43AE60(50, 0, 300, t.ObjectAt(kHalfScale)); }, pitched(60, 300)},
        {"43AE60 given", [](HeskSfxTest&) { return Hesk::SFX_Play_43AE60(50, 70, -64, nullptr); }, pitched(70, -64)},
        {"43ADE0 far plane", [](HeskSfxTest& t) { return Hesk::SFX_Play_43ADE0(50, 90, 61, t.ObjectAt(kHalfScale)); },
         own(60, 40)},
        {"43ADE0 near plane", [](HeskSfxTest& t) { return Hesk::SFX_Play_43ADE0(50, 90, 61, t.ObjectAt(kFullScale)); },
         own(90, 61)},
        {"43AED0 current camera", [](HeskSfxTest&) { return Hesk::SFX_Play_43AED0(50, 100, CameraPos::eCamCurrent_0); },
         own(100, 100)},
        {"43AED0 above", [](HeskSfxTest&) { return Hesk::SFX_Play_43AED0(50, 100, CameraPos::eCamTop_1); },
         own(66, 66)},
        {"43AED0 below", [](HeskSfxTest&) { return Hesk::SFX_Play_43AED0(50, 100, CameraPos::eCamBottom_2); },
         own(66, 66)},
        {"43AED0 left", [](HeskSfxTest&) { return Hesk::SFX_Play_43AED0(50, 100, CameraPos::eCamLeft_3); },
         own(66, 22)},
        {"43AED0 right", [](HeskSfxTest&) { return Hesk::SFX_Play_43AED0(50, 100, CameraPos::eCamRight_4); },
         own(22, 66)},
        {"43AED0 elsewhere", [](HeskSfxTest&) { return Hesk::SFX_Play_43AED0(50, 100, CameraPos::eCamNone_5); },
         std::nullopt},
        {"43AED0 invalid", [](HeskSfxTest&) { return Hesk::SFX_Play_43AED0(50, 100, CameraPos::eCamInvalid_m1); },
         std::nullopt},
    };
    for (const Case& c : cases)
    {
        ForgetSounds();
        const s32 mask = c.play(*this);
        // Stays empty for a case without an expected play, so the comparison then demands that
        // nothing reached the engine.
        std::vector<PlayedDefinition> expected;
        if (c.expected)
        {
            expected.push_back(*c.expected);
        }
        EXPECT_EQ(Played(), expected) << c.what;
        EXPECT_EQ(mask, 0) << c.what << ": no bank is loaded, no voice plays";
    }
}

// Ids past the table play nothing and say why.
TEST_F(HeskSfxTest, IdsPastTheTablePlayNothing)
{
    // 113 is the first id past the table, whose last row, 112, is played in the first test, and
    // 255 is the largest id a byte can hold.
    for (const u8 id : {u8{113}, u8{255}})
    {
        // A new capture for each id, so that a message about 113 cannot answer for 255.
        Fixtures::LogCapture log;
        EXPECT_EQ(Hesk::SFX_Play_43AD70(id, 0, nullptr), 0);
        EXPECT_EQ(Hesk::SFX_Play_43AE60(id, 50, 0, nullptr), 0);
        EXPECT_EQ(Hesk::SFX_Play_43ADE0(id, 50, 50, nullptr), 0);
        EXPECT_EQ(Hesk::SFX_Play_43AED0(id, 50, CameraPos::eCamCurrent_0), 0);
        EXPECT_TRUE(Played().empty()) << static_cast<s32>(id);
        EXPECT_TRUE(log.Contains("Sound effect " + std::to_string(id) + " has no definition")) << static_cast<s32>(id);
    }
}

} // namespace

} // namespace HeskSfxTests
