/*
 * Runs the game frame by frame until the object list is empty or a break is requested, then tears
 * everything down. Each frame updates objects and loaders, advances animations, draws into the
 * ordering table, shows it, and only then deletes dead objects and handles the pause menu, screen
 * change and input. The passes share the global object lists, and objects signal through flags: a
 * dead object stays in its list until its reference count is 0.
 */
#include "Game/HeskGameLoop.hpp"

#include "Animation/HeskAnimationBase.hpp"
#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/HeskBaseGameObject.hpp"
#include "Core/HeskEvents.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/RenderObjectList.hpp"
#include "Input/HeskInputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskMap.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Renderer/DebugFont.hpp"
#include "Renderer/Tiles.hpp"
#include "Resources/HeskLoadingFile.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskPsxDisplay.hpp"
#include "Screen/HeskScreenManager.hpp"
#include "Sys/EndFrame.hpp"
#include "Sys/FrameObserver.hpp"

namespace Hesk {

s16 sBreakGameLoop_507B78 = 0;
s32 gnFrameCount_507670 = 0;
s16 sNumCamSwappers_507668 = 0;
BaseGameObject* pPauseMenu_5080E0 = nullptr;

namespace {

// The pause menu met in the update pass runs after the delete pass.
bool sPauseRequested = false;

bool CameraSwapInProgress()
{
    return sNumCamSwappers_507668 != 0;
}

// The update rule of both update passes; false when the object is to be left alone this frame.
bool ShouldUpdate(BaseGameObject& obj)
{
    if (!obj.mFlags.Get(BaseGameObject::kUpdatable) || obj.mFlags.Get(BaseGameObject::kDead))
    {
        return false;
    }
    if (CameraSwapInProgress() && !obj.mFlags.Get(BaseGameObject::kUpdateDuringCameraSwap))
    {
        return false;
    }
    // A delay of 2 skips two frames and the object updates on the third. Frames held back by a
    // camera swap return earlier and do not use up the delay.
    if (obj.mUpdateDelay > 0)
    {
        obj.mUpdateDelay--;
        return false;
    }
    return true;
}

// A dead object that is still referenced must stay in memory, because its holder may yet read it.
bool Deletable(const BaseGameObject& obj)
{
    return obj.mFlags.Get(BaseGameObject::kDead) && obj.mRefCount == 0;
}

// The end of a run: destroys every object that no other object holds, as long as that frees
// more; whatever is still held then is held only by objects that are themselves held, so it is
// named in the log and destroyed too.
void DestroyRemainingObjects()
{
    DynamicArrayT<BaseGameObject>* list = gBaseGameObject_list_9F2DF0;
    // Destroying one object may release its hold on another already passed over, so the walk
    // repeats until a full pass destroys nothing.
    for (bool destroyedAny = true; destroyedAny && !list->IsEmpty();)
    {
        destroyedAny = false;
        for (s32 i = 0; i < list->Size(); i++)
        {
            BaseGameObject* obj = list->ItemAt(i);
            if (!obj)
            {
                // A null entry would hide everything behind it from every walk.
                i = list->RemoveAt_SwapLast(i);
                continue;
            }
            if (obj->mRefCount == 0)
            {
                // The object leaves the list before it is destroyed, so no walk can meet a freed
                // pointer. The index is taken back from the removal because another entry now
                // fills the slot.
                i = list->RemoveAt_SwapLast(i);
                obj->Vdtor(1);
                destroyedAny = true;
            }
        }
    }
    while (!list->IsEmpty())
    {
        BaseGameObject* obj = list->ItemAt(list->Size() - 1);
        list->RemoveAt_SwapLast(list->Size() - 1);
        if (obj)
        {
            LOG_WARNING("Object of type " << static_cast<s32>(obj->mTypeId) << " still held ("
                                          << static_cast<s32>(obj->mRefCount) << ") at the end of the run");
            obj->Vdtor(1);
        }
    }
}

} // namespace

void Game_UpdateObjects()
{
    // The size is read again at every step, so objects appended by an update are reached in the
    // same pass. A null entry ends the walk.
    for (s32 i = 0; i < gBaseGameObject_list_9F2DF0->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_9F2DF0->ItemAt(i);
        if (!obj)
        {
            break;
        }
        if (!ShouldUpdate(*obj))
        {
            continue;
        }
        // The menu's update is only noted here and runs late in the frame, after the picture has
        // been shown and dead objects are gone.
        if (obj == pPauseMenu_5080E0)
        {
            sPauseRequested = true;
        }
        else
        {
            obj->VUpdate();
        }
    }
}

void Game_UpdateLoadingFiles()
{
    if (!gLoadingFiles)
    {
        return;
    }
    for (s32 i = 0; i < gLoadingFiles->Size(); i++)
    {
        BaseGameObject* loader = gLoadingFiles->ItemAt(i);
        if (!loader)
        {
            break;
        }
        if (ShouldUpdate(*loader))
        {
            loader->VUpdate();
        }
        // Loaders are deleted straight after their own update instead of waiting for the delete
        // pass, so a finished one is gone before drawing starts.
        if (Deletable(*loader))
        {
            i = gLoadingFiles->RemoveAt_SwapLast(i);
            loader->Vdtor(1);
        }
    }
}

void Game_RenderObjects(DynamicArrayT<BaseGameObject>* list, PrimHeader** ot)
{
    RenderObjectList(list, ot, [](BaseGameObject& obj, PrimHeader** table) { obj.VRender(table); });
}

void Game_DeleteDeadObjects()
{
    for (s32 i = 0; i < gBaseGameObject_list_9F2DF0->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_9F2DF0->ItemAt(i);
        if (!obj)
        {
            break;
        }
        if (Deletable(*obj))
        {
            i = gBaseGameObject_list_9F2DF0->RemoveAt_SwapLast(i);
            obj->Vdtor(1);
        }
    }
}

bool Game_Loop_RunOneFrame()
{
    BaseGameAutoPlayer& autoPlayer = *GetGameAutoPlayer();

    // Sync point numbers are labels, not a sequence: 14 comes between 9 and 10, 7 and 12 are left
    // out during a camera swap, and 13 is reached only when the loop is breaking.
    autoPlayer.SyncPoint(4);
    Events_Reset_Active_417320();
    autoPlayer.SyncPoint(5);

    Game_UpdateObjects();
    Game_UpdateLoadingFiles();

    autoPlayer.SyncPoint(6);
    if (!CameraSwapInProgress())
    {
        autoPlayer.SyncPoint(7);
        AnimationBase::AnimateAll_4034F0(gObjList_animations_505564);
    }

    PrimHeader** ot = gPsxDisplay_504C78.OrderingTable();
    autoPlayer.SyncPoint(8);
    Game_RenderObjects(gObjList_drawables_504618, ot);

    autoPlayer.SyncPoint(9);
    DebugFont_Flush_4DD050();
    PSX_DrawSync_4F6280(0);
    if (pScreenManager_4FF7C8)
    {
        pScreenManager_4FF7C8->VRender(ot);
    }
    SYS_EventsPump_494580();

    autoPlayer.SyncPoint(14);
    gPsxDisplay_504C78.PSX_Display_Render_OT_40DD20();
    autoPlayer.SyncPoint(10);
    Game_FrameShownForTests();

    // Deletion must wait until the ordering table has been shown, because drawn primitives can
    // live inside their objects, as the rope's polygons and the screen clipper's records do.
    Game_DeleteDeadObjects();

    autoPlayer.SyncPoint(11);
    // The pointer is tested again because the delete pass has run since the request was made.
    if (sPauseRequested && pPauseMenu_5080E0)
    {
        pPauseMenu_5080E0->VUpdate();
    }
    sPauseRequested = false;

    gMap_507BA8.ScreenChange_4444D0();
    Input().Update(autoPlayer);

    // Tested after the screen change, so a swap that begins there already holds the frame counter
    // back.
    if (!CameraSwapInProgress())
    {
        autoPlayer.SyncPoint(12);
        gnFrameCount_507670++;
    }

    // Looked at only here, so a break requested during an update still lets the frame be drawn,
    // shown and cleaned up.
    if (sBreakGameLoop_507B78)
    {
        autoPlayer.SyncPoint(13);
        return true;
    }

    autoPlayer.ValidateObjectStates();
    return false;
}

void Game_Loop_437630()
{
    sBreakGameLoop_507B78 = 0;
    sPauseRequested = false;

    while (!gBaseGameObject_list_9F2DF0->IsEmpty())
    {
        if (Game_Loop_RunOneFrame())
        {
            break;
        }
    }

    const PSX_RECT screen = {0, 0, 368, 480};
    PSX_ClearImage_4F5BD0(&screen, 0, 0, 0);
    PSX_DrawSync_4F6280(0);
    PSX_VSync_4F6170(0);
    // Pending loads are finished while the objects still exist; destroying the objects first could
    // leave a load with no one to receive it.
    ResourceManager::WaitForPendingResources_41EA60(nullptr);
    DestroyRemainingObjects();
}

} // namespace Hesk
