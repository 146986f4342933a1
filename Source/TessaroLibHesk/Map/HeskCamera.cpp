#include "Map/HeskCamera.hpp"

namespace Hesk {

Camera* sCameraBeingLoaded_507C98 = nullptr;

} // namespace Hesk
