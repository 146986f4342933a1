#pragma once

#include "Core/HeskDynamicArray.hpp"
#include "Resources/HeskResourceManager.hpp"

namespace Hesk {

class BaseGameObject;
class AnimationBase;
class LoadingFile;
class ShadowZone;

// The first game's global object lists, created by the run's start-up and released after its loop.
// The element types of the platform and living-object lists are their own classes; until those
// exist the lists hold game objects.
extern DynamicArrayT<BaseGameObject>* gBaseGameObject_list_9F2DF0;
extern DynamicArrayT<BaseGameObject>* gObjList_drawables_504618;
extern DynamicArrayT<AnimationBase>* gObjList_animations_505564;
extern DynamicArrayT<BaseGameObject>* ObjListPlatforms_50766C;
extern DynamicArrayT<ResourceManager::ResourceManager_FileRecord>* ObjList_5009E0;
extern DynamicArrayT<ShadowZone>* sShadowZone_dArray_507B08;
extern DynamicArrayT<BaseGameObject>* gBaseZaduzGameObjects_4FC8A0;
extern DynamicArrayT<LoadingFile>* gLoadingFiles;

// Allocates a list object with hesk_new and gives it its capacity; null when either step fails.
template <class T>
DynamicArrayT<T>* NewObjectList(s16 capacity);
// Frees the list's item buffer, then the list object; an absent list is skipped.
void DeleteObjectList(DynamicArray*& list);

template <class T>
void DeleteObjectList(DynamicArrayT<T>*& list)
{
    DynamicArray* untyped = list;
    DeleteObjectList(untyped);
    list = nullptr;
}

// The first entry of the object list, in list order up to its first empty entry, that matches.
template <class Matches>
BaseGameObject* FirstObjectWhere(Matches&& matches)
{
    for (s32 i = 0; gBaseGameObject_list_9F2DF0 && i < gBaseGameObject_list_9F2DF0->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_9F2DF0->ItemAt(i);
        if (!obj)
        {
            break;
        }
        if (matches(obj))
        {
            return obj;
        }
    }
    return nullptr;
}

} // namespace Hesk

#include "Core/HeskMemory.hpp"

template <class T>
Hesk::DynamicArrayT<T>* Hesk::NewObjectList(s16 capacity)
{
    auto* list = hesk_new<DynamicArrayT<T>>();
    if (list)
    {
        list->ctor_4043E0(capacity);
    }
    return list;
}
