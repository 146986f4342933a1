// The rock's 56-byte save record as a quick load reads it: the rock rebuilt from it in a path with
// a floor at each size, some frames of it flying, bouncing, rolling, glinting or dropping out of
// the world, and its record written back out before a change of path.
//
// Input: the record. It is read from a buffer of exactly 56 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 57th byte,
// when there is one, sets the scene: bit 0 a wall either side of the camera's middle and a ceiling
// over it, bit 1 a throwable target of each size there, bit 3 a death reset halfway, bit 4 a
// change of camera halfway, bit 5 the platform under it gives way halfway, which a rock does not
// heed.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"
#include "ThrowableFuzzWorld.hpp"

#include "Effects/Particle.hpp"
#include "Hazards/Rock.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"
#include "fixtures/Mivo/RockFiles.hpp"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace rock_save_record_fuzzer {

namespace {

namespace World = Fuzz::ThrowableWorld;

constexpr std::size_t kRecordBytes = 56;
constexpr s32 kFlightAnim = 805;
constexpr u8 kWalls = 0x1;

Fuzz::PathWorld::World* sWorld = nullptr;
u8** sAnim = nullptr;

Fixtures::PathLineDesc Line(s16 x1, s16 y1, s16 x2, s16 y2, u8 type)
{
    Fixtures::PathLineDesc line;
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    line.type = type;
    line.length = static_cast<s16>(x2 > x1 ? x2 - x1 : y2 - y1);
    return line;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    sAnim = World::KeepAnimInHeap(Fixtures::RockAnimation(), Fixtures::kRockResourceId);
    // Its palette, and the glint of a rock at rest.
    const std::vector<u8> palette = Fixtures::RockPalette();
    u8** pal = ResourceManager::Alloc_New_Resource_49BED0(
        ResourceManager::Resource_Palt, static_cast<u32>(Fixtures::kRockResourceId), static_cast<u32>(palette.size()));
    if (!pal)
    {
        std::abort();
    }
    std::memcpy(*pal, palette.data(), palette.size());
    World::KeepAnimInHeap(Fixtures::ParticleAnimResource(kOrbParticleAnimId),
                          AnimRec_Mivo(kOrbParticleAnimId).mResourceId);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using World::kMiddleX;
    const Fuzz::SaveRecordInput in(data, size, kRecordBytes);
    const u8 scene = in.After(0);

    Fixtures::PathResourceDesc world = Fuzz::PathWorld::Describe({});
    if (scene & kWalls)
    {
        // Walls met moving left (1, 5) and right (2, 6) at each size, and ceilings (3, 7).
        for (const u8 plane : {0, 4})
        {
            world.lines.push_back(Line(kMiddleX - 60, 40, kMiddleX - 60, 199, static_cast<u8>(1 + plane)));
            world.lines.push_back(Line(kMiddleX + 60, 40, kMiddleX + 60, 199, static_cast<u8>(2 + plane)));
            world.lines.push_back(Line(kMiddleX - 60, 40, kMiddleX + 60, 40, static_cast<u8>(3 + plane)));
        }
    }
    World::RunSaveRecord<Rock>(
        *sWorld, world, in, scene, MivoTypes::eRock_105, kRecordBytes,
        [&] { World::MakeTargets(scene, sAnim, kFlightAnim, MivoTypes::eNone_0); }, &Rock::CreateFromSaveState);
    return 0;
}

} // namespace rock_save_record_fuzzer
