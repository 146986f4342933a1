/*
 * Defines the global object-list pointers, which all start as null, so code that may run before
 * the lists exist must test them first.
 */
#include "Core/GameLists.hpp"

DynamicArrayT<BaseGameObject>* gBaseGameObject_list_BB47C4 = nullptr;
DynamicArrayT<BaseGameObject>* gObjList_drawables_5C1124 = nullptr;
DynamicArrayT<BaseGameObject>* gFG1List_5D1E28 = nullptr;
DynamicArrayT<AnimationBase>* gObjList_animations_5C1A24 = nullptr;
DynamicArrayT<BaseGameObject>* ObjList_5C1B78 = nullptr;
DynamicArrayT<BaseGameObject>* sShadowZone_dArray_5C1B80 = nullptr;
DynamicArrayT<BaseGameObject>* gBaseZaduzGameObjects_5C1B7C = nullptr;
