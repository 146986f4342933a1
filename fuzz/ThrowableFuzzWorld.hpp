#pragma once

// What the throwables' save-record targets share: art kept in the heap for the whole run, living
// targets for thrown items to strike, and one input's run: the item rebuilt from the record, frames
// of it with a death, a change of camera and its platform giving way halfway as the scene asks,
// its record written back out and a change of path.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace Fuzz::ThrowableWorld {

inline constexpr s32 kFrames = 40;
// The middle of the camera's cell, where the seeds' items are.
inline constexpr s16 kMiddleX = 560;

// The scene bits every throwable target reads: targets of each size in the item's way, the hero's
// death halfway, a change of camera halfway, and the platform under the item giving way halfway
// (there is none: nothing changes).
inline constexpr u8 kTargets = 0x2;
inline constexpr u8 kDeathReset = 0x8;
inline constexpr u8 kCameraChange = 0x10;
inline constexpr u8 kGivesWay = 0x20;

// The animation's resource, in the heap for the whole run.
inline u8** KeepAnimInHeap(const Fixtures::AnimResourceDesc& desc, s32 resourceId)
{
    const std::vector<u8> bytes = Fixtures::WriteAnimResource(desc).bytes;
    u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim,
                                                             static_cast<u32>(resourceId),
                                                             static_cast<u32>(bytes.size()));
    if (!handle)
    {
        std::abort();
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
    return handle;
}

// A living object that thrown items strike, on the floor in the middle of the camera, drawn with
// the item's own animation row.
class Target : public BaseZaduzGameObject
{
public:
    void Make(u8** resource, s32 animId, FixedPoint scale, MivoTypes type)
    {
        ctor_408240(0);
        SetType(type);
        mSpriteScale = scale;
        mScale = FP_Equal(scale, FP_FromInteger(1)) ? 1 : 0;
        mFlags.Set(kHitByThrowables);
        const FlatAnimRecord rec = AnimRec_Mivo(animId);
        Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, resource, 1, 1);
        mPosX = FP_FromInteger(kMiddleX);
        mPosY = FP_FromInteger(PathWorld::kFloorY);
    }
};

// A target of the type at each size, when the scene asks for targets.
inline void MakeTargets(u8 scene, u8** resource, s32 animId, MivoTypes type)
{
    if (!(scene & kTargets))
    {
        return;
    }
    for (const FixedPoint scale : {FP_FromInteger(1), FP_FromRaw(0x8000)})
    {
        PathWorld::Build<Target>([&](Target* t) { t->Make(resource, animId, scale, type); });
    }
}

// The listed objects of class T, in list order.
template <class T>
std::vector<T*> Listed()
{
    std::vector<T*> found;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        if (auto* obj = dynamic_cast<T*>(gBaseGameObject_list_BB47C4->ItemAt(i)))
        {
            found.push_back(obj);
        }
    }
    return found;
}

// One input: the path becomes current without an inventory; before the record is read, setUp()
// makes what the scene asks for; the item of class T that read(record, bytesLeft) rebuilds runs
// kFrames frames, with the scene's death and change of camera in the first half and its platform
// giving way between the halves; then its record of recordBytes goes out with the change of path,
// and the world is cleared.
template <class T, class SetUp, class Read>
void RunSaveRecord(PathWorld::World& world, const Fixtures::PathResourceDesc& path, const SaveRecordInput& in,
                   u8 scene, MivoTypes type, std::size_t recordBytes, SetUp&& setUp, Read&& read)
{
    world.Use(path);
    gpThrowableArray_5D1E2C = nullptr;
    RunOneInput([&] {
        setUp();
        read(in.record.data(), in.bytesLeft);
        if (Listed<T>().empty())
        {
            return;
        }
        const s32 id = Listed<T>()[0]->mObjectId;
        const s32 half = kFrames / 2;
        PathWorld::StepWithDeathAndScreenChange(id, half, (scene & kDeathReset) ? half - 1 : half,
                                                (scene & kCameraChange) ? half - 1 : half, nullptr);
        if (scene & kGivesWay)
        {
            for (T* item : Listed<T>())
            {
                item->vOnTrapDoorOpen();
            }
        }
        PathWorld::StepWithDeathAndScreenChange(id, half, half, half, nullptr);
        PathWorld::SaveAndChangeScreen(type, recordBytes);
    });
    world.Clear();
    gpThrowableArray_5D1E2C = nullptr;
}

} // namespace Fuzz::ThrowableWorld
