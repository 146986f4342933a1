#pragma once

#include "Core/Types.hpp"

namespace Hesk {

class FactoryRecord;

// What each record type's factory asks the level archive for in the loading modes (1 and 2), and
// what it checks is in memory before it constructs (mode 0), by the current level
// (gMap_507BA8.mCurrentLevel) and the record's disabled-resource bits, kind or job. The file names of
// each role and variant are the game data's own: ours are one table of named constants
// (HeskFactoryFileNames.hpp), which the fixture writer reads too.

// How many bytes of the record the type's resource rules read (its disabled-resource bits, kind or
// job); the head's 24 when they read none.
s32 Factory_ResourceFieldsEnd(s16 type);

// Requests the type's files in the order given for it; a type without files requests nothing.
void Factory_RequestResources(s16 type, const FactoryRecord& record, s16 loadMode);
// Checks the type's resources in the order given for it (ResourceManager::CheckResourceIsLoaded,
// fatal when one is missing).
void Factory_CheckResources(s16 type, const FactoryRecord& record);

// The Anim ids that Factory_CheckResources checks for the type, in its order (an id may come twice).
struct FactoryChecks
{
    static constexpr s32 kCapacity = 16;

    s32 mCount = 0;
    u32 mIds[kCapacity] = {};
};
FactoryChecks Factory_CheckedResources(s16 type, const FactoryRecord& record);

// The armed guard's files, shared by the guard, its spawner and the guard bounds: in modes 1 and 2
// the requests, otherwise the checks, each optional set skipped where its bit is set.
void Factory_GroxResources(s16 loadMode, u16 disabledBits);

} // namespace Hesk
