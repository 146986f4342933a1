// The shadow zone's path record (kind 6) as its constructor reads it: up to three copies of the
// input's record in the camera's cell, each made into a zone as the factory makes it, then frames in
// which every zone updates and the zones' colour is asked for across and around the rectangle on
// both planes, perhaps a hero's death, a screen change within the path, and at the end a camera
// change and a path change.
//
// Input: bytes 0 to 7 the record's rectangle (x1, y1, x2, y2 as little-endian s16), byte 8 the
// number of copies (1 + byte % 3), byte 9 the frame of a hero's death and byte 10 the frame of a
// screen change (0xFF: never). The rest, at most 16 bytes, is the record's payload from offset 16,
// so that a short input makes a record too short for its fields.

#include "PathWorldFuzz.hpp"

#include "Effects/ShadowZone.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace shadow_zone_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 11;
constexpr std::size_t kMostPayload = 16;
constexpr s32 kFrames = 12;
constexpr s32 kProbesPerSide = 24;

Fuzz::PathWorld::World* sWorld = nullptr;

s16 S16At(const std::uint8_t* data, std::size_t offset)
{
    s16 value = 0;
    std::memcpy(&value, data + offset, sizeof(value));
    return value;
}

// A step that crosses the span in at most kProbesPerSide points, and never lands on whole multiples
// of the zones' sizes alone.
s32 StepOver(s32 from, s32 to)
{
    return std::max<s32>(1, std::abs(to - from) / kProbesPerSide) | 1;
}

// The colour at points across the rectangle and past its edges, on both planes.
void ProbeColours(s16 x1, s16 y1, s16 x2, s16 y2)
{
    const s32 left = std::min(x1, x2) - 80;
    const s32 right = std::max(x1, x2) + 80;
    const s32 top = std::min(y1, y2) - 20;
    const s32 bottom = std::max(y1, y2) + 20;
    const s32 stepX = StepOver(left, right);
    const s32 stepY = StepOver(top, bottom);
    for (s32 x = left; x <= right; x += stepX)
    {
        for (s32 y = top; y <= bottom; y += stepY)
        {
            for (s16 scale : {s16{0}, s16{1}})
            {
                s16 r = 127;
                s16 g = 127;
                s16 b = 127;
                ShadowZone::ShadowZones_Calculate_Colour_463CE0(x, y, scale, &r, &g, &b);
                if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
                {
                    std::abort();
                }
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    sShadowZone_dArray_5C1B80 = Fixtures::NewList<BaseGameObject>(4);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const s16 x1 = S16At(data, 0);
    const s16 y1 = S16At(data, 2);
    const s16 x2 = S16At(data, 4);
    const s16 y2 = S16At(data, 6);
    const std::size_t copies = 1 + data[8] % 3;

    const Fixtures::PathRecordDesc record = Fuzz::PathWorld::RecordOfInput(
        static_cast<u16>(TlvTypes::Shadow_6), x1, y1, x2, y2, data, size, kHeadBytes, kMostPayload);
    sWorld->Use(Fuzz::PathWorld::Describe({{}, std::vector<Fixtures::PathRecordDesc>(copies, record)}));

    Fuzz::RunOneInput([&] {
        Path& path = sWorld->CurrentPath();
        s32 firstId = -1;
        for (Path_TLV* tlv = path.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Shadow_6, 0); tlv;
             tlv = Path::TLV_Next_Of_Type_4DB720(tlv, TlvTypes::Shadow_6))
        {
            const s32 info = static_cast<s32>(path.TLVInfo_From_TLVPtr_4DB7C0(tlv));
            ShadowZone* zone = Fuzz::PathWorld::Build<ShadowZone>(
                [&](ShadowZone* obj) { obj->ctor_463900(tlv, &path, info); });
            if (zone && firstId < 0)
            {
                firstId = zone->mObjectId;
            }
        }
        ProbeColours(x1, y1, x2, y2);
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            Fuzz::PathWorld::StepWithDeathAndScreenChange(firstId, 1, frame == data[9] ? 0 : -1,
                                                          frame == data[10] ? 0 : -1, nullptr);
            ProbeColours(x1, y1, x2, y2);
        }
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    if (sShadowZone_dArray_5C1B80->Size() != 0)
    {
        // Every zone leaves the list when it is destroyed.
        std::abort();
    }
    return 0;
}

} // namespace shadow_zone_records_fuzzer
