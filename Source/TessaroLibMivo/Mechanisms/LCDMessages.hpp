#pragma once

#include "Core/Types.hpp"

// The messages of the wall displays. Each path may carry a list of its own, installed from the
// level archives' path extensions; without one, a built-in table of 101 messages serves.
//
// A path's list is an array of pointer-sized entries: entry 0 holds the message count n, entries
// 1 to n point to the messages. The lists live in the archives' buffers and may sit at any 4-byte
// boundary there, so their entries are read with memcpy.
class LCDMessages
{
public:
    // Ids 0 to 100.
    static constexpr u32 kBuiltInMessageCount = 101;
    // Built-in texts that are not empty start with this many spaces, so that they scroll in from
    // the right edge of a display.
    static constexpr u32 kLeadingSpaces = 31;

    // Stores the list of (level, path); a level or path outside the tables is logged and ignored.
    static void SetMessage(char** messages, s16 level, u32 path);
    // The list stored for (level, path), or null (none, or outside the tables).
    static char** GetMessageTable(s16 level, u32 path);

    // The text of the message id: from the path's list when it has messages, else from the built-in
    // table. An id the list or the table does not hold falls back, with a warning, to the list's
    // first message or to the table's empty message 0; so does id 0 of a list, whose entry 0 is
    // the count and no text. Never null.
    static const char* GetMessageA(s16 level, u32 path, u32 messageId);

    // The built-in message of an id below kBuiltInMessageCount.
    static const char* BuiltInMessage(u32 messageId);
};
