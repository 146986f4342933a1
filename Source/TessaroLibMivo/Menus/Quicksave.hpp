#pragma once

#include "Core/Types.hpp"

#include <cstddef>

// The one save image the game keeps in memory, and the pieces of saving that the hero's restart
// block needs. Loading an image is not built: no save image is ever pending, nothing is restored
// from the object records, and the image's header texts and path-record bytes are not written.

inline constexpr std::size_t kQuicksaveImageBytes = 8192;
inline constexpr std::size_t kQuicksaveWorldInfoBytes = 64;

// Offsets inside the image.
inline constexpr std::size_t kQuicksaveObjectCountOffset = 0x200;
inline constexpr std::size_t kQuicksaveWorldInfoOffset = 0x204;
inline constexpr std::size_t kQuicksaveRestartWorldInfoOffset = 0x244;
inline constexpr std::size_t kQuicksaveRestartJexStateOffset = 0x284;
inline constexpr std::size_t kQuicksaveRestartSwitchStatesOffset = 0x35C;
inline constexpr std::size_t kQuicksaveSwitchStatesOffset = 0x45C;
inline constexpr std::size_t kQuicksaveObjectStatesOffset = 0x55C;

// Offsets inside a world-info block.
inline constexpr std::size_t kWorldInfoFrameOffset = 0x00;
inline constexpr std::size_t kWorldInfoLevelOffset = 0x04;
inline constexpr std::size_t kWorldInfoPathOffset = 0x06;
inline constexpr std::size_t kWorldInfoCameraOffset = 0x08;
// The save id of the last continue point: the world-info writer leaves it alone.
inline constexpr std::size_t kWorldInfoSaveFileIdOffset = 0x0A;
inline constexpr std::size_t kWorldInfoControlledXOffset = 0x0C;
inline constexpr std::size_t kWorldInfoControlledYOffset = 0x0E;
inline constexpr std::size_t kWorldInfoControlledScaleOffset = 0x10;

// The active save image: zero at start-up, and only ever overwritten.
extern u8 sActiveQuicksaveData_BAF7F8[kQuicksaveImageBytes];

// Switch-resetter records kept by the last quick load.
extern s16 sQuickSave_saved_switchResetters_count_BB234C;

// Restores the switch-resetter records from the save's buffer; nothing is restored yet.
void Quicksave_RestoreSwitchResetterStates_4C9A30();
// Re-creates the saved objects from a save image's object records; nothing is restored yet.
void Quicksave_RestoreObjectStates(const u8* objectStates);

// Fills the 64 bytes of a world-info block from the running game, except the save id at 0x0A and
// the last two bytes. The counters whose owners are not built yet (the alternative save header, the
// three visited-area flags) are written as 0, the value nothing here changes.
void Quicksave_SaveWorldInfo_4C9310(u8* pWorldInfo);
// Writes the running game into the image while the hero lives: the object counter, the world info,
// the switch states and every living object's save record behind one another, closed by four zero
// bytes. A record that would run past the image's end is not written, nor anything after it.
void Quicksave_SaveToMemory_4C91A0(u8* pImage);
// Shows the loading icon and saves the whole game into the active image.
void Quicksave_4C90D0();
// Restarts the game from the active image. Loading is not built: it logs that and restores nothing.
void Quicksave_LoadActive_4C9170();
