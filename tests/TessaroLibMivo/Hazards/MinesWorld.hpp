#pragma once

// The living world for the land mine's and the timed mine's tests: their animations in the heap,
// floors across the camera's cell at both scales, the current camera and the one to its left
// loaded (so that sounds find their direction), a screen manager looking at the current camera,
// and no mine owning the beep. Blasts are counted by type: what a blast does is its own tests'.

#include "Core/BaseZaduzGameObject.hpp"
#include "Hazards/BaseBomb.hpp"
#include "Hazards/Mine.hpp"
#include "Map/Camera.hpp"
#include "Map/Map.hpp"
#include "Psx/Primitives.hpp"
#include "Screen/ScreenManager.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Mivo/MineFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace MinesWorld {

// The camera's cell (1, 0) shows x 375 to 743 and y 0 to 240.
constexpr s16 kFloorY = 200;
constexpr s16 kHalfFloorY = 180;
constexpr u32 kStartFrame = 10;
// Layers of the planes' ordering tables in these tests.
constexpr s32 kOtLayers = 43;

// Whether the quad of the animation is in the layer's chain of the ordering table.
inline bool Drawn(PrimHeader** ot, s32 layer, const Animation& anim)
{
    for (PrimHeader* p = ot[layer]; p && p != kOrderingTableEnd; p = p->mNext)
    {
        if (p == &anim.mOtData[0].mBase || p == &anim.mOtData[1].mBase)
        {
            return true;
        }
    }
    return false;
}

} // namespace MinesWorld

class MinesWorldTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mHandles = {
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::MineBodyAnimation()).bytes, Fixtures::kMineBodyResourceId),
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::MineLightAnimation()).bytes,
                      Fixtures::kMineLightResourceId),
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::TimedMineBodyAnimation()).bytes,
                      Fixtures::kTimedMineBodyResourceId),
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::BombLightAnimation()).bytes,
                      Fixtures::kBombLightResourceId),
        };
        const std::pair<CameraPos, s16> slots[] = {{CameraPos::eCamCurrent_0, 1}, {CameraPos::eCamLeft_3, 0}};
        for (const auto& [slot, cellX] : slots)
        {
            auto* camera = mivo_new<Camera>();
            camera->ctor_480DD0();
            camera->cameraCellX = cellX;
            camera->cameraCellY = 0;
            gMap_5C3030.cameras[static_cast<s32>(slot)] = camera;
            mCameras.push_back(camera);
        }

        mScreen = mivo_new<ScreenManager>();
        mScreen->BaseGameObject_ctor_4DBFA0(1, 0);
        mScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        mScreen->mCurrentLayer = 1;
        mSavedScreen = pScreenManager_5BB5F4;
        pScreenManager_5BB5F4 = mScreen;

        sMineSFXOwner_5C3008 = nullptr;
        sGnFrame_5C1B84 = MinesWorld::kStartFrame;
        World({});
    }

    void TearDown() override
    {
        pScreenManager_5BB5F4 = mSavedScreen;
        Destroy(mScreen);
        for (s32 slot = 0; slot < 5; ++slot)
        {
            gMap_5C3030.cameras[slot] = nullptr;
        }
        for (Camera* camera : mCameras)
        {
            camera->dtor_480E00();
            mivo_delete_free_495540(camera);
        }
        LivingWorldTest::TearDown();
        EXPECT_EQ(sMineSFXOwner_5C3008, nullptr) << "a destroyed mine still owns the beep";
        sMineSFXOwner_5C3008 = nullptr;
    }

    // The records in the camera's cell over both floors; records are reset through the level
    // table's entry for the world's path.
    void World(const std::vector<Fixtures::PathRecordDesc>& records)
    {
        UseWorld({LivingWorld::Floor(375, 743, MinesWorld::kFloorY),
                  LivingWorld::Floor(375, 743, MinesWorld::kHalfFloorY, true)},
                 {{}, records});
        *mLevelEntry = mData;
    }

    Path_TLV* RecordAt(std::size_t index)
    {
        return reinterpret_cast<Path_TLV*>(*mPath.pathResource + mLayout.RecordStart(1, index));
    }
    s32 InfoOf(Path_TLV* record) { return static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)); }

    // The record's object as the factory makes it: created bit set first.
    template <class T, auto Ctor>
    T* BuildFrom(std::size_t index)
    {
        Path_TLV* record = RecordAt(index);
        record->mFlags |= Path_TLV::kFlagExists;
        T* obj = mivo_new<T>();
        (obj->*Ctor)(record, InfoOf(record));
        return obj;
    }

    // A living object that sets off contact explosives, standing on (x, y); its box is 10 wide and 20
    // high above its feet.
    LivingWorld::Victim* MakeToucher(s32 x, s32 y, FixedPoint scale = FP(1), MivoTypes type = MivoTypes::eNone_0)
    {
        auto* toucher = mivo_new<LivingWorld::Victim>();
        toucher->Make(mAnim, FP(x), FP(y), scale, type);
        toucher->mLivingFlags |= BaseZaduzGameObject::kCanSetOffExplosives;
        return toucher;
    }

    // A plain object of the type, to attack with.
    LivingWorld::Living* MakeAttacker(MivoTypes type) { return Make(FP(0), FP(0), FP(1), type); }

    // Every listed object but the screen manager goes, as at the end of a test.
    void ClearObjects()
    {
        for (s32 i = gBaseGameObject_list_BB47C4->Size() - 1; i >= 0; --i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj != mScreen)
            {
                Destroy(obj);
            }
        }
    }

    static std::size_t Blasts() { return LivingWorld::ListedOf<BaseBomb>().size(); }

    static bool Dead(const BaseGameObject* obj) { return obj->mFlags.Get(BaseGameObject::kDead); }

    // An ordering table with every layer empty.
    static std::vector<PrimHeader*> EmptyOt()
    {
        return std::vector<PrimHeader*>(MinesWorld::kOtLayers, kOrderingTableEnd);
    }

    std::vector<u8**> mHandles;
    // Also a source for the events that want one.
    ScreenManager* mScreen = nullptr;

private:
    std::vector<Camera*> mCameras;
    ScreenManager* mSavedScreen = nullptr;
};
