#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"

namespace MivoTest {

namespace TestsBaseAnimatedWithPhysicsGameObject {

// The animated base as it is: the self-check's object.
class TestObj final : public BaseAnimatedWithPhysicsGameObject
{
};

} // namespace TestsBaseAnimatedWithPhysicsGameObject

} // namespace MivoTest

// Start-up check of the bounding rectangles the animated base reads from a frame's points: plain,
// scaled and mirrored either way, over a hand-made frame outside the resource heap. Written with
// googletest assertions; the start-up code sets throw-on-failure, so a failure ends the program.
void BaseAnimatedWithPhysicsGameObject_RunTests();

// Start-up calls it so that the unit is linked.
void BaseAnimatedWithPhysicsGameObject_ForceLink();
