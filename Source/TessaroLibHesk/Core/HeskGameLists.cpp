/*
 * Defines the global list pointers, null until the lists are created, and the routine that
 * releases a list.
 */
#include "Core/HeskGameLists.hpp"

#include "Core/HeskMemory.hpp"

namespace Hesk {

DynamicArrayT<BaseGameObject>* gBaseGameObject_list_9F2DF0 = nullptr;
DynamicArrayT<BaseGameObject>* gObjList_drawables_504618 = nullptr;
DynamicArrayT<AnimationBase>* gObjList_animations_505564 = nullptr;
DynamicArrayT<BaseGameObject>* ObjListPlatforms_50766C = nullptr;
DynamicArrayT<ResourceManager::ResourceManager_FileRecord>* ObjList_5009E0 = nullptr;
DynamicArrayT<ShadowZone>* sShadowZone_dArray_507B08 = nullptr;
DynamicArrayT<BaseGameObject>* gBaseZaduzGameObjects_4FC8A0 = nullptr;
DynamicArrayT<LoadingFile>* gLoadingFiles = nullptr;

void DeleteObjectList(DynamicArray*& list)
{
    if (list)
    {
        // The implicit destructor does not free the item buffer, so this call has to come first.
        // Nulling the caller's pointer afterwards makes a repeated call harmless.
        list->dtor_404440();
        list->~DynamicArray();
        hesk_delete_free_447540(list);
        list = nullptr;
    }
}

} // namespace Hesk
