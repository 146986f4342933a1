// The bone's 60-byte save record as a quick load reads it: the bone rebuilt from it in a path with a
// floor at each size, some frames of it flying, bouncing, rolling and resting, striking or passing
// what is in its way, and its record written back out before a change of path.
//
// Input: the record. It is read from a buffer of exactly 60 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 61st byte,
// when there is one, sets the scene: bits 0 and 2 the targets' kind (a creature, a land mine, an
// unexploded bomb or a security orb, which the controlled character's plane decides), bit 1 a
// throwable target of each size under the camera's middle, bit 3 a death reset halfway, bit 4 a
// change of camera halfway, bit 5 the platform under it gives way halfway (there is none: nothing
// changes), bit 6 a controlled character on the half-size plane.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"
#include "ThrowableFuzzWorld.hpp"

#include "Hazards/Bone.hpp"
#include "Hero/Jex.hpp"
#include "fixtures/Mivo/BoneFiles.hpp"

#include <vector>

namespace bone_save_record_fuzzer {

namespace {

namespace World = Fuzz::ThrowableWorld;

constexpr std::size_t kRecordBytes = 60;
constexpr s32 kFlightAnim = 664;
constexpr u8 kHalfSizeControlled = 0x40;

Fuzz::PathWorld::World* sWorld = nullptr;
u8** sAnim = nullptr;

MivoTypes TargetKind(u8 scene)
{
    constexpr MivoTypes kinds[] = {MivoTypes::eNone_0, MivoTypes::eMine_88, MivoTypes::eUXB_143,
                                   MivoTypes::eSecurityOrb_83};
    return kinds[(scene & 0x1) | ((scene & 0x4) >> 1)];
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    sAnim = World::KeepAnimInHeap(Fixtures::BoneAnimation(), Fixtures::kBoneResourceId);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput in(data, size, kRecordBytes);
    const u8 scene = in.After(0);
    World::RunSaveRecord<Bone>(
        *sWorld, Fuzz::PathWorld::Describe({}), in, scene, MivoTypes::eBone_11, kRecordBytes,
        [&] {
            World::MakeTargets(scene, sAnim, kFlightAnim, TargetKind(scene));
            if (scene & kHalfSizeControlled)
            {
                auto* controlled = Fuzz::PathWorld::Build<World::Target>(
                    [&](World::Target* t) { t->Make(sAnim, kFlightAnim, FP_FromRaw(0x8000), MivoTypes::eNone_0); });
                if (controlled)
                {
                    controlled->mPosX = FP_FromInteger(100);
                    controlled->mFlags.Clear(BaseGameObject::kHitByThrowables);
                }
                sControlledCharacter_5C1B8C = controlled;
            }
        },
        &Bone::CreateFromSaveState_412C10);
    return 0;
}

} // namespace bone_save_record_fuzzer
