#pragma once

// Test seam shared by both games' frame loops: called once a frame, right after the frame is on
// the screen and before the frame counter moves on. Null (the default) calls nothing.
using FrameObserver = void (*)();
void Game_SetFrameObserverForTests(FrameObserver observer);
// Calls the observer, if one is set: the frame loops after each frame is on the screen, and any
// loop of their own that puts frames on the screen while the game stands still (a pause menu's).
void Game_FrameShownForTests();
