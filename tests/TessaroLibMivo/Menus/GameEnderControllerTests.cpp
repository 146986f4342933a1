// The game ender: its wait for the switch and for the hero's portal, the three endings and their
// movies, the button that moves on, the switch rule on a screen change, and its save record.
#include "Menus/GameEnderController.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/Alarm.hpp"
#include "Game/GameRun.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Menus/PauseMenu.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace GameEnderControllerTests {

namespace {

constexpr s16 kEndLevel = 10;
constexpr s16 kEndPath = 1;
constexpr s16 kStartCamera = 5;
constexpr s32 kTotal = 200;
constexpr s32 kGood = 150;
// These three values split the outcomes: 200 rescued is the best ending, 150 to 199 the good one,
// and below 150 the bad one, where 40 killed is a further dividing line.
constexpr s32 kBad = 40;

// Parks the map on level 10, path 1 with known thresholds, a released pad and the end switch off.
// The thresholds, the pause menu pointer and the object list are global, so TearDown has to put
// them back or empty them.
class GameEnderTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedThresholds = sQelsThresholds[kEndLevel][kEndPath];
        // The order of the fields is total, bad, good, not rising order.
        sQelsThresholds[kEndLevel][kEndPath] = QelsThresholds{kTotal, kBad, kGood};
        AtEndCamera();
        Input().mPads[sCurrentControllerIndex_5C1BBE] = {};
        // Switch states are global, so one left on by an earlier test would start the ending at
        // once.
        SwitchStates_Set_465FF0(GameEnderController::kEndSwitch, 0);
    }

    void TearDown() override
    {
        // The objects go first, while the base fixture's world still stands. A pause menu made by
        // a test is deleted here too, so its global pointer is cleared right after.
        DestroyAll();
        pPauseMenu_5C9300 = nullptr;
        sQelsThresholds[kEndLevel][kEndPath] = mSavedThresholds;
        LivingWorldTest::TearDown();
    }

    static void AtEndCamera()
    {
        gMap_5C3030.currentLevel = kEndLevel;
        gMap_5C3030.currentPath = kEndPath;
        gMap_5C3030.currentCamera = kStartCamera;
        // No request made here asks for level -1, so a field still at -1 after an update shows
        // that no camera change was asked for.
        gMap_5C3030.nextLevel = -1;
        gMap_5C3030.nextPath = -1;
        gMap_5C3030.nextCamera = -1;
        gMap_5C3030.movieId = 0;
        gMap_5C3030.swapEffect = CameraSwapEffects::eInstantChange_0;
        gMap_5C3030.freeAnimsOnChange = 0;
    }

    static void DestroyAll()
    {
        // The first item is read again on each turn and taken off the list before it is deleted,
        // so no index goes stale and the list never holds a deleted object.
        while (!gBaseGameObject_list_BB47C4->IsEmpty())
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(0);
            gBaseGameObject_list_BB47C4->RemoveAt(0);
            delete obj;
        }
    }

    // Creates the controller through the game's own function, which hands nothing back here, so
    // the object is looked up by type. The state is forced afterwards, which lets a test start at
    // any point of the sequence.
    static GameEnderController* Controller(GameEnderStates state)
    {
        CreateGameEnderController_43B7A0();
        const auto found = Fixtures::ObjectsOfType<GameEnderController>(MivoTypes::eGameEnderController_57);
        // EXPECT rather than ASSERT, because an ASSERT returns without a value and cannot be used
        // in a function that returns one; hence the null check below.
        EXPECT_EQ(found.size(), 1u);
        GameEnderController* controller = found.empty() ? nullptr : found[0];
        if (controller)
        {
            controller->mState = state;
        }
        return controller;
    }

    // A hero, with the portal he flew into in the given state.
    LivingWorld::Portal* HeroInPortal(s16 portalState)
    {
        auto* hero = mivo_new<Jex>();
        hero->ctor_408240(0);
        sActiveHero_5C1B68 = hero;
        LivingWorld::Portal* portal = MakePortal(FP(500), FP(200), 1);
        portal->mState = portalState;
        // The controller reaches the portal only through this id on the hero, so changing the id
        // is enough to cut the two apart.
        hero->mBirdPortalId = portal->mObjectId;
        return portal;
    }

    // A bare object for places where just an id, an event sender or a dead flag is needed.
    static BaseGameObject* Plain()
    {
        auto* obj = mivo_new<BaseGameObject>();
        obj->BaseGameObject_ctor_4DBFA0(1, 0);
        return obj;
    }

    // Replaces the whole set of pressed bits, so buttons from an earlier call do not add up.
    static void Press(u32 bits) { Input().mPads[sCurrentControllerIndex_5C1BBE].mPressed = bits; }

    static bool Dead(const BaseGameObject* obj) { return obj->mFlags.Get(BaseGameObject::kDead); }

    QelsThresholds mSavedThresholds{};
};

TEST_F(GameEnderTest, OneControllerHoldsItsAnimationAndWaitsForTheSwitch)
{
    // The resource has to be in the heap before the controller is created, since that is when the
    // controller takes hold of it.
    u8** anim = PutInHeap(std::vector<u8>(16, 0), 349);
    GameEnderController* controller = Controller(GameEnderStates::eInit_0);
    ASSERT_NE(controller, nullptr);
    // A second call while one controller is alive adds nothing.
    CreateGameEnderController_43B7A0();
    EXPECT_EQ(Fixtures::ObjectsOfType<GameEnderController>(MivoTypes::eGameEnderController_57).size(), 1u);
    ASSERT_EQ(controller->mResources.Size(), 1);
    EXPECT_EQ(controller->mResources.ItemAt(0), anim);

    controller->vUpdate();
    EXPECT_EQ(controller->mState, GameEnderStates::eInit_0);
    SwitchStates_Set_465FF0(GameEnderController::kEndSwitch, 1);
    controller->vUpdate();
    EXPECT_EQ(controller->mState, GameEnderStates::eDetermineEnding_1);
    EXPECT_EQ(gMap_5C3030.nextLevel, -1) << "nothing is asked for until the portal has the hero";
    // The controller holds the animation in mResources, so it is destroyed before the resource is
    // freed.
    DestroyAll();
    ResourceManager::FreeResource_49C330(anim);
}

TEST_F(GameEnderTest, StateOneWaitsForTheHerosPortalToCarryHimOff)
{
    struct Case
    {
        const char* what;
        bool portal;
        bool otherObject;
        s16 portalState;
    };
    // Only portal state 10 lets the controller go on. Its neighbours 9 and 11 are both refused, so
    // the check is for equality and not for "at least".
    const Case cases[] = {
        {"no portal", false, false, 0},
        {"an object that is no portal", false, true, 10},
        {"portal open", true, false, BirdPortal::kStateOpen},
        {"hero inside", true, false, BirdPortal::kStateJexInside},
        {"portal one state short of carrying him off", true, false, 9},
        {"portal one state past it", true, false, 11},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // With every worker rescued the counts already call for an ending, so the portal is the
        // one thing left to wait for.
        sRescuedTalleks_5C1BC2 = kTotal;
        GameEnderController* controller = Controller(GameEnderStates::eDetermineEnding_1);
        LivingWorld::Portal* portal = HeroInPortal(c.portalState);
        if (!c.portal)
        {
            // The portal stays in the world though the hero no longer points to it, so the checks
            // below also show that it is not found by a search. An id of some other object must
            // fail on its type.
            sActiveHero_5C1B68->mBirdPortalId = c.otherObject ? Plain()->mObjectId : -1;
        }
        controller->vUpdate();
        EXPECT_EQ(controller->mState, GameEnderStates::eDetermineEnding_1);
        EXPECT_FALSE(Dead(portal));
        EXPECT_FALSE(Dead(sActiveHero_5C1B68));
        EXPECT_EQ(gMap_5C3030.nextLevel, -1);
        DestroyAll();
    }
}

TEST_F(GameEnderTest, TheCountsPickTheEnding)
{
    // One row holds the two counts going in and everything the chosen ending should leave behind:
    // camera, movie, next state, the counts and which globals were cleared.
    struct Case
    {
        const char* what;
        s16 rescued;
        s16 killed;
        s16 camera;
        u16 movie;
        GameEnderStates state;
        s16 bulletProof;
        s16 rescuedAfter;
        s16 killedAfter;
        bool restartCleared;
        bool visitedCleared;
        bool menuEnded;
    };
    // The rescued count is tested first: 200 is the total and 150 is exactly enough, whatever the
    // kills. At 149 the kills decide: 40 reaches the threshold and sets the flag with camera 15,
    // while 39 clears it, goes to camera 16 and puts the counts back to the restart values 12 and
    // 3.
    const Case cases[] = {
        {"best: every worker", kTotal, 0, 17, 17, GameEnderStates::eBestEndingFirst_5, 0, kTotal, 0, true, false, true},
        {"good: exactly enough", kGood, 30, 18, 17, GameEnderStates::eGoodEnding_4, 0, kGood, 30, true, false, true},
        {"bad: killed at the threshold", kGood - 1, kBad, 15, 18, GameEnderStates::eBadEnding_3, 1, kGood - 1, kBad,
         false, true, false},
        {"bad: killed below it", kGood - 1, kBad - 1, 16, 18, GameEnderStates::eBadEnding_3, 0, 12, 3, false, true,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AtEndCamera();
        sRescuedTalleks_5C1BC2 = c.rescued;
        sKilledTalleks_5C1BC0 = c.killed;
        // The restart counts differ from every count in the table, so a restored value cannot be
        // mistaken for one that was left alone.
        sParceloRestart_SavedQelCount_5C1BC8 = 12;
        sParcelo_Restart_KilledQelCount_5C1BC6 = 3;
        // Starts at the opposite of the expected value, so the update has to write it for the
        // check to pass.
        gJexBulletProof_5C1BDA = 1 - c.bulletProof;
        sVisitedOssiworks_5C1C02 = 1;
        sVisitedBarracks_5C1C04 = 1;
        sVisitedParceloEnder_5C1C06 = 1;
        BaseGameObject* alarm = Plain();
        // The alarm is known to the controller by this global id alone; any live object will do
        // for the test.
        sAlarmObjId_550D70 = alarm->mObjectId;
        auto* menu = mivo_new<PauseMenu>();
        menu->BaseGameObject_ctor_4DBFA0(1, 0);
        pPauseMenu_5C9300 = menu;
        GameEnderController* controller = Controller(GameEnderStates::eDetermineEnding_1);
        LivingWorld::Portal* portal = HeroInPortal(10); // the hero carried off
        // Kept in a local so that it can be checked after the update even if the global is
        // changed. Ending an object only flags it, so the pointer stays good until DestroyAll.
        Jex* hero = sActiveHero_5C1B68;

        controller->vUpdate();
        EXPECT_EQ(controller->mState, c.state);
        EXPECT_TRUE(Dead(alarm));
        EXPECT_TRUE(Dead(portal));
        EXPECT_TRUE(Dead(hero));
        EXPECT_FALSE(Dead(controller));
        EXPECT_EQ(gMap_5C3030.nextLevel, kEndLevel);
        EXPECT_EQ(gMap_5C3030.nextPath, kEndPath);
        EXPECT_EQ(gMap_5C3030.nextCamera, c.camera);
        EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::ePlay1FMVThenInstant_11);
        EXPECT_EQ(gMap_5C3030.movieId, c.movie);
        EXPECT_EQ(gJexBulletProof_5C1BDA, c.bulletProof);
        EXPECT_EQ(sRescuedTalleks_5C1BC2, c.rescuedAfter);
        EXPECT_EQ(sKilledTalleks_5C1BC0, c.killedAfter);
        EXPECT_EQ(sParceloRestart_SavedQelCount_5C1BC8, c.restartCleared ? 0 : 12);
        EXPECT_EQ(sParcelo_Restart_KilledQelCount_5C1BC6, c.restartCleared ? 0 : 3);
        // Only the bad endings forget the visited places; the good and best ones leave all three
        // flags set.
        const s16 visited = c.visitedCleared ? 0 : 1;
        EXPECT_EQ(sVisitedOssiworks_5C1C02, visited);
        EXPECT_EQ(sVisitedBarracks_5C1C04, visited);
        EXPECT_EQ(sVisitedParceloEnder_5C1C06, visited);
        EXPECT_EQ(Dead(menu), c.menuEnded);
        // Where the menu is ended the global has to be cleared with it, or it would go on pointing
        // at an object about to be deleted.
        EXPECT_EQ(pPauseMenu_5C9300, c.menuEnded ? nullptr : menu);

        controller->vUpdate();
        EXPECT_EQ(controller->mState, c.state) << "it waits for a button";
        DestroyAll();
        // The bad endings leave the pointer set, and DestroyAll has just deleted the menu behind
        // it.
        pPauseMenu_5C9300 = nullptr;
    }
}

TEST_F(GameEnderTest, AButtonMovesOnFromEachEnding)
{
    struct Case
    {
        GameEnderStates state;
        u32 button;
        s16 level;
        s16 path;
        s16 camera;
        GameEnderStates next;
        s16 freeAnims;
    };
    // Each ending has its own way on: the bad one to level 5, the good one to level 16 path 1. The
    // best one takes two presses, first to camera 20 of the same path and then to level 16 path 2.
    // Confirm and back both appear as the button that works.
    const Case cases[] = {
        {GameEnderStates::eBadEnding_3, InputCommands::eConfirm, 5, 1, 1, GameEnderStates::eFinish_2, 0},
        {GameEnderStates::eGoodEnding_4, InputCommands::eBack, 16, 1, 1, GameEnderStates::eFinish_2, 0},
        {GameEnderStates::eBestEndingFirst_5, InputCommands::eConfirm, 10, 1, 20,
         GameEnderStates::eBestEndingSecond_6, 0},
        {GameEnderStates::eBestEndingSecond_6, InputCommands::eBack, 16, 2, 1, GameEnderStates::eFinish_2, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.state));
        AtEndCamera();
        GameEnderController* controller = Controller(c.state);
        // Other buttons, even two together, leave the state and the map alone.
        Press(InputCommands::eJump | InputCommands::ePause);
        controller->vUpdate();
        EXPECT_EQ(controller->mState, c.state);
        EXPECT_EQ(gMap_5C3030.nextLevel, -1);

        // Leftovers of the ending's movie request. The button's request has to overwrite both, or
        // the movie and the effect would be used again.
        gMap_5C3030.movieId = 9;
        gMap_5C3030.swapEffect = CameraSwapEffects::eBoxOut_8;
        Press(c.button);
        controller->vUpdate();
        EXPECT_EQ(controller->mState, c.next);
        EXPECT_EQ(gMap_5C3030.nextLevel, c.level);
        EXPECT_EQ(gMap_5C3030.nextPath, c.path);
        EXPECT_EQ(gMap_5C3030.nextCamera, c.camera);
        EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::eInstantChange_0);
        EXPECT_EQ(gMap_5C3030.movieId, 0);
        // Only the step out of the second best screen asks for the animations to be freed.
        EXPECT_EQ(gMap_5C3030.freeAnimsOnChange, c.freeAnims);

        // Finished, it does nothing more.
        AtEndCamera();
        // The button is still set in mPressed, so it is the state alone that keeps a new request
        // from being made.
        controller->mState = GameEnderStates::eFinish_2;
        controller->vUpdate();
        EXPECT_EQ(gMap_5C3030.nextLevel, -1);
        DestroyAll();
    }
}

TEST_F(GameEnderTest, AScreenChangeBelow150RescuedTurnsTheSwitchOffAndANewLevelEndsIt)
{
    struct Case
    {
        GameEnderStates state;
        s16 rescued;
        s16 nextLevel;
        s32 switchAfter;
        bool dead;
    };
    // 149 turns the switch off and 150 does not. In state 0 the switch stays on even with nobody
    // rescued, so the start of the wait is not undone. The last two rows change level, 10 to 16
    // and 10 to 5, and end the controller; the switch rule still runs in the same call, as the
    // good ending with 10 rescued shows.
    const Case cases[] = {
        {GameEnderStates::eDetermineEnding_1, 149, kEndLevel, 0, false},
        {GameEnderStates::eDetermineEnding_1, 150, kEndLevel, 1, false},
        {GameEnderStates::eInit_0, 0, kEndLevel, 1, false},
        {GameEnderStates::eGoodEnding_4, 10, 16, 0, true},
        {GameEnderStates::eFinish_2, 150, 5, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<s32>(c.state) << " rescued " << c.rescued);
        AtEndCamera();
        SwitchStates_Set_465FF0(GameEnderController::kEndSwitch, 1);
        sRescuedTalleks_5C1BC2 = c.rescued;
        GameEnderController* controller = Controller(c.state);
        gMap_5C3030.nextLevel = c.nextLevel;
        // The path differs from the current one in every row, yet the first three controllers live
        // on: only a new level ends them.
        gMap_5C3030.nextPath = 2;
        controller->vScreenChanged();
        EXPECT_EQ(SwitchStates_Get_466020(GameEnderController::kEndSwitch), c.switchAfter);
        EXPECT_EQ(controller->mState, c.state);
        EXPECT_EQ(Dead(controller), c.dead);
        DestroyAll();
    }
}

// Switch 100 starts the wait and is the one a screen change turns off; the endings' requests and
// the button's are not forced, so one aimed at the camera already shown asks for nothing.
TEST_F(GameEnderTest, SwitchHundredAndUnforcedRequests)
{
    GameEnderController* controller = Controller(GameEnderStates::eInit_0);
    // The switches on either side are turned on to show that neither starts the wait. The numbers
    // are written out here, so a changed kEndSwitch would fail this test while the others followed
    // it.
    SwitchStates_Set_465FF0(99, 1);
    SwitchStates_Set_465FF0(101, 1);
    controller->vUpdate();
    EXPECT_EQ(controller->mState, GameEnderStates::eInit_0);
    SwitchStates_Set_465FF0(100, 1);
    controller->vUpdate();
    EXPECT_EQ(controller->mState, GameEnderStates::eDetermineEnding_1);
    sRescuedTalleks_5C1BC2 = 149;
    // The same level as the current one, so the screen change applies the switch rule without
    // ending the controller.
    gMap_5C3030.nextLevel = kEndLevel;
    controller->vScreenChanged();
    EXPECT_EQ(SwitchStates_Get_466020(100), 0);
    EXPECT_EQ(SwitchStates_Get_466020(99), 1);
    EXPECT_EQ(SwitchStates_Get_466020(101), 1);
    // SetUp resets only the end switch, so these two are turned off by hand for the tests that
    // follow.
    SwitchStates_Set_465FF0(99, 0);
    SwitchStates_Set_465FF0(101, 0);
    DestroyAll();

    struct Case
    {
        const char* what;
        GameEnderStates state;
        s16 camera; // the camera shown, which is where the request goes
        s16 rescued;
    };
    const Case cases[] = {
        {"best ending", GameEnderStates::eDetermineEnding_1, 17, kTotal},
        {"good ending", GameEnderStates::eDetermineEnding_1, 18, kGood},
        {"best ending's second screen", GameEnderStates::eBestEndingFirst_5, 20, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AtEndCamera();
        gMap_5C3030.currentCamera = c.camera;
        sRescuedTalleks_5C1BC2 = c.rescued;
        sKilledTalleks_5C1BC0 = 0;
        GameEnderController* ender = Controller(c.state);
        HeroInPortal(10);
        // Needed by the last row, which starts at an ending screen. The first two are decided by
        // the counts in state 1 and make their request without it.
        Press(InputCommands::eConfirm);
        ender->vUpdate();
        // The target equals the level, path and camera already shown, so the unforced request is
        // dropped and the fields keep their -1.
        EXPECT_EQ(gMap_5C3030.nextLevel, -1);
        EXPECT_EQ(gMap_5C3030.nextCamera, -1);
        DestroyAll();
    }
}

TEST_F(GameEnderTest, ADeathResetEndsItAfterTheRestOfTheUpdate)
{
    // With the switch on, the same update has a state change to make, which shows whether the
    // reset cuts it short.
    SwitchStates_Set_465FF0(GameEnderController::kEndSwitch, 1);
    GameEnderController* controller = Controller(GameEnderStates::eInit_0);
    RaisedLastFrame(kEventDeathReset, Plain());
    controller->vUpdate();
    // The controller is flagged dead and the state has still moved from 0 to 1, so the reset does
    // not return early.
    EXPECT_TRUE(Dead(controller));
    EXPECT_EQ(controller->mState, GameEnderStates::eDetermineEnding_1);
}

TEST_F(GameEnderTest, TheRecordKeepsStateAndIdWithTheTimerRelativeToTheFrame)
{
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(57);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->reader, &GameEnderController::CreateFromSaveState_43BD10);
    EXPECT_EQ(entry->bytes, 16);

    sGnFrame_5C1B84 = 1000;
    GameEnderController* controller = Controller(GameEnderStates::eBestEndingFirst_5);
    controller->mTlvInfo = 0x0A01F00D;
    controller->mTimer = 1;
    // Two bytes longer than the record and filled with 0xAB, so bytes that are never written show
    // up: the gaps at 2 to 3 and 14 to 15, and the two past the end.
    std::vector<u8> record(18, 0xAB);
    EXPECT_EQ(controller->vGetSaveState(record.data()), 16);
    // 1 - 1000 = -999 = 0xFFFFFC19.
    const std::vector<u8> expected{57,   0, 0xAB, 0xAB, 0x0D, 0xF0, 0x01, 0x0A, 0x19,
                                   0xFC, 0xFF, 0xFF, 5, 0,    0xAB, 0xAB, 0xAB, 0xAB};
    EXPECT_EQ(record, expected);
    // The first controller has to go, or the one made from the record would not be the only one
    // found.
    DestroyAll();

    sGnFrame_5C1B84 = 5000;
    EXPECT_EQ(entry->reader(record.data(), 16), 16);
    const auto restored = Fixtures::ObjectsOfType<GameEnderController>(MivoTypes::eGameEnderController_57);
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0]->mTlvInfo, 0x0A01F00D);
    // The saved distance is added to the frame at loading: 5000 - 999 = 4001.
    EXPECT_EQ(restored[0]->mTimer, 4001);
    EXPECT_EQ(restored[0]->mState, GameEnderStates::eBestEndingFirst_5);
    std::vector<u8> again(18, 0xAB);
    restored[0]->vGetSaveState(again.data());
    // Saved again at the same frame, 4001 - 5000 is -999 once more, so the bytes match the first
    // record exactly.
    EXPECT_EQ(again, expected);
}

TEST_F(GameEnderTest, ARecordCutShortOrWithAStateOutsideZeroToSixIsFatal)
{
    // A record with the highest state allowed, 6, so the first call can fail on its length alone.
    std::vector<u8> record{57, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0};
    EXPECT_EQ(Fixtures::FatalOf([&] { GameEnderController::CreateFromSaveState_43BD10(record.data(), 15); }),
              "Game ender save record: length (offset 0) is 15 bytes, needs 16");
    record[12] = 7;
    EXPECT_EQ(Fixtures::FatalOf([&] { GameEnderController::CreateFromSaveState_43BD10(record.data(), 16); }),
              "Game ender save record: state (offset 12) is 7, not 0 to 6");
    // The state is read as a signed 16-bit value, so 0xFFFF is -1 and the lower limit has to be
    // checked too.
    record[12] = 0xFF;
    record[13] = 0xFF;
    EXPECT_EQ(Fixtures::FatalOf([&] { GameEnderController::CreateFromSaveState_43BD10(record.data(), 16); }),
              "Game ender save record: state (offset 12) is -1, not 0 to 6");
    // All three records are refused before an object is made, so a failed load leaves no
    // half-filled controller on the list.
    EXPECT_TRUE(Fixtures::ObjectsOfType<GameEnderController>(MivoTypes::eGameEnderController_57).empty());
}

} // namespace

} // namespace GameEnderControllerTests
