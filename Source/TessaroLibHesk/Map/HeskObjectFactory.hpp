#pragma once

#include "Core/Types.hpp"
#include "Map/HeskPathTlv.hpp"

namespace Hesk {

class Map;

inline constexpr s32 kFactoryTableSize = 256;

// Brings a path record to life, or loads what its object needs: the record, the map, the record's
// reference and the load mode (1 and 2 load, any other value constructs).
using TFactoryFn = void (*)(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode);

// One factory per record type; every present path carries a copy. Constant-initialised, so that the
// level table's static construction finds it filled whatever the order of initialisation. No type
// has its factory yet.
extern TFactoryFn sFactoryTable[kFactoryTableSize];

} // namespace Hesk
