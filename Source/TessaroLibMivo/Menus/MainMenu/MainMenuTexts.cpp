/*
 * Holds the text lines of the menu pages and draws them, together with shadowed strings and
 * scrolling name lists. DrawMenuTexts passes each line of a table to DrawMenuText_4D20D0, which
 * expands the key codes, adjusts the "+", aligns the result and draws it.
 * MainMenu_DrawScrollingList keeps its scroll state in values owned by the caller, so it needs the
 * same ones on every call, and it draws its rows through MainMenu_DrawShadowedText. Each draw
 * starts at the glyph index returned by the one before.
 */
#include "Menus/MainMenu/MainMenuTexts.hpp"

#include "Animation/Animation.hpp"
#include "Core/StringUtils.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"
#include "Renderer/ScreenScale.hpp"

#include <cstring>

namespace {

constexpr Layer kTextLayer = static_cast<Layer>(kMainMenuTextLayer);
constexpr Layer kShadowLayer = static_cast<Layer>(kMainMenuShadowLayer);
constexpr MainMenuTextAlign kCentre = MainMenuTextAlign::Centre;
constexpr MainMenuTextAlign kRight = MainMenuTextAlign::Right;
constexpr float kHeroMotionsScale = 0.88f;
constexpr float kRemapBindingScale = 0.88f;

bool Contains(const char* text, char code)
{
    // Null text holds no code. strchr also finds the terminator, so a code of 0 would match any
    // non-null text.
    return text && std::strchr(text, code) != nullptr;
}

// Restores the previous coordinate mode however the draw ends.
class ScreenSpaceText
{
public:
    ScreenSpaceText() : mSaved(sFontDrawScreenSpace_5CA4B4) { sFontDrawScreenSpace_5CA4B4 = true; }
    ~ScreenSpaceText() { sFontDrawScreenSpace_5CA4B4 = mSaved; }
    // A copy's destructor would write the saved mode a second time, so copying is ruled out.
    ScreenSpaceText(const ScreenSpaceText&) = delete;
    ScreenSpaceText& operator=(const ScreenSpaceText&) = delete;

private:
    bool mSaved;
};

} // namespace

// The extern declarations in the header give these const tables external linkage; without them
// each would be local to this file. The lengths must match there too.
const MainMenuText kMainMenuFrontPageTexts[1] = {
    {35, 205, "x", kCentre, 0.75f, 0},
};

const MainMenuText kMainMenuLoadGameTexts[2] = {
    {32, 27, "x", kCentre, 0.75f, 0},
    {331, 204, "esc", kCentre, 0.75f, 0},
};

const MainMenuText kMainMenuSpeakerChoiceTexts[2] = {
    {330, 204, "esc", kCentre, 0.75f, 0},
    {35, 205, "x", kCentre, 0.75f, 0},
};

const MainMenuText kMainMenuOptionsTexts[2] = {
    {35, 205, "x", kCentre, 0.75f, 0},
    {331, 205, "esc", kCentre, 0.75f, 0},
};

const MainMenuText kMainMenuBackStoryOrNewGameTexts[2] = {
    {165, 211, "esc", kCentre, 0.75f, 0},
    {161, 164, "x", kCentre, 0.75f, 0},
};

const MainMenuText kMainMenuControllerChoiceTexts[3] = {
    {34, 27, "x", kCentre, 0.75f, 0},
    {331, 204, "esc", kCentre, 0.75f, 0},
    {32, 203, "c", kCentre, 0.75f, 0},
};

// The binding lines set joinFlag to 1, so "\x18" and "\x19", each a lone speak code, get no "+"
// after them.
const MainMenuText kMainMenuRemapTexts[10] = {
    {35, 34, "x", kCentre, 0.75f, 0},
    {331, 204, "esc", kCentre, 0.75f, 0},
    {152, 75, "\x05", kCentre, kRemapBindingScale, 1},
    {152, 107, "\x07", kCentre, kRemapBindingScale, 1},
    {152, 140, "\x09", kCentre, kRemapBindingScale, 1},
    {152, 172, "\x18", kCentre, kRemapBindingScale, 1},
    {250, 75, "\x06", kCentre, kRemapBindingScale, 1},
    {250, 107, "\x08", kCentre, kRemapBindingScale, 1},
    {250, 140, "\x0A", kCentre, kRemapBindingScale, 1},
    {250, 172, "\x19", kCentre, kRemapBindingScale, 1},
};

// A hex escape takes in every hex digit that follows it. The "+" ends "\x07" here, but a letter
// from a to f straight after a code would change the code.
const MainMenuText kMainMenuHeroMotionsTexts[15] = {
    {55, 182, "X", kCentre, 0.75f, 0},
    {153, 211, "esc", kCentre, 0.75f, 0},
    // Left column.
    {175, 60, "\x04", kRight, kHeroMotionsScale, 0},
    {175, 79, "\x07+ \x04", kRight, kHeroMotionsScale, 0},
    {175, 98, "\x05+ \x04", kRight, kHeroMotionsScale, 0},
    {175, 117, "\x09", kRight, kHeroMotionsScale, 0},
    {175, 136, "\x05+\x09", kRight, kHeroMotionsScale, 0},
    {175, 158, "\x02", kRight, kHeroMotionsScale, 0},
    // Right column.
    {330, 60, "\x04", kRight, kHeroMotionsScale, 0},
    {330, 79, "\x01", kRight, kHeroMotionsScale, 0},
    {330, 98, "\x06", kRight, kHeroMotionsScale, 0},
    {334, 117, "\x08+\x1A", kRight, kHeroMotionsScale, 0},
    {330, 136, "\x0A", kRight, kHeroMotionsScale, 0},
    {330, 155, "\x11", kRight, kHeroMotionsScale, 0},
    {330, 174, "\x0F", kRight, kHeroMotionsScale, 0},
};

void MainMenuController::DrawMenuText_4D20D0(const MainMenuText* pText, PrimHeader** ppOt, Tessaro::Font* pFont,
                                             s32* pPrimIndex, s8 stripBeforePlus)
{
    // The codes are looked up in the raw text because expansion replaces them with key names.
    const bool hasSpeak1 = Contains(pText->text, kMainMenuSpeakCode1);
    const bool hasSpeak2 = Contains(pText->text, kMainMenuSpeakCode2);

    char buffer[kMainMenuTextBufferSize] = {};
    String_FormatString_4969D0(pText->text, buffer, kMainMenuTextBufferSize, pText->joinFlag == 0 ? 1 : 0);

    // A combination shown beside a picture of its first key needs only its second one.
    if (stripBeforePlus)
    {
        if (const char* plus = std::strchr(buffer, '+'))
        {
            // Source and target overlap, hence memmove; the extra 1 moves the terminator too.
            // "A+B" becomes "B", and text without a "+" stays whole.
            std::memmove(buffer, plus + 1, std::strlen(plus + 1) + 1);
        }
    }

    std::size_t length = std::strlen(buffer);
    // One speak key alone is the first half of a combination, so it is followed by "+". A name
    // that already fills the buffer stays as it is.
    if (pText->joinFlag == 0 && length > 0 && hasSpeak1 != hasSpeak2 && length + 1 < sizeof(buffer))
    {
        // In 32 bytes, a name of 30 characters still fits, with "+" at index 30 and the terminator
        // at 31. Raising length also makes the shift of x below count the "+".
        buffer[length++] = '+';
        buffer[length] = '\0';
    }

    const float scaleValue = pText->scale == 0.0f ? kMainMenuDefaultTextScale : pText->scale;
    const FixedPoint scale = FP_FromDouble(scaleValue);

    s32 x = 0;
    if (pText->alignment == MainMenuTextAlign::Left)
    {
        x = ScaleX_PsxToPc(pText->x, 0);
    }
    else
    {
        // Measured after the "+" edits, so alignment fits what is really drawn. The shift of one
        // unit per character is added after scaling and is not scaled itself.
        const s32 width = pFont->MeasureWidth_4336C0(buffer, scale);
        const s32 offset = pText->alignment == MainMenuTextAlign::Right ? -width : -width / 2;
        x = ScaleX_PsxToPc(pText->x + offset, 0) + static_cast<s32>(length);
    }
    // The cast truncates towards zero: scale 0.75 gives -7, so y 205 becomes 199; scale 0.88 gives
    // -8, so y 75 becomes 68.
    const s32 y = pText->y + 1 + static_cast<s32>(-10.0f * scaleValue);

    // This must be a named object: an unnamed temporary would restore the old mode before the
    // string is drawn.
    const ScreenSpaceText screenSpace;
    *pPrimIndex = pFont->DrawString_4337D0(ppOt, buffer, x, static_cast<s16>(y), TPageAbr::eBlend_0, 1, 0, kTextLayer,
                                           0, 255, 0, *pPrimIndex, scale, kMainMenuTextWidthLimit, 0);
}

void MainMenuController::DrawMenuTexts(PrimHeader** ppOt, const MainMenuText* pTexts, s32 count, s8 stripBeforePlus)
{
    // Numbering restarts at 0 on each call, so a second call hands out the same glyph indices
    // again.
    s32 primIndex = 0;
    for (s32 i = 0; i < count; ++i)
    {
        DrawMenuText_4D20D0(&pTexts[i], ppOt, &mMenuFont, &primIndex, stripBeforePlus);
    }
}

s32 MainMenu_DrawShadowedText(PrimHeader** ppOt, Tessaro::Font* pFont, const char* text, s32 x, s32 y, u8 r, u8 g,
                              u8 b, s32* pPrimIndex)
{
    // Both copies share one layer, so only the order of the calls tells them apart: coloured text
    // first, black copy second.
    const FixedPoint one = FP_FromInteger(1);
    *pPrimIndex = pFont->DrawString_4337D0(ppOt, text, x, static_cast<s16>(y), TPageAbr::eBlend_0, 1, 0, kShadowLayer,
                                           r, g, b, *pPrimIndex, one, kMainMenuTextWidthLimit, 0);
    *pPrimIndex = pFont->DrawString_4337D0(ppOt, text, x + 2, static_cast<s16>(y + 2), TPageAbr::eBlend_0, 1, 0,
                                           kShadowLayer, 0, 0, 0, *pPrimIndex, one, kMainMenuTextWidthLimit, 0);
    return *pPrimIndex;
}

void MainMenu_DrawScrollingList(PrimHeader** ppOt, s32* pShownEntry, s32* pSelectedEntry, s32 count,
                                FixedPoint* pOffset, FixedPoint* pSpeed, const char* pNames, Tessaro::Font* pFont,
                                s32* pPrimIndex)
{
    // Each call moves the scroll one step. From 21.5 at speed 4.3 the offset runs 17.2, 13.1, 9.2,
    // 5.5, 2.0, 0. A larger start or slowDown must still let the shrinking steps cover the
    // distance, or the speed reaches zero first and the list stalls.
    const FixedPoint zero = FP_FromInteger(0);
    const FixedPoint slowDown = FP_FromDouble(0.2);

    // The selection may only move while the list stands still or scrolls towards earlier rows.
    if (*pShownEntry != *pSelectedEntry && *pOffset > zero)
    {
        *pSelectedEntry = *pShownEntry;
    }

    s32 firstRow = -2;
    s32 lastRow = 2;
    if (*pShownEntry == *pSelectedEntry)
    {
        if (*pOffset < zero)
        {
            *pOffset += *pSpeed;
            if (*pOffset >= zero)
            {
                *pOffset = zero;
            }
            else
            {
                *pSpeed = *pSpeed - slowDown < zero ? zero : *pSpeed - slowDown;
                lastRow = 3;
            }
        }
        else if (*pOffset > zero)
        {
            if (*pOffset - *pSpeed > zero)
            {
                *pOffset -= *pSpeed;
                *pSpeed = *pSpeed - slowDown < zero ? zero : *pSpeed - slowDown;
                // A positive offset pushes the rows down, so one more is needed at the top; a
                // negative offset needs it at the bottom.
                firstRow = -3;
            }
            else
            {
                *pOffset = zero;
            }
        }
    }
    else if (*pSelectedEntry > *pShownEntry)
    {
        *pShownEntry = *pSelectedEntry;
        *pOffset = FP_FromDouble(21.5);
        *pSpeed = FP_FromDouble(4.3);
        // The shown entry jumps straight to the selection, however far away, and the offset then
        // slides the rows into place.
        firstRow = -3;
    }
    else
    {
        *pShownEntry = *pSelectedEntry;
        *pOffset = FP_FromDouble(-21.5);
        *pSpeed = FP_FromDouble(4.3);
        lastRow = 3;
    }

    // Adding a half rounds the offset: 21.5 gives 22 and -21.5 gives -21.
    const s32 scrollY = FP_GetExponent(*pOffset + FP_FromDouble(0.5));
    for (s32 row = firstRow; row <= lastRow; ++row)
    {
        const s32 entry = *pShownEntry + row;
        if (entry < 0 || entry >= count)
        {
            // The list does not wrap, so places before the first or after the last entry stay
            // blank.
            continue;
        }
        // Names come from files; one without a terminator in its row is cut at the row's end.
        char name[kMainMenuListNameStride + 1] = {};
        std::memcpy(name, pNames + static_cast<std::size_t>(entry) * kMainMenuListNameStride, kMainMenuListNameStride);

        const s32 width = pFont->MeasureWidth_4336C0(name, FP_FromInteger(1));
        // Both cases meet at 16: width 335 gives 33 / 2 = 16, and from 336 on the left edge stays
        // there.
        const s32 x = width < kMainMenuListWideName ? (kMainMenuListScreenWidth - width) / 2 : kMainMenuListWideNameX;
        const s32 y = kMainMenuListCentreY + kMainMenuListRowHeight * row + scrollY;
        const bool shown = row == 0;
        MainMenu_DrawShadowedText(ppOt, pFont, name, x, y, shown ? 255 : 210, shown ? 218 : 150, shown ? 140 : 80,
                                  pPrimIndex);
    }
}
