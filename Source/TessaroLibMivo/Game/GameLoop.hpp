#pragma once

#include "Core/Types.hpp"

struct Bitmap;
class BaseGameObject;
struct PrimHeader;
template <typename T> class DynamicArrayT;

// The frame loop and its per-frame state.

// The game frame number: advances once per frame outside camera swaps.
extern u32 sGnFrame_5C1B84;
// Frames presented; only for the frame rate.
extern u32 sFrameCount_5CA300;
// Camera swaps in progress; while non-zero only objects marked for it update.
extern s16 sNum_CamSwappers_5C1B66;
// Set by a quick load to end the update pass early; cleared at the start of every frame.
extern s16 bSkipGameObjectUpdates_5C2FA0;
// Set by whoever wants the loop to end.
extern s16 sBreakGameLoop_5C2FE0;
extern double sFps_55EFDC;
extern s32 sFrameDiff_5CA4DC;
// Set just before the process exits on a confirmed quit.
extern u8 bQuitting_BD0F08;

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

// Test seam: called once a frame, right after the frame is on the screen and before the frame
// counter moves on. Null (the default) calls nothing.
using FrameObserver = void (*)();
void Game_SetFrameObserverForTests(FrameObserver observer);
// Calls the observer, if one is set: the frame loop after each frame is on the screen, and any loop
// of its own that puts frames on the screen while the game stands still (the pause menu's).
void Game_FrameShownForTests();

// The end-of-frame callback of the display: frame rate, debug text, window events. Always 0.
s32 Game_End_Frame_4950F0(u32 flags);
// Pumps window events; a confirmed quit ends the process at once with exit code 0.
void SYS_EventsPump_494580();
// Runs after every pump; nothing is hooked here.
void SYS_EventsPump_AfterPump();

double Calculate_FPS_495250(s32 frameCount);
// Test seam: the next call measures as the first call of the process does.
void Calculate_FPS_ForgetMeasureForTests();
void DrawFps_4952F0(Bitmap* target, s32 x, s32 y, float fps);

void CheckShiftCapslock_4953B0();
void Draw_Debug_Strings_4F2800();
