#pragma once

#include "Core/HeskBaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

namespace Hesk {

// The guard dog. Only the start of the family: the fields its bite's frame callback reads. The
// dog's own work fills it in, and keeps the target under the reference-count protocol.
class Durg : public BaseZaduzGameObject
{
public:
    // What the dog is attacking, or null.
    BaseZaduzGameObject* mTarget = nullptr;
    // 1 once this attack's bite has landed; the dog's attack clears it, so an attack bites once.
    s16 mBiteLanded = 0;
};

} // namespace Hesk
