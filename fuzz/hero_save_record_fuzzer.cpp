// The hero's 216-byte save record as a quick load or a path restart reads it: the hero rebuilt from
// it (a fresh one each input), his first update's fix-up (the line found again by its type, the
// references turned back into ids, the invisibility effect), and the record written back out.
//
// Input: the record; a shorter input is padded with zero bytes, a longer one cut. It is read from a
// buffer of exactly 216 bytes, so that a read past the record is seen; a shorter input is read with
// only its own length left, as at the end of a save file. Every file the hero's slots and powers
// name is in the resource heap.

#include "FuzzSupport.hpp"

#include "Core/DynamicArray.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Psx/VramAllocator.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Mivo/JexFiles.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace hero_save_record_fuzzer {

namespace {

template <class T>
DynamicArrayT<T>* NewList(s16 size)
{
    auto* list = mivo_new<DynamicArrayT<T>>();
    list->ctor_40CA60(size);
    return list;
}

void DestroyAllObjects()
{
    while (!gBaseGameObject_list_BB47C4->IsEmpty())
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(0);
        gBaseGameObject_list_BB47C4->RemoveAt(0);
        delete obj;
    }
    sActiveHero_5C1B68 = spJex_554D5C;
    sControlledCharacter_5C1B8C = nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    Fuzz::InitVideoAndRenderer();
    ResourceManager::Init_49BCE0();
    Vram_init_495660();
    Vram_alloc_explicit_4955F0(0, 0, 639, 271);
    Pal_Area_Init_483080(0, 240, 640, 32);
    static_ObjectIds_init_43EC30();
    gBaseGameObject_list_BB47C4 = NewList<BaseGameObject>(50);
    gBaseZaduzGameObjects_5C1B7C = NewList<BaseGameObject>(20);
    ObjList_5C1B78 = NewList<BaseGameObject>(20);
    gObjList_drawables_5C1124 = NewList<BaseGameObject>(30);
    gObjList_animations_5C1A24 = NewList<AnimationBase>(30);
    gMap_5C3030.Reset_4805D0();
    gMap_5C3030.currentLevel = 0;
    gMap_5C3030.currentPath = 1;

    std::vector<s32> ids(sJexAnimResourceIds.begin(), sJexAnimResourceIds.end());
    for (const s32 power : {117, 121, 355, 6017, 25, 301})
    {
        if (std::find(ids.begin(), ids.end(), power) == ids.end())
        {
            ids.push_back(power);
        }
    }
    // Kept for the whole run.
    static Fixtures::JexResourcesInHeap files(ids);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<u8> record(Jex::kSaveStateBytes, 0);
    std::memcpy(record.data(), data, std::min<std::size_t>(size, record.size()));
    const std::size_t bytesLeft = std::min<std::size_t>(size, record.size());

    Fuzz::RunOneInput([&] {
        Jex::CreateFromSaveState_44D4F0(record.data(), bytesLeft);
        Jex* hero = sActiveHero_5C1B68;
        // As the loader leaves him; frozen, his update stops after the fix-up.
        hero->mLivingFlags |= BaseZaduzGameObject::kRestoredFromSave;
        hero->mJexFlags |= Jex::eFrozen;
        hero->vUpdate();
        std::vector<u8> out(Jex::kSaveStateBytes, 0);
        hero->vGetSaveState(out.data());
    });
    DestroyAllObjects();
    return 0;
}

} // namespace hero_save_record_fuzzer
