#pragma once

namespace Hesk {

// The classes the factories make that are not built yet, in one table (HeskFactoryPlaceholders.cpp)
// with the work that builds each. A factory calls this where it would allocate and construct such a
// class, after its checks have passed: it logs "Not implemented" once for the class and makes nothing.
// The class name is the table's ("Hesk::Door"); a name not in the table is a fault and fatal.
void Factory_Placeholder(const char* className);

} // namespace Hesk
