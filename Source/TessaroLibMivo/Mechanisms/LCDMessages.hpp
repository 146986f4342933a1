#pragma once

#include "Core/Types.hpp"

// The per-path message lists of the wall displays, installed from the level archives' path
// extensions. A list is an array of pointer-sized entries: entry 0 holds the message count n,
// entries 1 to n point to the messages. The lists live in the archives' buffers and may sit at
// any 4-byte boundary there, so read their entries with memcpy.
class LCDMessages
{
public:
    // Stores the list of (level, path); a level or path outside the tables is logged and ignored.
    static void SetMessage(char** messages, s16 level, u32 path);
    // The list stored for (level, path), or null (none, or outside the tables).
    static char** GetMessageTable(s16 level, u32 path);
};
