/*
 * Runs the overlay one frame at a time: a test sets globals and the words of both pads, calls the
 * overlay's update, then reads back globals, flags, the map's requested change and the printed
 * text. Nothing else of the game runs between updates, so a test that needs a finished camera
 * change or a controlled creature sets it up by hand. Most of the state is global and outlasts a
 * test, which is why SetUp resets it before it builds the overlay. Pad 0 plays and pad 1 steers
 * the menus, until one test swaps them.
 */
#include "Menus/QwCheat.hpp"

#include "Game/GameMain.hpp"
#include "Game/GameRun.hpp"
#include "Map/Map.hpp"
#include "Map/PathTables.hpp"
#include "Renderer/DebugFont.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QwCheatTests {

using JexTesting::JexTest;

// The overlay keeps its menu values, switches and property table in globals, so a test that builds
// on this class may change them freely: the next SetUp puts them back. A new global that the
// overlay reads from one frame to the next belongs in that list too.
class QwCheatTest : public JexTest
{
protected:
    void SetUp() override
    {
        JexTest::SetUp();
        // Cleared before the constructor runs, so the 1 that the constructor test finds can only
        // have come from the constructor.
        sCommandLine_QwCheatEnabled_5CA4B5 = 0;
        // The table has to be empty before the constructor registers its entries; the constructor
        // test expects them at indices 0 to 6 and a null name at 7.
        QwCheat::ClearProperties_415390();
        sQwCheat_FlyingEnabled_5C2C08 = 0;
        sQwCheat_ShowAI_Info_5C1BD8 = 0;
        sQwCheat_AlwaysShow_5BC000 = 0;
        sTeleport_Level_550F5C = 0;
        sTeleport_Path_550F5E = 0;
        sTeleport_Cam_550F60 = 0;
        sQwCheat_MovieSelectIdx_5BBFF0 = 0;
        sQwCheat_PrevDebugInput_5BBFF4 = 0;
        sQwCheat_DebugInputDelay_550FA8 = 0;
        mOverlay = mivo_new<QwCheat>();
        mOverlay->ctor_4153C0();
        // Camera 1 is what the reset button is expected to copy into the menu, and changeState 0
        // means no change is under way, so a 2 seen later is a teleport's request.
        gMap_5C3030.currentCamera = 1;
        gMap_5C3030.changeState = 0;
        // The text buffer is shared as well. It needs a closing zero to count as empty and a limit
        // on the text it may take.
        sTexts_C27640[0].src_txt[0] = '\0';
        sTexts_C27640[0].maxChars = kDebugFontMaxTextLength;
    }

    // One overlay update with the words of both pads for this frame.
    void Step(u32 playingPressed, u32 secondHeld, u32 secondPressed)
    {
        // Emptied before the update, so Printed() gives the text of this frame alone.
        sTexts_C27640[0].src_txt[0] = '\0';
        // Only the pressed word of the playing pad is written; its held word is left as it was.
        Input().mPads[0].mPressed = playingPressed;
        Input().mPads[1].mHeld = secondHeld;
        Input().mPads[1].mPressed = secondPressed;
        mOverlay->Update_415780();
    }

    // A press held on the second controller for one frame, then let go.
    void Tap(u32 bits)
    {
        // The empty second frame ends the press, so the next Tap starts with the buttons up. It
        // also replaces the text of the pressed frame, so a test that wants that text or the state
        // right after the press uses Step.
        Step(0, bits, bits);
        Step(0, 0, 0);
    }

    // Returns a copy, which stays as it is when the next Step empties the buffer.
    std::string Printed() const { return sTexts_C27640[0].src_txt; }

    Jex* Hero()
    {
        Jex* hero = StandingHero(JexTesting::kCellX + 100);
        // Landing treats the hero as the flyer only while he is also the controlled character, so
        // both have to be the same object here.
        sControlledCharacter_5C1B8C = hero;
        return hero;
    }

    QwCheat* mOverlay = nullptr;
};

TEST_F(QwCheatTest, ConstructorRegistersSevenPropertiesAndTurnsTheOverlayOn)
{
    EXPECT_EQ(sCommandLine_QwCheatEnabled_5CA4B5, 1);
    EXPECT_EQ(mOverlay->Type(), MivoTypes::eDebugHelper_19);
    EXPECT_TRUE(mOverlay->mFlags.Get(BaseGameObject::kKeepOnDestroyAll));
    EXPECT_TRUE(mOverlay->mFlags.Get(BaseGameObject::kUpdateDuringCameraSwap));

    struct Row
    {
        const char* name;
        QwCheatValueType type;
        // The address of the variable shown; comparing it proves that the entry points at the
        // global itself and not at a copy of its value.
        void* value;
    };
    const Row rows[] = {
        {"Doors Open ", QwCheatValueType::eCount_4, &sDoorsOpen_5C1BE6},
        {"Tweak X ", QwCheatValueType::eOffset_6, &sTweakX_5C1BD0},
        {"Tweak Y ", QwCheatValueType::eOffset_6, &sTweakY_5C1BD4},
        {"RescuedTalleks ", QwCheatValueType::eCount_4, &sRescuedTalleks_5C1BC2},
        {"Visited Ossiworks ", QwCheatValueType::eFlag_1, &sVisitedOssiworks_5C1C02},
        {"Visited Barracks ", QwCheatValueType::eFlag_1, &sVisitedBarracks_5C1C04},
        {"Visited Parcelo Ender ", QwCheatValueType::eFlag_1, &sVisitedParceloEnder_5C1C06},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i)
    {
        SCOPED_TRACE(i);
        // Stops at the first missing entry, before its other fields are compared.
        ASSERT_NE(QwCheatProperties_5BBF78[i].mName, nullptr);
        EXPECT_STREQ(QwCheatProperties_5BBF78[i].mName, rows[i].name);
        EXPECT_EQ(QwCheatProperties_5BBF78[i].mType, rows[i].type);
        EXPECT_EQ(QwCheatProperties_5BBF78[i].mValue, rows[i].value);
    }
    EXPECT_EQ(QwCheatProperties_5BBF78[7].mName, nullptr);

    // The last three free entries fill; an eleventh is dropped.
    for (const char* name : {"a", "b", "c", "d"})
    {
        QwCheat::AddPropertyEntry(name, QwCheatValueType::eFlag_1, &sTweakX_5C1BD0);
    }
    // Seven entries and a, b, c make ten, at indices 0 to 9. Had d replaced the last one instead
    // of being dropped, this would read d.
    EXPECT_STREQ(QwCheatProperties_5BBF78[9].mName, "c");
}

TEST_F(QwCheatTest, DoesNothingWhileTheOverlayIsOff)
{
    // Has to come after SetUp, whose constructor call set it to 1. With the overlay on, the same
    // press would set eMenuShown.
    sCommandLine_QwCheatEnabled_5CA4B5 = 0;
    Step(0, QwCheat::kPadToggleMenu, QwCheat::kPadToggleMenu);
    EXPECT_EQ(mOverlay->mDebugFlags, 0);
}

TEST_F(QwCheatTest, FlyToggleOnlyOnAPlayableLevel)
{
    struct Case
    {
        s16 level;
        s16 flyingAfter;
    };
    // Without a hero the toggle is refused on any level, and the two cases that expect 0 would
    // prove nothing about the level.
    Hero();
    for (const Case c : {Case{0, 0}, Case{-1, 0}, Case{1, 1}})
    {
        SCOPED_TRACE(c.level);
        gMap_5C3030.currentLevel = c.level;
        // The press flips the switch, so each case has to start from 0 for flyingAfter to tell
        // whether it acted.
        sQwCheat_FlyingEnabled_5C2C08 = 0;
        Step(QwCheat::kPadFly, 0, 0);
        EXPECT_EQ(sQwCheat_FlyingEnabled_5C2C08, c.flyingAfter);
    }

    // Without a hero (the placeholder stands in), neither the toggle nor a pending teleport acts.
    Jex* hero = sActiveHero_5C1B68;
    // currentLevel is still 1 from the last case, where the toggle worked, so a refusal now is due
    // to the missing hero alone.
    sActiveHero_5C1B68 = spJex_554D5C;
    const FixedPoint placeholderX = spJex_554D5C->mPosX;
    sQwCheat_FlyingEnabled_5C2C08 = 0;
    // Set by hand with changeState at 0, which looks like a teleport that has just arrived. The
    // flag has to be dropped all the same, while the placeholder keeps its place.
    mOverlay->mDebugFlags = QwCheat::eTeleportPending;
    Step(QwCheat::kPadFly, 0, 0);
    EXPECT_EQ(sQwCheat_FlyingEnabled_5C2C08, 0);
    EXPECT_EQ(mOverlay->mDebugFlags, 0);
    EXPECT_TRUE(FP_Equal(spJex_554D5C->mPosX, placeholderX));
    // Put back so that whatever runs after the test finds the real hero again.
    sActiveHero_5C1B68 = hero;
}

TEST_F(QwCheatTest, FlyingOffLandsTheHeroSoftlyAndEndsTheBrainDisplay)
{
    Jex* hero = Hero();
    gMap_5C3030.currentLevel = 1;
    Step(QwCheat::kPadFly, 0, 0);
    ASSERT_EQ(sQwCheat_FlyingEnabled_5C2C08, 1);

    // While flying the position is shown and the brain display can be turned on.
    Step(QwCheat::kPadToggleBrains, 0, 0);
    EXPECT_EQ(sQwCheat_ShowAI_Info_5C1BD8, 1);
    EXPECT_NE(Printed().find("\nVBP1C1 gnframe="), std::string::npos) << Printed();
    // 475 is the x that Hero() asked for, kCellX + 100.
    EXPECT_NE(Printed().find("\nheroxy= 475, 200"), std::string::npos) << Printed();
    EXPECT_EQ(mOverlay->mTextLines, 6);

    // The flag is cleared, and the height and motion are moved away from their starting values, so
    // what is checked below was written by the landing itself.
    hero->mJexFlags = 0;
    hero->mPosY = FP(150);
    hero->mCurrentMotion = 85;
    Step(QwCheat::kPadFly, 0, 0);
    EXPECT_EQ(sQwCheat_FlyingEnabled_5C2C08, 0);
    // The display was turned on above and no brain button is pressed here: ending the flight turns
    // it off as well.
    EXPECT_EQ(sQwCheat_ShowAI_Info_5C1BD8, 0);
    EXPECT_TRUE(hero->mJexFlags & Jex::eSoftLanding);
    EXPECT_EQ(hero->mCurrentMotion, 3);
    // The landing takes the height at which the flight ended, 150, and not the 200 at which the
    // hero stood before it.
    EXPECT_TRUE(FP_Equal(hero->mLastLineY, FP(150)));
}

// A controlled creature of a given type, with no animation of its own.
class Creature : public BaseZaduzGameObject
{
public:
    void Make(MivoTypes type)
    {
        ctor_408240(0);
        SetType(type);
        // 42 is neither 7 nor 8, so a creature whose motion was left alone can be told from one
        // that was given a motion.
        mCurrentMotion = 42;
    }
};

TEST_F(QwCheatTest, FlyToggleSetsTheControlledCreaturesMotionByType)
{
    Jex* hero = Hero();
    gMap_5C3030.currentLevel = 1;
    struct Case
    {
        MivoTypes type;
        s16 motion;
    };
    // The last type has no landing motion of its own, so it has to keep the 42 from Make().
    for (const Case c : {Case{MivoTypes::eBostrel_67, 7}, Case{MivoTypes::eGrox_125, 7}, Case{MivoTypes::eVorn_112, 8},
                         Case{MivoTypes::eDebugHelper_19, 42}})
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        Creature* creature = mivo_new<Creature>();
        creature->Make(c.type);
        sControlledCharacter_5C1B8C = creature;
        hero->mJexFlags = 0;
        // Starts in flight, so that the press ends it; the motions are checked on landing.
        sQwCheat_FlyingEnabled_5C2C08 = 1;
        Step(QwCheat::kPadFly, 0, 0);
        EXPECT_EQ(sQwCheat_FlyingEnabled_5C2C08, 0);
        EXPECT_EQ(creature->mCurrentMotion, c.motion);
        EXPECT_FALSE(hero->mJexFlags & Jex::eSoftLanding) << "only when the hero is the one controlled";
    }
    // Control goes back to the hero, so the global does not keep pointing at the last creature.
    sControlledCharacter_5C1B8C = hero;
}

TEST_F(QwCheatTest, HeldDirectionStepsOnceThenEveryTwoFramesAfterTen)
{
    Tap(QwCheat::kPadToggleMenu);
    ASSERT_TRUE(mOverlay->mDebugFlags & QwCheat::eMenuShown);
    sTeleport_Cam_550F60 = 1;

    std::vector<s16> cameras;
    Step(0, QwCheat::kPadRight, QwCheat::kPadRight);
    cameras.push_back(sTeleport_Cam_550F60);
    for (s32 frame = 2; frame <= 16; ++frame)
    {
        // The pressed word is 0 from the second frame on, as on a real pad, so the later steps can
        // only come from the held word.
        Step(0, QwCheat::kPadRight, 0);
        cameras.push_back(sTeleport_Cam_550F60);
    }
    // One value for each frame: the press steps 1 to 2 on frame 1, frames 2 to 10 wait, then
    // frames 11, 13 and 15 step to 3, 4 and 5.
    const std::vector<s16> expected = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 4, 4, 5, 5};
    EXPECT_EQ(cameras, expected);
}

TEST_F(QwCheatTest, TeleportMenuLimits)
{
    Tap(QwCheat::kPadToggleMenu);
    struct Case
    {
        const char* what;
        u32 button;
        s16 level, path, camera;
        s16 levelAfter, pathAfter, cameraAfter;
    };
    // Levels stay within 0 to 16, while paths and cameras have only the lower limit of 1. The menu
    // does not ask whether the place exists, so path 120 goes on to 121; the teleport itself
    // refuses such a target. Of two buttons pressed together one acts: level up with right gives
    // level 2 and leaves camera 1.
    const Case cases[] = {
        {"level up stops at 16", QwCheat::kPadLevelUp, 16, 1, 1, 16, 1, 1},
        {"level up", QwCheat::kPadLevelUp, 3, 1, 1, 4, 1, 1},
        {"level down stops at 0", QwCheat::kPadLevelDown, 0, 1, 1, 0, 1, 1},
        {"level down to 0", QwCheat::kPadLevelDown, 1, 1, 1, 0, 1, 1},
        {"level up to 16", QwCheat::kPadLevelUp, 15, 1, 1, 16, 1, 1},
        {"path down stops at 1", QwCheat::kPadDown, 1, 1, 1, 1, 1, 1},
        {"path up has no limit", QwCheat::kPadUp, 1, 120, 1, 1, 121, 1},
        {"camera left stops at 1", QwCheat::kPadLeft, 1, 1, 1, 1, 1, 1},
        {"camera right", QwCheat::kPadRight, 1, 1, 7, 1, 1, 8},
        {"first match wins", QwCheat::kPadLevelUp | QwCheat::kPadRight, 1, 1, 1, 2, 1, 1},
        {"reset to where play is", QwCheat::kPadCopyWhereAmI, 9, 9, 9, 0, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        sTeleport_Level_550F5C = c.level;
        sTeleport_Path_550F5E = c.path;
        sTeleport_Cam_550F60 = c.camera;
        // A Tap rather than a held button, so that each case is one fresh press and one step, even
        // where the same button comes twice in a row.
        Tap(c.button);
        EXPECT_EQ(sTeleport_Level_550F5C, c.levelAfter);
        EXPECT_EQ(sTeleport_Path_550F5E, c.pathAfter);
        EXPECT_EQ(sTeleport_Cam_550F60, c.cameraAfter);
    }
}

TEST_F(QwCheatTest, TeleportMenuTextAndMenuChoice)
{
    Tap(QwCheat::kPadToggleMenu);
    sTeleport_Level_550F5C = 16;
    sTeleport_Path_550F5E = 2;
    sTeleport_Cam_550F60 = 5;
    Step(0, 0, 0);
    // The level is shown by name, so 16 reads Credits, while path and camera are plain numbers.
    EXPECT_EQ(Printed(), "\n[Teleport]\nLevel (1,2):         Credits\nPath    (Up/Down):   2\n"
                         "Camera (Left/Right): 5\nTeleport = Enter Reset = Alt\n");
    // Six, as many as there are line ends in the text above, the leading one included.
    EXPECT_EQ(mOverlay->mTextLines, 6);

    // Holding the choice button, down goes to the movie menu and wraps back; the menu does not run.
    Step(0, QwCheat::kPadMenuChoice, QwCheat::kPadMenuChoice | QwCheat::kPadDown);
    EXPECT_EQ(mOverlay->mMenuIndex, 1);
    EXPECT_EQ(Printed(), "");
    // The frame that changes the menu prints nothing but still sets a count of 4, so the count
    // cannot be worked out from the text.
    EXPECT_EQ(mOverlay->mTextLines, 4);
    Step(0, 0, 0);
    Step(0, QwCheat::kPadMenuChoice, QwCheat::kPadMenuChoice | QwCheat::kPadUp);
    // The frame before took the index from 1 to 0, so up now has to wrap it to 1. The choice
    // button is only held this time, not newly pressed.
    Step(0, QwCheat::kPadMenuChoice, QwCheat::kPadUp);
    EXPECT_EQ(mOverlay->mMenuIndex, 1);
}

TEST_F(QwCheatTest, TwoTeleportsInARowBothPlaceTheHeroFromTheNewCorner)
{
    Jex* hero = Hero();
    Tap(QwCheat::kPadToggleMenu);

    // Cells 2 and 0 mean cameras 9 and 7. The second target lies to the left of the first, so a
    // corner kept from the first teleport would show in the hero's x.
    for (s16 cellX : {2, 0})
    {
        SCOPED_TRACE(cellX);
        // A finished teleport closes the menu, so the second round has to open it again. In the
        // first round it is already open, and another tap would close it.
        if (!(mOverlay->mDebugFlags & QwCheat::eMenuShown))
        {
            Tap(QwCheat::kPadToggleMenu);
        }
        sTeleport_Level_550F5C = 0;
        sTeleport_Path_550F5E = 1;
        sTeleport_Cam_550F60 = static_cast<s16>(cellX + 7);
        // Step and not Tap, so the request can be looked at before another update runs.
        Step(0, QwCheat::kPadTeleport, QwCheat::kPadTeleport);
        ASSERT_EQ(gMap_5C3030.changeState, 2);
        EXPECT_EQ(gMap_5C3030.nextLevel, 0);
        EXPECT_EQ(gMap_5C3030.nextPath, 1);
        EXPECT_EQ(gMap_5C3030.nextCamera, cellX + 7);
        EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::eInstantChange_0);
        EXPECT_TRUE(mOverlay->mDebugFlags & QwCheat::eTeleportPending);
        // The request turns flying on, and the arrival below turns it off again.
        EXPECT_EQ(sQwCheat_FlyingEnabled_5C2C08, 1);

        // The map changes the camera between the frames.
        gMap_5C3030.changeState = 0;
        gMap_5C3030.currentCamera = static_cast<s16>(cellX + 7);
        SetCamera(cellX, 1);
        // Neither value fits the target, so finding level 0 and path 1 afterwards proves that the
        // arrival wrote them.
        hero->mLevelId = 5;
        hero->mPathId = 5;
        Step(0, 0, 0);
        // The hero lands 184 right of and 60 below the corner of the new camera's cell, which for
        // cell 0 is simply x 184.
        EXPECT_EQ(FP_GetExponent(hero->mPosX), cellX * LivingWorld::kCellWidth + 184);
        EXPECT_EQ(FP_GetExponent(hero->mPosY), LivingWorld::kCellHeight + 60);
        EXPECT_EQ(hero->mCurrentMotion, 3);
        EXPECT_TRUE(hero->mJexFlags & Jex::eSoftLanding);
        EXPECT_EQ(hero->mLevelId, 0);
        EXPECT_EQ(hero->mPathId, 1);
        EXPECT_EQ(sQwCheat_FlyingEnabled_5C2C08, 0);
        EXPECT_FALSE(mOverlay->mDebugFlags & (QwCheat::eMenuShown | QwCheat::eTeleportPending));
    }
}

TEST_F(QwCheatTest, TeleportToAPlaceTheLevelLacksIsRefused)
{
    struct Case
    {
        s16 level, path, camera;
    };
    // Path 2 of the menu level and every path of level 5 have no data; cameras run from 1 to 99.
    for (const Case c : {Case{0, 2, 1}, Case{5, 1, 1}, Case{0, 1, 100}, Case{0, 1, 0}, Case{0, 99, 1}})
    {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.path << " " << c.camera);
        // The check is asked directly first; then the same target goes through the menu, to show
        // that the teleport obeys it.
        EXPECT_FALSE(QwCheat_TeleportTargetValid(c.level, c.path, c.camera));
        // Made anew for each case, so a line logged by an earlier one cannot satisfy the check
        // below.
        Fixtures::LogCapture log;
        // Assigning the whole word opens the menu and drops any pending flag in one go.
        mOverlay->mDebugFlags = QwCheat::eMenuShown;
        sTeleport_Level_550F5C = c.level;
        sTeleport_Path_550F5E = c.path;
        sTeleport_Cam_550F60 = c.camera;
        Tap(QwCheat::kPadTeleport);
        EXPECT_EQ(gMap_5C3030.changeState, 0);
        EXPECT_FALSE(mOverlay->mDebugFlags & QwCheat::eTeleportPending);
        EXPECT_EQ(sQwCheat_FlyingEnabled_5C2C08, 0);
        EXPECT_TRUE(log.Contains("no such place"));
    }
    // The highest camera allowed, next to the 100 refused above.
    EXPECT_TRUE(QwCheat_TeleportTargetValid(1, 1, 99));
}

TEST_F(QwCheatTest, MovieMenuSkipsEmptyRecordsAndLowersTheId)
{
    Tap(QwCheat::kPadToggleMenu);
    Step(0, QwCheat::kPadMenuChoice, QwCheat::kPadMenuChoice | QwCheat::kPadDown);
    // Lets go of the buttons, so the choice button is no longer held when the cases press left and
    // right.
    Step(0, 0, 0);
    ASSERT_EQ(mOverlay->mMenuIndex, 1);

    struct Case
    {
        const char* what;
        s16 index;
        u32 button;
        s16 indexAfter;
    };
    // Records 1 to 5 can be chosen and record 0 is empty. Right from 5 wraps to 1, but left from 1
    // meets the empty record and ends at 1 again, not at 5. The last case presses nothing: an
    // index of 40 is brought back to 1 by the update alone.
    const Case cases[] = {
        {"right to a record", 2, QwCheat::kPadRight, 3},
        {"right past the last record", 5, QwCheat::kPadRight, 1},
        {"left to the empty record 0", 1, QwCheat::kPadLeft, 1},
        {"left below the table", 0, QwCheat::kPadLeft, 1},
        {"above the table", 40, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        sQwCheat_MovieSelectIdx_5BBFF0 = c.index;
        Tap(c.button);
        EXPECT_EQ(sQwCheat_MovieSelectIdx_5BBFF0, c.indexAfter);
    }

    sQwCheat_MovieSelectIdx_5BBFF0 = 3;
    Step(0, 0, 0);
    EXPECT_EQ(Printed(), "\n<- Movie -> 3 47 VALOGO.STR \n");
    FmvInfo* record = Path_Get_FMV_Record_460F70(LevelIds::eMenu_0, 3);
    // Down lowers the record's number by one, 47 to 46, and the text of the same frame already
    // shows it.
    Step(0, QwCheat::kPadDown, QwCheat::kPadDown);
    EXPECT_EQ(record->fmvParam1, 46);
    EXPECT_EQ(Printed(), "\n<- Movie -> 3 46 VALOGO.STR \n");
    // The record belongs to the shared path data and not to the overlay, so SetUp would not
    // restore it.
    record->fmvParam1 = 47;
}

// The buttons as the developers press them: the second controller's bits in the teleport menu,
// the menu toggle and choice; the playing controller's fly, brain and always-show bits.
TEST_F(QwCheatTest, TheButtonsAreTheseBits)
{
    // The bits are written as numbers here, where the other tests use the kPad constants. A
    // constant changed by mistake would still pass there, but not here.
    Tap(0x80000);
    ASSERT_TRUE(mOverlay->mDebugFlags & QwCheat::eMenuShown);
    struct Case
    {
        const char* what;
        u32 bits;
        s16 levelAfter, pathAfter, cameraAfter; // from level 3, path 2, camera 2
    };
    const Case cases[] = {
        {"level down", 0x400, 2, 2, 2}, {"level up", 0x800, 4, 2, 2},     {"path up", 0x1, 3, 3, 2},
        {"path down", 0x2, 3, 1, 2},    {"camera down", 0x4, 3, 2, 1},    {"camera up", 0x8, 3, 2, 3},
        {"where play is", 0x40, 0, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        sTeleport_Level_550F5C = 3;
        sTeleport_Path_550F5E = 2;
        sTeleport_Cam_550F60 = 2;
        Tap(c.bits);
        EXPECT_EQ(sTeleport_Level_550F5C, c.levelAfter);
        EXPECT_EQ(sTeleport_Path_550F5E, c.pathAfter);
        EXPECT_EQ(sTeleport_Cam_550F60, c.cameraAfter);
    }

    // Camera 1 is the first a teleport may ask for.
    sTeleport_Level_550F5C = 1;
    sTeleport_Path_550F5E = 1;
    sTeleport_Cam_550F60 = 1;
    Step(0, 0x100000, 0x100000);
    EXPECT_EQ(gMap_5C3030.changeState, 2);
    EXPECT_EQ(gMap_5C3030.nextLevel, 1);
    EXPECT_EQ(gMap_5C3030.nextCamera, 1);
    EXPECT_EQ(gMap_5C3030.movieId, 0);
    EXPECT_TRUE(mOverlay->mDebugFlags & QwCheat::eTeleportPending);
    Step(0, 0, 0);
    gMap_5C3030.changeState = 0;
    // The requested change is not played through to an arrival. Overwriting the flags drops the
    // pending one, and flying, which the request turned on, is cleared by hand, so the steps below
    // start as if there had been no teleport.
    mOverlay->mDebugFlags = QwCheat::eMenuShown;
    sQwCheat_FlyingEnabled_5C2C08 = 0;

    // Holding 0x100, down and up step through the two menus and wrap; holding 0x400000 goes back
    // to the teleport menu.
    const struct
    {
        u32 held;
        u32 pressed;
        // The menu index expected after each entry, starting from 0. The fifth entry moves to menu
        // 1 so that the last, which goes back to 0, has something to change.
        s16 menu;
    } choices[] = {{0x100, 0x2, 1}, {0x100, 0x2, 0}, {0x100, 0x1, 1}, {0x100, 0x1, 0}, {0x100, 0x1, 1},
                   {0x400000, 0, 0}};
    for (const auto& c : choices)
    {
        Step(0, c.held, c.held | c.pressed);
        EXPECT_EQ(mOverlay->mMenuIndex, c.menu) << c.held << " " << c.pressed;
        // Letting go between entries makes each one a press of its own.
        Step(0, 0, 0);
    }
    Tap(0x80000);
    EXPECT_FALSE(mOverlay->mDebugFlags & QwCheat::eMenuShown);

    Hero();
    gMap_5C3030.currentLevel = 1;
    // On the playing pad this bit is the fly toggle; on the other pad it chose the teleport menu
    // just above. 0x100 has two meanings in the same way.
    Step(0x400000, 0, 0);
    EXPECT_EQ(sQwCheat_FlyingEnabled_5C2C08, 1);
    Step(0x20, 0, 0);
    EXPECT_EQ(sQwCheat_ShowAI_Info_5C1BD8, 1);
    Step(0x100, 0, 0);
    EXPECT_EQ(sQwCheat_AlwaysShow_5BC000, 1);
    Step(0x20, 0, 0);
    EXPECT_EQ(sQwCheat_ShowAI_Info_5C1BD8, 0);
    Step(0x100, 0, 0);
    EXPECT_EQ(sQwCheat_AlwaysShow_5BC000, 0);
    Step(0x400000, 0, 0);
    EXPECT_EQ(sQwCheat_FlyingEnabled_5C2C08, 0);

    // With the second pad playing, the first is the developers'.
    sCurrentControllerIndex_5C1BBE = 1;
    // Step() always treats pad 0 as the playing one, so the swapped words are written here
    // directly.
    Input().mPads[1].mPressed = 0x400000;
    Input().mPads[0].mHeld = 0x80000;
    Input().mPads[0].mPressed = 0x80000;
    mOverlay->Update_415780();
    // The roles and pads go back before the checks, so a failed check cannot leave them swapped
    // for later tests.
    sCurrentControllerIndex_5C1BBE = 0;
    Input().mPads[0] = {};
    Input().mPads[1] = {};
    // Flying was off and the menu closed before this update, so both pads were read in their
    // swapped roles.
    EXPECT_EQ(sQwCheat_FlyingEnabled_5C2C08, 1);
    EXPECT_TRUE(mOverlay->mDebugFlags & QwCheat::eMenuShown);
}

TEST_F(QwCheatTest, ScreenshotRequestSaysNotImplementedOnce)
{
    Fixtures::LogCapture log;
    sScreenshotOnNextFrame_5BC008 = 1;
    Step(0, 0, 0);
    // A second frame without a new request; it would log the line again if the first had not used
    // the request up.
    Step(0, 0, 0);
    s32 said = 0;
    for (const std::string& line : log.Lines())
    {
        said += line.find("Not implemented") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(said, 1);
}

// A text longer than the buffer is cut there, never written past it.
TEST(QwCheatDebugStr, LongTextIsCutAtTheBuffer)
{
    // This test has no fixture, so it prepares the shared buffer itself.
    sTexts_C27640[0].src_txt[0] = '\0';
    sTexts_C27640[0].maxChars = kDebugFontMaxTextLength;
    const std::string longText(3000, 'x');
    QwCheat::DebugStr_4F5560("%d%s|", 5, longText.c_str());
    const std::string printed = sTexts_C27640[0].src_txt;
    // The 5 and 1022 letters make 1023 characters, which with the closing zero fill 1024. The rest
    // of the letters and the final bar are lost.
    EXPECT_EQ(printed, "5" + std::string(1022, 'x'));
}

} // namespace QwCheatTests
