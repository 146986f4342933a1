#pragma once

// What the main menu draws over its screens besides the speaker and the glow: text lines that
// show glyphs and the names of the bound keys, shadowed texts and the scrolling lists.

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Screen/Font.hpp"

struct PrimHeader;

enum class MainMenuTextAlign : u8
{
    Left = 1,
    Right = 2,
    // 3, and any other value.
    Centre = 3,
};

// One text line of a page, in the 368 x 240 menu screen.
struct MainMenuText
{
    s32 x;
    s32 y;
    // Control codes 1 to 25 stand for the names of the keys or buttons bound to commands.
    const char* text;
    MainMenuTextAlign alignment;
    // 0.0 stands for the default of 0.84.
    float scale;
    // 1 draws a binding alone: a missing gamepad name stays empty and no "+" is added.
    u8 joinFlag;
};

// The two speak-command codes: a line naming only one of them is the first half of a combination.
inline constexpr char kMainMenuSpeakCode1 = 24;
inline constexpr char kMainMenuSpeakCode2 = 25;
inline constexpr s32 kMainMenuTextBufferSize = 32;
inline constexpr float kMainMenuDefaultTextScale = 0.84f;
inline constexpr s32 kMainMenuTextLayer = 39;
inline constexpr s32 kMainMenuShadowLayer = 32;
inline constexpr s32 kMainMenuTextWidthLimit = 640;

// Scrolling lists: rows of names 36 bytes apart, 26 units high, centred on y 112.
inline constexpr s32 kMainMenuListNameStride = 36;
inline constexpr s32 kMainMenuListRowHeight = 26;
inline constexpr s32 kMainMenuListCentreY = 112;
inline constexpr s32 kMainMenuListScreenWidth = 368;
inline constexpr s32 kMainMenuListWideName = 336;
inline constexpr s32 kMainMenuListWideNameX = 16;
// Draws text at (x, y) in (r, g, b) over a black copy at (x + 2, y + 2); returns the next glyph
// index.
s32 MainMenu_DrawShadowedText(PrimHeader** ppOt, Tessaro::Font* pFont, const char* text, s32 x, s32 y, u8 r, u8 g,
                              u8 b, s32* pPrimIndex);

// Draws the rows around *pShownEntry and scrolls towards *pSelectedEntry. A selection that
// changes while the list still scrolls towards later entries is put back.
void MainMenu_DrawScrollingList(PrimHeader** ppOt, s32* pShownEntry, s32* pSelectedEntry, s32 count,
                                FixedPoint* pOffset, FixedPoint* pSpeed, const char* pNames, Tessaro::Font* pFont,
                                s32* pPrimIndex);

// The text lines of the controller's own pages.
extern const MainMenuText kMainMenuFrontPageTexts[1];
extern const MainMenuText kMainMenuLoadGameTexts[2];
extern const MainMenuText kMainMenuSpeakerChoiceTexts[2];
extern const MainMenuText kMainMenuOptionsTexts[2];
extern const MainMenuText kMainMenuBackStoryOrNewGameTexts[2];
extern const MainMenuText kMainMenuControllerChoiceTexts[3];
// The remapping's glyphs, then the binding of each remapped command: left column (run, sneak,
// jump, speak 1), then right (action, throw, fart, speak 2).
extern const MainMenuText kMainMenuRemapTexts[10];
// Drawn without stripping before "+": its lines show whole key combinations.
extern const MainMenuText kMainMenuHeroMotionsTexts[15];
