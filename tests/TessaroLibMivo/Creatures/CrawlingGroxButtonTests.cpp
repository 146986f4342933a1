/*
 * Builds a button from a path record in a small test world, presses it, and checks what the next
 * update does to its switch, sounds, events and animation. Make lays out the world and runs the
 * constructor on the record in it. UseButton_414C60 only marks the press and changes the picture;
 * the update carries it out, so a test runs one before it expects the switch to change. The
 * switch's state lives outside the button and outlasts it, which is why the tests that press a
 * button set it to a known value first.
 */
#include "Creatures/CrawlingGroxButton.hpp"

#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Map/Path.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/CrawlingGroxButtonFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace CrawlingGroxButtonTests {

namespace {

using Fixtures::FatalOf;
using LivingWorld::TableOf;

// The record, in the camera's cell (1, 0): its bottom middle is (520, 140).
constexpr s16 kX1 = 500;
constexpr s16 kY1 = 100;
// The middle of 500 and 541 is 520.5, which the build test expects cut down to 520.
constexpr s16 kX2 = 541;
// The bottom edge is where the button stands. With the top edge at 100, a button placed by the
// wrong edge fails the position check.
constexpr s16 kY2 = 140;

constexpr s16 kSwitch = 5;
// An index into sSfxEntries_55C2A0, the same numbering that HeardIn gives back.
constexpr s32 kSfxClick = 63;

class CrawlingGroxButtonTest : public LivingWorldTest
{
protected:
    // Effect id, left and right volumes asked for.
    using Heard = std::tuple<s32, s16, s16>;

    void SetUp() override
    {
        // Runs before any Make, so the animation resource already lies in the heap when a button's
        // constructor is called.
        LivingWorldTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::CrawlingGroxButtonAnimation()).bytes,
                  Fixtures::kCrawlingGroxButtonResourceId);
    }

    // The empty first list leaves the first camera cell without records; the button goes into the
    // second one.
    void World(const Fixtures::PathRecordDesc& button)
    {
        UseWorld({}, {{}, {button}});
        // Records are reset through the level table's entry for the world's path.
        *mLevelEntry = mData;
    }

    // Looked up afresh on each call and by type alone, which is enough because the world holds a
    // single record of this type.
    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::NakedGroxButton_107, 0); }
    // This number is handed to the constructor, kept in the button's mTlvInfo, and names the
    // record in the log.
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    // Each call lays out the world anew, so a loop destroys its button before making the next one.
    CrawlingGroxButton* Make(const Fixtures::CrawlingGroxButtonFields& fields)
    {
        World(Fixtures::CrawlingGroxButtonRecord(kX1, kY1, kX2, kY2, fields));
        auto* button = mivo_new<CrawlingGroxButton>();
        button->ctor_4148F0(Record(), static_cast<s32>(Info()));
        return button;
    }

    // Action 2 flips the switch: onSound is the row for a change to 1, offSound the one for a
    // change to 0. Tests that need action 0, which sets the switch, overwrite the field
    // afterwards.
    static Fixtures::CrawlingGroxButtonFields Toggling(s16 onSound, s16 offSound, s16 direction = 0)
    {
        Fixtures::CrawlingGroxButtonFields fields;
        fields.switchId = kSwitch;
        fields.action = 2;
        fields.onSound = onSound;
        fields.offSound = offSound;
        fields.soundDirection = direction;
        return fields;
    }

    // Keeps the order in which the sounds were asked for, so comparing the lists also checks that
    // the click comes before the row's sound.
    static std::vector<Heard> HeardIn(const Fixtures::SoundCalls& calls)
    {
        std::vector<Heard> heard;
        for (const auto& d : calls.Definitions())
        {
            // The distance from the table's start is the effect id; this needs each definition to
            // be an entry of that table.
            heard.emplace_back(static_cast<s32>(d.def - sSfxEntries_55C2A0), d.left, d.right);
        }
        return heard;
    }

    // Reads the volume from the table, so the expectation follows the click's default and is the
    // same on both sides.
    static Heard Click()
    {
        const s16 volume = sSfxEntries_55C2A0[kSfxClick].mDefaultVolume;
        return {kSfxClick, volume, volume};
    }

    // A press and the update that carries it out; the sounds of that update.
    std::vector<Heard> PressAndUpdate(CrawlingGroxButton* button, Fixtures::SoundCalls& sounds)
    {
        button->UseButton_414C60();
        // Cleared after the press and before the frame, so only the update's sounds are returned,
        // not those of earlier presses.
        sounds.Clear();
        Frame(button);
        return HeardIn(sounds);
    }
};

TEST_F(CrawlingGroxButtonTest, AButtonIsBuiltUpAtTheBottomMiddleOfItsRecordAtItsScale)
{
    struct Case
    {
        s16 scale;
        // Fixed point with 16 fraction bits: 0x10000 is 1.0 and 0x8000 is 0.5.
        s32 scaleRaw;
        s16 layer;
        s16 plane;
    };
    // Scale 2 keeps the base's defaults: full size on layer 27.
    const Case cases[] = {{0, 0x10000, 25, 1}, {1, 0x8000, 6, 0}, {2, 0x10000, 27, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        // Sounds 1 and 2 and direction 3 all differ, so fields read from each other's places would
        // show.
        Fixtures::CrawlingGroxButtonFields fields = Toggling(1, 2, 3);
        fields.scale = c.scale;
        CrawlingGroxButton* button = Make(fields);
        EXPECT_EQ(button->Type(), MivoTypes::eCrawlingGroxButton_16);
        EXPECT_FALSE(button->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(button->mTlvInfo, static_cast<s32>(Info()));
        EXPECT_EQ(button->mSpriteScale.fpValue, c.scaleRaw);
        EXPECT_EQ(button->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(button->mScale, c.plane);
        EXPECT_EQ(button->mPosX, FP(520));
        EXPECT_EQ(button->mPosY, FP(kY2));
        EXPECT_EQ(button->mSwitchId, kSwitch);
        EXPECT_EQ(button->mAction, 2);
        EXPECT_EQ(button->mOnSound, 1);
        EXPECT_EQ(button->mOffSound, 2);
        // Not a plain copy: the record's direction 3 is held as 4 in the button.
        EXPECT_EQ(button->mSoundDirection, 4);
        EXPECT_EQ(button->mPressed, 0);
        // Table 514 is the button at rest; a press switches to 515 until the update has carried it
        // out.
        EXPECT_EQ(button->mAnimation.mFrameTableOffset, TableOf(514));
        Destroy(button);
    }
}

TEST_F(CrawlingGroxButtonTest, APressShowsAtOnceAndTakesEffectInTheNextUpdate)
{
    Fixtures::SoundCalls sounds;
    SwitchStates_Set_465FF0(kSwitch, 0);
    CrawlingGroxButton* button = Make(Toggling(1, 2));
    Frame(button);
    EXPECT_TRUE(sounds.Definitions().empty()) << "an update without a press is silent";

    // The press is a flag, not a count. If both presses were carried out, the toggle would go 0,
    // 1, 0 and the switch would end where it began.
    button->UseButton_414C60();
    button->UseButton_414C60();
    EXPECT_EQ(button->mPressed, 1);
    EXPECT_EQ(button->mAnimation.mFrameTableOffset, TableOf(515));
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0) << "nothing happens before the update";
    EXPECT_TRUE(sounds.Definitions().empty());

    sounds.Clear();
    Frame(button);
    // Pressed twice, carried out once.
    EXPECT_EQ(HeardIn(sounds), (std::vector<Heard>{Click(), {25, 95, 152}}));
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1);
    EXPECT_EQ(button->mPressed, 0);
    EXPECT_EQ(button->mAnimation.mFrameTableOffset, TableOf(514));
    // The noises raised in the update are looked up after this reset, and both must name the
    // button as their source.
    Events_Reset_Active_422DA0();
    EXPECT_EQ(Event_Get_422C00(kEventNoise), button);
    EXPECT_EQ(Event_Get_422C00(kEventSuspiciousNoise), button);

    // The toggle back plays the off row.
    EXPECT_EQ(PressAndUpdate(button, sounds), (std::vector<Heard>{Click(), {75, 49, 74}}));
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0);
    Destroy(button);
}

// Row 1 shows the pattern: the left side is 209 or 95, the right 152 or 95. Direction 0 has the
// left at 95, direction 1 the right, direction 2 neither and direction 3 both.
TEST_F(CrawlingGroxButtonTest, TheSoundRowIsSpreadByTheDirectionAndAnUnchangedSwitchOnlyClicks)
{
    struct Case
    {
        const char* what;
        s16 action;
        s16 row;
        s16 direction;
        // For the half size case, 95 * 2 / 3 gives 63 and 152 * 2 / 3 gives 101, fractions
        // dropped.
        s16 scale;
        std::vector<Heard> heard;
    };
    const Case cases[] = {
        {"row 1 direction 0", 0, 1, 0, 0, {Click(), {25, 95, 152}}},
        {"row 1 direction 1", 0, 1, 1, 0, {Click(), {25, 209, 95}}},
        {"row 1 direction 2", 0, 1, 2, 0, {Click(), {25, 209, 152}}},
        {"row 1 direction 3", 0, 1, 3, 0, {Click(), {25, 95, 95}}},
        {"row 2 direction 2", 0, 2, 2, 0, {Click(), {75, 99, 74}}},
        {"row 3 direction 0", 0, 3, 0, 0, {Click(), {48, 25, 60}}},
        {"row 4 direction 1", 0, 4, 1, 0, {Click(), {25, 35, 35}}},
        // Half size: the row at two thirds of each side, the click at its full default.
        {"row 1 direction 0 half size", 0, 1, 0, 1, {Click(), {25, 63, 101}}},
        {"row 0 is none", 0, 0, 0, 0, {Click()}},
        // Switch 5 starts set: setting it changes nothing.
        {"set when already set", 0, 1, 0, 0, {Click()}},
    };
    Fixtures::SoundCalls sounds;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The case is recognised by its text, so renaming it in the table alone would start the
        // switch at 0, and the row's sound would be heard as well.
        const bool alreadySet = std::string(c.what) == "set when already set";
        SwitchStates_Set_465FF0(kSwitch, alreadySet ? 1 : 0);
        Fixtures::CrawlingGroxButtonFields fields = Toggling(c.row, 2, c.direction);
        fields.action = c.action;
        fields.scale = c.scale;
        CrawlingGroxButton* button = Make(fields);
        EXPECT_EQ(PressAndUpdate(button, sounds), c.heard);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1);
        Destroy(button);
    }
}

TEST_F(CrawlingGroxButtonTest, ASetButtonPressedTwicePlaysItsSoundOnlyTheFirstTime)
{
    Fixtures::SoundCalls sounds;
    SwitchStates_Set_465FF0(kSwitch, 0);
    Fixtures::CrawlingGroxButtonFields fields = Toggling(1, 2);
    fields.action = 0;
    CrawlingGroxButton* button = Make(fields);
    EXPECT_EQ(PressAndUpdate(button, sounds), (std::vector<Heard>{Click(), {25, 95, 152}}));
    // The switch is already 1, so the second press changes nothing and leaves just the click.
    EXPECT_EQ(PressAndUpdate(button, sounds), (std::vector<Heard>{Click()}));
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1);
    Destroy(button);
}

TEST_F(CrawlingGroxButtonTest, ASoundRowPastTheTableIsSilentAndNamesTheRecord)
{
    // Rows 0 to 4 are valid; 5 and -1 lie just past either end.
    for (const s16 row : {5, -1})
    {
        SCOPED_TRACE(row);
        Fixtures::SoundCalls sounds;
        // A new capture for each row, so the message for 5 cannot satisfy the check for -1.
        Fixtures::LogCapture log;
        SwitchStates_Set_465FF0(kSwitch, 0);
        CrawlingGroxButton* button = Make(Toggling(row, 2));
        EXPECT_EQ(PressAndUpdate(button, sounds), (std::vector<Heard>{Click()}));
        // A bad row costs only the sound: the switch is still changed.
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1);
        EXPECT_TRUE(log.Contains("crawling guard button of record " + std::to_string(Info())));
        EXPECT_TRUE(log.Contains("sound row " + std::to_string(row) + " is not 0 to 4"));
        Destroy(button);
    }
}

TEST_F(CrawlingGroxButtonTest, APressInTheFrameOfADeathResetIsStillCarriedOut)
{
    Fixtures::SoundCalls sounds;
    SwitchStates_Set_465FF0(kSwitch, 0);
    CrawlingGroxButton* button = Make(Toggling(1, 2));
    // The press has to be pending before the update that sees the reset, since that one update
    // both marks the button dead and sets the switch.
    button->UseButton_414C60();
    RaisedLastFrame(kEventDeathReset, button);
    sounds.Clear();
    button->vUpdate();
    EXPECT_TRUE(button->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1);
    EXPECT_EQ(HeardIn(sounds), (std::vector<Heard>{Click(), {25, 95, 152}}));

    // Gone, its record is built again when its camera comes back; the switch keeps its value.
    Record()->mFlags |= 0x3;
    Destroy(button);
    // Both bits were set just before, so 0 here means that destroying the button cleared them.
    EXPECT_EQ(Record()->mFlags & 0x3, 0);
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1);
}

TEST_F(CrawlingGroxButtonTest, ARecordTooShortForItsLastFieldIsFatalAndBuildsNothing)
{
    Fixtures::PathRecordDesc shortRecord = Fixtures::CrawlingGroxButtonRecord(kX1, kY1, kX2, kY2, Toggling(1, 2));
    // Lengths are whole words: 24 bytes, short of the field at 24.
    shortRecord.payload.resize(8);
    // The 8 bytes of payload bring the record to 24 bytes, so a field at offset 24 would begin
    // right at its end.
    World(shortRecord);
    // Done by hand instead of through Make, which would lay out a full record and not leave a
    // pointer to free after the fatal error.
    auto* bare = mivo_new<CrawlingGroxButton>();
    const std::string message = FatalOf([&] { bare->ctor_4148F0(Record(), static_cast<s32>(Info())); });
    EXPECT_NE(message.find("Path record of kind 107"), std::string::npos) << message;
    EXPECT_NE(message.find("too short for its field at 24"), std::string::npos) << message;
    EXPECT_TRUE(Fixtures::ObjectsOfType<CrawlingGroxButton>(MivoTypes::eCrawlingGroxButton_16).empty());
    // The constructor never finished, so only the memory is given back; Destroy is for buttons
    // that were built.
    mivo_delete_free_495540(bare);
}

} // namespace

} // namespace CrawlingGroxButtonTests
