#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Hazards/ExplosionSet.hpp"
#include "Hero/Jex.hpp"
#include "Map/Path.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/Font.hpp"
#include "TessaroLibMivo/Animation/AnimationFixture.hpp"
#include "fixtures/Mivo/FontResource.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <vector>

// The head-up-display objects over fresh video memory, renderer, heap and drawable list, with
// font 2's resource loaded and a fresh object list; the frame counter starts at 1000.
class HudTest : public AnimationTest
{
public:
    // A record of the kind at (x, y) with its s16 fields from offset 16 on.
    static std::vector<u8> Record(TlvTypes kind, s16 x, s16 y, std::initializer_list<s16> fields)
    {
        std::vector<u8> bytes(sizeof(Path_TLV) + 2 * fields.size(), 0);
        Path_TLV head{};
        head.mLength = static_cast<s16>(bytes.size());
        head.mTlvType = kind;
        head.mTopLeft = {x, y};
        head.mBottomRight = {static_cast<s16>(x + 20), static_cast<s16>(y + 20)};
        std::memcpy(bytes.data(), &head, sizeof(head));
        std::size_t at = sizeof(Path_TLV);
        for (const s16 field : fields)
        {
            std::memcpy(bytes.data() + at, &field, sizeof(field));
            at += sizeof(field);
        }
        return bytes;
    }

protected:
    static constexpr s32 kOtSlots = 256;
    // A record reference of a level that is never current: resetting it touches nothing.
    static constexpr s32 kTlvInfo = 0x01050000;

    void SetUp() override
    {
        AnimationTest::SetUp();
        mObjects = std::make_unique<Fixtures::ScopedObjectList>(30);
        const std::vector<u8> font = Fixtures::BuiltInFontImage(kFontResourceId2);
        mFontHandle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Font, kFontResourceId2,
                                                                 static_cast<u32>(font.size()));
        ASSERT_NE(mFontHandle, nullptr);
        std::memcpy(*mFontHandle, font.data(), font.size());
        sGnFrame_5C1B84 = 1000;
        ClearEvents();
    }

    void TearDown() override
    {
        // Everything in the list goes, the objects' own creations (alarms, gas) included.
        DynamicArrayT<BaseGameObject>* list = mObjects->list();
        while (list->Size() > 0)
        {
            BaseGameObject* obj = list->ItemAt(0);
            list->Remove_Item_40CB60(obj);
            delete obj;
        }
        mObjects.reset();
        // A mines alarm at zero starts a bombardment, whose flag outlives the set it made.
        bEnabled_5C1BB6 = 0;
        ClearEvents();
        AnimationTest::TearDown();
    }

    template <class T, class Ctor>
    T* Make(std::vector<u8>& record, Ctor ctor)
    {
        T* obj = mivo_new<T>();
        (obj->*ctor)(reinterpret_cast<Path_TLV*>(record.data()), kTlvInfo);
        return obj;
    }

    // One frame of the main loop: every live object's update, then the frame counter.
    void Frame()
    {
        DynamicArrayT<BaseGameObject>* list = mObjects->list();
        for (s32 i = 0; i < list->Size(); ++i)
        {
            BaseGameObject* obj = list->ItemAt(i);
            if (obj && !obj->mFlags.Get(BaseGameObject::kDead) && obj->mFlags.Get(BaseGameObject::kUpdatable))
            {
                obj->vUpdate();
            }
        }
        ++sGnFrame_5C1B84;
    }

    // Objects of the type in the object list that are not dead.
    s32 LiveOfType(MivoTypes type) const
    {
        s32 count = 0;
        DynamicArrayT<BaseGameObject>* list = mObjects->list();
        for (s32 i = 0; i < list->Size(); ++i)
        {
            BaseGameObject* obj = list->ItemAt(i);
            count += obj && obj->Type() == type && !obj->mFlags.Get(BaseGameObject::kDead) ? 1 : 0;
        }
        return count;
    }

    // Deletes the objects of the list that are dead, as the main loop does at the end of a frame.
    void RemoveDead()
    {
        DynamicArrayT<BaseGameObject>* list = mObjects->list();
        for (s32 i = 0; i < list->Size();)
        {
            BaseGameObject* obj = list->ItemAt(i);
            if (obj && obj->mFlags.Get(BaseGameObject::kDead))
            {
                list->Remove_Item_40CB60(obj);
                delete obj;
                continue;
            }
            ++i;
        }
    }

    // The event as raised in the previous frame, read in this one.
    static void RaiseEvent(s32 kind, BaseGameObject* source)
    {
        sEventPtrs_5BC124.field_0_events[sEventsToUse_5BC1D4].field_0_event_ptrs[kind] = source;
    }

    static void ClearEvents() { std::memset(&sEventPtrs_5BC124, 0, sizeof(sEventPtrs_5BC124)); }

    // Primitives of the layer, newest first.
    std::vector<PrimHeader*> OnLayer(s32 layer) const
    {
        std::vector<PrimHeader*> prims;
        for (PrimHeader* p = mOt[layer]; p; p = p->mNext)
        {
            prims.push_back(p);
        }
        return prims;
    }

    void ClearOt() { std::fill(std::begin(mOt), std::end(mOt), nullptr); }

    std::unique_ptr<Fixtures::ScopedObjectList> mObjects;
    u8** mFontHandle = nullptr;
    PrimHeader* mOt[kOtSlots] = {};
};
