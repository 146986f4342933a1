#pragma once

#include "Core/Types.hpp"

// Tags of the records of a recording file. Each record is its u32 tag followed by its payload.
enum RecordTypes : u32
{
    eInput = 0x00101010,              // u32 pad 0 word, u32 pad 1 word (only the read pad's slot is filled)
    eRng = 0x00696969,                // u32 random value
    eTicks = 0x19981998,              // u32 milliseconds
    eSyncPoint = 0xF00DF00D,          // u32 sync point number
    eEvent = 0x00445511,              // u32 event type, u32 event value
    eBuffer = 0x99911144,             // u32 byte count n, then n bytes
    eFrameCounter = 0xCAFEBABE,       // u32 frame number
    eObjectCounter = 0xDEADBEEF,      // u32 object count
    eObjectType = 0x00123456,         // 16-bit object type id
    eLivingObjectStates = 0x00077777, // 3 FixedPoint, 3 16-bit motions, FixedPoint health: 22 bytes
};

// The only version this build reads and writes.
inline constexpr u32 kRecordingFileVersion = 0x1999;

// Payload size of a living object's states.
inline constexpr u32 kLivingObjectStatesSize = 22;
