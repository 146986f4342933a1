#pragma once

// Rows of the pause menu's pages whose texts live in buffers that the menu rewrites while it runs
// (the location, the save name being typed, the rescue and kill counts). The rows are fixed; only
// the buffers they point at change.

#include "Core/Types.hpp"

#include <array>
#include <cstddef>

enum class PauseMenuAlign : u8
{
    Left = 0,
    // Centred on x.
    Centre = 1,
    // Ends at x.
    Right = 2,
};

// One row of a page. A page is an array of rows that ends at the first row whose text is null.
struct PauseMenuPageEntry
{
    // 1 in every row; the page renderer does not read it.
    s16 field_0;
    s16 x;
    s16 y;
    // 0; not read.
    s16 field_6;
    // Passed through String_FormatString_4969D0 before it is drawn.
    const char* text;
    u8 red;
    u8 green;
    u8 blue;
    PauseMenuAlign alignment;
};

// Rows before the first one without a text.
std::size_t PauseMenu_CountEntries(const PauseMenuPageEntry* entries);

// The text buffers, zero-filled (empty) until the menu writes them. Sizes: the location holds a
// camera file name cut at its '.', the save name a file name with the cursor after it;
// "%d OF %d TALLEKS" and "%d HAVE BEEN TERMINATED" fit their buffers for any 16-bit counts.
inline constexpr std::size_t kPauseMenuLocationTextSize = 16;
inline constexpr std::size_t kPauseMenuSaveNameTextSize = 32;
inline constexpr std::size_t kPauseMenuRescuedTextSize = 32;
inline constexpr std::size_t kPauseMenuTerminatedTextSize = 56;

// The main page's heading: where the hero is.
extern char sScreenStringBuffer_5C92F0[kPauseMenuLocationTextSize];
// The save page's file name as it is typed.
extern char sSaveString_5C931C[kPauseMenuSaveNameTextSize];
// The status page's counts.
extern char sPauseMenu_Of300Talleks_55E718[kPauseMenuRescuedTextSize];
extern char sHasBeenTerminated_55E738[kPauseMenuTerminatedTextSize];

// The colour of the selectable rows and the labels.
inline constexpr u8 kPauseMenuEntryRed = 128;
inline constexpr u8 kPauseMenuEntryGreen = 16;
inline constexpr u8 kPauseMenuEntryBlue = 255;

// Other colours of the rows: titles, key names.
inline constexpr u8 kPauseMenuTitleGrey = 127;
inline constexpr u8 kPauseMenuKeyGrey = 160;

// The cursor after the name being typed: one glyph.
extern const char sArrowStr_55E398[2];

// The load page's six name rows and its key-help row, written by the page's render.
inline constexpr std::size_t kPauseMenuLoadNameRows = 6;
inline constexpr std::size_t kPauseMenuLoadRowTextSize = 40;
extern char sPauseMenuLoadRowTexts[kPauseMenuLoadNameRows + 1][kPauseMenuLoadRowTextSize];

// Each list below holds its rows and then the ending row.
// The main page: its eight selectable rows first, in the order of the selection.
extern const std::array<PauseMenuPageEntry, 11> sPauseMenuMainEntries;
inline constexpr s16 kPauseMenuMainSelectableRows = 8;
// The six controls pages, shown in this order.
inline constexpr std::size_t kPauseMenuControlsPages = 6;
extern const PauseMenuPageEntry* const sControlActionsPages_55DE40[kPauseMenuControlsPages];
extern const std::array<PauseMenuPageEntry, 3> sPauseMenuReallyQuitEntries;
extern const std::array<PauseMenuPageEntry, 2> sPauseMenuOverwriteEntries;
extern const std::array<PauseMenuPageEntry, 9> sPauseMenuLoadEntries;
// The save page reads the first; the second is an identical copy that no page uses.
extern const std::array<PauseMenuPageEntry, 4> sPauseMenuSaveEntries;
extern const std::array<PauseMenuPageEntry, 4> sPauseMenuSaveEntriesCopy;
extern const std::array<PauseMenuPageEntry, 6> sPauseMenuStatusEntries;
