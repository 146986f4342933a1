/*
 * Takes a whole run from start to end: Game_Run_4373D0 sets up display, input, object lists, sound
 * and map, hands control to the frame loop, and undoes the set-up once the loop returns. Part of
 * the lists is made in Game_Run_4373D0 and the rest in Init_Sound_DynamicArrays_And_Others_41CD20,
 * but Game_Run_4373D0 deletes them all. The globals defined here are shared with the hero and the
 * loading code, so the start-up steps reset them before the first map is set up. The per-game
 * counters have their own reset, which the hero's constructor runs again.
 */
#include "Game/HeskGameRun.hpp"

#include "Core/HeskBaseGameObject.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Core/HeskPsx.hpp"
#include "Core/HeskSwitchStates.hpp"
#include "Core/HeskVoxcall.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Hero/HeskJex.hpp"
#include "Input/HeskInputObject.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskPathExtensions.hpp"
#include "Map/HeskPathTables.hpp"
#include "Menus/HeskCheatController.hpp"
#include "Menus/HeskQwCheat.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxCd.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Renderer/DebugFont.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Resources/HeskLoadingFile.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskPsxDisplay.hpp"
#include "Sound/HeskAmbiance.hpp"
#include "Sound/HeskMusicController.hpp"
#include "Sound/HeskSound.hpp"
#include "Sys/EndFrame.hpp"

namespace Hesk {

s16 gAttract_507698 = 0;
s32 gTimeOut_NotUsed_507B0C = 0;
s32 gFileOffset_NotUsed_507B10 = 0;
Jex* sActiveHero_507678 = nullptr;
BaseZaduzGameObject* sControlledCharacter_50767C = nullptr;
s32 gFilesPending_507714 = 0;
s16 bLoadingAFile_50768C = 0;

s16 sKilledTalleks_5076BC = 0;
s16 sRescuedTalleks_5076C0 = 0;
// Init_GameStates_41CEC0 copies these two into the running counts and leaves them unchanged, so
// they outlast a reset.
s16 gRestartGrindmoorKilledQels_5076C4 = 0;
s16 gRestartGrindmoorSavedQels_5076C8 = 0;
s16 gOldKilledQels_5076D0 = 0;
s16 gOldSavedQels_5076D4 = 0;
s16 gbKillUnsavedQelsDone_5076CC = 0;

namespace {
// The id under which the animation block of LOADING.BAN is looked up, by both the init and the
// free function.
constexpr u32 kLoadingIconResourceId = 8010;
} // namespace

void Game_Run_4373D0()
{
    SYS_EventsPump_494580();

    Game_PrintStartBanner();

    SYS_EventsPump_494580();
    PSX_ResetCallBack_4FAA20();

    gPsxDisplay_504C78.ctor_40DAB0(&gPsxDisplayParams_4BB830);
    Input().InitPad_4331A0(1);

    // These three lists exist before the map is set up and are deleted after its shutdown, so the
    // map never works without them.
    gBaseGameObject_list_9F2DF0 = NewObjectList<BaseGameObject>(90);
    gObjList_drawables_504618 = NewObjectList<BaseGameObject>(80);
    gObjList_animations_505564 = NewObjectList<AnimationBase>(80);

    Input_Init_44EB60();
    Init_Sound_DynamicArrays_And_Others_41CD20();
    Path_Set_NewData_FromLvls();

    gMap_507BA8.Init_443EE0(LevelIds::eMenu_0, 1, 10, CameraSwapEffects::eInstantChange_0, 0, 0);

    QwCheat_Allocate_409560();
    // The constructor is a separate call on the new memory, so it must be skipped when the
    // allocation gives null; the pointer then stays null and the run goes on.
    if ((pEventSystem_4FF954 = hesk_new<Voxcall>()) != nullptr)
    {
        pEventSystem_4FF954->ctor();
    }
    if ((pCheatController_4FF958 = hesk_new<CheatController>()) != nullptr)
    {
        pCheatController_4FF958->ctor_40FBF0();
    }

    // Comes after Init_Sound_DynamicArrays_And_Others_41CD20, which starts the resource manager
    // that this look-up and load depend on.
    Game_Init_LoadingIcon_445E30();
    Game_Loop_437630();
    Game_Free_LoadingIcon_445E80();

    QwCheat::ClearProperties_4095B0();
    gMap_507BA8.Shutdown_443F90();

    // The three lists made first go in the reverse order of their creation.
    DeleteObjectList(gObjList_animations_505564);
    DeleteObjectList(gObjList_drawables_504618);
    DeleteObjectList(gBaseGameObject_list_9F2DF0);
    // The other lists live as long as the run too; keeping them would leak them at every run.
    DeleteObjectList(ObjListPlatforms_50766C);
    DeleteObjectList(ObjList_5009E0);
    DeleteObjectList(sShadowZone_dArray_507B08);
    DeleteObjectList(gBaseZaduzGameObjects_4FC8A0);
    DeleteObjectList(gLoadingFiles);

    MusicController::Shutdown_4437E0();
    SND_Reset_Ambiance_4765E0();
    SND_Shutdown_476EC0();

    PSX_CdControlB_4FB320(8, nullptr, nullptr);
    PSX_ResetCallBack_4FAA20();
    PSX_StopCallBack_4FAA30();
    PSX_ResetGraph_4F8800(3);
    Input().Shutdown_433230();
    DebugFont_Printf_4F8B60(0, "Jex's Vexmoor Demo Done\n");
}

void Game_PrintStartBanner()
{
    // The 0 and the 34 are written again as literals in the print call, so a change here has to be
    // repeated there for the banner to match.
    gAttract_507698 = 0;
    gTimeOut_NotUsed_507B0C = 6000;
    gFileOffset_NotUsed_507B10 = 34;
    // The banner names a time-out of 200, not the 6000 stored.
    DebugFont_Printf_4F8B60(0, kStartBanner, 0, 200, 34);
}

void Init_Sound_DynamicArrays_And_Others_41CD20()
{
    DebugFont_Init_4DCF40();

    for (OverlayRecord& record : sOverlayTable_4C5AA8)
    {
        CdlFILE file = {};
        // A file that is found has its disc position turned from minutes, seconds and frames into
        // one sector number; for a file that is missing the record keeps the sector it had.
        if (PSX_CdSearchFile_49B930(&file, record.mFileName))
        {
            record.mSector = static_cast<u32>(PSX_CdLoc_To_Pos_49B3B0(&file.mPos));
        }
    }

    // Clears what an earlier run may have left behind, before the map set-up can create objects
    // that fill these pointers again.
    pPauseMenu_5080E0 = nullptr;
    sActiveHero_507678 = nullptr;
    sControlledCharacter_50767C = nullptr;
    sNumCamSwappers_507668 = 0;
    gnFrameCount_507670 = 0;
    gFilesPending_507714 = 0;
    bLoadingAFile_50768C = 0;

    ObjListPlatforms_50766C = NewObjectList<BaseGameObject>(20);
    ObjList_5009E0 = NewObjectList<ResourceManager::ResourceManager_FileRecord>(10);
    sShadowZone_dArray_507B08 = NewObjectList<ShadowZone>(4);
    gBaseZaduzGameObjects_4FC8A0 = NewObjectList<BaseGameObject>(20);
    gLoadingFiles = NewObjectList<LoadingFile>(20);

    ResourceManager::Init_454DA0();
    SND_Init_476E40();
    SND_Init_Ambiance_4765C0();
    MusicController::Create_4436C0();
    Init_GameStates_41CEC0();
    SwitchStates_ClearAll();
}

void Init_GameStates_41CEC0()
{
    // The running counts start from the restart counts, not from zero: with 3 killed and 2 saved
    // stored for the restart, they become 3 and 2, while the old counts below go to 0.
    sKilledTalleks_5076BC = gRestartGrindmoorKilledQels_5076C4;
    sRescuedTalleks_5076C0 = gRestartGrindmoorSavedQels_5076C8;
    SwitchStates_ClearAll();
    gOldKilledQels_5076D0 = 0;
    gOldSavedQels_5076D4 = 0;
    gbKillUnsavedQelsDone_5076CC = 0;
}

void Game_Init_LoadingIcon_445E30()
{
    u8** icon = ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Anim, kLoadingIconResourceId, 1, 0);
    if (!icon)
    {
        // The block is looked up again straight after this call, so the file has to be in memory
        // by the time it returns.
        ResourceManager::LoadResourceFile_FirstFit("LOADING.BAN", nullptr);
        icon = ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Anim, kLoadingIconResourceId, 1, 0);
    }
    if (icon)
    {
        // Stays in memory: the icon is drawn while everything else is replaced.
        ResourceManager::Set_Header_Flags_4557D0(icon, ResourceManager::kHeaderKept);
    }
}

void Game_Free_LoadingIcon_445E80()
{
    // Looks the block up with 0 where the init passed 1, so that no new hold is taken and the free
    // below gives back the one from the init. If the icon never loaded, there is nothing to free.
    u8** icon = ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Anim, kLoadingIconResourceId, 0, 0);
    if (icon)
    {
        ResourceManager::FreeResource_455550(icon);
    }
}

} // namespace Hesk
