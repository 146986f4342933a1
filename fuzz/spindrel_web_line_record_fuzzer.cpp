// The web line's path record (kind 99) as its constructor reads it: the record in the camera's
// cell with its corner beside a web line that the input places (or leaves out), the web's files in
// the heap, the line built, a few frames run and drawn with a wobble at a point the input gives, then
// screen changes within the path and out of it.
//
// Input: byte 0 the frames to run (modulo 64), byte 1 the line's upper end (signed, times 4, from
// the floor up), bit 0 of byte 2 the line left out, bit 1 its ends swapped, the rest of byte 2 the
// frame of the wobble; byte 3 the wobble's y (signed, times 2, from the line's middle); then at most
// 4 bytes of the record's payload from offset 16, so that a short input makes a record too short
// for its field.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Creatures/SpindrelWebLine.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"
#include "fixtures/Mivo/SpindrelWebFiles.hpp"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace spindrel_web_line_record_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 4;
constexpr std::size_t kMostPayload = 4;
constexpr s16 kLineX = 500;
constexpr s32 kShineRow = 697;
constexpr u32 kShineResourceId = 312;

Fuzz::PathWorld::World* sWorld = nullptr;

void PutInHeap(const std::vector<u8>& bytes, u32 id)
{
    u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim, id,
                                                             static_cast<u32>(bytes.size()));
    if (!handle)
    {
        std::abort();
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::WebResource()).bytes, Fixtures::kWebResourceId);
    if (!ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kShineResourceId, 0, 0))
    {
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kShineRow)).bytes, kShineResourceId);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    namespace World = Fuzz::PathWorld;
    const s16 bottom = World::kFloorY;
    const s16 top = static_cast<s16>(bottom - static_cast<s8>(data[1]) * 4);
    const bool noLine = (data[2] & 1) != 0;
    const bool swapped = (data[2] & 2) != 0;
    const s32 wobbleFrame = data[2] >> 2;
    const s16 middle = static_cast<s16>((top + bottom) / 2);
    const s16 wobbleY = static_cast<s16>(middle + static_cast<s8>(data[3]) * 2);
    const s16 upper = top < bottom ? top : bottom;

    const Fixtures::PathRecordDesc record = World::RecordOfInput(99, kLineX - 10, static_cast<s16>(upper - 5), kLineX + 15,
                                                                 static_cast<s16>(upper + 20), data, size, kHeadBytes,
                                                                 kMostPayload);
    std::vector<std::vector<Fixtures::PathRecordDesc>> cells(World::kCellsAcross * World::kCellsDown);
    cells[World::kCameraCellX] = {record};
    Fixtures::PathResourceDesc desc = World::Describe(cells);
    if (!noLine)
    {
        desc.lines.push_back(swapped ? Fixtures::WebLine(kLineX, bottom, top) : Fixtures::WebLine(kLineX, top, bottom));
    }
    sWorld->Use(desc);
    const s32 frames = data[0] % 64;

    Fuzz::RunOneInput([&] {
        SpindrelWebLine* line =
            World::BuildFromRecord<SpindrelWebLine>(*sWorld, TlvTypes::SpindrelWebLine_99, &SpindrelWebLine::ctor_4E1FC0);
        if (!line)
        {
            return;
        }
        const s32 id = line->mObjectId;
        for (s32 frame = 0; frame < frames; frame++)
        {
            if (frame == wobbleFrame)
            {
                if (auto* alive = static_cast<SpindrelWebLine*>(
                        sObjectIds_5C1B70.Find(id, MivoTypes::eSpindrelWebLine_146)))
                {
                    alive->Wobble_4E29D0(wobbleY);
                }
            }
            World::StepWithoutHero(nullptr);
            World::RenderEveryObject();
        }
        World::ChangeCameraThenPath();
    });
    sWorld->Clear();
    return 0;
}

} // namespace spindrel_web_line_record_fuzzer
