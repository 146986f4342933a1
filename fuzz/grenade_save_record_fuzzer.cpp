// The grenade's 60-byte save record as a quick load reads it: the grenade rebuilt from it in a path
// with a floor at each size, some frames of it falling, rolling, bouncing, beeping or going off,
// and its record written back out before a change of path.
//
// Input: the record. It is read from a buffer of exactly 60 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 61st byte,
// when there is one, sets the scene: bit 0 a death drop under the camera's middle, bit 1 a
// throwable target of each size there, bit 3 a death reset halfway, bit 4 a change of camera
// halfway, bit 5 the platform under it gives way halfway (there is none: nothing changes).

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Animation/AnimResources.hpp"
#include "Hazards/Grenade.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "fixtures/AnimationResource.hpp"
#include "fixtures/GrenadeFiles.hpp"
#include "fixtures/PathRecords.hpp"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kRecordBytes = 60;
constexpr s32 kFrames = 40;
// The middle of the camera's cell, where the seeds' grenades are.
constexpr s16 kMiddleX = 560;

Fuzz::PathWorld::World* sWorld = nullptr;

// A living object that grenades bounce off or go off on.
class Target : public BaseZaduzGameObject
{
public:
    void Make(u8** resource, FixedPoint scale)
    {
        ctor_408240(0);
        SetType(MivoTypes::eNone_0);
        mSpriteScale = scale;
        mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
        mFlags.Set(kHitByThrowables);
        const FlatAnimRecord rec = AnimRec_Mivo(775);
        Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, resource, 1, 1);
        mPosX = FP(kMiddleX);
        mPosY = FP(Fuzz::PathWorld::kFloorY);
    }
};

u8** sAnim = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    const std::vector<u8> bytes = Fixtures::WriteAnimResource(Fixtures::GrenadeAnimation()).bytes;
    sAnim = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim, Fixtures::kGrenadeResourceId,
                                                       static_cast<u32>(bytes.size()));
    if (!sAnim)
    {
        std::abort();
    }
    std::memcpy(*sAnim, bytes.data(), bytes.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput in(data, size, kRecordBytes);
    const u8 scene = in.After(0);

    std::vector<std::vector<Fixtures::PathRecordDesc>> records(Fuzz::PathWorld::kCellsAcross *
                                                               Fuzz::PathWorld::kCellsDown);
    if (scene & 0x1)
    {
        records[Fuzz::PathWorld::kCameraCellX].push_back(
            Fixtures::DeathDropRecord(kMiddleX - 20, 150, kMiddleX + 20, 195));
    }
    sWorld->Use(Fuzz::PathWorld::Describe(records));
    gpThrowableArray_5D1E2C = nullptr;
    Fuzz::RunOneInput([&] {
        if (scene & 0x2)
        {
            for (const FixedPoint scale : {FP(1), FP_FromRaw(0x8000)})
            {
                Fuzz::PathWorld::Build<Target>([&](Target* t) { t->Make(sAnim, scale); });
            }
        }
        Grenade::CreateFromSaveState_449410(in.record.data(), in.bytesLeft);
        const auto grenades = [] {
            std::vector<Grenade*> found;
            for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
            {
                if (auto* g = dynamic_cast<Grenade*>(gBaseGameObject_list_BB47C4->ItemAt(i)))
                {
                    found.push_back(g);
                }
            }
            return found;
        };
        if (grenades().empty())
        {
            return;
        }
        const s32 id = grenades()[0]->mObjectId;
        const s32 half = kFrames / 2;
        Fuzz::PathWorld::StepWithDeathAndScreenChange(id, half, (scene & 0x8) ? half - 1 : half,
                                                      (scene & 0x10) ? half - 1 : half, nullptr);
        if (scene & 0x20)
        {
            for (Grenade* g : grenades())
            {
                g->vOnTrapDoorOpen();
            }
        }
        Fuzz::PathWorld::StepWithDeathAndScreenChange(id, half, half, half, nullptr);
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eGrenade_65, kRecordBytes);
    });
    sWorld->Clear();
    gpThrowableArray_5D1E2C = nullptr;
    return 0;
}
