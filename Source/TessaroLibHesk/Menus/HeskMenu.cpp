#include "Menus/HeskMenu.hpp"

namespace Hesk {

s32 gMainMenuInstanceCount_9F2DE0 = 0;

} // namespace Hesk
