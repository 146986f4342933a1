// The first game's collision lines as a path's "Path" block holds them: the first byte is the line
// count, the rest is the block with the lines from its start. The set is built, a ray is cast down
// through and along every line, and a walk runs both ways from each line's middle. Lines that do not
// fit the block are rejected; nothing may read or write outside the slots, and no walk may run on.

#include "FuzzSupport.hpp"

#include "Core/HeskMemory.hpp"
#include "Map/HeskCollisions.hpp"

#include <vector>

namespace hesk_collision_lines_fuzzer {

namespace {

void CastAndWalk(Hesk::Collisions& set, s32 pathLines)
{
    for (s32 i = 0; i < pathLines; ++i)
    {
        const PSX_RECT r = set.mPathLines[i].mRect;
        const FixedPoint midX = FP_FromInteger((r.x + r.w) / 2);
        const FixedPoint midY = FP_FromInteger((r.y + r.h) / 2);
        Hesk::PathLine* hit = nullptr;
        FixedPoint hitX{};
        FixedPoint hitY{};
        set.RayCast_40C410(midX, FP_FromInteger(r.y - 50), midX, FP_FromInteger(r.h + 50), &hit, &hitX, &hitY, ~0u);
        set.RayCast_40C410(FP_FromInteger(r.x), FP_FromInteger(r.y), FP_FromInteger(r.w), FP_FromInteger(r.h), &hit,
                           &hitX, &hitY, 1u << (i % 32));
        for (const s32 distance : {37, -37, 0})
        {
            FixedPoint x = midX;
            FixedPoint y = midY;
            set.mPathLines[i].MoveOnLine_40CA20(&x, &y, FP_FromInteger(distance));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
    {
        return 0;
    }
    Hesk::CollisionInfo info{};
    info.mNumCollisionItems = data[0];
    // A block of exactly the input's size, so that the sanitizers see a read past it.
    const std::vector<u8> block(data + 1, data + size);
    // A set whose lines were rejected is left behind by its factory.
    if (Hesk::sCollisions_DArray_504C6C)
    {
        Hesk::sCollisions_DArray_504C6C->dtor_40CFB0();
        Hesk::hesk_delete(Hesk::sCollisions_DArray_504C6C);
        Hesk::sCollisions_DArray_504C6C = nullptr;
    }
    return Fuzz::RunOneInput([&] {
        Hesk::Collisions::Factory_40CEC0(&info, block.empty() ? nullptr : block.data(), static_cast<u32>(block.size()));
        Hesk::Collisions* set = Hesk::sCollisions_DArray_504C6C;
        CastAndWalk(*set, set->mFirstDynamicSlot);
        set->Add_Dynamic_Collision_Line_40C8A0(0, 0, 8, 8, Hesk::eLineTypes{});
        CastAndWalk(*set, set->mSlotCount);
        set->dtor_40CFB0();
        Hesk::hesk_delete(set);
        Hesk::sCollisions_DArray_504C6C = nullptr;
    });
}

} // namespace hesk_collision_lines_fuzzer
