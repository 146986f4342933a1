#include "Core/HeskBaseZaduzGameObject.hpp"

namespace Hesk {

void BaseZaduzGameObject::VSetXSpawn(s16 /*cameraWorldX*/, s32 /*gridColumn*/)
{
}

void BaseZaduzGameObject::VSetYSpawn(s32 /*cameraWorldY*/, s16 /*side*/)
{
}

void BaseZaduzGameObject::VOnPathTransition(s16 /*cameraWorldX*/, s32 /*cameraWorldY*/, CameraPos /*side*/)
{
}

void BaseZaduzGameObject::VCheckCollisionLineStillValid(s32 /*distance*/)
{
}

} // namespace Hesk
