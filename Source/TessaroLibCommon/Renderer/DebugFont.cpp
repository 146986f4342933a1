/*
 * Holds a small set of text boxes whose text is collected in one buffer and drawn from another.
 * Printing appends to a box's pending text, publishing copies that over the drawn text and empties
 * the pending one, and drawing splits the published text into lines for the bitmap text routine.
 * Initialisation closes all boxes and reopens the debug box, so indices from earlier opens no
 * longer hold after it.
 */
#include "Renderer/DebugFont.hpp"

#include "Psx/PsxDisplay.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/Bitmap.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

DebugFontText sTexts_C27640[kDebugFontBoxCount] = {};

namespace {

constexpr s32 kLineHeight = 10;
constexpr u32 kPendingTextSize = 600;

// Boxes 0 to sOpenCount - 1 are open. A single box cannot be closed; only the reset lowers the
// count.
s32 sOpenCount = 0;
s32 sDebugBox = 0;
bool sLoaded = false;
// Appended to the debug box at each flush.
char sPendingText[kPendingTextSize] = {};

bool IsValidBox(s32 box)
{
    return box >= 0 && box < kDebugFontBoxCount;
}

bool IsLineSeparator(char c)
{
    return c == '\n' || c == '\r';
}

} // namespace

s32 DebugFont_Init_4DCF40()
{
    // Repeated initialisation must not reserve the areas twice, as each reservation takes an entry
    // in the allocator's limited table.
    if (!sLoaded)
    {
        // The corners are inclusive, so this is 32 units by 32 rows and the next one 16 units by 2
        // rows.
        Vram_alloc_explicit_4955F0(960, 256, 991, 287);
        Vram_alloc_explicit_4955F0(960, 384, 975, 385);
        sLoaded = true;
    }

    DebugFont_Reset_4F8B40();
    sDebugBox = DebugFont_Open_4F8AB0(8, 16, static_cast<u8>(gPsxDisplay_5C1130.mWidth), 200, 0, 600);
    sPendingText[0] = '\0';
    return 0;
}

void DebugFont_Reset_4F8B40()
{
    std::memset(sTexts_C27640, 0, sizeof(sTexts_C27640));
    sOpenCount = 0;
}

s32 DebugFont_Open_4F8AB0(u8 xMargin, u8 yMargin, u8 width, u8 height, u8 flags, u32 maxChars)
{
    if (sOpenCount >= kDebugFontBoxCount)
    {
        return -1;
    }

    const s32 index = sOpenCount++;
    DebugFontText& text = sTexts_C27640[index];
    text.xMargin = xMargin;
    text.yMargin = yMargin;
    text.width = width;
    text.height = height;
    // Keeps the per-print limit within what a text buffer can hold.
    text.maxChars = std::min(maxChars, kDebugFontMaxTextLength);
    text.flags = flags | 1;
    text.src_txt[0] = '\0';
    text.dst_txt[0] = '\0';
    return index;
}

s32 DebugFont_Printf_4F8B60(s32 box, const char* format, ...)
{
    if (!IsValidBox(box))
    {
        return -1;
    }

    char formatted[kDebugFontMaxTextLength + 1];
    va_list args;
    va_start(args, format);
    // The result is the length the whole text would have had, which can exceed the buffer, so it
    // is capped below before it is used as a count.
    const s32 written = std::vsnprintf(formatted, sizeof(formatted), format, args);
    va_end(args);
    // An encoding error adds nothing.
    const u32 formattedLength = written < 0 ? 0 : std::min(static_cast<u32>(written), kDebugFontMaxTextLength);

    DebugFontText& text = sTexts_C27640[box];
    const u32 length = static_cast<u32>(std::strlen(text.src_txt));
    // The smallest of the message, the box's per-print limit and the room left wins. With 1000
    // characters pending, a limit of 600 and a message of 100, only 23 are added and 1023 is
    // returned.
    const u32 added = std::min({formattedLength, text.maxChars, kDebugFontMaxTextLength - length});
    std::memcpy(text.src_txt + length, formatted, added);
    text.src_txt[length + added] = '\0';
    return static_cast<s32>(length + added);
}

void DebugFont_Update_Text_4F8BE0(s32 box)
{
    if (!IsValidBox(box))
    {
        return;
    }

    DebugFontText& text = sTexts_C27640[box];
    // The old published text is replaced even when nothing was printed, so a box must be printed
    // to before each publish to stay visible.
    std::memcpy(text.dst_txt, text.src_txt, sizeof(text.dst_txt));
    text.src_txt[0] = '\0';
}

void DebugFont_Flush_4DD050()
{
    // Passed as an argument, so a percent sign in the pending text is not read as a format.
    DebugFont_Printf_4F8B60(sDebugBox, "%s", sPendingText);
    DebugFont_Update_Text_4F8BE0(sDebugBox);
    sPendingText[0] = '\0';
}

void DebugFont_Draw(Bitmap* bitmap, s32 originX, s32 originY)
{
    for (s32 i = 0; i < sOpenCount; ++i)
    {
        DebugFontText& text = sTexts_C27640[i];
        const s32 penX = originX + text.xMargin;
        s32 penY = originY + text.yMargin;

        // Each line is cut off by a terminator written over the separator that ends it; the last
        // slot of the buffer is never written, so the text always stays terminated.
        char* cursor = text.dst_txt;
        char* const end = text.dst_txt + kDebugFontMaxTextLength;
        while (cursor < end && *cursor != '\0')
        {
            // A whole run of separators counts as one break, so blank lines take no height:
            // "a\n\nb" draws b 10 rows below a.
            while (cursor < end && IsLineSeparator(*cursor))
            {
                ++cursor;
            }
            if (cursor >= end || *cursor == '\0')
            {
                break;
            }

            char* const line = cursor;
            while (cursor < end && *cursor != '\0' && !IsLineSeparator(*cursor))
            {
                ++cursor;
            }
            if (cursor < end && *cursor != '\0')
            {
                *cursor++ = '\0';
            }

            BMP_Draw_String_4F2230(bitmap, penX, penY, 0, 0, line);
            penY += kLineHeight;
        }
    }
}

void DebugFont_ClearLoaded()
{
    sLoaded = false;
}
