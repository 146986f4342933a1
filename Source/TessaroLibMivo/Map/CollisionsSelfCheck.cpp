#include "Map/CollisionsSelfCheck.hpp"

#include "Map/Collisions.hpp"
#include "Map/PathTables.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace MivoTest {

namespace {

// The line as a "Path" resource stores it: (700, 460) to (1625, 460), type 0, unlinked, 925 long.
constexpr u8 kFloorLine[sizeof(PathLine)] = {
    0xBC, 0x02, 0xCC, 0x01, 0x59, 0x06, 0xCC, 0x01, 0x00, 0x00,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x9D, 0x03,
};

void CheckRaycast(Collisions& collisions)
{
    PathLine* hitLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    ASSERT_EQ(1, collisions.Raycast_417A60(FP_FromRaw(0x3D99A00), FP_FromRaw(0x14B028F), FP_FromRaw(0x3D99A00),
                                           FP_FromRaw(0x23B028F), &hitLine, &hitX, &hitY, 15));
    ASSERT_EQ(0x3D99A00, hitX.fpValue);
    ASSERT_EQ(0x1CB7200, hitY.fpValue);
    ASSERT_NE(nullptr, hitLine);
    ASSERT_EQ(0, std::memcmp(hitLine, kFloorLine, sizeof(kFloorLine)));
}

} // namespace

void CollisionsSelfCheck()
{
    CollisionInfo info{};
    info.collisionOffset = 0;
    info.lineCount = 1;

    Collisions collisions;
    collisions.ctor_418930(&info, kFloorLine, sizeof(kFloorLine));
    // The set is freed even when an assertion throws out of the check.
    struct Release
    {
        Collisions& collisions;
        ~Release() { collisions.dtor_4189F0(); }
    } release{collisions};

    CheckRaycast(collisions);
}

} // namespace MivoTest
