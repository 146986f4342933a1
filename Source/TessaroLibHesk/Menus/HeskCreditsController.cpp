#include "Menus/HeskCreditsController.hpp"

namespace Hesk {

s16 gCreditsControllerExists_507684 = 0;

} // namespace Hesk
