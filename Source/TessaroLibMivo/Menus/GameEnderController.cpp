/*
 * Runs the end of the game as a state machine. It waits for a switch, then for the portal to have
 * carried the hero off, picks an ending from the rescued and killed counts, and lets a button lead
 * on to the next screen. The state and a frame-relative timer go through a 16-byte save record, so
 * a loaded game resumes in the same step. Other objects are removed by marking them dead.
 */
#include "Menus/GameEnderController.hpp"

#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Alarm.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Hero/BirdPortal.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/Map.hpp"
#include "Map/PathTables.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Menus/PauseMenu.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstring>
#include <string>

namespace {

constexpr s32 kAnimResourceId = 349;

// The portal state in which the hero has been carried off.
constexpr s16 kPortalCarriedOff = BirdPortal::CollapseTerminators_10;

constexpr s16 kEndPath = 1;
constexpr s16 kBestEndingCamera = 17;
constexpr s16 kGoodEndingCamera = 18;
constexpr s16 kBadEndingCamera = 16;
constexpr s16 kBadEndingBulletProofCamera = 15;
constexpr s16 kBestEndingSecondCamera = 20;
constexpr s16 kGoodEndingMovie = 17;
constexpr s16 kBadEndingMovie = 18;

// Where the bad ending takes the game up again.
constexpr LevelIds kRestartLevel = LevelIds::eLevel5_5;
constexpr s16 kRestartPath = 1;
constexpr s16 kRestartCamera = 1;
constexpr s16 kCreditsPath = 1;
constexpr s16 kBestCreditsPath = 2;
constexpr s16 kCreditsCamera = 1;

constexpr u32 kContinueButtons = InputCommands::eConfirm | InputCommands::eBack;

// The highest state a save record may hold; it has to follow the enum when a state is added at its
// end.
constexpr s16 kLastState = static_cast<s16>(GameEnderStates::eBestEndingSecond_6);

void RequestEnding(s16 camera, s16 movie)
{
    gMap_5C3030.SetActiveCam_480D30(LevelIds::eLevel10_10, kEndPath, camera, CameraSwapEffects::ePlay1FMVThenInstant_11,
                                    movie, 0);
}

void Request(LevelIds level, s16 path, s16 camera)
{
    gMap_5C3030.SetActiveCam_480D30(level, path, camera, CameraSwapEffects::eInstantChange_0, 0, 0);
}

// An id that finds no object is ignored.
void KillById(s32 id)
{
    if (BaseGameObject* obj = sObjectIds_5C1B70.Find_449CF0(id))
    {
        obj->mFlags.Set(BaseGameObject::kDead);
    }
}

// Callers depend on this not returning: the loading code reads on straight after its length check.
[[noreturn]] void RecordFault(const char* field, s32 offset, const std::string& value, const char* expected)
{
    Quicksave_RecordFault("Game ender", field, static_cast<std::size_t>(offset), value, expected);
}

} // namespace

// The object list is searched by type, and a null entry ends the search. Without a list there is
// nothing to compare with, and a controller is made.
void CreateGameEnderController_43B7A0()
{
    if (gBaseGameObject_list_BB47C4)
    {
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (!obj)
            {
                break;
            }
            if (obj->Type() == MivoTypes::eGameEnderController_57)
            {
                return;
            }
        }
    }
    if (GameEnderController* controller = mivo_new<GameEnderController>())
    {
        controller->ctor_43B840();
    }
}

void GameEnderController::ctor_43B840()
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eGameEnderController_57);
    mState = GameEnderStates::eInit_0;
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kAnimResourceId);
}

void GameEnderController::vUpdate_43B920()
{
    // This marks the object; the state step below still runs in the same update.
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    switch (mState)
    {
        case GameEnderStates::eInit_0:
            // The ending is worked out from the next update on, as this case ends after changing
            // the state.
            if (SwitchStates_Get_466020(kEndSwitch))
            {
                mState = GameEnderStates::eDetermineEnding_1;
            }
            break;

        case GameEnderStates::eDetermineEnding_1:
            DetermineEnding();
            break;

        case GameEnderStates::eBadEnding_3:
        case GameEnderStates::eGoodEnding_4:
        case GameEnderStates::eBestEndingFirst_5:
        case GameEnderStates::eBestEndingSecond_6:
            WaitForButton();
            break;

        case GameEnderStates::eFinish_2:
            break;
    }
}

// Both early returns leave the state at eDetermineEnding_1, so the test is repeated each update
// until the portal is ready. Nothing is killed or requested before that.
void GameEnderController::DetermineEnding()
{
    // A saved hero may name an object of another kind; only a portal that carried him off counts.
    BaseGameObject* found = sObjectIds_5C1B70.Find_449CF0(sActiveHero_5C1B68->mBirdPortalId);
    if (!found || found->Type() != MivoTypes::eBirdPortal_99)
    {
        return;
    }
    auto* portal = static_cast<BirdPortal*>(found);
    if (portal->mState != kPortalCarriedOff)
    {
        return;
    }

    KillById(sAlarmObjId_550D70);
    portal->mFlags.Set(kDead);
    sActiveHero_5C1B68->mFlags.Set(kDead);

    const auto level = static_cast<LevelIds>(gMap_5C3030.currentLevel);
    const auto path = static_cast<u16>(gMap_5C3030.currentPath);

    // With thresholds of, say, 5 for good and 9 for all, 7 rescued asks for camera 18 and 9
    // rescued for camera 17. Both play the same movie.
    if (sRescuedTalleks_5C1BC2 >= Path_Get_GoodEndingQels(level, path))
    {
        gJexBulletProof_5C1BDA = 0;
        // These are the counts the bad ending below copies back into the live ones; a good ending
        // leaves none behind.
        sParceloRestart_SavedQelCount_5C1BC8 = 0;
        sParcelo_Restart_KilledQelCount_5C1BC6 = 0;
        if (pPauseMenu_5C9300)
        {
            pPauseMenu_5C9300->mFlags.Set(kDead);
            // The global is cleared along with the kill, so that nothing reaches the dying menu
            // through it.
            pPauseMenu_5C9300 = nullptr;
        }
        if (sRescuedTalleks_5C1BC2 >= Path_Get_TotalQels(level, path))
        {
            RequestEnding(kBestEndingCamera, kGoodEndingMovie);
            mState = GameEnderStates::eBestEndingFirst_5;
        }
        else
        {
            RequestEnding(kGoodEndingCamera, kGoodEndingMovie);
            mState = GameEnderStates::eGoodEnding_4;
        }
        return;
    }

    // With a threshold of 5, 4 killed gives camera 16 and puts the restart counts back. 5 killed
    // gives camera 15, sets gJexBulletProof_5C1BDA and keeps the live counts.
    if (sKilledTalleks_5C1BC0 < Path_Get_BadEndingQels(level, path))
    {
        gJexBulletProof_5C1BDA = 0;
        RequestEnding(kBadEndingCamera, kBadEndingMovie);
        mState = GameEnderStates::eBadEnding_3;
        // The game is taken up again with the counts it had when it was last restarted.
        sRescuedTalleks_5C1BC2 = sParceloRestart_SavedQelCount_5C1BC8;
        sKilledTalleks_5C1BC0 = sParcelo_Restart_KilledQelCount_5C1BC6;
    }
    else
    {
        gJexBulletProof_5C1BDA = 1;
        RequestEnding(kBadEndingBulletProofCamera, kBadEndingMovie);
        mState = GameEnderStates::eBadEnding_3;
    }
    // Reached from both bad endings; the good ones have returned above and keep these visit marks.
    sVisitedOssiworks_5C1C02 = 0;
    sVisitedBarracks_5C1C04 = 0;
    sVisitedParceloEnder_5C1C06 = 0;
}

// One accepted press makes one request. The best ending takes two: the first shows camera 20 in
// the same level, the second goes to the credits on path 2.
void GameEnderController::WaitForButton()
{
    if (!Input().IsPressed(kContinueButtons))
    {
        return;
    }
    switch (mState)
    {
        case GameEnderStates::eBadEnding_3:
            Request(kRestartLevel, kRestartPath, kRestartCamera);
            mState = GameEnderStates::eFinish_2;
            break;
        case GameEnderStates::eGoodEnding_4:
            Request(LevelIds::eCredits_16, kCreditsPath, kCreditsCamera);
            mState = GameEnderStates::eFinish_2;
            break;
        case GameEnderStates::eBestEndingFirst_5:
            Request(LevelIds::eLevel10_10, kEndPath, kBestEndingSecondCamera);
            mState = GameEnderStates::eBestEndingSecond_6;
            break;
        case GameEnderStates::eBestEndingSecond_6:
            Request(LevelIds::eCredits_16, kBestCreditsPath, kCreditsCamera);
            // Set for this change alone; the other three requests leave the flag as it is.
            gMap_5C3030.freeAnimsOnChange = 1;
            mState = GameEnderStates::eFinish_2;
            break;
        default:
            break;
    }
}

// The count compared here is the one after DetermineEnding, which a bad ending may have put back.
// Once past the first state, 149 rescued turns the switch off and 150 keeps it.
void GameEnderController::vScreenChanged_43BC80()
{
    if (mState != GameEnderStates::eInit_0 && sRescuedTalleks_5C1BC2 < kKeepSwitchRescued)
    {
        SwitchStates_Set_465FF0(kEndSwitch, 0);
    }
    // A change within the level keeps the controller, which the best ending needs to receive its
    // second press after camera 20.
    if (gMap_5C3030.nextLevel != gMap_5C3030.currentLevel)
    {
        mFlags.Set(kDead);
    }
}

s32 GameEnderController::vGetSaveState_43BCD0(u8* pBuffer)
{
    const s16 type = static_cast<s16>(MivoTypes::eGameEnderController_57);
    // The frame counter wraps; the difference is taken as the counter does.
    const s32 timer = static_cast<s32>(static_cast<u32>(mTimer) - sGnFrame_5C1B84);
    const s16 state = static_cast<s16>(mState);
    // The fields are copied bytewise, so the buffer needs no particular alignment.
    std::memcpy(pBuffer + GameEnderRecord::kType, &type, sizeof(type));
    std::memcpy(pBuffer + GameEnderRecord::kTlvInfo, &mTlvInfo, sizeof(mTlvInfo));
    std::memcpy(pBuffer + GameEnderRecord::kTimer, &timer, sizeof(timer));
    std::memcpy(pBuffer + GameEnderRecord::kState, &state, sizeof(state));
    return kSaveStateSize;
}

s32 GameEnderController::CreateFromSaveState_43BD10(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        RecordFault("length", 0, std::to_string(in.Remaining()) + " bytes", "needs 16");
    }
    // Skips the type and the two unwritten bytes; the reads then run on through offsets 4, 8 and
    // 12.
    in.Seek(GameEnderRecord::kTlvInfo);
    const s32 tlvInfo = in.S32();
    const s32 timer = in.S32();
    const s16 state = in.S16();
    // Checked before the enum cast and before an object is made, so a bad record leaves no
    // half-built controller.
    if (state < 0 || state > kLastState)
    {
        RecordFault("state", GameEnderRecord::kState, std::to_string(state), "not 0 to 6");
    }

    auto* controller = mivo_new<GameEnderController>();
    if (!controller)
    {
        // Without memory the record still counts as read, so the caller can step over it.
        return kSaveStateSize;
    }
    // The constructor sets the state to eInit_0, so the saved fields have to be stored after it.
    controller->ctor_43B840();
    controller->mTlvInfo = tlvInfo;
    // Undoes the subtraction made when saving: a timer 10 frames ahead of the counter becomes 5010
    // when loaded at frame 5000. The unsigned sum wraps as the counter does.
    controller->mTimer = static_cast<s32>(sGnFrame_5C1B84 + static_cast<u32>(timer));
    controller->mState = static_cast<GameEnderStates>(state);
    return kSaveStateSize;
}
