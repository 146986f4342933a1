#pragma once

#include "Core/Types.hpp"

struct PrimHeader;

namespace Hesk {

class BaseGameObject;
template <class T> class DynamicArrayT;

// Set by the main menu's quit entry and by the end of the credits; the loop ends after the frame
// in which it is seen.
extern s16 sBreakGameLoop_507B78;
// The game frame counter: once a frame, except while a camera swap runs.
extern s32 gnFrameCount_507670;
// Live camera-swap effects; non-zero means a swap is in progress.
extern s16 sNumCamSwappers_507668;
// The pause menu while it exists.
extern BaseGameObject* pPauseMenu_5080E0;

// The frame's passes over the objects, in the order a frame runs them.
void Game_UpdateObjects();
void Game_UpdateLoadingFiles();
void Game_RenderObjects(DynamicArrayT<BaseGameObject>* list, PrimHeader** ot);
void Game_DeleteDeadObjects();

// One frame; true when the loop is to end after it.
bool Game_Loop_RunOneFrame();
// Runs frames while the object list is not empty and nothing asks the loop to end, then clears
// the screen, finishes the pending loads and destroys the objects no one holds.
void Game_Loop_437630();

} // namespace Hesk
