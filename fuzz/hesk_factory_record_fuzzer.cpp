// One first-game path record of any type and length, the only record of a small checked "Path"
// block, given to its type's factory as a camera change would: first the loading mode, then the
// construct mode. The input is the record's type (s16), its length field (u16), its state byte
// and then its fields (at most to the 480 bytes a record may have). A factory must either return
// or end in the fatal error: a record too short for its fields, a missing resource, type 91.
// A type without a factory is skipped by the map's loader.

#include "FuzzSupport.hpp"

#include "Core/HeskGameLists.hpp"
#include "Creatures/HeskYarb.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Game/HeskGameRun.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskObjectFactory.hpp"
#include "Map/HeskPathTables.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "fixtures/Hesk/HeskPathBlock.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace hesk_factory_record_fuzzer {

namespace {

// Level 1's path 20, the record in cell 0.
constexpr s16 kLevel = 1;
constexpr s16 kPath = 20;
constexpr std::size_t kInputHeadSize = 5;
constexpr std::size_t kMaxFieldBytes = Hesk::Path_TLV::kMaxLength - sizeof(Hesk::Path_TLV);

// What the factories may make lives in these lists; every input starts with them empty.
void MakeLists()
{
    Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<Hesk::BaseGameObject>(50);
    Hesk::gObjList_drawables_504618 = Hesk::NewObjectList<Hesk::BaseGameObject>(50);
    Hesk::gObjList_animations_505564 = Hesk::NewObjectList<Hesk::AnimationBase>(50);
    Hesk::ObjList_5009E0 = Hesk::NewObjectList<Hesk::ResourceManager::ResourceManager_FileRecord>(10);
}

void DestroyObjects()
{
    Hesk::sActiveHero_507678 = nullptr;
    Hesk::gYarb_507680 = nullptr;
    Hesk::pPauseMenu_5080E0 = nullptr;
    while (!Hesk::gBaseGameObject_list_9F2DF0->IsEmpty())
    {
        Hesk::BaseGameObject* object = Hesk::gBaseGameObject_list_9F2DF0->ItemAt(0);
        Hesk::gBaseGameObject_list_9F2DF0->RemoveAt_SwapLast(0);
        object->mRefCount = 0;
        object->Vdtor(1);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    MakeLists();
    // No archive: a request queues nothing, so nothing is left loading between inputs.
    Hesk::sLvlArchive_4FFD60 = Hesk::LvlArchive{};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kInputHeadSize)
    {
        return 0;
    }
    Fixtures::HeskPathRecord record;
    std::memcpy(&record.type, data, sizeof(record.type));
    u16 length = 0;
    std::memcpy(&length, data + 2, sizeof(length));
    record.length = length;
    record.state = data[4];
    record.x1 = 100;
    record.y1 = 40;
    record.x2 = 300;
    record.y2 = 200;
    const std::size_t fieldBytes = std::min(size - kInputHeadSize, kMaxFieldBytes);
    record.fields.assign(data + kInputHeadSize, data + kInputHeadSize + fieldBytes);

    Hesk::ResourceManager::Init_454DA0();
    Hesk::gMap_507BA8 = Hesk::Map{};
    Fixtures::HeskPathBlockDesc desc = Fixtures::HeskPathBlockOfRow(kLevel, kPath);
    desc.chains = {{record}};
    u8** handle = nullptr;
    try
    {
        handle = Fixtures::LoadHeskPathBlock(kLevel, kPath, desc);
    }
    catch (const std::invalid_argument&)
    {
        return 0;
    }
    Fixtures::PutHeskMapOnCell(kLevel, kPath, 0, 0);

    const Hesk::PathData& path = *Hesk::gMap_507BA8.mPathData;
    const u16 offset = static_cast<u16>(Fixtures::HeskPathIndexEntries(desc).at(0));
    const auto tlvInfo = Hesk::TlvItemInfoUnion::Make(offset, kLevel, kPath);
    const bool hasFactory = record.type >= 0 && record.type < Hesk::kFactoryTableSize && path.mObjectFuncs[record.type];
    for (const Hesk::LoadMode mode : {Hesk::LoadMode::QueueResources_1, Hesk::LoadMode::Construct_0})
    {
        Fuzz::RunOneInput([&] {
            if (hasFactory)
            {
                // Called as the loader calls it, also for a length the loader would not start a cell at.
                auto* tlv = reinterpret_cast<Hesk::Path_TLV*>(*handle + path.mObjectOffset + offset);
                path.mObjectFuncs[record.type](tlv, &Hesk::gMap_507BA8, tlvInfo, static_cast<s16>(mode));
            }
            else
            {
                Hesk::gMap_507BA8.Loader_446590(0, 0, mode, Hesk::TlvTypes::None_m1);
            }
        });
    }
    DestroyObjects();
    return 0;
}

} // namespace hesk_factory_record_fuzzer
