/*
 * Checks the screen that scrolls level messages through a text window, from the message lookup to
 * the primitives on layer 24. The usual test registers a message list for level 0, path 1, builds
 * a screen from one record, then steps and renders it by hand and compares its fields, glyphs and
 * sounds. Message table, switch states, palette slots and loaded font are global, so a list has to
 * be registered before its screen is built. The last test needs no screen and reads messages out
 * of level archives.
 */
#include "Mechanisms/LCDScreen.hpp"

#include "Animation/Animation.hpp"
#include "Core/SwitchStates.hpp"
#include "Input/Input.hpp"
#include "Map/PathDataOverrides.hpp"
#include "Map/PathTables.hpp"
#include "Mechanisms/LCDMessages.hpp"
#include "Math/Math.hpp"
#include "Psx/PsxCd.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/IRenderer.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Mechanisms/ScreenTextTest.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/GameFolder.hpp"
#include "fixtures/Mivo/LCDScreenFiles.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace LCDScreenTests {

namespace {

constexpr TlvTypes kKind = TlvTypes::LCD_60;
constexpr u16 kSwitch = 50;
// The text window, in the camera's cell (1, 0): 45 to 225 on the 368-wide screen.
constexpr s16 kX1 = 420;
constexpr s16 kY1 = 100;
constexpr s16 kX2 = 600;
constexpr s16 kY2 = 130;
constexpr s32 kScreenX = (45 * 40) / 23;
constexpr s32 kScreenY = (kY1 + kY2) / 2 - 7;
constexpr s32 kWindowWidth = (180 * 40) / 23;

const std::string kFirstWarning = "LCD message out of bounds, using first message for id: ";
const std::string kTableWarning = "LCD message out of bounds using original message table id: ";

// Owns the message list the screens read. A test calls UseMessages and sets its switch before
// Make, since the constructor already picks the first text to show.
class LCDScreenTest : public ScreenTextTest
{
protected:
    void TearDown() override
    {
        // The table is global, so without this the next test would begin with this test's list
        // registered. It is cleared while mList still exists, as members are destroyed only after
        // TearDown.
        LCDMessages::SetMessage(nullptr, 0, 1);
        ScreenTextTest::TearDown();
    }

    // The messages of the world's path (level 0, path 1) from now on.
    void UseMessages(std::vector<std::string> messages)
    {
        mList = std::make_unique<Fixtures::PathMessageList>(std::move(messages));
        LCDMessages::SetMessage(mList->Table(), 0, 1);
    }

    LCDScreen* Make(const Fixtures::LCDScreenFields& fields)
    {
        World(Fixtures::LCDScreenRecord(kX1, kY1, kX2, kY2, fields));
        return Build(kKind, &LCDScreen::ctor_460680);
    }

    // Ids left out stay 0. Equal random ids leave a single choice: 2 and 2 can only give message
    // 2, which keeps chance out of the tests.
    static Fixtures::LCDScreenFields Showing(u16 message, u16 randomMin = 0, u16 randomMax = 0, u16 alternative = 0)
    {
        Fixtures::LCDScreenFields fields;
        fields.messageId = message;
        fields.randomMinId = randomMin;
        fields.randomMaxId = randomMax;
        fields.alternativeMessageId = alternative;
        fields.switchId = kSwitch;
        return fields;
    }

    void Render(LCDScreen* screen)
    {
        ClearOt();
        screen->vRender(mOt);
    }

    // Frames until the screen holds another message; the frames taken, or nothing past the limit.
    static std::optional<s32> RunToNextMessage(LCDScreen* screen, s32 limit = 400)
    {
        // A copy, since the screen's text changes under way. Contents are compared, so two
        // messages in a row with the same text would count as no change; the lists used with this
        // have different texts.
        const std::string before = screen->mMessage;
        for (s32 frame = 1; frame <= limit; ++frame)
        {
            Step(screen);
            if (before != screen->mMessage)
            {
                return frame;
            }
        }
        return std::nullopt;
    }

    std::unique_ptr<Fixtures::PathMessageList> mList;
};

// An id is good from 1 up to one below the list's count: with three messages, 1 and 2 give their
// own text and 3 falls back to the first. That is why the screens' lists further down end with a
// text that is not shown.
TEST_F(LCDScreenTest, MessagesComeFromThePathsListOrTheBuiltInTableAndFallBackWithAWarning)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> list; // empty: the path has no list
        // Tells a registered list without messages from no list at all. The list member is empty
        // in both cases, and both lead to the built-in table.
        bool emptyList;
        u32 id;
        std::string text;
        std::string warning;
    };
    // The built-in table reaches up to id 100, which exists but has no text and so gives no
    // warning; 101 is the first id past its end and gives one.
    const Case cases[] = {
        {"list of 3, id 1", {"ONE", "TWO", "THREE"}, false, 1, "ONE", ""},
        {"list of 3, id 2", {"ONE", "TWO", "THREE"}, false, 2, "TWO", ""},
        {"list of 3, id 5: its first message", {"ONE", "TWO", "THREE"}, false, 5, "ONE", kFirstWarning + "5"},
        {"list of 3, id 3: not below the count", {"ONE", "TWO", "THREE"}, false, 3, "ONE", kFirstWarning + "3"},
        {"list of 3, id 0: the count is no text", {"ONE", "TWO", "THREE"}, false, 0, "ONE", kFirstWarning + "0"},
        {"list of 1, id 0", {"ONLY"}, false, 0, "ONLY", kFirstWarning + "0"},
        {"empty list: the built-in table", {}, true, 2, LCDMessages::BuiltInMessage(2), ""},
        {"no list, id 150: empty", {}, false, 150, "", kTableWarning + "150"},
        {"no list, id 101: empty", {}, false, 101, "", kTableWarning + "101"},
        {"no list, id 100", {}, false, 100, "", ""},
        {"no list, id 1", {}, false, 1, LCDMessages::BuiltInMessage(1), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (!c.list.empty() || c.emptyList)
        {
            UseMessages(c.list);
        }
        else
        {
            LCDMessages::SetMessage(nullptr, 0, 1);
        }
        Fixtures::LogCapture log;
        EXPECT_EQ(std::string(LCDMessages::GetMessageA(0, 1, c.id)), c.text);
        std::vector<std::string> warnings;
        for (const std::string& line : log.Lines())
        {
            if (line.find("LCD message") != std::string::npos)
            {
                warnings.push_back(line);
            }
        }
        if (c.warning.empty())
        {
            // What follows << is evaluated only when the check fails, so front() is not called on
            // an empty vector.
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        }
        else
        {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(" [W] " + c.warning), std::string::npos) << warnings[0];
            // The search above would also accept a longer number, such as 50 where 5 is expected.
            // Requiring the line to end with the warning rules that out.
            EXPECT_EQ(warnings[0].substr(warnings[0].size() - c.warning.size()), c.warning) << warnings[0];
        }
    }
}

TEST_F(LCDScreenTest, TheBuiltInTableIsEmptyAtIts31IdsAndScrollsTheOthersInFromTheRight)
{
    s32 empty = 0;
    for (u32 id = 0; id < LCDMessages::kBuiltInMessageCount; ++id)
    {
        SCOPED_TRACE(id);
        const std::string text = LCDMessages::BuiltInMessage(id);
        // Id 0, then 20 ids, then 6, then those from 97 on. The total of 31 checked below leaves 4
        // for the last group, so it also pins the table's end at id 100.
        const bool knownEmpty = id == 0 || (id >= 29 && id <= 48) || (id >= 89 && id <= 94) || id >= 97;
        if (knownEmpty)
        {
            EXPECT_EQ(text, "");
            ++empty;
            continue;
        }
        // Ends the test before the index below could run past a short text. The two checks after
        // it together mean exactly kLeadingSpaces blanks, no more and no fewer.
        ASSERT_GT(text.size(), LCDMessages::kLeadingSpaces);
        EXPECT_EQ(text.substr(0, LCDMessages::kLeadingSpaces), std::string(LCDMessages::kLeadingSpaces, ' '));
        EXPECT_NE(text[LCDMessages::kLeadingSpaces], ' ');
    }
    EXPECT_EQ(empty, 31);
}

TEST_F(LCDScreenTest, ItShowsItsMainOrAlternativeMessageWithButtonNamesInItsPlace)
{
    // Code 6 is the action command's (bit 5), on the keyboard here.
    char savedName[sizeof(sKeyboardDisplayKeyNames_5C9E30[0])];
    std::memcpy(savedName, sKeyboardDisplayKeyNames_5C9E30[5], sizeof(savedName));
    const auto savedJoystick = sJoystickEnabled_5C9F70;
    std::strcpy(sKeyboardDisplayKeyNames_5C9E30[5], "Ctrl");
    sJoystickEnabled_5C9F70 = 0;

    UseMessages({"MAIN \x06 HERE", "RANDOM", "ALTERNATIVE", "UNUSED"});
    struct Case
    {
        s8 switchValue;
        const char* text;
    };
    // The switch is read while the screen is built, so each case sets it first and makes a screen
    // of its own. Value 0 picks id 1 and value 1 picks id 3.
    for (const Case& c : {Case{0, "MAIN Ctrl HERE"}, Case{1, "ALTERNATIVE"}})
    {
        SCOPED_TRACE(c.text);
        SwitchStates_Set_465FF0(kSwitch, c.switchValue);
        LCDScreen* screen = Make(Showing(1, 2, 2, 3));
        EXPECT_EQ(std::string(screen->mMessage), c.text);
        EXPECT_EQ(screen->mLeading, screen->mMessage);
        EXPECT_EQ(screen->mScrollOffset, 0);
        EXPECT_EQ(screen->mMessageId, 1);
        EXPECT_EQ(screen->mRandomMinId, 2);
        EXPECT_EQ(screen->mRandomMaxId, 2);
        EXPECT_EQ(screen->mAlternativeMessageId, 3);
        EXPECT_EQ(screen->mSwitchId, kSwitch);
        // The opening message is the main or the alternative one; this flag says that a random one
        // comes next.
        EXPECT_EQ(screen->mNextIsRandom, 1);
        EXPECT_EQ(screen->mTlvInfo, Info(kKind));
        EXPECT_EQ(screen->mRecordHead.mTopLeft.x, kX1);
        EXPECT_EQ(screen->mRecordHead.mBottomRight.y, kY2);
        EXPECT_TRUE(screen->mFlags.Get(BaseGameObject::kDrawable));
        Destroy(screen);
    }

    std::memcpy(sKeyboardDisplayKeyNames_5C9E30[5], savedName, sizeof(savedName));
    sJoystickEnabled_5C9F70 = savedJoystick;
}

TEST_F(LCDScreenTest, AMessageScrollsThreePixelsAFrameOneCharacterAtATime)
{
    UseMessages({"AB", "X"});
    LCDScreen* screen = Make(Showing(1));
    // A glyph's index is its character code less 31, so 'A' (65) is entry 34. Each character takes
    // its glyph's width plus 2 pixels.
    const s32 widthOfA = sFont2Atlas_551FD8['A' - 31].width + 2;
    ASSERT_EQ(screen->mLeadingWidth, widthOfA);

    s32 frame = 0;
    // Each pass draws at offset 3 * frame, then moves on. If 'A' took 10 pixels, passes 0 to 3
    // would draw it at 78, 75, 72 and 69; the next offset, 12, exceeds 10, so 'B' leads with 2
    // left over. An offset equal to the width still keeps 'A', hence <=.
    for (; frame * 3 <= widthOfA; ++frame)
    {
        SCOPED_TRACE(frame);
        Render(screen);
        EXPECT_EQ(TextOn(24, sFont2Context_5BC5D8), "AB");
        ASSERT_FALSE(GlyphsOn(24).empty());
        EXPECT_EQ(GlyphsOn(24).front()->mX0, kScreenX - 3 * frame);
        Step(screen);
    }
    // 'A' has gone: 'B' leads, the offset carried over.
    EXPECT_EQ(screen->mLeading, screen->mMessage + 1);
    EXPECT_EQ(screen->mScrollOffset, 3 * frame - widthOfA);
    EXPECT_EQ(screen->mLeadingWidth, sFont2Atlas_551FD8['B' - 31].width + 2);
    Render(screen);
    EXPECT_EQ(TextOn(24, sFont2Context_5BC5D8), "B");
    EXPECT_EQ(GlyphsOn(24).front()->mX0, kScreenX - screen->mScrollOffset);
}

TEST_F(LCDScreenTest, ItsMessagesTakeTurnsWithRandomOnesInTheOtherPalette)
{
    UseMessages({"MAIN", "RANDOM", "SWITCHED", "UNUSED"});
    LCDScreen* screen = Make(Showing(1, 2, 2, 3));
    // Both slots are noted while the main message shows, because the one the text drawer uses is
    // expected to change with the turns.
    const PSX_RECT textSlot = screen->mFont.mPalRect;
    const LCDScreen::PaletteRecord screenSlot = screen->mPalette;
    ASSERT_EQ(screenSlot.inUse, 1);
    ASSERT_EQ(screenSlot.colours, 16);
    ASSERT_FALSE(screenSlot.x == textSlot.x && screenSlot.y == textSlot.y);
    // The colours as the renderer puts them into video memory, uploaded into a slot of their own.
    const auto asUploaded = [](const std::array<u16, 16>& colours) {
        std::array<u8, 32> bytes{};
        for (std::size_t i = 0; i < colours.size(); ++i)
        {
            // Low byte first: 0xCE65 goes in as 0x65, 0xCE.
            bytes[2 * i] = static_cast<u8>(colours[i] & 0xFF);
            bytes[2 * i + 1] = static_cast<u8>(colours[i] >> 8);
        }
        PalAllocRecord slot = {0, 0, 16};
        IRenderer* renderer = IRenderer::GetRenderer();
        // EXPECT and not ASSERT, which returns without a value and would not compile in a lambda
        // that returns one.
        EXPECT_TRUE(renderer->PalAlloc(slot));
        renderer->PalSetData(slot, bytes.data());
        const std::vector<u16> words = ReadVram({slot.x, slot.y, 16, 1});
        renderer->PalFree(slot);
        return words;
    };
    const std::array<u16, 16> textColours = {0x0000, 0x8001, 0x8401, 0x8420, 0x8021, 0x8420, 0x8421, 0xCE65,
                                             0x8C65, 0xB18C, 0x8E60, 0xCE64, 0xCE65, 0x98D7, 0xA114, 0xD818};
    // Differs from the text colours only in entries 7 and 10.
    const std::array<u16, 16> screenColours = {0x0000, 0x8001, 0x8401, 0x8420, 0x8021, 0x8420, 0x8421, 0x8405,
                                               0x8C65, 0xB18C, 0x9413, 0xCE64, 0xCE65, 0x98D7, 0xA114, 0xD818};
    EXPECT_EQ(ReadVram(textSlot), asUploaded(textColours));
    EXPECT_EQ(ReadVram({screenSlot.x, screenSlot.y, 16, 1}), asUploaded(screenColours));
    const u16 textClut = static_cast<u16>(PSX_getClut_4F6350(textSlot.x, textSlot.y));
    const u16 screenClut = static_cast<u16>(PSX_getClut_4F6350(screenSlot.x, screenSlot.y));

    // Turned on while the main message scrolls: the random one still follows, then the switched one.
    Step(screen);
    SwitchStates_Set_465FF0(kSwitch, 1);
    struct Shown
    {
        const char* text;
        u16 clut;
    };
    // The switch is read again whenever a chosen message is due, not just at construction: it was
    // off for MAIN and gives SWITCHED two turns later.
    const Shown expected[] = {{"RANDOM", screenClut}, {"SWITCHED", textClut}, {"RANDOM", screenClut}};
    for (const Shown& e : expected)
    {
        SCOPED_TRACE(e.text);
        ASSERT_TRUE(RunToNextMessage(screen).has_value());
        EXPECT_EQ(std::string(screen->mMessage), e.text);
        Render(screen);
        const auto glyphs = GlyphsOn(24);
        ASSERT_FALSE(glyphs.empty());
        for (const Poly_FT4* glyph : glyphs)
        {
            EXPECT_EQ(glyph->mClut, e.clut);
        }
    }
    EXPECT_EQ(screen->mPalette.inUse, 1);
}

TEST_F(LCDScreenTest, EverySecondCharacterThatComesIntoViewTicksSound73)
{
    UseMessages({"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ", "X"});
    LCDScreen* screen = Make(Showing(1));
    Fixtures::SoundCalls sounds;
    s32 changes = 0;
    const char* last = screen->mLastSlice;
    for (s32 frame = 0; frame < 60; ++frame)
    {
        Step(screen);
        if (screen->mLastSlice != last)
        {
            ++changes;
            last = screen->mLastSlice;
        }
    }
    ASSERT_GT(changes, 6);
    // The first change ticks, then every second one after it: 7 changes give (7 + 1) / 2 = 4
    // ticks, and 8 give 4 as well.
    ASSERT_EQ(static_cast<s32>(sounds.Definitions().size()), (changes + 1) / 2);
    for (const auto& tick : sounds.Definitions())
    {
        EXPECT_EQ(tick.def, &sSfxEntries_55C2A0[73]);
        EXPECT_EQ(tick.left, sSfxEntries_55C2A0[73].mDefaultVolume);
    }

    // Spaces come in silently.
    UseMessages({std::string(80, ' '), "X"});
    LCDScreen* blank = Make(Showing(1));
    // Cleared after the screen is built, so only its steps can add sounds.
    sounds.Clear();
    for (s32 frame = 0; frame < 60; ++frame)
    {
        Step(blank);
    }
    EXPECT_TRUE(sounds.Definitions().empty());
}

TEST_F(LCDScreenTest, ItDrawsOnLayer24ClippedToItsWindowAndNotDuringACameraSwap)
{
    UseMessages({"HELLO", "X"});
    LCDScreen* screen = Make(Showing(1));
    Render(screen);
    const std::vector<PrimHeader*> prims = OnLayer(24);
    // The order matters: the window clip has to precede the glyphs it cuts, and the last clip
    // opens the whole screen again for what is drawn later.
    ASSERT_EQ(prims.size(), 7u) << "window clip, five glyphs, whole-screen clip";

    struct Clip
    {
        s16 x, y, w, h;
    };
    const auto clipOf = [](PrimHeader* p) {
        const auto* clip = reinterpret_cast<const Prim_PrimClipper*>(p);
        return Clip{clip->mX, clip->mY, Prim_PrimClipper_GetWidth(clip), Prim_PrimClipper_GetHeight(clip)};
    };
    ASSERT_EQ(prims.front()->mCode, kClipperCode);
    const Clip window = clipOf(prims.front());
    EXPECT_EQ(window.x, kScreenX);
    EXPECT_EQ(window.y, kScreenY - 12);
    EXPECT_EQ(window.w, kWindowWidth);
    EXPECT_EQ(window.h, 48);
    ASSERT_EQ(prims.back()->mCode, kClipperCode);
    const Clip whole = clipOf(prims.back());
    EXPECT_EQ(whole.x, 0);
    EXPECT_EQ(whole.y, 0);
    EXPECT_EQ(whole.w, 640);
    EXPECT_EQ(whole.h, 240);
    EXPECT_EQ(TextOn(24, sFont2Context_5BC5D8), "HELLO");
    for (const Poly_FT4* glyph : GlyphsOn(24))
    {
        EXPECT_EQ(glyph->mY0, kScreenY);
        EXPECT_EQ((std::array<u8, 3>{glyph->mBase.mR0, glyph->mBase.mG0, glyph->mBase.mB0}),
                  (std::array<u8, 3>{127, 127, 127}))
            << "grey while the font does not flicker";
    }

    // With flicker each glyph's grey moves by up to 40 in each channel: blue, green and red drawn
    // in that order from the same randoms.
    sDisableFontFlicker_5C9304 = 0;
    // The render takes its random numbers by way of this seed. Putting it back afterwards lets the
    // loop below draw the same numbers again and predict each glyph's exact colour.
    const u8 seed = sRandomSeed_5D1E10;
    Render(screen);
    sRandomSeed_5D1E10 = seed;
    for (const Poly_FT4* glyph : GlyphsOn(24))
    {
        const s16 db = Math_RandomRange_496AB0(-40, 40);
        const s16 dg = Math_RandomRange_496AB0(-40, 40);
        const s16 dr = Math_RandomRange_496AB0(-40, 40);
        // 127 plus or minus 40 stays between 87 and 167, so the colour bytes cannot wrap.
        EXPECT_EQ((std::array<s32, 3>{glyph->mBase.mR0, glyph->mBase.mG0, glyph->mBase.mB0}),
                  (std::array<s32, 3>{127 + dr, 127 + dg, 127 + db}));
    }
    sDisableFontFlicker_5C9304 = 1;

    // A swap under way suppresses the whole output, the two clips included.
    sNum_CamSwappers_5C1B66 = 1;
    Render(screen);
    EXPECT_TRUE(OnLayer(24).empty());
}

TEST_F(LCDScreenTest, ScreensShareFontTwoWhileOneExists)
{
    UseMessages({"HI", "X"});
    LCDScreen* first = Make(Showing(1));
    ASSERT_TRUE(sFont2Context_5BC5D8.IsLoaded());
    const PSX_RECT image = sFont2Context_5BC5D8.mVramRect;
    // Built from the record that Make left in the world, so World is not called a second time.
    LCDScreen* second = Build(kKind, &LCDScreen::ctor_460680);
    EXPECT_EQ(sFontType2LoadCount_5BC5E8, 2);
    EXPECT_EQ(sFont2Context_5BC5D8.mVramRect.x, image.x) << "loaded once";
    EXPECT_EQ(sFont2Context_5BC5D8.mVramRect.y, image.y);

    // The font is shared and counted: here the count drops from 2 to 1 and the font stays, so the
    // second screen can still draw. It is released when the count reaches 0.
    Destroy(first);
    EXPECT_EQ(sFontType2LoadCount_5BC5E8, 1);
    ASSERT_TRUE(sFont2Context_5BC5D8.IsLoaded());
    Render(second);
    EXPECT_EQ(TextOn(24, sFont2Context_5BC5D8), "HI");

    Destroy(second);
    EXPECT_EQ(sFontType2LoadCount_5BC5E8, 0);
    EXPECT_FALSE(sFont2Context_5BC5D8.IsLoaded());
}

TEST_F(LCDScreenTest, AFailedPaletteAllocationUploadsAndFreesNothingAndKeepsTheTextPalette)
{
    UseMessages({"MAIN", "RANDOM", "X"});
    // Every palette slot taken but one, which the text drawer gets.
    std::vector<PSX_RECT> taken;
    for (PSX_RECT slot{}; Pal_Allocate_483110(slot, 16);)
    {
        taken.push_back(slot);
    }
    ASSERT_FALSE(taken.empty());
    // One free slot for a screen that wants two: the text drawer asks first and gets it, and the
    // screen's own request fails.
    Pal_free_483390({taken.back().x, taken.back().y}, 16);
    const PSX_RECT origin = {0, 0, 16, 1};
    // (0, 0) is a real place in video memory. Marked words there show whether a palette that got
    // no slot was uploaded to it all the same.
    FillVram(origin, kSentinel);

    Fixtures::LogCapture log;
    LCDScreen* screen = Make(Showing(1, 2, 2));
    EXPECT_TRUE(log.Contains("PalAlloc failed"));
    EXPECT_EQ(screen->mPalette.inUse, 0);
    EXPECT_EQ(ReadVram(origin), std::vector<u16>(16, kSentinel)) << "nothing uploaded at (0, 0)";
    const PSX_RECT textSlot = screen->mFont.mPalRect;
    EXPECT_EQ(textSlot.x, taken.back().x);
    EXPECT_EQ(textSlot.y, taken.back().y);

    // The first change brings the random message, the second the main one again. Neither may move
    // the drawer away from its only slot.
    for (s32 message = 0; message < 2; ++message)
    {
        ASSERT_TRUE(RunToNextMessage(screen).has_value());
        EXPECT_EQ(screen->mFont.mPalRect.x, textSlot.x);
        EXPECT_EQ(screen->mFont.mPalRect.y, textSlot.y);
    }
    Destroy(screen);
    EXPECT_EQ(ReadVram(origin), std::vector<u16>(16, kSentinel));
    // Only the text drawer's slot came back.
    PSX_RECT again{};
    // One success, then one failure. Had the screen also freed a slot it never got, the second
    // request could succeed too.
    EXPECT_EQ(Pal_Allocate_483110(again, 16), 1);
    EXPECT_EQ(Pal_Allocate_483110(again, 16), 0);
}

TEST_F(LCDScreenTest, ItEndsOnADeathResetAndOnEveryCameraChangeAndFreesItsRecord)
{
    LCDScreen* reset = Make(Showing(1));
    RaisedLastFrame(kEventDeathReset, reset);
    reset->vUpdate();
    EXPECT_TRUE(reset->mFlags.Get(BaseGameObject::kDead));
    Destroy(reset);

    LCDScreen* camera = Make(Showing(1));
    // Next equals current for level and path, so just the camera changes, and even that ends the
    // screen.
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    camera->vScreenChanged();
    EXPECT_TRUE(camera->mFlags.Get(BaseGameObject::kDead));
    ExpectRecordFreedOnDestroy(camera, kKind);
}

TEST_F(LCDScreenTest, ARecordTooShortForItsSwitchIsFatal)
{
    // The 8 bytes left after the record's head end where the field at 24 would begin, and the
    // constructor has to stop there instead of reading on.
    const std::string message =
        FatalOfShortRecord(Fixtures::LCDScreenRecord(kX1, kY1, kX2, kY2, Showing(1)), 8, kKind, &LCDScreen::ctor_460680);
    EXPECT_NE(message.find("kind 60"), std::string::npos) << message;
    EXPECT_NE(message.find("too short for its field at 24"), std::string::npos) << message;
}

// A level's path bundle gives a compiled path its messages; nothing else of the path changes. The
// menu's path and the first level's, which the sample folder plays.
TEST(LCDScreenMessageListFileTest, APathsMessagesComeFromItsLevelsPathBundle)
{
    // Declared before cwd and so destroyed after it: the old working directory is back before the
    // folder is removed.
    Fixtures::TempDir dir;
    Fixtures::ScopedWorkingDirectory cwd(dir.path());
    ASSERT_TRUE(Fixtures::ResetCdEmulation());
    ResourceManager::Init_49BCE0();
    Path_Init_Tables();

    const std::vector<std::string> messages = {"PRESS \x06 NOW", "SECOND"};
    for (const s16 level : {0, 1})
    {
        SCOPED_TRACE(level);
        const LevelIds id = static_cast<LevelIds>(level);
        // Taken by value, because loading changes these tables and a reference would compare the
        // new data with itself.
        const PathData before = *Path_Get_Bly_Record_460F30(id, 1)->pathData;
        Fixtures::WriteLevelArchiveFile(
            dir.path(), level,
            {{Path_Get_PathBnd_Name(id), Fixtures::WriteResourceChain({Fixtures::PathMessageListResource(id, 1, messages)})}});
        Path_Set_NewData_FromLvls();

        // The control code is still in the text: button names are put in by the screen, not by the
        // lookup.
        EXPECT_EQ(std::string(LCDMessages::GetMessageA(level, 1, 1)), messages[0]);
        EXPECT_EQ(std::string(LCDMessages::GetMessageA(level, 1, 2)), messages[0]) << "not below the count of 2";
        const PathData& after = *Path_Get_Bly_Record_460F30(id, 1)->pathData;
        EXPECT_EQ(after.right, before.right);
        EXPECT_EQ(after.bottom, before.bottom);
        EXPECT_EQ(after.objectOffset, before.objectOffset);
        EXPECT_EQ(after.indexTableOffset, before.indexTableOffset);
        EXPECT_EQ(after.jexStartX, before.jexStartX);
        EXPECT_EQ(after.jexStartY, before.jexStartY);
    }

    // Closed before dir goes, since some systems refuse to remove a file that is still open.
    PSX_CD_CloseFile();
    LCDMessages::SetMessage(nullptr, 0, 1);
    LCDMessages::SetMessage(nullptr, 1, 1);
    // The tables are global, so the compiled contents are restored for later tests.
    Path_Init_Tables();
}

} // namespace

} // namespace LCDScreenTests
