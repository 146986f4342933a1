/*
 * Two lookup tables that decide what happens to things when a save image is loaded. One is indexed
 * by an object record's type id and gives the function that rebuilds the object, its record length
 * and a printable name. The other is indexed by a path record's kind and gives the attribute for
 * that record. Both are assembled at compile time from short lists into constant templates, then
 * copied into writable globals, and the lookups read those globals. Two further helpers serve the
 * readers: one turns a stored path reference back into its record, the other reports a bad field.
 * Both stop through Sys_FatalError when the data is wrong.
 */
#include "Menus/QuicksaveLoadTable.hpp"

#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Creatures/FlyingGroxSpawner.hpp"
#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"
#include "Creatures/Grox/Grox.hpp"
#include "Creatures/Quibb.hpp"
#include "Creatures/Spindrel/Spindrel.hpp"
#include "Creatures/Tallek/Tallek.hpp"
#include "Creatures/Bostrel/Bostrel.hpp"
#include "Creatures/Durg/Durg.hpp"
#include "Creatures/Vorn/Vorn.hpp"
#include "Creatures/VornSpawner.hpp"
#include "Creatures/Wurmel/Wurmel.hpp"
#include "Effects/AbilityRing.hpp"
#include "Effects/MinesAlarm.hpp"
#include "Errors/Errors.hpp"
#include "Hazards/Bone.hpp"
#include "Hazards/Grenade.hpp"
#include "Hazards/Meat.hpp"
#include "Hazards/Rock.hpp"
#include "Hazards/SlamDoor.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Hazards/UXB.hpp"
#include "Hero/BirdPortal.hpp"
#include "Hero/EvilFart.hpp"
#include "Hero/Greeter.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Path.hpp"
#include "Mechanisms/Drill.hpp"
#include "Mechanisms/GroxSpawner.hpp"
#include "Mechanisms/LiftMover.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Mechanisms/MineCar.hpp"
#include "Mechanisms/SlapLock.hpp"
#include "Mechanisms/TimerTrigger.hpp"
#include "Mechanisms/TrapDoor.hpp"
#include "Mechanisms/WorkWheel.hpp"
#include "Menus/GameEnderController.hpp"

#include <cstdio>
#include <sstream>

namespace {

// The classes whose objects are rebuilt from their records.
struct BuiltReader
{
    s16 type;
    // Taken from the class's own size constant (for type 99, the size of its state struct), so a
    // record that grows or shrinks carries its new length into the table without an edit here.
    s32 bytes;
    // Typed by hand next to the reader, so renaming a reader means changing the text as well.
    const char* name;
    QuicksaveReadFn reader;
};
// Row order is free, because each row is stored at the index given by its type. Types must be
// unique: a second row with the same type would silently replace the first. The highest type here
// is 148, so the load table needs at least 149 entries.
constexpr BuiltReader kBuiltReaders[] = {
    {2, GroxSpawner::kSaveStateSize, "GroxSpawner::CreateFromSaveState_409B10",
     &GroxSpawner::CreateFromSaveState_409B10},
    {11, Bone::kSaveStateSize, "Bone::CreateFromSaveState_412C10", &Bone::CreateFromSaveState_412C10},
    {84, Meat::kSaveStateSize, "Meat::CreateFromSaveState_46A9E0", &Meat::CreateFromSaveState_46A9E0},
    {30, Drill::kSaveStateSize, "Drill::CreateFromSaveState_421600", &Drill::CreateFromSaveState_421600},
    {9, LiftMover::kSaveStateSize, "LiftMover::CreateFromSaveState_40D180", &LiftMover::CreateFromSaveState_40D180},
    {45, EvilFart::kSaveStateSize, "EvilFart::CreateFromSaveState_4281C0", &EvilFart::CreateFromSaveState_4281C0},
    {57, GameEnderController::kSaveStateSize, "GameEnderController::CreateFromSaveState_43BD10",
     &GameEnderController::CreateFromSaveState_43BD10},
    {60, SlapLockWhirlWind::kSaveStateSize, "SlapLockWhirlWind::CreateFromSaveState_43DC20",
     &SlapLockWhirlWind::CreateFromSaveState_43DC20},
    {61, SlapLock::kSaveStateSize, "SlapLock::CreateFromSaveState_43EA00", &SlapLock::CreateFromSaveState_43EA00},
    {65, Grenade::kSaveStateSize, "Grenade::CreateFromSaveState_449410", &Grenade::CreateFromSaveState_449410},
    {64, Greeter::kSaveStateSize, "Greeter::CreateFromSaveState_446040", &Greeter::CreateFromSaveState_446040},
    {69, Jex::kSaveStateBytes, "Jex::CreateFromSaveState_44D4F0", &Jex::CreateFromSaveState_44D4F0},
    {78, LiftPoint::kSaveStateSize, "LiftPoint::CreateFromSaveState_4630F0", &LiftPoint::CreateFromSaveState_4630F0},
    {89, MineCar::kSaveStateSize, "MineCar::CreateFromSaveState_467740", &MineCar::CreateFromSaveState_467740},
    {99, static_cast<s32>(sizeof(BirdPortal_State)), "BirdPortal::CreateFromSaveState_499C90",
     &BirdPortal::CreateFromSaveState_499C90},
    {102, ThrowableArray::kSaveStateSize, "ThrowableArray::CreateFromSaveState_49B200",
     &ThrowableArray::CreateFromSaveState_49B200},
    {105, Rock::kSaveStateSize, "Rock::CreateFromSaveState", &Rock::CreateFromSaveState},
    {136, TimerTrigger::kSaveStateSize, "TimerTrigger::CreateFromSaveState_4CDF70",
     &TimerTrigger::CreateFromSaveState_4CDF70},
    {142, TrapDoor::kSaveStateSize, "TrapDoor::CreateFromSaveState_4DDED0", &TrapDoor::CreateFromSaveState_4DDED0},
    {148, WorkWheel::kSaveStateSize, "WorkWheel::CreateFromSaveState_4E3B10", &WorkWheel::CreateFromSaveState_4E3B10},
    {143, UXB::kSaveStateSize, "UXB::CreateFromSaveState_4DFAE0", &UXB::CreateFromSaveState_4DFAE0},
    {129, Quibb::kSaveStateSize, "Quibb::CreateFromSaveState_4C8DF0", &Quibb::CreateFromSaveState_4C8DF0},
    {25, MinesAlarm::kSaveStateSize, "MinesAlarm::CreateFromSaveState_417740",
     &MinesAlarm::CreateFromSaveState_417740},
    {122, SlamDoor::kSaveStateSize, "SlamDoor::CreateFromSaveState_4C08B0", &SlamDoor::CreateFromSaveState_4C08B0},
    {104, AbilityRing::kSaveStateSize, "AbilityRing::CreateFromSaveState_49DF90",
     &AbilityRing::CreateFromSaveState_49DF90},
    {54, FlyingGrox::kSaveStateSize, "FlyingGrox::CreateFromSaveState_437E40", &FlyingGrox::CreateFromSaveState_437E40},
    {55, FlyingGroxSpawner::kSaveStateSize, "FlyingGroxSpawner::CreateFromSaveState_43B690",
     &FlyingGroxSpawner::CreateFromSaveState_43B690},
    {26, CrawlingGrox::kSaveStateSize, "CrawlingGrox::CreateFromSaveState_41AE80",
     &CrawlingGrox::CreateFromSaveState_41AE80},
    {125, Grox::kSaveStateSize, "Grox::CreateFromSaveState_4B3B50", &Grox::CreateFromSaveState_4B3B50},
    {81, Tallek::kSaveStateSize, "Tallek::CreateFromSaveState_4717C0", &Tallek::CreateFromSaveState_4717C0},
    {67, Bostrel::kSaveStateSize, "Bostrel::CreateFromSaveState_442830", &Bostrel::CreateFromSaveState_442830},
    {126, Durg::kSaveStateSize, "Durg::CreateFromSaveState_4C54F0", &Durg::CreateFromSaveState_4C54F0},
    {112, Vorn::kSaveStateSize, "Vorn::CreateFromSaveState_4A70A0", &Vorn::CreateFromSaveState_4A70A0},
    {113, VornSpawner::kSaveStateSize, "VornSpawner::CreateFromSaveState_4ABEB0",
     &VornSpawner::CreateFromSaveState_4ABEB0},
    {96, Spindrel::kSaveStateSize, "Spindrel::CreateFromSaveState_4855A0", &Spindrel::CreateFromSaveState_4855A0},
    {50, Wurmel::kSaveStateSize, "Wurmel::CreateFromSaveState_42DD50", &Wurmel::CreateFromSaveState_42DD50},
};

// Spreads the short list over a table indexed by type id. Evaluation happens at compile time, so a
// type outside the table breaks the build instead of writing past its end.
constexpr std::array<QuicksaveLoadEntry, kQuicksaveLoadTableSize> MakeLoadTemplate()
{
    // Value-initialised, so a type without a row, such as 3, keeps an empty reader.
    // Quicksave_LoadEntryFor relies on that to tell it from a known type.
    std::array<QuicksaveLoadEntry, kQuicksaveLoadTableSize> table{};
    for (const BuiltReader& row : kBuiltReaders)
    {
        table[static_cast<std::size_t>(row.type)] = QuicksaveLoadEntry{row.reader, row.bytes, row.name};
    }
    return table;
}

constexpr std::array<QuicksaveLoadEntry, kQuicksaveLoadTableSize> kLoadTemplate = MakeLoadTemplate();

// The kinds whose records come back afresh from the path (1) and those that keep their bytes (2).
constexpr u8 kRecreatedKinds[] = {5,  9,  11, 14, 19, 24, 31, 34, 35, 38, 52, 58,  64,  68,  69,  71,  72,  74, 77,
                                  78, 80, 81, 86, 87, 88, 89, 91, 94, 95, 96, 97, 99, 100, 101, 104, 105, 110};
// These are path record kinds, a different numbering from the object types above: object type 2
// has a reader, yet kind 2 is in neither list. No kind may stand in both lists; the kept loop runs
// second, so its value would win.
constexpr u8 kKeptKinds[] = {0,  7,  15, 16, 25, 26, 28, 30, 37, 39, 41, 49, 57, 66,
                             73, 76, 79, 82, 83, 84, 85, 90, 92, 93, 98, 102, 103, 106};
// The counts catch an entry added or lost by accident; a deliberate change must update the number
// too. They do not notice a duplicate or a wrong kind.
static_assert(std::size(kRecreatedKinds) == 37);
static_assert(std::size(kKeptKinds) == 28);

// Kinds in neither list, such as 8, stay zero.
constexpr std::array<u8, kObjectTypeAttributesCount> MakeAttributes()
{
    std::array<u8, kObjectTypeAttributesCount> table{};
    for (const u8 kind : kRecreatedKinds)
    {
        table[kind] = kTlvAttributeRecreated;
    }
    for (const u8 kind : kKeptKinds)
    {
        table[kind] = kTlvAttributeKept;
    }
    return table;
}

constexpr std::array<u8, kObjectTypeAttributesCount> kAttributesTemplate = MakeAttributes();

} // namespace

// Copied from a constant, so the table is filled before any dynamic initialiser runs, in whatever
// source file that stands. It is writable, and a change made at run time affects later lookups
// while the template keeps the built values.
std::array<QuicksaveLoadEntry, kQuicksaveLoadTableSize> sQuicksaveLoadFunctionTable_560C34 = kLoadTemplate;
std::array<u8, kObjectTypeAttributesCount> kObjectTypeAttributesTable_byte_547794 = kAttributesTemplate;

const std::array<QuicksaveLoadEntry, kQuicksaveLoadTableSize>& QuicksaveLoadFunctionTemplate()
{
    return kLoadTemplate;
}

// Returns null both for an id outside the table and for one inside it without a reader, so a
// caller has a single test for "cannot be rebuilt". Type 69 gives the Jex entry; -1 and 3 give
// null. The pointer refers to the live table, so it stays valid but shows later changes.
const QuicksaveLoadEntry* Quicksave_LoadEntryFor(s16 typeId)
{
    if (typeId < 0 || static_cast<std::size_t>(typeId) >= kQuicksaveLoadTableSize)
    {
        return nullptr;
    }
    const QuicksaveLoadEntry& entry = sQuicksaveLoadFunctionTable_560C34[static_cast<std::size_t>(typeId)];
    return entry.reader ? &entry : nullptr;
}

// Passing the same kind twice makes the second comparison redundant and keeps the "or" part out of
// the message.
Path_TLV* Quicksave_RecordFromReference(u32 tlvInfo, TlvTypes expected, const char* recordName, const char* field)
{
    return Quicksave_RecordFromReference(tlvInfo, expected, expected, recordName, field);
}

// Null is an ordinary result here, given when no path is loaded or the lookup finds nothing, and
// callers must handle it. Only a record that is found but has neither accepted kind is fatal,
// since a reader would otherwise interpret its bytes as the wrong structure.
Path_TLV* Quicksave_RecordFromReference(u32 tlvInfo, TlvTypes expected, TlvTypes alsoExpected, const char* recordName,
                                        const char* field)
{
    Path_TLV* tlv = sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(tlvInfo) : nullptr;
    if (tlv && tlv->mTlvType != expected && tlv->mTlvType != alsoExpected)
    {
        // Eight padded hex digits, the "0x" and the terminator take 11 bytes, so 16 are enough:
        // 0x1A2B prints as 0x00001A2B.
        char reference[16];
        std::snprintf(reference, sizeof(reference), "0x%08X", static_cast<unsigned>(tlvInfo));
        std::ostringstream text;
        text << recordName << " save record: its " << field << " " << reference << " names a record of kind "
             << static_cast<s32>(tlv->mTlvType) << ", not of kind " << static_cast<s32>(expected);
        // With kinds 9 and 78 accepted and 11 found, the message ends "names a record of kind 11,
        // not of kind 9 or 78".
        if (alsoExpected != expected)
        {
            text << " or " << static_cast<s32>(alsoExpected);
        }
        Sys_FatalError(text.str().c_str());
    }
    return tlv;
}

// The value arrives already formatted, so one function serves numbers of different types, and the
// last argument is a whole clause placed after the comma. "Rock", "frame", 12, "-3" and "below 0"
// give "Rock save record: frame (offset 12) is -3, below 0".
void Quicksave_RecordFault(const char* recordName, const char* field, std::size_t offset, const std::string& value,
                           const char* expected)
{
    const std::string text = std::string(recordName) + " save record: " + field + " (offset " +
                             std::to_string(offset) + ") is " + value + ", " + expected;
    Sys_FatalError(text.c_str());
}

u8 Quicksave_TlvAttribute(TlvTypes type)
{
    const s16 kind = static_cast<s16>(type);
    // A kind outside the table is answered as not saved instead of being used as an index, so
    // callers may pass a kind straight from a record.
    if (kind < 0 || static_cast<std::size_t>(kind) >= kObjectTypeAttributesCount)
    {
        return kTlvAttributeNotSaved;
    }
    return kObjectTypeAttributesTable_byte_547794[static_cast<std::size_t>(kind)];
}
