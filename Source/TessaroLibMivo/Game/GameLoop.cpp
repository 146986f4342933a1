#include "Game/GameLoop.hpp"

#include "Animation/AnimationBase.hpp"
#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/BaseGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Creatures/Quibb.hpp"
#include "Events/Events.hpp"
#include "Game/GameExit.hpp"
#include "Game/GameMain.hpp"
#include "Input/InputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Menus/PauseMenu.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/Bitmap.hpp"
#include "Menus/DebugConsoleInput.hpp"
#include "Menus/DebugDraw.hpp"
#include "Renderer/DebugFont.hpp"
#include "Renderer/VGA.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sys/SysMessagePump.hpp"
#include "Sys/SysTicks.hpp"

#include <cstdio>

u32 sGnFrame_5C1B84 = 0;
u32 sFrameCount_5CA300 = 0;
s16 sNum_CamSwappers_5C1B66 = 0;
s16 bSkipGameObjectUpdates_5C2FA0 = 0;
s16 sBreakGameLoop_5C2FE0 = 0;
double sFps_55EFDC = 0.0;
s32 sFrameDiff_5CA4DC = 0;
u8 bQuitting_BD0F08 = 0;

namespace {
// The pause menu found in the update pass runs after the delete pass.
bool sPauseRequested = false;

bool CameraSwapInProgress()
{
    return sNum_CamSwappers_5C1B66 != 0;
}

} // namespace

void Game_UpdateObjects()
{
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj || bSkipGameObjectUpdates_5C2FA0)
        {
            break;
        }

        if (!obj->mFlags.Get(BaseGameObject::kUpdatable) || obj->mFlags.Get(BaseGameObject::kDead))
        {
            continue;
        }
        if (CameraSwapInProgress() && !obj->mFlags.Get(BaseGameObject::kUpdateDuringCameraSwap))
        {
            continue;
        }

        if (obj->UpdateDelay() > 0)
        {
            obj->SetUpdateDelay(obj->UpdateDelay() - 1);
        }
        else if (obj == pPauseMenu_5C9300)
        {
            sPauseRequested = true;
        }
        else
        {
            obj->vUpdate();
        }
    }
}

void Game_RenderObjects(DynamicArrayT<BaseGameObject>* list, PrimHeader** ot)
{
    if (!list)
    {
        return;
    }
    for (s32 i = 0; i < list->Size(); i++)
    {
        BaseGameObject* obj = list->ItemAt(i);
        if (!obj)
        {
            break;
        }

        if (obj->mFlags.Get(BaseGameObject::kDead))
        {
            obj->mFlags.Clear(BaseGameObject::kBeingDrawn);
        }
        else if (obj->mFlags.Get(BaseGameObject::kDrawable))
        {
            obj->mFlags.Set(BaseGameObject::kBeingDrawn);
            obj->vRender(ot);
        }
    }
}

// Objects still being drawn stay until the render pass has let go of them.
void Game_DeleteDeadObjects()
{
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        if (obj->mFlags.Get(BaseGameObject::kDead) && !obj->mFlags.Get(BaseGameObject::kBeingDrawn))
        {
            i = gBaseGameObject_list_BB47C4->RemoveAt(i);
            delete obj;
        }
    }
}

namespace {

void DestroyAllObjects()
{
    while (!gBaseGameObject_list_BB47C4->IsEmpty())
    {
        bool destroyedAny = false;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (!obj)
            {
                break;
            }
            i = gBaseGameObject_list_BB47C4->RemoveAt(i);
            delete obj;
            destroyedAny = true;
        }
        // A null entry in front of every object would stop each sweep before it; drop it so the
        // sweeps can make progress.
        if (!destroyedAny && !gBaseGameObject_list_BB47C4->IsEmpty())
        {
            gBaseGameObject_list_BB47C4->RemoveAt(0);
        }
    }
}
} // namespace

namespace {
FrameObserver sFrameObserver = nullptr;
} // namespace

void Game_SetFrameObserverForTests(FrameObserver observer)
{
    sFrameObserver = observer;
}

void Game_FrameShownForTests()
{
    if (sFrameObserver)
    {
        sFrameObserver();
    }
}

bool Game_Loop_RunOneFrame()
{
    BaseGameAutoPlayer& autoPlayer = *GetGameAutoPlayer();

    autoPlayer.SyncPoint(4);
    Events_Reset_Active_422DA0();
    Quibb::Clear_Quibb_Step_Watch_Points_449A90();
    bSkipGameObjectUpdates_5C2FA0 = 0;
    autoPlayer.SyncPoint(5);

    Game_UpdateObjects();

    autoPlayer.SyncPoint(6);
    if (!CameraSwapInProgress())
    {
        autoPlayer.SyncPoint(7);
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    }

    PrimHeader** ot = gPsxDisplay_5C1130.OrderingTable();
    autoPlayer.SyncPoint(8);
    Game_RenderObjects(gObjList_drawables_5C1124, ot);
    autoPlayer.SyncPoint(9);
    Game_RenderObjects(gFG1List_5D1E28, ot);

    DebugConsole_Update();
    DebugFont_Flush_4DD050();
    DebugDraw_QueuedLines(ot);
    PSX_DrawSync_4F6280(0);
    if (pScreenManager_5BB5F4)
    {
        pScreenManager_5BB5F4->VRender_40E6E0(ot);
    }
    SYS_EventsPump_494580();
    autoPlayer.SyncPoint(14);
    gPsxDisplay_5C1130.PSX_Display_Render_OT_41DDF0();
    autoPlayer.SyncPoint(10);
    Game_FrameShownForTests();

    Game_DeleteDeadObjects();

    autoPlayer.SyncPoint(11);
    if (sPauseRequested && pPauseMenu_5C9300)
    {
        pPauseMenu_5C9300->vUpdate();
    }
    sPauseRequested = false;

    gMap_5C3030.ScreenChange_480B80();
    Input().Update(autoPlayer);

    if (!CameraSwapInProgress())
    {
        autoPlayer.SyncPoint(12);
        sGnFrame_5C1B84++;
    }

    if (sBreakGameLoop_5C2FE0)
    {
        autoPlayer.SyncPoint(13);
        return true;
    }

    if (byte_5CA4D2 && pResourceManager_5C1BB0)
    {
        pResourceManager_5C1BB0->LoadingLoop_465590(0);
    }

    autoPlayer.ValidateObjectStates();
    return false;
}

void Game_Loop_467230()
{
    sBreakGameLoop_5C2FE0 = 0;
    sPauseRequested = false;

    while (!gBaseGameObject_list_BB47C4->IsEmpty())
    {
        if (Game_Loop_RunOneFrame())
        {
            break;
        }
    }

    const PSX_RECT screen = {0, 0, 640, 240};
    PSX_ClearImage_4F5BD0(&screen, 0, 0, 0);
    PSX_DrawSync_4F6280(0);
    PSX_VSync_4F6170(0);
    if (pResourceManager_5C1BB0)
    {
        pResourceManager_5C1BB0->Shutdown_465610();
    }
    DestroyAllObjects();
}

s32 Game_End_Frame_4950F0(u32 flags)
{
    if (flags & 1)
    {
        turn_off_rendering_BD0F20 = false;
        return 0;
    }

    Calculate_FPS_495250(static_cast<s32>(sFrameCount_5CA300));
    CheckShiftCapslock_4953B0();
    if (sCommandLine_ShowFps_5CA4D0)
    {
        Bitmap* target = spBitmap_C2D038 ? spBitmap_C2D038 : &sPsxVram_C1D160;
        DrawFps_4952F0(target, sPSX_EMU_DrawEnvState_C3D080.mOffsetX + 4, sPSX_EMU_DrawEnvState_C3D080.mOffsetY + 4,
                       static_cast<float>(sFps_55EFDC));
    }
    Draw_Debug_Strings_4F2800();
    sFrameCount_5CA300++;
    SYS_EventsPump_494580();
    return 0;
}

void SYS_EventsPump_494580()
{
    if (Sys_PumpMessages_4EE4F4())
    {
        bQuitting_BD0F08 = 1;
        ExitProcessWithoutTearDown();
    }
    SYS_EventsPump_AfterPump();
}

void SYS_EventsPump_AfterPump()
{
    NOT_IMPLEMENTED();
}

namespace {
// The frame-rate measure; the first call starts it.
bool sMeasured = false;
u32 sLastMeasureMillisecs = 0;
} // namespace

void Calculate_FPS_ForgetMeasureForTests()
{
    sMeasured = false;
    sLastMeasureMillisecs = 0;
}

double Calculate_FPS_495250(s32 frameCount)
{
    // Unsigned so the difference stays defined when the 32-bit clock wraps.
    const u32 now = static_cast<u32>(Sys_GetTicks());
    if (!sMeasured)
    {
        sMeasured = true;
        sLastMeasureMillisecs = now - 500;
    }

    const u32 elapsed = now - sLastMeasureMillisecs;
    if (elapsed >= 500)
    {
        sFps_55EFDC = static_cast<double>(frameCount - sFrameDiff_5CA4DC) * 1000.0 / elapsed;
        sLastMeasureMillisecs = now;
        sFrameDiff_5CA4DC = frameCount;
    }
    return sFps_55EFDC;
}

void DrawFps_4952F0(Bitmap* target, s32 x, s32 y, float fps)
{
    char text[125] = {};
    std::snprintf(text, sizeof(text), "%02.1f fps ", fps);
    sNumRenderedPrims_C2D03C = 0;
    BMP_Draw_String_4F2230(target, x, y, 0xFF80FF, 1, text);
    Add_Dirty_Area_4ED970(0, 0, 97, 32);
}

void CheckShiftCapslock_4953B0()
{
    NOT_IMPLEMENTED();
}

void Draw_Debug_Strings_4F2800()
{
    NOT_IMPLEMENTED();
}
