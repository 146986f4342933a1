#pragma once

#include "Core/Types.hpp"
#include "Sys/EndFrame.hpp"
#include "Sys/FrameObserver.hpp"

struct Bitmap;
class BaseGameObject;
struct PrimHeader;
template <typename T> class DynamicArrayT;

// The frame loop and its per-frame state.

// The game frame number: advances once per frame outside camera swaps.
extern u32 sGnFrame_5C1B84;
// Camera swaps in progress; while non-zero only objects marked for it update.
extern s16 sNum_CamSwappers_5C1B66;
// Set by a quick load to end the update pass early; cleared at the start of every frame.
extern s16 bSkipGameObjectUpdates_5C2FA0;
// Set by whoever wants the loop to end.
extern s16 sBreakGameLoop_5C2FE0;

// The frame's passes over the objects, in the order a frame runs them: update every updatable
// object (stops early when a quick load asks), render the drawables of a list into the ordering
// table, and destroy the dead that no render pass still holds.
void Game_UpdateObjects();
void Game_RenderObjects(DynamicArrayT<BaseGameObject>* list, PrimHeader** ot);
void Game_DeleteDeadObjects();

// Runs frames while the object list is not empty and the loop is not told to stop, then clears
// the screen and destroys every object.
void Game_Loop_467230();
// One frame of the loop; true when the loop is to end after it.
bool Game_Loop_RunOneFrame();
