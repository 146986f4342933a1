#pragma once

// Starts SDL for either game: logs the SDL versions, then initialises video, joystick, haptic,
// gamepad and events. A failure is fatal.
void Sys_Main_Common();

// Logs the SDL version the program was compiled against and the one it runs with.
void PrintSDLVersions();
