// The flying guard's path record (kind 82) as its constructor reads it, on a short chain of flight
// lines from the input: the record alone in the camera's cell over the path world's floors, bound
// records at two of the lines' ends, the guard built (and, by the input, possessed), a few frames
// run and drawn, then screen changes within the path and out of it.
//
// Input: byte 0 the frames to run (modulo 32), byte 1 the guard's tint (r = g = b), byte 2 the
// flight lines (modulo 5), byte 3 flags (bit 0: the guard is possessed and flown, bit 1: bound
// records at the first line's start and the last line's end, bit 2: the held pad's bits follow
// from byte 4), byte 4 the pad's held directions, then 4 lines of 8 bytes each (the ends' offsets
// from the middle of the camera's cell in steps of 2, as four signed bytes; the previous and next
// line's index, signed, where the path's lines after the two floors start at 2; the stored length,
// little-endian), then at most 32 bytes of the record's payload from offset 16, so that a short
// input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Input/Input.hpp"
#include "Input/InputObject.hpp"
#include "fixtures/Mivo/FlyingGroxFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <cstring>

namespace flying_grox_records_fuzzer {

namespace {

constexpr std::size_t kLineBytes = 8;
constexpr std::size_t kMostLines = 4;
constexpr std::size_t kHeadBytes = 5 + kMostLines * kLineBytes;
constexpr std::size_t kMostPayload = 32;
constexpr s16 kMiddleX = 560;
constexpr s16 kMiddleY = 120;
// The lines after the path world's two floors.
constexpr s16 kFirstFlightLine = 2;

Fuzz::PathWorld::World* sWorld = nullptr;
Fuzz::PathWorld::MapView sView;

Fixtures::PathLineDesc LineOfInput(const std::uint8_t* bytes)
{
    s16 length = 0;
    std::memcpy(&length, bytes + 6, sizeof(length));
    return Fixtures::FlightLine(static_cast<s16>(kMiddleX + 2 * static_cast<s8>(bytes[0])),
                                static_cast<s16>(kMiddleY + 2 * static_cast<s8>(bytes[1])),
                                static_cast<s16>(kMiddleX + 2 * static_cast<s8>(bytes[2])),
                                static_cast<s16>(kMiddleY + 2 * static_cast<s8>(bytes[3])), static_cast<s8>(bytes[4]),
                                static_cast<s8>(bytes[5]), length);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    sView = Fuzz::PathWorld::MakeMapView();
    const std::vector<u8> bytes = Fixtures::WriteAnimResource(Fixtures::FlyingGroxAnimation()).bytes;
    u8** handle = ResourceManager::Alloc_New_Resource_49BED0(
        ResourceManager::Resource_Anim, static_cast<u32>(Fixtures::kFlyingGroxResource), static_cast<u32>(bytes.size()));
    if (!handle)
    {
        std::abort();
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const s32 frames = data[0] % 32;
    const std::size_t lineCount = data[2] % (kMostLines + 1);
    const bool possessed = data[3] & 0x1;
    const bool bounds = data[3] & 0x2;
    const u32 held = (data[3] & 0x4) ? data[4] : 0u;

    Fixtures::PathResourceDesc desc = Fuzz::PathWorld::Describe({});
    for (std::size_t i = 0; i < lineCount; i++)
    {
        desc.lines.push_back(LineOfInput(data + 5 + i * kLineBytes));
    }
    Fixtures::PathRecordDesc guard = Fuzz::PathWorld::RecordOfInput(
        82, kMiddleX - 60, kMiddleY - 60, kMiddleX + 60, kMiddleY + 60, data, size, kHeadBytes, kMostPayload);
    desc.records[1].push_back(guard);
    if (bounds && lineCount > 0)
    {
        const Fixtures::PathLineDesc& first = desc.lines[kFirstFlightLine];
        const Fixtures::PathLineDesc& last = desc.lines.back();
        desc.records[1].push_back(Fixtures::GroxBoundRecord(32, static_cast<s16>(first.x1 - 5), static_cast<s16>(first.y1 - 5), 0));
        desc.records[1].push_back(Fixtures::GroxBoundRecord(45, static_cast<s16>(last.x2 - 5), static_cast<s16>(last.y2 - 5), 0));
    }
    sWorld->Use(desc);
    const InputObject savedInput = sInputObject_5BD4E0;
    sInputObject_5BD4E0.mPads[0] = {};
    sInputObject_5BD4E0.mPads[0].mHeld = held;

    Fuzz::RunOneInput([&] {
        sView.Show();
        auto* built = Fuzz::PathWorld::BuildFromRecord(*sWorld, TlvTypes::FlyingGrox_82, &FlyingGrox::ctor_4342B0);
        if (!built)
        {
            return;
        }
        built->mRed = data[1];
        built->mGreen = data[1];
        built->mBlue = data[1];
        if (possessed && !built->mFlags.Get(BaseGameObject::kDead))
        {
            sControlledCharacter_5C1B8C = built;
            built->vPossessed();
        }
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
    sInputObject_5BD4E0 = savedInput;
    return 0;
}

} // namespace flying_grox_records_fuzzer
