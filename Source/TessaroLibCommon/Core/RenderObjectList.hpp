#pragma once

#include "Core/Types.hpp"

#include <type_traits>

struct PrimHeader;

// The render pass both games run over a list of drawables, index 0 upwards until a null entry:
// a dead object loses kBeingDrawn; a drawable one gets it and renders (render(object, ot)).
template <class List, class Render>
void RenderObjectList(List* list, PrimHeader** ot, Render&& render)
{
    if (!list)
    {
        return;
    }
    for (s32 i = 0; i < list->Size(); i++)
    {
        auto* obj = list->ItemAt(i);
        if (!obj)
        {
            break;
        }
        using Object = std::remove_pointer_t<decltype(obj)>;
        if (obj->mFlags.Get(Object::kDead))
        {
            obj->mFlags.Clear(Object::kBeingDrawn);
        }
        else if (obj->mFlags.Get(Object::kDrawable))
        {
            obj->mFlags.Set(Object::kBeingDrawn);
            render(*obj, ot);
        }
    }
}
