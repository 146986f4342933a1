// The armed guard's path record (kind 15) as its constructor reads it, with the palette of its
// basic file's frame 0 from the input: the record alone in the camera's cell over the path world's
// floors, its bound records beside it, the guard built, a few frames run and drawn, then screen
// changes within the path and out of it.
//
// Input: byte 0 the level (modulo 17), byte 1 the frames to run (modulo 16), byte 2 the record's
// state byte, byte 3 the guard's tint (r = g = b), bytes 4 and 5 the bound records' x offsets
// (signed), then 64 bytes of the palette's first 32 colours, then at most 64 bytes of the record's
// payload from offset 16, so that a short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Creatures/Grox/Grox.hpp"
#include "fixtures/Mivo/GroxFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <cstring>

namespace grox_records_fuzzer {

namespace {

constexpr std::size_t kPaletteBytes = 64;
constexpr std::size_t kHeadBytes = 6 + kPaletteBytes;
constexpr std::size_t kMostPayload = 64;
constexpr s16 kLeft = 500;
constexpr s16 kTop = 180;

Fuzz::PathWorld::World* sWorld = nullptr;
Fuzz::PathWorld::MapView sView;

u8** PutInHeap(s32 resourceId, const Fixtures::AnimResourceDesc& desc)
{
    const std::vector<u8> bytes = Fixtures::WriteAnimResource(desc).bytes;
    u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim,
                                                             static_cast<u32>(resourceId), static_cast<u32>(bytes.size()));
    if (!handle)
    {
        std::abort();
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
    return handle;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    sView = Fuzz::PathWorld::MakeMapView();
    PutInHeap(414, Fixtures::GroxAnimation(414));
    PutInHeap(413, Fixtures::GroxAnimation(413));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    std::vector<u16> palette(kPaletteBytes / 2);
    std::memcpy(palette.data(), data + 6, kPaletteBytes);
    u8** basic = PutInHeap(412, Fixtures::GroxAnimation(412, palette));

    Fixtures::PathRecordDesc guard =
        Fuzz::PathWorld::RecordOfInput(15, kLeft, kTop, kLeft + 20, kTop + 20, data, size, kHeadBytes, kMostPayload);
    guard.state = data[2];
    std::int16_t boundId = 0;
    if (guard.payload.size() >= 42)
    {
        std::memcpy(&boundId, guard.payload.data() + 40, sizeof(boundId));
    }
    const s16 leftX = static_cast<s16>(kLeft - 100 + static_cast<s8>(data[4]));
    const s16 rightX = static_cast<s16>(kLeft + 100 + static_cast<s8>(data[5]));
    sWorld->Use(Fuzz::PathWorld::Describe({{Fixtures::GroxBoundRecord(32, leftX, kTop, boundId)},
                                           {guard, Fixtures::GroxBoundRecord(46, kLeft + 40, kTop, boundId)},
                                           {Fixtures::GroxBoundRecord(45, rightX, kTop, boundId)}}));
    gMap_5C3030.currentLevel = static_cast<s16>(data[0] % 17);
    const s32 frames = data[1] % 16;

    Fuzz::RunOneInput([&] {
        sView.Show();
        auto* built = Fuzz::PathWorld::BuildFromRecord(*sWorld, TlvTypes::Grox_15, &Grox::ctor_4B1370);
        if (!built)
        {
            return;
        }
        built->mRed = data[3];
        built->mGreen = data[3];
        built->mBlue = data[3];
        const s32 id = built->mObjectId;
        for (s32 frame = 0; frame < frames; frame++)
        {
            Fuzz::PathWorld::StepWithDeathAndScreenChange(id, 1, -1, -1, nullptr);
            Fuzz::PathWorld::RenderEveryObject();
        }
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    Fuzz::PathWorld::MapView::Hide();
    sWorld->Clear();
    ResourceManager::FreeResource_49C330(basic);
    return 0;
}

} // namespace grox_records_fuzzer
