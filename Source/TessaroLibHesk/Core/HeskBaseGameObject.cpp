#include "Core/HeskBaseGameObject.hpp"

namespace Hesk {

BaseGameObject::BaseGameObject(s16 /*addToObjectList*/)
{
}

} // namespace Hesk
