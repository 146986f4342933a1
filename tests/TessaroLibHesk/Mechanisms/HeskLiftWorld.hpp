#pragma once

#include "Animation/HeskAnimationBase.hpp"
#include "Core/HeskEvents.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Core/HeskPsx.hpp"
#include "Core/HeskSwitchStates.hpp"
#include "Errors/Errors.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskPathLine.hpp"
#include "Map/HeskPathTables.hpp"
#include "Mechanisms/HeskLiftMover.hpp"
#include "Mechanisms/HeskLiftPoint.hpp"
#include "Psx/Psx.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskPsxDisplay.hpp"
#include "Screen/HeskScreenManager.hpp"
#include "Sound/Sound.hpp"
#include "TessaroLibHesk/Sound/HeskSoundRecorder.hpp"
#include "fixtures/Hesk/HeskLiftFiles.hpp"
#include "fixtures/Hesk/HeskLivingWorld.hpp"
#include "fixtures/Hesk/HeskPathRecords.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace HeskLiftTestSupport {

inline constexpr FixedPoint kFullScale = FP_FromInteger(1);
inline constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);

// The general table's stop and wheel sounds as the engine gets them: program, note, default volume.
inline constexpr s32 kStopProgram = 10;
inline constexpr s32 kStopNote = 60;
inline constexpr s32 kWheelNote = 61;

// A lift's stop record in cell 0 of the test's path: a 60-wide rectangle from x 100, 30 deep.
inline Fixtures::HeskPathRecord StopRecord(s16 y1, s16 stopType, s16 liftId = 4, s16 startPoint = 0, s16 scale = 0,
                                           s16 x1 = 100)
{
    Fixtures::HeskPathRecord record =
        Fixtures::HeskRecordOfType(Hesk::TlvTypes::LiftPoint_8, x1, y1, static_cast<s16>(x1 + 60), static_cast<s16>(y1 + 30));
    Fixtures::SetHeskRecordField(record, Fixtures::kHeskLiftPointIdAt, liftId);
    Fixtures::SetHeskRecordField(record, Fixtures::kHeskLiftPointStartStopAt, startPoint);
    Fixtures::SetHeskRecordField(record, Fixtures::kHeskLiftPointStopTypeAt, stopType);
    Fixtures::SetHeskRecordField(record, Fixtures::kHeskLiftPointScaleAt, scale);
    return record;
}

// Level 1's path 20 (3 x 3 cells) with the map on its first cell: the object lists, video memory,
// the software renderer, the lift's and the rope's files in the heap, a screen manager on the map's
// camera and the sounds played. The lifts made are destroyed again at the end.
class HeskLiftWorld : public Fixtures::HeskLivingWorld
{
protected:
    static constexpr s16 kLevel = 1;
    static constexpr s16 kPath = 20;

    HeskLiftWorld()
        : HeskLivingWorld(kLevel, kPath)
    {
    }

    void SetUp() override
    {
        HeskLivingWorld::SetUp();
        Error_ShowErrorStackToUser_4F2A70(true);
        ASSERT_EQ(PSX_EMU_SetDispType_4F9960(2), 0);
        PSX_EMU_Init_4F9CD0(false);
        ASSERT_EQ(PSX_EMU_VideoAlloc_4F9D70(), 0);
        Hesk::ResourceManager::Init_454DA0();
        Vram_init_495660();
        Vram_alloc_explicit_4955F0(0, 0, 639, 271);
        Pal_Area_Init_483080(0, 240, 640, 32);
        IRenderer::FreeRenderer();
        IRenderer::CreateRenderer(IRenderer::Renderers::Software);
        Hesk::gPsxDisplay_504C78.mBufferIndex = 0;
        mSavedAnimations = Hesk::gObjList_animations_505564;
        Hesk::gObjList_animations_505564 = Hesk::NewObjectList<Hesk::AnimationBase>(30);
        Hesk::DeleteObjectList(Hesk::gBaseGameObject_list_9F2DF0);
        Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<Hesk::BaseGameObject>(40);
        Hesk::gMap_507BA8 = Hesk::Map{};
        Fixtures::PutHeskMapOnCell(kLevel, kPath, 0, 0);
        Hesk::gMap_507BA8.mNextLevel = kLevel;
        Hesk::gMap_507BA8.mNextPath = kPath;
        mScreen.mCamPos = &Hesk::gMap_507BA8.mCamPos;
        mSavedScreen = Hesk::pScreenManager_4FF7C8;
        Hesk::pScreenManager_4FF7C8 = &mScreen;
        Hesk::Events_Reset_Active_417320();
        Hesk::Events_Reset_Active_417320();
        Hesk::SwitchStates_ClearAll();
        HeskSoundTestSupport::sHeskPlayedDefinitions.clear();
        Sound_SetDefinitionObserverForTests(&HeskSoundTestSupport::RecordHeskDefinition);
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
    }

    void TearDown() override
    {
        Hesk::gHeskAllocationRefusalForTests = nullptr;
        DestroyAll();
        Sound_SetDefinitionObserverForTests(nullptr);
        HeskSoundTestSupport::sHeskPlayedDefinitions.clear();
        Hesk::pScreenManager_4FF7C8 = mSavedScreen;
        HeskLivingWorld::TearDown();
        Hesk::DeleteObjectList(Hesk::gObjList_animations_505564);
        Hesk::gObjList_animations_505564 = mSavedAnimations;
        IRenderer::FreeRenderer();
        Hesk::ResourceManager::Init_454DA0();
        Vram_init_495660();
        PSX_EMU_VideoDeAlloc_4FA010();
        Error_ShowErrorStackToUser_4F2A70(true);
        Hesk::SwitchStates_ClearAll();
        Hesk::Events_Reset_Active_417320();
        Hesk::Events_Reset_Active_417320();
        Hesk::gMap_507BA8 = Hesk::Map{};
    }

    // Everything in the object list, whatever holds it: first what may hold a lift (riders,
    // movers), then the lifts, which let go of their ropes, then the ropes.
    void DestroyAll()
    {
        auto* list = Hesk::gBaseGameObject_list_9F2DF0;
        for (const s32 pass : {0, 1, 2})
        {
            for (s32 i = 0; list && i < list->Size();)
            {
                Hesk::BaseGameObject* obj = list->ItemAt(i);
                const s32 rank = obj->mTypeId == Hesk::Types::eLiftPoint_51 ? 1 : obj->mTypeId == Hesk::Types::eRope_73 ? 2 : 0;
                if (rank != pass)
                {
                    ++i;
                    continue;
                }
                list->RemoveAt_SwapLast(i);
                obj->mRefCount = 0;
                obj->Vdtor(1);
            }
        }
        mObjects.clear();
    }

    // The path's cell 0 holds the records; the lift's files are in the heap.
    void LoadRecords(const std::vector<Fixtures::HeskPathRecord>& records, bool withLiftParts = true)
    {
        LoadPathBlock({}, {{0, 0, records}});
        Fixtures::PutHeskLiftResourcesInHeap(withLiftParts);
    }

    // Records in the cells given.
    void LoadCells(const std::vector<Fixtures::HeskCellRecords>& cells)
    {
        LoadPathBlock({}, cells);
        Fixtures::PutHeskLiftResourcesInHeap(true);
    }

    // The factory's id of a record of the path.
    TlvItemInfoUnion InfoOf(const Hesk::Path_TLV* tlv) const
    {
        const u8* objects = mBlockData + Hesk::gMap_507BA8.mPathData->mObjectOffset;
        return TlvItemInfoUnion::Make(static_cast<u16>(reinterpret_cast<const u8*>(tlv) - objects), kLevel, kPath);
    }

    static s32 CameraWidth() { return Hesk::gMap_507BA8.mPathData->mCameraWidth; }
    static s32 CameraHeight() { return Hesk::gMap_507BA8.mPathData->mCameraHeight; }

    // Record i of the map's cell.
    Hesk::Path_TLV* Record(s32 i)
    {
        Hesk::Path_TLV* tlv = Hesk::gMap_507BA8.Get_First_TLV_For_Offsetted_Camera_4463B0(0, 0);
        for (s32 n = 0; n < i && tlv; ++n)
        {
            tlv = Hesk::Path_TLV::Next_446460(tlv);
        }
        return tlv;
    }

    Hesk::Path_LiftPoint* Stop(s32 i) { return Hesk::LiftPointRecord(Record(i)); }

    Hesk::LiftPoint* MakeLift(s32 recordIndex)
    {
        auto* lift = Hesk::hesk_new<Hesk::LiftPoint>();
        lift->ctor_434710(Stop(recordIndex), &Hesk::gMap_507BA8, static_cast<s32>(InfoOf(Record(recordIndex)).all));
        return lift;
    }

    // The frame's updates of every object in the list, then the events raised become readable.
    void Frame()
    {
        auto* list = Hesk::gBaseGameObject_list_9F2DF0;
        for (s32 i = 0; i < list->Size(); ++i)
        {
            if (Hesk::BaseGameObject* obj = list->ItemAt(i); obj && !obj->IsDead())
            {
                obj->VUpdate();
            }
        }
        Hesk::Events_Reset_Active_417320();
    }

    // The stop sounds and wheel sounds played, in order, as (note, pitch minimum) pairs.
    static std::vector<std::pair<s32, s16>> Sounds()
    {
        std::vector<std::pair<s32, s16>> sounds;
        for (const HeskSoundTestSupport::PlayedDefinition& d : HeskSoundTestSupport::sHeskPlayedDefinitions)
        {
            if (d.program == kStopProgram)
            {
                sounds.push_back({d.note, d.pitchMin});
            }
        }
        return sounds;
    }
    static void ForgetSounds() { HeskSoundTestSupport::sHeskPlayedDefinitions.clear(); }

    Hesk::ScreenManager mScreen;
    Hesk::ScreenManager* mSavedScreen = nullptr;
    Hesk::DynamicArrayT<Hesk::AnimationBase>* mSavedAnimations = nullptr;
    PrimHeader* mOt[64] = {};
};

} // namespace HeskLiftTestSupport
