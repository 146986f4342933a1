#pragma once

#include "Core/Types.hpp"

namespace Hesk {

// 1 while the credits run; the factory then makes no second controller.
extern s16 gCreditsControllerExists_507684;

} // namespace Hesk
