#pragma once

#include "Core/DynamicArray.hpp"

class BaseGameObject;
class AnimationBase;

// The global object lists, created by the game run and destroyed when it ends.
extern DynamicArrayT<BaseGameObject>* gBaseGameObject_list_BB47C4;
extern DynamicArrayT<BaseGameObject>* gObjList_drawables_5C1124;
extern DynamicArrayT<BaseGameObject>* gFG1List_5D1E28;
extern DynamicArrayT<AnimationBase>* gObjList_animations_5C1A24;
extern DynamicArrayT<BaseGameObject>* ObjList_5C1B78;
extern DynamicArrayT<BaseGameObject>* sShadowZone_dArray_5C1B80;
extern DynamicArrayT<BaseGameObject>* gBaseZaduzGameObjects_5C1B7C;
