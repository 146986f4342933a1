#pragma once

#include "Core/BaseGameObject.hpp"

namespace MivoTest {

namespace TestsObjectIds {

// A default-constructed object: it never runs the base constructor, so it has no id, no list entry
// and no resources of its own.
class FakeGameObject final : public BaseGameObject
{
};

} // namespace TestsObjectIds

// Start-up check of the object-id table, on a private 101-bucket map. Written with googletest
// assertions; the start-up code sets throw-on-failure, so a failure ends the program.
void ObjectIdsSelfCheck();

} // namespace MivoTest
