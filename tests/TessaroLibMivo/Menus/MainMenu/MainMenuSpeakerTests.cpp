/*
 * Plays the main menu's speaker, the figure that stands, talks and gestures there, frame by frame
 * and checks the row of sMainMenuSpeakerAnims it is on, the sounds it makes and the file held in
 * each resource slot. The fixture serves the menu's files from an archive built in memory, makes a
 * controller on a chosen camera and steps it with SpeakerFrame (speaker alone) or MenuFrame (whole
 * menu). A page's update or Set_Anim_4D05E0 leaves a request in mPendingRow, and a later speaker
 * step starts it, so checks often look at the pending row first and the playing row a frame later.
 * The frame counter and the random seed are globals shared with the menu: the tests read both
 * before a step to foretell gesture times and sparkle places, and the fixture puts them back at
 * the end.
 */
#include "Menus/MainMenu/MainMenuController.hpp"

#include "Animation/AnimResources.hpp"
#include "Creatures/Bostrel/Bostrel.hpp"
#include "Effects/Particle.hpp"
#include "Hero/JexSounds.hpp"
#include "Input/InputCommands.hpp"
#include "Math/Math.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplay.hpp"
#include "TessaroLibMivo/Menus/MainMenu/MainMenuFixture.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/LevelFileLoader.hpp"
#include "fixtures/Mivo/MainMenuFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace MainMenuSpeakerTests {

namespace {

using C = MainMenuController;
namespace Cmd = InputCommands;
using Definition = Fixtures::SoundCalls::Definition;
using Sequence = Fixtures::SoundCalls::Sequence;

constexpr u32 kAnim = ResourceManager::Resource_Anim;

// Long enough for the web spinner's words, said on frames up to 12.
constexpr u16 kLongSpeechFrames = 16;
// The web spinner's words follow the frame shown, so a delay of 2 makes each word sound twice. The
// test of those words also has that 2 written out in its sound counts, which must change along
// with this value.
constexpr u16 kLongSpeechDelay = 2;

// What Math_RandomRange_496AB0(low, high) gives from the seed, the stream left as it stands.
s32 DrawnFrom(u8 seed, s16 low, s16 high)
{
    // A draw moves the global seed on. Without putting it back, foretelling a number here would
    // change the numbers the menu draws afterwards, and the check would disturb what it measures.
    const u8 now = sRandomSeed_5D1E10;
    sRandomSeed_5D1E10 = seed;
    const s32 drawn = Math_RandomRange_496AB0(low, high);
    sRandomSeed_5D1E10 = now;
    return drawn;
}

// Counts the gestures 2, 28, 38 and 42 as idle beside the loops 1, 18, 27, 37 and 41, so a speaker
// in the middle of a gesture already passes as settled. Row 18, the guard's, has no gesture
// partner.
bool IsIdleRow(s16 row)
{
    const s16 idle[] = {1, 2, 18, 27, 28, 37, 38, 41, 42};
    return std::find(std::begin(idle), std::end(idle), row) != std::end(idle);
}

// The web spinner's file with speeches of kLongSpeechFrames frames, each shown kLongSpeechDelay
// game frames; its idle loop loops.
Fixtures::ArchiveFile LongSpindrelFile()
{
    // One 8 by 8 picture serves the whole file. Its 64 texels all use colour 1, which is not zero,
    // so the picture has something to show.
    Fixtures::AnimResourceDesc desc;
    desc.palette.assign(16, 0x7FFF);
    desc.palette[0] = 0;
    Fixtures::AnimFrame frame = Fixtures::CentredFrame(8, 8, 4, 6);
    frame.texels.assign(64, 1);
    desc.frames.push_back(frame);
    // Covers AnimIds 562 to 569, the speeches and the idle loop 563. Each table is written at the
    // offset its animation record names, because the controller picks frames by that offset; a
    // table placed elsewhere would not be found.
    for (s32 animId = 562; animId <= 569; ++animId)
    {
        Fixtures::AnimFrameTable table;
        table.offset = static_cast<u32>(AnimRec_Mivo(animId).mFrameTableOffset);
        table.frameDelay = kLongSpeechDelay;
        table.loop = animId == 563;
        // All 16 steps show picture 0, yet mCurrentFrame still counts through them, and that count
        // is what the word checks read. A speech lasts 16 steps of 2 game frames, 32 in all.
        table.frames.assign(kLongSpeechFrames, 0);
        desc.tables.push_back(table);
    }
    // The id 160 has to agree with the one kCreatures expects in the web spinner's slot.
    const Fixtures::ChainResource resource{Fixtures::ResourceType("Anim"), 160, Fixtures::WriteAnimResource(desc).bytes,
                                           0, 0};
    return {"SPDSPEAK.BAN", Fixtures::WriteResourceChain({resource})};
}

// With a name in leaveOut that file is missing from the archive, which lets a test see a load
// fail; null keeps them all. The web spinner's file is swapped for the long one, since its words
// come as late as frame 12.
std::vector<Fixtures::ArchiveFile> MenuFiles(const char* leaveOut = nullptr)
{
    std::vector<Fixtures::ArchiveFile> files;
    for (Fixtures::ArchiveFile& file : Fixtures::MainMenuAnimationFiles())
    {
        if (leaveOut && file.name == leaveOut)
        {
            continue;
        }
        files.push_back(file.name == "SPDSPEAK.BAN" ? LongSpindrelFile() : std::move(file));
    }
    return files;
}

// The menu with its animation files in the level archive, loaded as the factory loads them before
// it makes the controller.
class MainMenuSpeakerTest : public MainMenuTest
{
protected:
    void SetUp() override
    {
        MainMenuTest::SetUp();
        mSavedFrame = sGnFrame_5C1B84;
        mSavedSeed = sRandomSeed_5D1E10;
        // A fixed start makes the frame arithmetic repeatable. 1000 is a multiple of 8, the step
        // at which the chant makes its sparkles.
        sGnFrame_5C1B84 = 1000;
        UseFiles(MenuFiles());
    }

    void TearDown() override
    {
        // The sparkles go first because they are drawn from the file in the menu's sparkle slot;
        // then the menu goes, and the loader behind both last. Each object leaves the game object
        // list before its delete, so the list keeps no pointer to freed memory.
        for (Particle* particle : Fixtures::ObjectsOfType<Particle>(MivoTypes::eParticle_134))
        {
            gBaseGameObject_list_BB47C4->Remove_Item_40CB60(particle);
            delete particle;
        }
        DropMenu();
        mLoader.reset();
        sGnFrame_5C1B84 = mSavedFrame;
        sRandomSeed_5D1E10 = mSavedSeed;
        MainMenuTest::TearDown();
    }

    void UseFiles(const std::vector<Fixtures::ArchiveFile>& files)
    {
        // Assigning the new loader directly would construct it while the old one still lives. The
        // reset makes sure that two loaders never exist side by side.
        mLoader.reset();
        mLoader = std::make_unique<Fixtures::LevelFileLoader>(files);
        // A failed ASSERT leaves only this helper. In SetUp it keeps the test body from running,
        // but a test that calls UseFiles itself goes on to its next line.
        ASSERT_TRUE(mLoader->ok);
    }

    // What the factory loads before it makes the controller, then the controller.
    C* MakeMenu(s16 camera)
    {
        // Dropping the earlier menu first lets a test call this once per case in a loop without
        // two controllers in the object list.
        DropMenu();
        ResourceManager::LoadResourceFile_49C170("STARTANM.BND", nullptr);
        ResourceManager::LoadResourceFile_49C170("JEXSPEK2.BAN", nullptr);
        // Has to be set before the constructor runs, which chooses its files by the current
        // camera: on 3 it holds the walk-in and the door, on 6 neither of them.
        gMap_5C3030.currentCamera = camera;
        mMenu = mivo_new<MainMenuController>();
        mMenu->ctor_4CE9A0(nullptr, 0x00010203);
        return mMenu;
    }

    // May be called with no menu, and clears the pointer after the delete, since both MakeMenu and
    // TearDown call it and a second delete would follow otherwise.
    void DropMenu()
    {
        if (mMenu)
        {
            gBaseGameObject_list_BB47C4->Remove_Item_40CB60(mMenu);
            delete mMenu;
            mMenu = nullptr;
        }
    }

    // The hero's talking file, loaded as the queued load hands it over.
    void LoadJexSpeak()
    {
        ResourceManager::LoadResourceFile_49C170("JEXSPEAK.BAN", nullptr);
        C::callback_4D06E0(mMenu);
    }

    // A menu on a speech page with its speaker idle and no gesture due: the hero's with his talking
    // file, a creature's as its page's load leaves it.
    C* MakeSpeechPage(s16 camera)
    {
        MakeMenu(camera);
        ShowPage(mMenu, camera, -1);
        if (camera == 14)
        {
            LoadJexSpeak();
            // The hero's idle loop is asked for by hand here. A creature's page load makes that
            // request itself, which is why the other branch has no such call.
            mMenu->Set_Anim_4D05E0(1, 0);
        }
        else
        {
            (mMenu->*mMenu->CurrentPage().mLoad)();
        }
        // Settling comes before the gesture is put off: it can use up to 400 frames, and a gesture
        // may start during them. The far deadline is then counted from the frame the test really
        // begins on.
        Settle();
        NoGestureDue();
        return mMenu;
    }

    void NoGestureDue()
    {
        // Far more frames than a test steps through: set at frame 1000, the gesture is due at
        // 101000. Tests that want a gesture overwrite this value.
        mMenu->mSpeakerIdleTime = static_cast<s32>(sGnFrame_5C1B84) + 100000;
    }

    // One game frame of the speaker: its logic, then the animations step.
    void SpeakerFrame()
    {
        // The order matters to the callers. The logic sees the animation frame and the game frame
        // number that a test read just before the call; the animation steps on and the counter
        // rises only afterwards. A test can therefore tie a sound or a deadline to the values it
        // read beforehand.
        mMenu->AnimationAndSoundLogic_4CFE80();
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        ++sGnFrame_5C1B84;
    }

    // A whole menu frame with the commands pressed (and held) and those held only.
    void MenuFrame(u32 pressed = 0, u32 held = 0)
    {
        // A command pressed in this frame is held as well, as on a real pad; the held argument
        // adds commands that went down earlier.
        Input().mPads[0].mPressed = pressed;
        Input().mPads[0].mHeld = pressed | held;
        if (mMenu->mTransition)
        {
            // Marks a running transition as finished before the update, so that a page change does
            // not spend frames on its effect.
            mMenu->mTransition->mDone = 1;
        }
        mMenu->UpdateMenu();
        if (pResourceManager_5C1BB0)
        {
            // Lets queued loads arrive as frames pass. The walk-in test depends on it for the
            // hero's talking file.
            pResourceManager_5C1BB0->vUpdate();
        }
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        ++sGnFrame_5C1B84;
        // The pad is emptied so that commands of this frame do not count as still held in the next
        // SpeakerFrame or MenuFrame.
        Input().mPads[0] = {};
    }

    // Until the speaker idles with nothing said and nothing asked for.
    void Settle()
    {
        // Tests the condition before stepping, so an already settled speaker costs no frame. The
        // limit of 400 turns a speaker that never comes to rest into a failure that names its row,
        // not an endless loop.
        for (s32 i = 0; i < 400 && !Settled(); ++i)
        {
            SpeakerFrame();
        }
        ASSERT_TRUE(Settled()) << "row " << mMenu->mSpeakerRow;
    }

    bool Settled() const
    {
        // An idle row alone is not enough: a pending row would start in one of the next frames,
        // and the talking bit shows a speech that has not ended.
        return IsIdleRow(mMenu->mSpeakerRow) && mMenu->mPendingRow == 0 &&
               !(mMenu->mStateWord & C::kMenuSpeakerTalking);
    }

    // Frames until the row playing is another one; false when it never changes.
    bool PlayOut(s16 row, s32 limit = 400)
    {
        // Returns true at once, without a step, when another row is already playing. Callers
        // therefore assert that the row is on before they play it out.
        for (s32 i = 0; i < limit && mMenu->mSpeakerRow == row; ++i)
        {
            SpeakerFrame();
        }
        return mMenu->mSpeakerRow != row;
    }

    static u32 ResourceIdOf(u8** handle) { return ResourceManager::Get_Header_49C410(handle)->mResourceId; }

    // Both parts are needed: the offset only has a meaning inside one file, and a table of another
    // file may lie at the same offset. The slot must be filled, or a speaker without a file would
    // match an empty one.
    bool SpeakerPlays(s32 animId, s32 slot) const
    {
        return mMenu->mAnimation.mAnimRes == mMenu->mResources[slot] &&
               mMenu->mAnimation.mFrameTableOffset == static_cast<u32>(AnimRec_Mivo(animId).mFrameTableOffset);
    }

    std::unique_ptr<Fixtures::LevelFileLoader> mLoader;
    C* mMenu = nullptr;

private:
    u32 mSavedFrame = 0;
    u8 mSavedSeed = 0;
};

// ---- The controller's files ---------------------------------------------------------------------

// Made on any camera but 6, it holds the gestures (132), the sparkle (367), the walk-in (131), the
// door (8001) and the glow (8002), and shows the door; on camera 6 no walk-in and no door. The
// glow (525) lies on layer 38 in blend mode 1; the speaker is grey 127; the menu font's 16 colours
// are its own.
TEST_F(MainMenuSpeakerTest, TheControllerHoldsItsFilesInTheirSlots)
{
    struct Case
    {
        s16 camera;
        u32 ids[C::kSlotCount]; // 0: empty
        s32 speakerAnim;
        s32 speakerSlot;
    };
    // The ids stand in slot order from 0. On camera 3 the speaker shows AnimId 528 from the door's
    // file in slot 3; on camera 6, without a door, it stands in AnimId 535 from the gestures in
    // slot 1.
    const Case cases[] = {
        {3, {0, 132, 131, 8001, 367, 0, 8002, 0, 0, 0, 0}, 528, 3},
        {6, {0, 132, 0, 0, 367, 0, 8002, 0, 0, 0, 0}, 535, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.camera);
        MakeMenu(c.camera);
        for (s32 slot = 0; slot < C::kSlotCount; ++slot)
        {
            if (c.ids[slot] == 0)
            {
                EXPECT_EQ(mMenu->mResources[slot], nullptr) << "slot " << slot;
            }
            else
            {
                ASSERT_NE(mMenu->mResources[slot], nullptr) << "slot " << slot;
                EXPECT_EQ(ResourceIdOf(mMenu->mResources[slot]), c.ids[slot]) << "slot " << slot;
            }
        }
        EXPECT_TRUE(SpeakerPlays(c.speakerAnim, c.speakerSlot));
        EXPECT_EQ(mMenu->mRed, 127);
        EXPECT_EQ(mMenu->mGreen, 127);
        EXPECT_EQ(mMenu->mBlue, 127);
        EXPECT_EQ(mMenu->mGlowAnim.mAnimRes, mMenu->mResources[6]);
        EXPECT_EQ(mMenu->mGlowAnim.mFrameTableOffset, static_cast<u32>(AnimRec_Mivo(525).mFrameTableOffset));
        EXPECT_EQ(mMenu->mGlowAnim.mRenderLayer, 38);
        EXPECT_EQ(mMenu->mGlowAnim.mBlendMode, 1);

        const u16 palette[16] = {0x0000, 0x8421, 0x8842, 0x8C63, 0x9084, 0x94A5, 0x9CE7, 0x2108,
                                 0x2529, 0x294A, 0x2D6B, 0x318C, 0x35AD, 0x3DEF, 0x4210, 0x4E73};
        // Compared in video memory's form: the same colours put into a spare corner of it.
        const PSX_RECT spare{1000, 500, 16, 1};
        PSX_LoadImage16_4F5E20(&spare, reinterpret_cast<const u8*>(palette));
        const PSX_RECT& at = mMenu->mMenuFont.mPalRect;
        for (s32 i = 0; i < 16; ++i)
        {
            EXPECT_EQ(Pixel(at.x + i, at.y), Pixel(spare.x + i, spare.y)) << "colour " << i;
        }
    }
}

// On the remapping page the glow takes AnimId 524, three times as bright as the glow level, and
// stands 18 left of and 8 below the selected entry's binding text: (152, 75) for entry 0, (250,
// 107) for entry 5.
TEST_F(MainMenuSpeakerTest, TheRemappingGlowStandsBesideTheChosenBinding)
{
    MakeMenu(5);
    ShowPage(mMenu, 5, -1);
    mMenu->RemapInput_Load_4D17E0();
    EXPECT_EQ(mMenu->mGlowAnim.mFrameTableOffset, static_cast<u32>(AnimRec_Mivo(524).mFrameTableOffset));
    const s32 savedJoystick = sJoystickEnabled_5C9F70;
    sJoystickEnabled_5C9F70 = 1;
    const auto glowQuads = [](PrimHeader** ot) {
        std::vector<std::pair<s16, s16>> corners;
        // Slot 38 is the glow's layer. The table is filled with the end mark beforehand, so the
        // walk stays within this one slot's list; the bound of 50 ends it should the list ever
        // loop.
        for (PrimHeader* p = ot[38]; p && p != kOrderingTableEnd && corners.size() < 50; p = p->mNext)
        {
            const Poly_FT4* quad = reinterpret_cast<const Poly_FT4*>(p);
            corners.emplace_back(quad->mX0, quad->mY0);
        }
        return corners;
    };
    struct Case
    {
        s32 entry;
        s32 x;
        s32 y;
    };
    // The expected places are written as text position and shift: entry 0 gives 152 - 18 = 134 and
    // 75 + 8 = 83, entry 5 gives 232 and 115.
    for (const Case c : {Case{0, 152 - 18, 75 + 8}, Case{5, 250 - 18, 107 + 8}})
    {
        SCOPED_TRACE(c.entry);
        sButtonToRemapIdx_BB43EC = c.entry;
        // State 0 is the one in which an entry is being chosen, before a confirm or a wait for the
        // new key.
        dword_BB43F8 = 0;
        // A level of 50 gives 150 in each colour, three times the level and still below the 255 a
        // colour byte can hold.
        mMenu->mGlowLevel = 50;
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        mMenu->RemapInput_Render_4D2A10(mOt);
        EXPECT_EQ(mMenu->mGlowAnim.mRed, 150);
        EXPECT_EQ(mMenu->mGlowAnim.mGreen, 150);
        EXPECT_EQ(mMenu->mGlowAnim.mBlue, 150);
        const auto drawn = glowQuads(mOt);
        ASSERT_FALSE(drawn.empty());
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        // Draws the same glow by hand at the expected place and compares corners, so the check
        // needs no knowledge of the picture's size or offsets. The page's corners were copied out
        // first and the table emptied, or both drawings would be counted together.
        mMenu->mGlowAnim.vRender_40B820(c.x, c.y, mOt, 0, 0);
        EXPECT_EQ(drawn, glowQuads(mOt));
    }
    sJoystickEnabled_5C9F70 = savedJoystick;
}

// The hero nods (row 4) at each choice of the front page while his talking file is there, and at
// confirm and back on the options page; "quit" makes him say goodbye (row 6). Going to the demo
// list he stands in his idle animation (535) from the gestures' file.
TEST_F(MainMenuSpeakerTest, TheHeroAnswersTheFrontPageAndTheOptions)
{
    struct Case
    {
        s16 camera;
        s16 button;
        u32 pressed;
        s16 row;
    };
    const Case cases[] = {
        {1, 0, Cmd::eConfirm, 4}, {1, 2, Cmd::eConfirm, 4}, {1, 3, Cmd::eConfirm, 4}, {1, 4, Cmd::eConfirm, 4},
        {1, 1, Cmd::eConfirm, 6}, {3, 0, Cmd::eConfirm, 4}, {3, 0, Cmd::eBack, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "camera " << c.camera << " button " << c.button);
        MakeMenu(3);
        LoadJexSpeak();
        ShowPage(mMenu, c.camera, c.button);
        // A request for the row already playing is dropped. Setting the idle loop here makes sure
        // that neither the nod nor the goodbye counts as already on.
        mMenu->mSpeakerRow = 1;
        (mMenu->*mMenu->CurrentPage().mUpdate)(c.pressed);
        EXPECT_EQ(mMenu->mPendingRow, c.row);
    }

    // Without the talking file the front page asks for nothing.
    MakeMenu(3);
    ShowPage(mMenu, 1, 0);
    mMenu->mSpeakerRow = 1;
    mMenu->Page_Front_Update_4D0720(Cmd::eConfirm);
    EXPECT_EQ(mMenu->mPendingRow, 0);

    MakeMenu(3);
    ShowPage(mMenu, 3, 1);
    mMenu->Options_Update_4D1AB0(Cmd::eConfirm);
    // Looked at with no speaker step in between: the update changes the animation itself here and
    // leaves no row to wait for.
    EXPECT_TRUE(SpeakerPlays(535, C::kSlotJexSpeak2));
}

// The glow stands over the selected button, at the button's place of its page; it glows from the
// frames at 13912 of its file; the speaker stands at (184, 162).
TEST_F(MainMenuSpeakerTest, TheGlowStandsOverTheSelectedButtonAndTheSpeakerInTheMiddle)
{
    struct Case
    {
        s16 camera;
        s16 button;
        s32 x;
        s32 y;
    };
    const Case cases[] = {
        {1, 0, 33, 82},   {1, 1, 32, 104},  {1, 2, 337, 219}, {1, 3, 337, 239}, {1, 4, 33, 62},
        {2, 0, 153, 122}, {2, 1, 153, 143}, {2, 2, 153, 164}, {2, 3, 153, 184}, {2, 4, 153, 205},
        {3, 0, 33, 62},   {3, 1, 336, 61},  {4, 0, 32, 62},   {12, 0, 59, 199}, {12, 1, 248, 199},
    };
    const auto quadsAt = [](PrimHeader** ot, s32 layer) {
        std::vector<std::pair<s16, s16>> corners;
        for (PrimHeader* p = ot[layer]; p && p != kOrderingTableEnd && corners.size() < 50; p = p->mNext)
        {
            const Poly_FT4* quad = reinterpret_cast<const Poly_FT4*>(p);
            corners.emplace_back(quad->mX0, quad->mY0);
        }
        return corners;
    };
    MakeMenu(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "camera " << c.camera << " button " << c.button);
        ShowPage(mMenu, c.camera, c.button);
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        mMenu->Render_4CF4C0(mOt);
        const auto drawn = quadsAt(mOt, 38);
        ASSERT_FALSE(drawn.empty());
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        // The glow drawn by hand at the listed place must give the same corners as the page's own
        // drawing, as in the remapping test.
        mMenu->mGlowAnim.vRender_40B820(c.x, c.y, mOt, 0, 0);
        EXPECT_EQ(drawn, quadsAt(mOt, 38));
    }

    // A move takes the glow's frames at 13912.
    ShowPage(mMenu, 2, 0);
    // Puts the glow on the frames the constructor gives it, so that the move down starts from a
    // known table.
    mMenu->mGlowAnim.Set_Animation_Data_409C80(static_cast<s32>(AnimRec_Mivo(525).mFrameTableOffset), nullptr);
    MenuFrame(Cmd::eDown);
    EXPECT_EQ(mMenu->mSelectedButton, 1);
    EXPECT_EQ(mMenu->mGlowAnim.mFrameTableOffset, 13912u);

    // The speaker, on the pages that show him: the front page, the options and the five speech
    // pages.
    const s32 layer = mMenu->mAnimation.mRenderLayer;
    std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
    // The speaker drawn by hand at his place is the pattern for the pages below. It is taken once,
    // as nothing steps his animation between the pages.
    mMenu->mAnimation.vRender_40B820(184, 162, mOt, 0, 0);
    const auto standing = quadsAt(mOt, layer);
    ASSERT_FALSE(standing.empty());
    struct Shown
    {
        s16 camera;
        bool speaker;
    };
    const Shown pages[] = {{1, true},   {3, true},   {14, true},  {15, true},  {16, true}, {17, true},
                           {18, true},  {2, false},  {4, false},  {5, false},  {6, false}, {9, false},
                           {12, false}, {20, false}, {23, false}, {25, false}, {30, false}, {31, false}};
    for (const Shown& p : pages)
    {
        SCOPED_TRACE(p.camera);
        ShowPage(mMenu, p.camera, -1);
        // Turned on for all pages, also for those that do not show him. An empty layer then proves
        // that the page leaves him out, not that his animation happened to be switched off.
        mMenu->mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render;
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        mMenu->Render_4CF4C0(mOt);
        if (p.speaker)
        {
            EXPECT_EQ(quadsAt(mOt, layer), standing);
        }
        else
        {
            EXPECT_TRUE(quadsAt(mOt, layer).empty());
        }
    }
}

// ---- Voice commands ----------------------------------------------------------------------------

TEST_F(MainMenuSpeakerTest, EachSpeakerAnswersItsCommandsWithItsRowAndWord)
{
    const SfxDefinition* hero = sTallek_sfx_table.data();
    const SfxDefinition* guard = sGroxVoxcallEntries_560868;
    struct Case
    {
        s16 camera;
        u32 command;
        // -1: no answer.
        s16 row;
        // Heard when the row starts: a definition, a sequence-table row, or nothing.
        const SfxDefinition* def;
        u16 sequence;
    };
    // Back is answered too. On cameras 15 and 16 it takes the row of eVoxcall8, on 17 that of
    // eVoxcall1 and on 18 that of eVoxcall5; the hero's goodbye, row 6, belongs to no voice
    // command of his page. Cases of one camera stand together, since a new camera makes a new
    // menu.
    const Case cases[] = {
        {14, Cmd::eVoxcall1, 3, hero + 3, 0},
        {14, Cmd::eVoxcall4, 14, hero + 25, 0},
        {14, Cmd::eVoxcall3, 7, hero + 6, 0},
        {14, Cmd::eVoxcall2, 5, hero + 4, 0},
        {14, Cmd::eVoxcall6, 15, hero + 17, 0},
        {14, Cmd::eVoxcall7, 17, hero + 27, 0},
        {14, Cmd::eVoxcall5, 8, hero + 5, 0},
        // The hero's word 26 is a sequence.
        {14, Cmd::eVoxcall8, 16, nullptr, 18},
        {14, Cmd::eBack, 6, hero + 11, 0},
        {15, Cmd::eVoxcall1, 26, guard + 0, 0},
        {15, Cmd::eVoxcall4, 20, guard + 2, 0},
        {15, Cmd::eVoxcall3, 19, guard + 8, 0},
        {15, Cmd::eVoxcall2, 21, guard + 1, 0},
        {15, Cmd::eVoxcall6, 24, guard + 5, 0},
        {15, Cmd::eVoxcall7, 23, guard + 6, 0},
        {15, Cmd::eVoxcall5, 25, guard + 7, 0},
        {15, Cmd::eVoxcall8, 22, guard + 3, 0},
        {15, Cmd::eChant, -1, nullptr, 0},
        {15, Cmd::eBack, 22, guard + 3, 0},
        {16, Cmd::eVoxcall1, 35, sBostrelSpeakSfx + 0, 0},
        {16, Cmd::eVoxcall4, 33, sBostrelSpeakSfx + 1, 0},
        {16, Cmd::eVoxcall3, 31, sBostrelSpeakSfx + 2, 0},
        {16, Cmd::eVoxcall2, 32, sBostrelSpeakSfx + 3, 0},
        {16, Cmd::eVoxcall6, 36, sBostrelSpeakSfx + 4, 0},
        {16, Cmd::eVoxcall7, 34, sBostrelSpeakSfx + 6, 0},
        {16, Cmd::eVoxcall5, 29, sBostrelSpeakSfx + 8, 0},
        {16, Cmd::eVoxcall8, 30, sBostrelSpeakSfx + 7, 0},
        {16, Cmd::eBack, 30, sBostrelSpeakSfx + 7, 0},
        {17, Cmd::eVoxcall1, 39, sVornSpeakSfx + 8, 0},
        {17, Cmd::eVoxcall2, 40, sVornSpeakSfx + 0, 0},
        {17, Cmd::eVoxcall4, -1, nullptr, 0},
        {17, Cmd::eVoxcall3, -1, nullptr, 0},
        {17, Cmd::eVoxcall6, -1, nullptr, 0},
        {17, Cmd::eVoxcall7, -1, nullptr, 0},
        {17, Cmd::eVoxcall5, -1, nullptr, 0},
        {17, Cmd::eVoxcall8, -1, nullptr, 0},
        {17, Cmd::eBack, 39, sVornSpeakSfx + 8, 0},
        // The web spinner's words follow its frames, not the start.
        {18, Cmd::eVoxcall1, 44, nullptr, 0},
        {18, Cmd::eVoxcall4, 47, nullptr, 0},
        {18, Cmd::eVoxcall3, 46, nullptr, 0},
        {18, Cmd::eVoxcall2, 45, nullptr, 0},
        {18, Cmd::eVoxcall6, 48, nullptr, 0},
        {18, Cmd::eVoxcall7, -1, nullptr, 0},
        {18, Cmd::eVoxcall5, 43, nullptr, 0},
        {18, Cmd::eVoxcall8, -1, nullptr, 0},
        {18, Cmd::eBack, 43, nullptr, 0},
    };
    s16 camera = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE("camera " + std::to_string(c.camera) + " command 0x" + [&] {
            char hex[16];
            std::snprintf(hex, sizeof(hex), "%X", c.command);
            return std::string(hex);
        }());
        if (c.camera != camera)
        {
            camera = c.camera;
            MakeSpeechPage(camera);
        }
        Settle();
        const s16 idleRow = mMenu->mSpeakerRow;
        // The menu is shared by the cases of a camera, so what the last one left is cleared. The
        // speech key matters most: after back it is 8, and the page would read no further command.
        mMenu->mListSelectionOrSpeechKey = 0;
        mMenu->mSelectedButton = -1;
        mSounds->Clear();

        // Chant is read from the held commands, the voices from the pressed ones handed to the
        // update, so the chant case has to fill the pad as well.
        Input().mPads[0].mHeld = c.command == Cmd::eChant ? static_cast<u32>(Cmd::eChant) : 0u;
        const MainMenuNextCam next = (mMenu->*mMenu->CurrentPage().mUpdate)(c.command);
        Input().mPads[0] = {};
        if (c.command == Cmd::eBack)
        {
            EXPECT_EQ(next.mCamera, 2);
            // The speaker choice lists the speakers in camera order, so leaving camera 16 selects
            // button 2.
            EXPECT_EQ(next.mButton, camera - 14);
        }
        else
        {
            EXPECT_EQ(next.mCamera, 0);
        }
        SpeakerFrame();

        if (c.row < 0)
        {
            EXPECT_EQ(mMenu->mSpeakerRow, idleRow);
            EXPECT_EQ(mMenu->mPendingRow, 0);
            EXPECT_TRUE(mSounds->Definitions().empty());
            continue;
        }
        // From an idle row the answer starts at once, talking until it ends.
        ASSERT_EQ(mMenu->mSpeakerRow, c.row);
        EXPECT_TRUE(SpeakerPlays(sMainMenuSpeakerAnims[c.row].mAnimId, sMainMenuSpeakerAnims[c.row].mResourceSlot));
        EXPECT_TRUE(mMenu->mStateWord & C::kMenuSpeakerTalking);
        std::vector<const SfxDefinition*> heard;
        for (const Definition& d : mSounds->Definitions())
        {
            heard.push_back(d.def);
        }
        // For the web spinner this must be empty even on row 44, whose word belongs to frame 0:
        // the step that starts a row does not yet say a word tied to a frame.
        EXPECT_EQ(heard, c.def ? std::vector<const SfxDefinition*>{c.def} : std::vector<const SfxDefinition*>{});
        if (c.def && camera == 17)
        {
            EXPECT_EQ(mSounds->Definitions()[0],
                      (Definition{c.def, c.def->mDefaultVolume, c.def->mDefaultVolume, 0x7FFF, 0x7FFF}));
        }
        if (c.sequence)
        {
            ASSERT_EQ(mSounds->Sequences().size(), 1u);
            EXPECT_EQ(mSounds->Sequences()[0].row, c.sequence);
        }
        else if (camera != 18)
        {
            EXPECT_TRUE(mSounds->Sequences().empty());
        }
        // Played to its end, the row hands over to its speaker's idle loop.
        ASSERT_TRUE(PlayOut(c.row));
        EXPECT_EQ(mMenu->mSpeakerRow, sMainMenuSpeakerAnims[c.row].mNextRow);
        EXPECT_FALSE(mMenu->mStateWord & C::kMenuSpeakerTalking);
    }
}

TEST_F(MainMenuSpeakerTest, ChantBeatsTheVoicesWhichAreReadInTheirOrderBeforeBack)
{
    MakeSpeechPage(15);
    struct Case
    {
        u32 pressed;
        u32 held;
        s16 key;
        u32 command;
    };
    // The key shows a command's place in the reading order: eVoxcall4 gives 1, eVoxcall3 2,
    // eVoxcall2 3, eVoxcall5 6, eVoxcall8 7 and back 8. Of two pressed together the lower key
    // wins, so eVoxcall8 with back gives 7. Confirm and throw are no commands of these pages and
    // leave the key at 0.
    const Case cases[] = {
        {Cmd::eVoxcall1 | Cmd::eBack, Cmd::eChant, 1, Cmd::eChant},
        {Cmd::eVoxcall2 | Cmd::eVoxcall4, 0, 1, Cmd::eVoxcall4},
        {Cmd::eVoxcall2 | Cmd::eVoxcall3, 0, 2, Cmd::eVoxcall3},
        {Cmd::eVoxcall2 | Cmd::eVoxcall6, 0, 3, Cmd::eVoxcall2},
        {Cmd::eVoxcall8 | Cmd::eVoxcall5, 0, 6, Cmd::eVoxcall5},
        {Cmd::eVoxcall8 | Cmd::eBack, 0, 7, Cmd::eVoxcall8},
        {Cmd::eBack | Cmd::eConfirm, 0, 8, Cmd::eBack},
        {Cmd::eConfirm | Cmd::eThrow, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pressed);
        mMenu->mListSelectionOrSpeechKey = 0;
        mMenu->mSelectedButton = 3;
        // Switched off before each case to show that the page turns the speaker on again whatever
        // is pressed, even when no command is found.
        mMenu->mAnimation.mAnimFlags &= ~(AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render);
        Input().mPads[0].mHeld = c.held;
        std::vector<u32> given;
        const MainMenuNextCam next = mMenu->HandleSpeechPage(c.pressed, [&](u32 command) {
            given.push_back(command);
            // Made-up values that no page would give by itself: a 7 coming back proves that the
            // handler's answer is passed through, and a 0 that the handler was not called.
            return MainMenuNextCam{7, 9};
        });
        Input().mPads[0] = {};
        EXPECT_EQ(given, c.command ? std::vector<u32>{c.command} : std::vector<u32>{});
        EXPECT_EQ(next.mCamera, c.command ? 7 : 0);
        EXPECT_EQ(mMenu->mListSelectionOrSpeechKey, c.key);
        // Back alone gives up the selection; a voice leaves button 3 as it was.
        EXPECT_EQ(mMenu->mSelectedButton, c.command == Cmd::eBack ? -1 : 3);
        EXPECT_TRUE(mMenu->mAnimation.mAnimFlags & AnimationBase::eBit2_Animate);
        EXPECT_TRUE(mMenu->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    }

    // Once back was chosen the page reads nothing more.
    mMenu->mListSelectionOrSpeechKey = 8;
    bool called = false;
    mMenu->HandleSpeechPage(Cmd::eVoxcall1, [&](u32) {
        called = true;
        return MainMenuNextCam{};
    });
    EXPECT_FALSE(called);
}

TEST_F(MainMenuSpeakerTest, TheSpeakerChoiceOpensTheChosenPageOrGoesBack)
{
    MakeMenu(2);
    ShowPage(mMenu, 2, 0);
    struct Case
    {
        u32 pressed;
        s16 button;
        s16 camera;
        s16 nextButton;
    };
    // A speaker's page is 14 plus the button, so button 2 opens camera 16. With back and confirm
    // together back wins and leads to the front page.
    const Case cases[] = {
        {Cmd::eConfirm, 0, 14, -1}, {Cmd::eConfirm, 2, 16, -1}, {Cmd::eConfirm, 4, 18, -1},
        {Cmd::eBack, 3, 1, 0},      {Cmd::eBack | Cmd::eConfirm, 1, 1, 0},
        // No speaker selected: confirm chooses nothing.
        {Cmd::eConfirm, -1, 0, -1}, {Cmd::eVoxcall1, 1, 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        mMenu->mSelectedButton = c.button;
        // The 8 is what back leaves behind on a speech page. The speaker choice has to clear it,
        // or the next speech page opened would ignore all its commands.
        mMenu->mListSelectionOrSpeechKey = 8;
        const MainMenuNextCam next = mMenu->Voxcall_Update_4D1FC0(c.pressed);
        EXPECT_EQ(next.mCamera, c.camera);
        EXPECT_EQ(next.mButton, c.nextButton);
        EXPECT_EQ(mMenu->mListSelectionOrSpeechKey, 0);
    }
}

// ---- Requests ----------------------------------------------------------------------------------

TEST_F(MainMenuSpeakerTest, ARowWaitsForTheRowPlayingUnlessThatOneIsIdleAndALaterAskReplacesIt)
{
    MakeSpeechPage(14);
    // The chant's end is silent and not idle: what is asked meanwhile waits, the later ask wins.
    mMenu->Set_Anim_4D05E0(13, 0);
    SpeakerFrame();
    ASSERT_EQ(mMenu->mSpeakerRow, 13);
    EXPECT_FALSE(mMenu->mStateWord & C::kMenuSpeakerTalking);
    mMenu->JexSpeak_Update_4D2D20(Cmd::eVoxcall1);
    SpeakerFrame();
    // Still waiting after a whole speaker step, because row 13 is not an idle row and may play to
    // its end.
    EXPECT_EQ(mMenu->mPendingRow, 3);
    mMenu->JexSpeak_Update_4D2D20(Cmd::eVoxcall2);
    EXPECT_EQ(mMenu->mPendingRow, 5);
    mSounds->Clear();
    ASSERT_TRUE(PlayOut(13));
    EXPECT_EQ(mMenu->mSpeakerRow, 5);
    ASSERT_EQ(mSounds->Definitions().size(), 1u);
    // Only the later request's word is heard: entry 4 belongs to row 5, while the replaced row 3
    // would have said entry 3.
    EXPECT_EQ(mSounds->Definitions()[0].def, &sTallek_sfx_table[4]);

    // Asking for the row playing does nothing...
    mMenu->Set_Anim_4D05E0(5, 3);
    EXPECT_EQ(mMenu->mPendingRow, 0);
    ASSERT_TRUE(PlayOut(5));
    ASSERT_EQ(mMenu->mSpeakerRow, 1);
    // ...but an idle loop restarts, at the frame asked for.
    mMenu->Set_Anim_4D05E0(1, 7);
    EXPECT_EQ(mMenu->mPendingRow, 1);
    EXPECT_EQ(mMenu->mPendingFrame, 7);
    SpeakerFrame();
    EXPECT_EQ(mMenu->mPendingRow, 0);
    EXPECT_EQ(mMenu->mAnimation.mCurrentFrame, 7);
    // Rows outside the table are not asked for.
    mMenu->Set_Anim_4D05E0(49, 0);
    mMenu->Set_Anim_4D05E0(-1, 0);
    EXPECT_EQ(mMenu->mPendingRow, 0);
}

TEST_F(MainMenuSpeakerTest, ARowWhoseFileIsNotLoadedWaitsForItWithoutAWord)
{
    MakeMenu(14);
    ShowPage(mMenu, 14, -1);
    mMenu->Set_Anim_4D05E0(1, 0);
    Settle();
    NoGestureDue();
    ASSERT_EQ(mMenu->mResources[C::kSlotJexSpeak], nullptr);
    mMenu->JexSpeak_Update_4D2D20(Cmd::eVoxcall2);
    mSounds->Clear();
    for (int i = 0; i < 60; ++i)
    {
        SpeakerFrame();
    }
    // The request survives 60 frames without its file, and the speaker stays on an idle row
    // meanwhile.
    EXPECT_EQ(mMenu->mPendingRow, 5);
    EXPECT_TRUE(IsIdleRow(mMenu->mSpeakerRow));
    EXPECT_TRUE(mSounds->Definitions().empty());

    // The queued file arrives: the row starts with its word.
    mMenu->QueueJexSpeakLoad();
    pResourceManager_5C1BB0->LoadingLoop_465590(0);
    // Works through the queue on the spot, so the file arrives without a frame passing and the
    // next speaker step can start the row.
    ASSERT_NE(mMenu->mResources[C::kSlotJexSpeak], nullptr);
    EXPECT_EQ(ResourceIdOf(mMenu->mResources[C::kSlotJexSpeak]), 130u);
    SpeakerFrame();
    EXPECT_EQ(mMenu->mSpeakerRow, 5);
    ASSERT_EQ(mSounds->Definitions().size(), 1u);
    EXPECT_EQ(mSounds->Definitions()[0].def, &sTallek_sfx_table[4]);
}

// ---- The web spinner ---------------------------------------------------------------------------

TEST_F(MainMenuSpeakerTest, TheWebSpinnersWordsAreHeardOnTheirFramesWhileTheyAreShown)
{
    MakeSpeechPage(18);
    struct Case
    {
        s16 row;
        s16 frame;
        // The definition heard, or the sequence of word 9.
        const SfxDefinition* def;
        s16 pitch;
    };
    // Rows 45 and 48 share one definition and differ only in the pitch, 0x7FFF against 64, so the
    // pitch has to be compared too. Row 43 has no definition because its word is a sequence.
    const Case cases[] = {
        {43, 0, nullptr, 0},
        {44, 0, &sSpindrelSpeakSfx[5], 0x7FFF},
        {45, 10, &sSpindrelSpeakSfx[0], 0x7FFF},
        {46, 12, &sSpindrelSpeakSfx[1], 0x7FFF},
        {47, 4, &sSpindrelSpeakSfx[2], 0x7FFF},
        {48, 10, &sSpindrelSpeakSfx[0], 64},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        Settle();
        mSounds->Clear();
        mMenu->Set_Anim_4D05E0(c.row, 0);
        SpeakerFrame();
        ASSERT_EQ(mMenu->mSpeakerRow, c.row);
        std::vector<s16> framesHeard;
        std::size_t soundsSoFar = 0;
        for (int i = 0; i < 200 && mMenu->mSpeakerRow != sMainMenuSpeakerAnims[c.row].mNextRow; ++i)
        {
            // Read before the step, since the logic speaks by the frame shown at that moment and
            // the animation may move on within the same call.
            const s16 shown = mMenu->mAnimation.mCurrentFrame;
            SpeakerFrame();
            const std::size_t sounds = mSounds->Definitions().size() + mSounds->Sequences().size();
            if (sounds != soundsSoFar)
            {
                // Counts definitions and sequences together: one step may add no more than one
                // sound, so a word said twice within a frame fails here.
                ASSERT_EQ(sounds, soundsSoFar + 1);
                framesHeard.push_back(shown);
                soundsSoFar = sounds;
            }
        }
        ASSERT_EQ(mMenu->mSpeakerRow, 41);
        // Heard on each of the kLongSpeechDelay game frames that show the word's frame.
        EXPECT_EQ(framesHeard, (std::vector<s16>(kLongSpeechDelay, c.frame)));
        if (c.def)
        {
            ASSERT_EQ(mSounds->Definitions().size(), 2u);
            EXPECT_EQ(mSounds->Definitions()[0], (Definition{c.def, 127, 127, c.pitch, c.pitch}));
            EXPECT_TRUE(mSounds->Sequences().empty());
        }
        else
        {
            ASSERT_EQ(mSounds->Sequences().size(), 2u);
            EXPECT_EQ(mSounds->Sequences()[0], (Sequence{20, 1, 127, 127}));
            EXPECT_TRUE(mSounds->Definitions().empty());
        }
    }
}

// ---- The hero's chant --------------------------------------------------------------------------

TEST_F(MainMenuSpeakerTest, HoldingChantKeepsTheChantWithSparklesAndReleasingItEndsIt)
{
    MakeSpeechPage(14);
    const u32 chant = Cmd::eChant;
    // One frame with the pad as given; true when a sparkle was made, checked where its two numbers
    // put it.
    auto chantFrame = [&](u32 pressed, u32 held) {
        Input().mPads[0].mHeld = held | pressed;
        Input().mPads[0].mPressed = pressed;
        SpeakerFrame();
        // Taken after the speaker's step and before the page's update, so that the seed is the one
        // the sparkle's two numbers are drawn from.
        const u8 seed = sRandomSeed_5D1E10;
        const std::size_t before = Fixtures::ObjectsOfType<Particle>(MivoTypes::eParticle_134).size();
        mMenu->JexSpeak_Update_4D2D20(pressed);
        Input().mPads[0] = {};
        const std::vector<Particle*> sparkles = Fixtures::ObjectsOfType<Particle>(MivoTypes::eParticle_134);
        if (sparkles.size() == before)
        {
            return false;
        }
        EXPECT_EQ(sparkles.size(), before + 1);
        const u8 after = sRandomSeed_5D1E10;
        // Replays the draws from the saved seed in the same order, across first and then down;
        // swapped, they would give another place. Ending on the same seed shows that the update
        // drew these two numbers and no more.
        sRandomSeed_5D1E10 = seed;
        const s16 dx = Math_RandomRange_496AB0(-40, 40);
        const s16 dy = Math_RandomRange_496AB0(30, 90);
        EXPECT_EQ(sRandomSeed_5D1E10, after);
        const Particle* sparkle = sparkles.back();
        EXPECT_EQ(sparkle->mPosX, FP_FromInteger(kCameraX + 184 + dx));
        EXPECT_EQ(sparkle->mPosY, FP_FromInteger(kCameraY + dy) + FP_FromRaw(0x44D60C));
        EXPECT_EQ(sparkle->mAnimation.mRenderLayer, 39);
        EXPECT_EQ(sparkle->mAnimation.mBlendMode, 1);
        EXPECT_EQ(sparkle->mAnimation.mFrameTableOffset, static_cast<u32>(AnimRec_Mivo(702).mFrameTableOffset));
        EXPECT_EQ(sparkle->mAnimation.mAnimRes, mMenu->mResources[C::kSlotSparkle]);
        EXPECT_EQ(ResourceIdOf(mMenu->mResources[C::kSlotSparkle]), 367u);
        return true;
    };

    EXPECT_FALSE(chantFrame(chant, chant));
    EXPECT_EQ(mMenu->mPendingRow, 12);
    // The pad was emptied by chantFrame. Without the held command this step would see the chant
    // released.
    Input().mPads[0].mHeld = chant;
    SpeakerFrame();
    ASSERT_EQ(mMenu->mSpeakerRow, 12);
    EXPECT_TRUE(mMenu->mStateWord & C::kMenuChantSoundOn);
    EXPECT_FALSE(mMenu->mStateWord & C::kMenuSpeakerTalking);

    // Held past the end of its animation, the chant goes on with a sparkle every eighth frame; the
    // page reads no voice meanwhile.
    const s32 frames = 3 * Fixtures::kMainMenuSpeechFrames * Fixtures::kMainMenuSpeakerFrameDelay + 16;
    for (s32 i = 0; i < frames; ++i)
    {
        // chantFrame steps the speaker first, which raises the counter, so the page's update sees
        // the next number. Called at frame 1007 it sees 1008, a multiple of 8, and a sparkle is
        // due.
        const bool sparkleDue = (sGnFrame_5C1B84 + 1) % 8 == 0;
        // In the sixth frame a voice is pressed while chant is held; the pending row must stay 0,
        // as the chant comes first.
        EXPECT_EQ(chantFrame(i == 5 ? static_cast<u32>(Cmd::eVoxcall1) : 0u, chant), sparkleDue) << i;
        ASSERT_EQ(mMenu->mSpeakerRow, 12);
        ASSERT_EQ(mMenu->mPendingRow, 0);
    }
    EXPECT_TRUE(mMenu->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame);
    EXPECT_TRUE(mMenu->mStateWord & C::kMenuChantSoundOn);

    // Released: the music stops and the chant's end plays, then the idle loop.
    SpeakerFrame();
    EXPECT_EQ(mMenu->mSpeakerRow, 13);
    EXPECT_FALSE(mMenu->mStateWord & C::kMenuChantSoundOn);
    ASSERT_TRUE(PlayOut(13));
    EXPECT_EQ(mMenu->mSpeakerRow, 1);
}

// ---- Idle gestures and the intro ---------------------------------------------------------------

TEST_F(MainMenuSpeakerTest, IdleSpeakersGestureWhenTheirTimeHasComeButTheGuard)
{
    struct Case
    {
        s16 camera;
        s16 idleRow;
        // 0: none.
        s16 gestureRow;
    };
    const Case cases[] = {{14, 1, 2}, {16, 27, 28}, {17, 37, 38}, {18, 41, 42}, {15, 18, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.camera);
        MakeSpeechPage(c.camera);
        mMenu->mSpeakerIdleTime = static_cast<s32>(sGnFrame_5C1B84) + 100000;
        mMenu->Set_Anim_4D05E0(c.idleRow, 0);
        SpeakerFrame();
        ASSERT_EQ(mMenu->mSpeakerRow, c.idleRow);
        // Not yet due: the loop only restarts.
        const s32 loop = Fixtures::kMainMenuIdleFrames * Fixtures::kMainMenuSpeakerFrameDelay;
        // Two whole loops and two frames more take the speaker past the end of his loop, the
        // moment at which a gesture could start.
        for (s32 i = 0; i < 2 * loop + 2; ++i)
        {
            SpeakerFrame();
            ASSERT_EQ(mMenu->mSpeakerRow, c.idleRow);
        }
        // Due: at the loop's end the gesture follows and the next one is 120 to 450 frames away.
        mMenu->mSpeakerIdleTime = static_cast<s32>(sGnFrame_5C1B84);
        s32 gestureAsked = -1;
        u8 seedAtGesture = 0;
        // The due time alone does not break off the loop: the gesture waits for the loop's end, so
        // up to one whole loop and two frames are allowed for it.
        for (s32 i = 0; i < loop + 2 && gestureAsked < 0; ++i)
        {
            const s32 frame = static_cast<s32>(sGnFrame_5C1B84);
            const u8 seed = sRandomSeed_5D1E10;
            SpeakerFrame();
            if (mMenu->mSpeakerRow != c.idleRow)
            {
                gestureAsked = frame;
                seedAtGesture = seed;
            }
        }
        if (c.gestureRow == 0)
        {
            EXPECT_LT(gestureAsked, 0);
            EXPECT_EQ(mMenu->mSpeakerRow, c.idleRow);
            continue;
        }
        ASSERT_GE(gestureAsked, 0);
        EXPECT_EQ(mMenu->mSpeakerRow, c.gestureRow);
        // Deadline and draw both come from values read before the step that started the gesture.
        // Started at frame 2000 with a draw of 200, the next gesture would be due at 2200.
        EXPECT_EQ(mMenu->mSpeakerIdleTime, gestureAsked + DrawnFrom(seedAtGesture, 120, 450));
        ASSERT_TRUE(PlayOut(c.gestureRow));
        EXPECT_EQ(mMenu->mSpeakerRow, c.idleRow);
    }
}

TEST_F(MainMenuSpeakerTest, TheDoorOpensTheHeroWalksInAndGreetsAndThenTheMenuTakesInput)
{
    MakeMenu(1);
    ASSERT_TRUE(mMenu->mStateWord & C::kMenuIntroRunning);
    ASSERT_NE(mMenu->mResources[C::kSlotDoor], nullptr);
    // Kept only to compare addresses. Once the walk-in starts the door's file has been let go, and
    // this handle must not be read through.
    u8** door = mMenu->mResources[C::kSlotDoor];
    ASSERT_EQ(mMenu->mResources[C::kSlotJexSpeak], nullptr);

    std::vector<s16> rows;
    s32 doorEnded = -1;
    s32 walkInStarted = -1;
    s32 introEnded = -1;
    // Stops at the fifth different row, the idle loop after the greeting; 600 frames bound a
    // walk-in that gets stuck.
    for (s32 i = 0; i < 600 && rows.size() < 5; ++i)
    {
        const s32 frame = static_cast<s32>(sGnFrame_5C1B84);
        const u8 seed = sRandomSeed_5D1E10;
        MenuFrame();
        const s16 row = mMenu->mSpeakerRow;
        if (rows.empty() || rows.back() != row)
        {
            rows.push_back(row);
        }
        // The speech cooldown rising above 0 is the sign that the door has finished. The walk-in
        // follows 14 frames after it.
        if (doorEnded < 0 && mMenu->mSpeechCooldown > 0)
        {
            doorEnded = frame;
            EXPECT_FALSE(mMenu->mFlags.Get(BaseGameObject::kUpdateDuringCameraSwap));
        }
        if (walkInStarted < 0 && row == 10)
        {
            walkInStarted = frame;
            // The door is let go once the speaker has left it.
            EXPECT_EQ(mMenu->mResources[C::kSlotDoor], nullptr);
            EXPECT_NE(mMenu->mAnimation.mAnimRes, door);
        }
        if (row == 9)
        {
            // Until then the open door stays drawn from the file it came from.
            EXPECT_EQ(mMenu->mResources[C::kSlotDoor], door);
        }
        if (introEnded < 0 && !(mMenu->mStateWord & C::kMenuIntroRunning))
        {
            introEnded = frame;
            // The menu takes input while row 11 still plays, before the greeting in row 3. The
            // first gesture is set 300 to 450 frames from here, later than the 120 to 450 used
            // between gestures.
            EXPECT_EQ(row, 11);
            EXPECT_EQ(mMenu->mSpeakerIdleTime, frame + DrawnFrom(seed, 300, 450));
        }
    }
    EXPECT_EQ(rows, (std::vector<s16>{9, 10, 11, 3, 1}));
    ASSERT_GE(doorEnded, 0);
    EXPECT_EQ(walkInStarted - doorEnded, 14);
    EXPECT_GT(introEnded, walkInStarted);
    // The talking file was queued when the door opened and has arrived.
    ASSERT_NE(mMenu->mResources[C::kSlotJexSpeak], nullptr);
    EXPECT_EQ(ResourceIdOf(mMenu->mResources[C::kSlotJexSpeak]), 130u);
}

// ---- The creature pages ------------------------------------------------------------------------

struct CreatureCase
{
    s16 camera;
    s32 slot;
    u32 resourceId;
    // Shown as soon as the page is loaded, but standing still; it begins to move when idleRow,
    // asked for by the same load, starts in the next speaker step.
    s32 animId;
    s16 idleRow;
};
constexpr CreatureCase kCreatures[] = {
    {15, C::kSlotGroxSpeak, 140, 570, 18},
    {16, C::kSlotBostrelSpeak, 150, 548, 27},
    {17, C::kSlotVornSpeak, 170, 558, 37},
    {18, C::kSlotSpindrelSpeak, 160, 563, 41},
};

TEST_F(MainMenuSpeakerTest, ACreaturesPageSwapsTheHerosFilesForItsOwnAndBack)
{
    for (const CreatureCase& c : kCreatures)
    {
        SCOPED_TRACE(c.camera);
        // Starts from the hero's page with his files in their slots, so that there is something to
        // give back when the creature's page loads.
        MakeSpeechPage(14);
        ShowPage(mMenu, c.camera, -1);
        const MainMenuPage& page = mMenu->CurrentPage();

        (mMenu->*page.mLoad)();
        EXPECT_EQ(mMenu->mResources[C::kSlotJexSpeak], nullptr);
        EXPECT_EQ(mMenu->mResources[C::kSlotJexSpeak2], nullptr);
        // An empty slot only shows that the menu dropped its pointer. Asking the manager shows
        // that the hero's file has left memory as well.
        EXPECT_EQ(ResourceManager::GetLoadedResource_49C2A0(kAnim, 130, 0, 0), nullptr);
        ASSERT_NE(mMenu->mResources[c.slot], nullptr);
        EXPECT_EQ(ResourceIdOf(mMenu->mResources[c.slot]), c.resourceId);
        EXPECT_TRUE(SpeakerPlays(c.animId, c.slot));
        EXPECT_FALSE(mMenu->mAnimation.mAnimFlags & AnimationBase::eBit2_Animate);
        EXPECT_EQ(mMenu->mPendingRow, c.idleRow);
        SpeakerFrame();
        EXPECT_EQ(mMenu->mSpeakerRow, c.idleRow);

        (mMenu->*page.mUnload)();
        EXPECT_EQ(mMenu->mResources[c.slot], nullptr);
        // Its one reference given back, the creature's file is gone from memory.
        EXPECT_EQ(ResourceManager::GetLoadedResource_49C2A0(kAnim, c.resourceId, 0, 0), nullptr);
        ASSERT_NE(mMenu->mResources[C::kSlotJexSpeak], nullptr);
        ASSERT_NE(mMenu->mResources[C::kSlotJexSpeak2], nullptr);
        EXPECT_EQ(ResourceIdOf(mMenu->mResources[C::kSlotJexSpeak]), 130u);
        EXPECT_EQ(ResourceIdOf(mMenu->mResources[C::kSlotJexSpeak2]), 132u);
        EXPECT_EQ(mMenu->mPendingRow, 1);
        SpeakerFrame();
        EXPECT_EQ(mMenu->mSpeakerRow, 1);
        EXPECT_TRUE(SpeakerPlays(535, C::kSlotJexSpeak2));
    }
}

TEST_F(MainMenuSpeakerTest, BackOnACreaturesPageSpeaksFirstThenChangesAndBringsTheHeroBack)
{
    MakeSpeechPage(15);
    MenuFrame(Cmd::eBack);
    EXPECT_EQ(mMenu->mChangeState, 1);
    EXPECT_EQ(mMenu->mPendingRow, 22);
    // The goodbye is still only a request at this point and its word comes with the next frame, so
    // clearing here does not lose it.
    mSounds->Clear();

    std::vector<s16> rows;
    for (s32 i = 0; i < 300 && mMenu->mChangeState != 0; ++i)
    {
        // The state is read before the frame and again after it, so a change that begins and a
        // change that moves on while row 22 plays would both be noticed.
        const s16 state = mMenu->mChangeState;
        MenuFrame();
        if (rows.empty() || rows.back() != mMenu->mSpeakerRow)
        {
            rows.push_back(mMenu->mSpeakerRow);
        }
        // Nothing of the change runs while the back row plays.
        if (mMenu->mSpeakerRow == 22)
        {
            EXPECT_EQ(state, 1);
            EXPECT_EQ(mMenu->mChangeState, 1);
        }
    }
    ASSERT_EQ(mMenu->mChangeState, 0);
    ASSERT_FALSE(mSounds->Definitions().empty());
    EXPECT_EQ(mSounds->Definitions()[0].def, &sGroxVoxcallEntries_560868[3]);
    // The guard says goodbye, stands idle while the page changes, and then the hero is back in his
    // own loop. The choice page selects button 1, which is camera 15 less 14.
    EXPECT_EQ(rows, (std::vector<s16>{22, 18, 1}));
    EXPECT_EQ(mMenu->CurrentPage().mCamera, 2);
    EXPECT_EQ(mMenu->mSelectedButton, 1);
    EXPECT_EQ(mMenu->mResources[C::kSlotGroxSpeak], nullptr);
    EXPECT_NE(mMenu->mResources[C::kSlotJexSpeak], nullptr);
    EXPECT_NE(mMenu->mResources[C::kSlotJexSpeak2], nullptr);
}

TEST_F(MainMenuSpeakerTest, ACreatureWhoseFileIsMissingLeavesTheSpeakerHoldingNothingReleased)
{
    UseFiles(MenuFiles("GRXSPEAK.BAN"));
    MakeSpeechPage(14);
    ShowPage(mMenu, 15, -1);
    mMenu->GroxSpeak_Load_4D3090();
    EXPECT_EQ(mMenu->mResources[C::kSlotGroxSpeak], nullptr);
    EXPECT_EQ(mMenu->mResources[C::kSlotJexSpeak2], nullptr);
    // The hero's idle came from a released block: the speaker no longer reads it.
    EXPECT_EQ(mMenu->mAnimation.mAnimRes, nullptr);

    // The page change turns the speaker on again; the guard's idle waits and nothing is stepped.
    mMenu->mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render;
    // The frame number must stand still although the speaker is switched on: with no file behind
    // it there is nothing to step through.
    const s16 frame = mMenu->mAnimation.mCurrentFrame;
    for (int i = 0; i < 10; ++i)
    {
        SpeakerFrame();
    }
    EXPECT_EQ(mMenu->mPendingRow, 18);
    EXPECT_EQ(mMenu->mAnimation.mAnimRes, nullptr);
    EXPECT_EQ(mMenu->mAnimation.mCurrentFrame, frame);
    std::vector<PrimHeader*> ot(kPsxDisplayOtSlots, kOrderingTableEnd);
    mMenu->mAnimation.vRender_40B820(C::kSpeakerX, C::kSpeakerY, ot.data(), 0, 0);
    // All slots still hold the end mark, so the drawing added nothing; a speaker without a file is
    // passed over and not read through a null handle.
    EXPECT_EQ(std::count(ot.begin(), ot.end(), kOrderingTableEnd), static_cast<std::ptrdiff_t>(ot.size()));

    // Leaving the page brings the hero back.
    mMenu->GroxSpeak_Unload_4D3170();
    SpeakerFrame();
    EXPECT_EQ(mMenu->mSpeakerRow, 1);
    EXPECT_TRUE(SpeakerPlays(535, C::kSlotJexSpeak2));
}

} // namespace

} // namespace MainMenuSpeakerTests
