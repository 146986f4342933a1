#pragma once

#include "Core/Types.hpp"

// The second game's run: the global lists and managers, the loading screen, the map, the main
// loop, and the tear-down when the loop ends.

// Attract (demo) mode.
extern s16 gAttract_5C1BA0;
extern s16 sbLoadingInProgress_5C1B96;

// Per-game counters reset by Init_GameStates_43BF40.
extern s16 sKilledTalleks_5C1BC0;
extern s16 sRescuedTalleks_5C1BC2;
extern s16 sParcelo_Restart_KilledQelCount_5C1BC6;
extern s16 sParceloRestart_SavedQelCount_5C1BC8;
// The gas has been released.
extern s16 gGasOn_5C1C00;
// The frame counter when the gas countdown started; 0 while it does not run.
extern s32 sGasTimer_5C1BE8;
// The mines alarm's countdown is shown by the meters.
extern s16 gbDrawMeterCountDown_5C1BF8;
// Meter switches of the level turned on so far.
extern u8 gTotalMeterBars_5C1BFA;
extern s16 gJexBulletProof_5C1BDA;
// Worker counts per level kept for the restart; cleared by a level change.
extern s8 sSavedKilledQelsPerHollet_5C1B50[21];
// Workers of the current factory zone and the zone's number (0 to 20), set by the status boards.
extern s16 sTalleksInArea_5C1BC4;
extern u8 sHolletNumber_5C1A20;
// Debug option: head-up-display text is drawn without colour flicker.
extern s16 sDisableFontFlicker_5C9304;
// The save image's header is made from the second template.
extern s16 bUseAltSaveHeader_5C1BBC;
// Set by the bosses when their area's ending movie has played; the hub's doors read them.
extern s16 sVisitedOssiworks_5C1C02;
extern s16 sVisitedBarracks_5C1C04;
extern s16 sVisitedParceloEnder_5C1C06;
// The frame counter when the main menu started the game: the save image's play time runs from it.
extern u32 sGameStartedFrame_5C1B88;

void Game_Run_466D40();
void Init_Sound_DynamicArrays_And_Others_43BDB0();
void Init_GameStates_43BF40();
void QwCheat_Allocate_415320();
void Game_Init_LoadingIcon_482CD0();
void Game_Free_LoadingIcon_482D40();

// Completes pending loads, then destroys every object that is not kept on a full clear.
void DestroyObjects_4A1F20();
