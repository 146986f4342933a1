#pragma once

#include "Core/Types.hpp"

// The quick-save records that a camera change restores. Saving and loading are not built yet, so
// no save image is ever pending and nothing is restored.

// Switch-resetter records kept by the last quick load.
extern s16 sQuickSave_saved_switchResetters_count_BB234C;

// Restores the switch-resetter records from the save's buffer; nothing is restored yet.
void Quicksave_RestoreSwitchResetterStates_4C9A30();
// Re-creates the saved objects from a save image's object records; nothing is restored yet.
void Quicksave_RestoreObjectStates(const u8* objectStates);
// Saves the whole game into the active image; nothing is saved yet.
void Quicksave_4C90D0();
