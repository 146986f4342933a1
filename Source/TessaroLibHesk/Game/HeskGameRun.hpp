#pragma once

#include "Core/Types.hpp"

namespace Hesk {

class BaseZaduzGameObject;
class Jex;

// Creates everything a run needs (display, input, lists, sound, map, the control objects), runs the
// frame loop and takes it all down again.
void Game_Run_4373D0();
void Init_Sound_DynamicArrays_And_Others_41CD20();
// Resets the per-game counters and the switch states; also when a new game starts.
void Init_GameStates_41CEC0();
// Makes sure the loading icon's animation is loaded and stays, and frees it again.
void Game_Init_LoadingIcon_445E30();
void Game_Free_LoadingIcon_445E80();

extern s16 gAttract_507698;
extern s32 gTimeOut_NotUsed_507B0C;
extern s32 gFileOffset_NotUsed_507B10;
// The hero and the character the player steers (the hero, or what it possesses or rides); null
// while there is none.
extern Jex* sActiveHero_507678;
extern BaseZaduzGameObject* sControlledCharacter_50767C;
extern s32 gFilesPending_507714;
extern s16 bLoadingAFile_50768C;

extern s16 sKilledTalleks_5076BC;
extern s16 sRescuedTalleks_5076C0;
extern s16 gRestartGrindmoorKilledQels_5076C4;
extern s16 gRestartGrindmoorSavedQels_5076C8;
extern s16 gOldKilledQels_5076D0;
extern s16 gOldSavedQels_5076D4;
extern s16 gbKillUnsavedQelsDone_5076CC;

// The run's first step: the attract, time-out and file-offset values and the banner in debug box 0,
// which the debug font's set-up clears before it is ever shown.
void Game_PrintStartBanner();

// The text of the banner the run prints into debug box 0 before the debug font is set up.
inline constexpr char kStartBanner[] = "Jex's Vexmoor Attract=%d Timeout=%d FileOffset=%d DA Track=NA\n";

} // namespace Hesk
