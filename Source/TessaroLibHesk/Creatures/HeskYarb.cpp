#include "Creatures/HeskYarb.hpp"

namespace Hesk {

Yarb* gYarb_507680 = nullptr;

} // namespace Hesk
