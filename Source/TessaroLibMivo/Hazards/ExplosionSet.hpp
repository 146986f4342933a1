#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The single controller of a bombardment: the screen trembles and items fall across an area. Not
// built yet: it dies at once, registered as the one set for as long as it exists.
class ExplosionSet : public BaseGameObject
{
public:
    // Stops being the one set.
    ~ExplosionSet() override;

    // Becomes the one set unless there is one already.
    void ctor_414CA0();
    // Takes only the area from the record so far; the interval and options come with the set.
    void Init_4151D0(Path_TLV* pTlv);

    s16 mAreaLeft = 0;
    s16 mAreaTop = 0;
    s16 mAreaWidth = 0;
};

// The one explosion set, or null.
extern ExplosionSet* pExplosionSet_5BBF68;

// Non-zero while a bombardment runs: the screen trembles of its own, so a blast's shake raises no
// shake event. It outlives the set; nothing sets it yet.
extern s16 bEnabled_5C1BB6;
