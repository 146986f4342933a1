#pragma once

#include "Core/HeskBaseGameObject.hpp"

namespace Hesk {

// The voice-command buffer: the one object that remembers what was spoken. It survives every list
// clear and screen change. Its ring of spoken commands is not built yet, so it records nothing.
class Voxcall final : public BaseGameObject
{
public:
    Voxcall* ctor();

    void VScreenChanged() override {}
};

extern Voxcall* pEventSystem_4FF954;

} // namespace Hesk
