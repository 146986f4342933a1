#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

// The shared buffer of spoken words. The ring and its matching are not built yet: the object
// exists in the list and keeps nothing.
class Voxcall : public BaseGameObject
{
public:
    void ctor_421820();
    ~Voxcall() override;
};

extern Voxcall* pEventSystem_5BC11C;
