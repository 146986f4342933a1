#pragma once

#include "Core/Types.hpp"

struct Bitmap;

inline constexpr s32 kDebugFontBoxCount = 4;
// Each text buffer holds this many characters plus its terminator.
inline constexpr u32 kDebugFontMaxTextLength = 1023;

// One on-screen debug text box. Width, height and flags are kept but play no part in drawing.
struct DebugFontText
{
    u8 xMargin;
    u8 yMargin;
    u8 width;
    u8 height;
    // The most characters one print adds.
    u32 maxChars;
    u8 flags;
    // Printed since the last publish.
    char src_txt[kDebugFontMaxTextLength + 1];
    // Published; drawn at present.
    char dst_txt[kDebugFontMaxTextLength + 1];
};

extern DebugFontText sTexts_C27640[kDebugFontBoxCount];

// Reserves the font's video-memory areas once per allocator reset, then resets the boxes and opens
// the debug box. Always 0.
s32 DebugFont_Init_4DCF40();
// Clears all boxes and closes them.
void DebugFont_Reset_4F8B40();
// The new box's index, or -1 when every box is open.
s32 DebugFont_Open_4F8AB0(u8 xMargin, u8 yMargin, u8 width, u8 height, u8 flags, u32 maxChars);
// printf into a box's pending text; the new length of that text, or -1 for a bad index. The box
// need not be open.
s32 DebugFont_Printf_4F8B60(s32 box, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Publishes a box's printed text and empties it for the next frame; bad indices are ignored.
void DebugFont_Update_Text_4F8BE0(s32 box);
// Once a frame: publishes the debug box.
void DebugFont_Flush_4DD050();
// Draws every open box's published text into the bitmap, offset by the origin. The lines are split
// in place, so a second draw of the same published text shows only its first line.
void DebugFont_Draw(Bitmap* bitmap, s32 originX, s32 originY);

// Called when the video-memory allocator is reset, so that the next initialisation reserves the
// font's areas again.
void DebugFont_ClearLoaded();
