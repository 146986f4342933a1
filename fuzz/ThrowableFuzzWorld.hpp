#pragma once

// What the targets of the throwables' save records share: throwable targets of each size on the
// floor in the camera's middle, the item's art kept in the heap, and the run of one record: the
// item rebuilt from it, frames of it with a death reset and a change of camera halfway when the
// scene asks, and its record written back out before a change of path.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "fixtures/AnimationResource.hpp"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace Fuzz::Throwables {

// The middle of the camera's cell, where the seeds' items are.
inline constexpr s16 kMiddleX = 560;
inline constexpr s32 kFrames = 40;

// Bits of the scene byte that every such target reads.
inline constexpr u8 kTargets = 0x2;
inline constexpr u8 kDeathReset = 0x8;
inline constexpr u8 kCameraChange = 0x10;

// A living object that throwables strike, standing on the floor in the camera's middle.
class Target : public BaseZaduzGameObject
{
public:
    void Make(u8** resource, s32 animId, FixedPoint scale)
    {
        ctor_408240(0);
        SetType(MivoTypes::eNone_0);
        mSpriteScale = scale;
        mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
        mFlags.Set(kHitByThrowables);
        const FlatAnimRecord rec = AnimRec_Mivo(animId);
        Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, resource, 1, 1);
        mPosX = FP(kMiddleX);
        mPosY = FP(PathWorld::kFloorY);
    }
};

// The resource of the animation, in the heap for the whole run.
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

// The listed objects of the class, in list order.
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

// One input in the world the caller made current: with the scene's targets (of the animation, one
// of each size) made first, the record read; when that made an item of class T, kFrames frames of
// it, halfway() between their halves, then a quick save and a change of screen.
template <class T, class Halfway>
void RunRecord(QuicksaveReadFn read, const Fuzz::SaveRecordInput& in, u8 scene, u8** targetAnim, s32 targetAnimId,
               MivoTypes type, std::size_t recordBytes, Halfway&& halfway)
{
    Fuzz::RunOneInput([&] {
        if (scene & kTargets)
        {
            for (const FixedPoint scale : {FP(1), FP_FromRaw(0x8000)})
            {
                PathWorld::Build<Target>([&](Target* t) { t->Make(targetAnim, targetAnimId, scale); });
            }
        }
        read(in.record.data(), in.bytesLeft);
        const std::vector<T*> made = Listed<T>();
        if (made.empty())
        {
            return;
        }
        const s32 id = made[0]->mObjectId;
        const s32 half = kFrames / 2;
        PathWorld::StepWithDeathAndScreenChange(id, half, (scene & kDeathReset) ? half - 1 : half,
                                                (scene & kCameraChange) ? half - 1 : half, nullptr);
        halfway();
        PathWorld::StepWithDeathAndScreenChange(id, half, half, half, nullptr);
        PathWorld::SaveAndChangeScreen(type, recordBytes);
    });
}

} // namespace Fuzz::Throwables
