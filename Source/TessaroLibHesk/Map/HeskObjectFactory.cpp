#include "Map/HeskObjectFactory.hpp"

namespace Hesk {

TFactoryFn sFactoryTable[kFactoryTableSize] = {};

} // namespace Hesk
