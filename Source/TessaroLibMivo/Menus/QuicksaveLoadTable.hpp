#pragma once

#include "Core/Types.hpp"

#include <array>
#include <cstddef>
#include <string>

struct Path_TLV;
enum class TlvTypes : s16;

// The readers of the save image's object records, by type id, and the table that says which path
// records keep their flag and state bytes in the image.

// Rebuilds one object from its record (bytesLeft: what remains of the save image from it) and
// returns the bytes the record takes.
using QuicksaveReadFn = s32 (*)(const u8* pRecord, std::size_t bytesLeft);

struct QuicksaveLoadEntry
{
    QuicksaveReadFn reader = nullptr; // null: no record has this type id
    s32 bytes = 0;                    // what the reader returns, always
    const char* name = nullptr;       // the reader, for messages
};

inline constexpr std::size_t kQuicksaveLoadTableSize = 180;

// Copied at start-up from the constant template; a test may put a reader of its own in a slot.
extern std::array<QuicksaveLoadEntry, kQuicksaveLoadTableSize> sQuicksaveLoadFunctionTable_560C34;
// The template the table starts as.
const std::array<QuicksaveLoadEntry, kQuicksaveLoadTableSize>& QuicksaveLoadFunctionTemplate();

// The entry of a type id, or null when no reader takes that id.
const QuicksaveLoadEntry* Quicksave_LoadEntryFor(s16 typeId);

// The path record a save record refers to (field: the reference's name and offset in the record,
// recordName: whose record, both for the message). Null when the current path has no record
// starting there (the object stays gone); a record of another kind than expected is fatal.
Path_TLV* Quicksave_RecordFromReference(u32 tlvInfo, TlvTypes expected, const char* recordName, const char* field);
// The same for a reference that may name a record of either kind.
Path_TLV* Quicksave_RecordFromReference(u32 tlvInfo, TlvTypes expected, TlvTypes alsoExpected, const char* recordName,
                                        const char* field);

// Ends the load on a save record field out of range: "<recordName> save record: <field> (offset
// <offset>) is <value>, <expected>".
[[noreturn]] void Quicksave_RecordFault(const char* recordName, const char* field, std::size_t offset,
                                        const std::string& value, const char* expected);

// One byte per path-record kind: 0 its flag and state bytes are not saved, 1 saved with "created"
// and "destroyed" cleared when "created" was set (the object comes back from its record), 2 saved as
// they are (the object comes back from its own save record, or stays destroyed).
inline constexpr std::size_t kObjectTypeAttributesCount = 136;
extern std::array<u8, kObjectTypeAttributesCount> kObjectTypeAttributesTable_byte_547794;
inline constexpr u8 kTlvAttributeNotSaved = 0;
inline constexpr u8 kTlvAttributeRecreated = 1;
inline constexpr u8 kTlvAttributeKept = 2;

// The attribute of a record kind; kinds outside the table are not saved.
u8 Quicksave_TlvAttribute(TlvTypes type);
