/*
 * Drives the game frame by frame: events are reset, objects update, animations advance, drawables
 * fill the ordering table, and the picture is shown before dead objects are deleted. The pause
 * menu, screen change and input come after that deletion. The camera swap counter holds back most
 * of this state while it is non-zero: unmarked objects, animations and the frame number all stand
 * still. When the loop ends, the screen is cleared, the resource manager is shut down and the
 * remaining objects are destroyed.
 */
#include "Game/GameLoop.hpp"

#include "Animation/AnimationBase.hpp"
#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/BaseGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/RenderObjectList.hpp"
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
#include "Sys/FrameObserver.hpp"
#include "Sys/SysMessagePump.hpp"
#include "Sys/SysTicks.hpp"

#include <cstdio>

u32 sGnFrame_5C1B84 = 0;
s16 sNum_CamSwappers_5C1B66 = 0;
s16 bSkipGameObjectUpdates_5C2FA0 = 0;
s16 sBreakGameLoop_5C2FE0 = 0;

namespace {
// Demos count their command times in game frames. Installed before main.
[[maybe_unused]] const bool sDemoFrameCounterInstalled = (Input_SetDemoFrameCounter(&sGnFrame_5C1B84), true);

// The pause menu found in the update pass runs after the delete pass.
bool sPauseRequested = false;

bool CameraSwapInProgress()
{
    return sNum_CamSwappers_5C1B66 != 0;
}

} // namespace

void Game_UpdateObjects()
{
    // The size is read again on each turn, so an object appended by an earlier update is reached
    // in the same frame.
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        // A null entry ends the whole pass instead of being skipped. The skip flag is tested
        // before each object, so the ones behind the object that set it are not updated.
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

        // A delay of 2 costs two turns, and vUpdate runs on the third. The countdown pauses while
        // a camera swap holds the object back, and a delayed pause menu makes no request.
        if (obj->UpdateDelay() > 0)
        {
            obj->SetUpdateDelay(obj->UpdateDelay() - 1);
        }
        else if (obj == pPauseMenu_5C9300)
        {
            // Only noted here, so the remaining objects still update and the frame is drawn and
            // shown before the menu takes over.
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
    RenderObjectList(list, ot, [](BaseGameObject& obj, PrimHeader** table) { obj.vRender(table); });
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
            // Taken out of the list before deletion, so a destructor that walks the list cannot
            // meet the object being destroyed. The loop goes on from the index RemoveAt hands
            // back, because the removal changes what stands at i.
            i = gBaseGameObject_list_BB47C4->RemoveAt(i);
            delete obj;
        }
    }
}

namespace {

// Unlike the delete pass, this ignores the dead and being-drawn flags. Sweeps repeat until the
// list is empty, since one sweep ends at the first null and can leave entries behind it.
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

bool Game_Loop_RunOneFrame()
{
    BaseGameAutoPlayer& autoPlayer = *GetGameAutoPlayer();

    autoPlayer.SyncPoint(4);
    Events_Reset_Active_422DA0();
    Quibb::Clear_Quibb_Step_Watch_Points_449A90();
    // Without this, a skip request from the last frame would end the update pass at its first
    // object.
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
    // The menu pointer is tested again because the delete pass has run since the request was
    // noted.
    if (sPauseRequested && pPauseMenu_5C9300)
    {
        pPauseMenu_5C9300->vUpdate();
    }
    // Cleared even when the menu is gone, so an old request cannot open a later menu.
    sPauseRequested = false;

    gMap_5C3030.ScreenChange_480B80();
    Input().Update(autoPlayer);

    if (!CameraSwapInProgress())
    {
        autoPlayer.SyncPoint(12);
        // Whatever is timed by this number waits during a camera swap, including demo commands and
        // the letter spawner's next due frame.
        sGnFrame_5C1B84++;
    }

    if (sBreakGameLoop_5C2FE0)
    {
        autoPlayer.SyncPoint(13);
        // Leaving here skips the forced loading and the object state validation below.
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
    // A break request left from an earlier run would otherwise end this one after its first frame.
    sBreakGameLoop_5C2FE0 = 0;
    sPauseRequested = false;

    // Tested only between frames: an empty list at the start runs no frame, while a list emptied
    // during a frame still lets that frame finish.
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

