#include "Game/GameRun.hpp"

#include "Animation/AnimationBase.hpp"
#include "Core/BaseGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Core/Voxcall.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Input/Input.hpp"
#include "Input/InputObject.hpp"
#include "Map/Camera.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/PathDataOverrides.hpp"
#include "Map/PathTables.hpp"
#include "Menus/CheatController.hpp"
#include "Menus/PauseMenu.hpp"
#include "Menus/QwCheat.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Menus/DebugConsoleCommands.hpp"
#include "Renderer/DebugFont.hpp"
#include "Resources/LvlArchive.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"
#include "Sys/SysMessagePump.hpp"

s16 gAttract_5C1BA0 = 0;
s16 sbLoadingInProgress_5C1B96 = 0;

s16 sKilledTalleks_5C1BC0 = 0;
s16 sRescuedTalleks_5C1BC2 = 0;
s16 sParcelo_Restart_KilledQelCount_5C1BC6 = 0;
s16 sParceloRestart_SavedQelCount_5C1BC8 = 0;
s16 gGasOn_5C1C00 = 0;
s32 sGasTimer_5C1BE8 = 0;
s16 gbDrawMeterCountDown_5C1BF8 = 0;
u8 gTotalMeterBars_5C1BFA = 0;
s16 gJexBulletProof_5C1BDA = 0;
s8 sSavedKilledQelsPerHollet_5C1B50[21] = {};
s16 sTalleksInArea_5C1BC4 = 0;
u8 sHolletNumber_5C1A20 = 0;
s16 sDisableFontFlicker_5C9304 = 0;
s16 bUseAltSaveHeader_5C1BBC = 0;
s16 sVisitedOssiworks_5C1C02 = 0;
s16 sVisitedBarracks_5C1C04 = 0;
s16 sVisitedParceloEnder_5C1C06 = 0;
u32 sGameStartedFrame_5C1B88 = 0;

namespace {
constexpr s32 kLoadingIconResourceId = 8010;
constexpr s16 kResourceHeaderFlagNeverFree = 4;

template <class T>
DynamicArrayT<T>* NewList(s16 capacity)
{
    auto* list = mivo_new<DynamicArrayT<T>>();
    list->ctor_40CA60(capacity);
    return list;
}

template <class T>
void DeleteList(DynamicArrayT<T>*& list)
{
    if (list)
    {
        list->dtor_40CAD0();
        list->~DynamicArrayT<T>();
        mivo_delete_free_495540(list);
        list = nullptr;
    }
}

// The first level's loading screen: its camera image shown as the background while the map starts.
void ShowFirstLoadingScreen()
{
    Camera camera;
    camera.ctor_480DD0();

    Path_Set_NewData_FromLvls();
    sLvlArchive_5BC520.Open_Archive_432E80(Path_Get_Lvl_Name(LevelIds::eMenu_0));

    char cameraName[13] = {};
    Path_Format_CameraName_460FB0(cameraName, LevelIds::eMenu_0, 1, 25);
    ResourceManager::LoadResourceFile_49C170(cameraName, &camera);
    camera.cameraImage = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Bits, 125, 1, 0);

    gMap_5C3030.cameraWorldX = FixedPoint{};
    gMap_5C3030.cameraWorldY = FixedPoint{};
    pScreenManager_5BB5F4 = mivo_new<ScreenManager>();
    pScreenManager_5BB5F4->ctor_40E3E0(camera.cameraImage, gMap_5C3030.CameraWorldPosition());
    pScreenManager_5BB5F4->DecompressCameraToVRam_40EF60(reinterpret_cast<u16**>(camera.cameraImage));
    pScreenManager_5BB5F4->MoveImage_40EB70();

    sLvlArchive_5BC520.Free_433130();
    camera.dtor_480E00();
}
} // namespace

void Game_Run_466D40()
{
    SYS_EventsPump_494580();
    gAttract_5C1BA0 = 0;
    SYS_EventsPump_494580();

    PSX_ResetCallBack_4FAA20();
    gPsxDisplay_5C1130.ctor_41DC30();
    PSX_CdInit_4FB2C0();
    PSX_CdSetDebug_4FB330(0);
    Input_Pads_Reset_4FA960();

    gBaseGameObject_list_BB47C4 = NewList<BaseGameObject>(50);
    gObjList_drawables_5C1124 = NewList<BaseGameObject>(30);
    gFG1List_5D1E28 = NewList<BaseGameObject>(4);
    gObjList_animations_5C1A24 = NewList<AnimationBase>(30);

    pResourceManager_5C1BB0 = mivo_new<ResourceManager>();
    pResourceManager_5C1BB0->ctor_464910();

    Input_Init_491BC0();
    Init_Sound_DynamicArrays_And_Others_43BDB0();

    ShowFirstLoadingScreen();

    // The first change: the level archive, its path bundle, the path's collision lines, the cameras
    // around the start and their objects.
    gMap_5C3030.Init_4803F0(LevelIds::eMenu_0, 1, 25, CameraSwapEffects::eInstantChange_0, 0, 0);

    QwCheat_Allocate_415320();
    pEventSystem_5BC11C = mivo_new<Voxcall>();
    pEventSystem_5BC11C->ctor_421820();
    pCheatController_5BC120 = mivo_new<CheatController>();
    pCheatController_5BC120->ctor_421BD0();

    DebugTools_Init();
    Game_Init_LoadingIcon_482CD0();
    Game_Loop_467230();
    Game_Free_LoadingIcon_482D40();
    // Marked dead and forgotten here; the object itself goes with the lists below.
    MusicController::Shutdown_47FD20();

    QwCheat::ClearProperties_415390();
    gMap_5C3030.Shutdown_4804E0();

    DeleteList(gObjList_animations_5C1A24);
    DeleteList(gObjList_drawables_5C1124);
    DeleteList(gFG1List_5D1E28);
    DeleteList(gBaseGameObject_list_BB47C4);
    DeleteList(ObjList_5C1B78);
    DeleteList(sShadowZone_dArray_5C1B80);
    DeleteList(gBaseZaduzGameObjects_5C1B7C);
    if (sCollisions_DArray_5C1128)
    {
        sCollisions_DArray_5C1128->dtor_4189F0();
        mivo_delete_free_495540(sCollisions_DArray_5C1128);
        sCollisions_DArray_5C1128 = nullptr;
    }

    SND_Reset_Ambiance_4CB4B0();
    SND_Shutdown_4CA280();

    PSX_CdControlB_4FB320(8, nullptr, nullptr);
    PSX_ResetCallBack_4FAA20();
    PSX_StopCallBack_4FAA30();
    Input().ShutDown_45F020();
    PSX_ResetGraph_4F8800(0);
}

void Init_Sound_DynamicArrays_And_Others_43BDB0()
{
    DebugFont_Init_4DCF40();
    pPauseMenu_5C9300 = nullptr;
    sActiveHero_5C1B68 = spJex_554D5C;
    sControlledCharacter_5C1B8C = nullptr;
    sNum_CamSwappers_5C1B66 = 0;
    sGnFrame_5C1B84 = 0;
    sbLoadingInProgress_5C1B96 = 0;

    ObjList_5C1B78 = NewList<BaseGameObject>(20);
    sShadowZone_dArray_5C1B80 = NewList<BaseGameObject>(4);
    gBaseZaduzGameObjects_5C1B7C = NewList<BaseGameObject>(20);

    ResourceManager::Init_49BCE0();
    // The first game installs its own sound variables; this run is the second game's.
    Mivo_InstallSoundLayer();
    SND_Init_4CA1F0();
    SND_Init_Ambiance_4CB480();
    MusicController::Create_47FC40();
    Init_GameStates_43BF40();
}

void Init_GameStates_43BF40()
{
    sKilledTalleks_5C1BC0 = sParcelo_Restart_KilledQelCount_5C1BC6;
    sRescuedTalleks_5C1BC2 = sParceloRestart_SavedQelCount_5C1BC8;
    gGasOn_5C1C00 = 0;
    sGasTimer_5C1BE8 = 0;
    gbDrawMeterCountDown_5C1BF8 = 0;
    gTotalMeterBars_5C1BFA = 0;
    gJexBulletProof_5C1BDA = 0;
    SwitchStates_SetRange_465FA0(2, 255);
}

void QwCheat_Allocate_415320()
{
    QwCheat* overlay = mivo_new<QwCheat>();
    overlay->ctor_4153C0();
}

void Game_Init_LoadingIcon_482CD0()
{
    u8** icon = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kLoadingIconResourceId, 1, 0);
    if (!icon)
    {
        ResourceManager::LoadResourceFile_49C170("LOADING.BAN", nullptr);
        icon = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kLoadingIconResourceId, 1, 0);
    }
    if (icon)
    {
        // Stays in memory: the icon is drawn while everything else is being replaced.
        ResourceManager::Set_Header_Flags_49C650(icon, kResourceHeaderFlagNeverFree);
    }
}

void Game_Free_LoadingIcon_482D40()
{
    u8** icon = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kLoadingIconResourceId, 0, 0);
    if (icon)
    {
        ResourceManager::FreeResource_49C330(icon);
    }
}

void DestroyObjects_4A1F20()
{
    if (pResourceManager_5C1BB0)
    {
        pResourceManager_5C1BB0->LoadingLoop_465590(0);
    }

    for (s32 sweep = 0; sweep < 2; sweep++)
    {
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (!obj)
            {
                break;
            }
            if (!obj->mFlags.Get(BaseGameObject::kKeepOnDestroyAll))
            {
                i = gBaseGameObject_list_BB47C4->RemoveAt(i);
                delete obj;
            }
        }
    }
}
