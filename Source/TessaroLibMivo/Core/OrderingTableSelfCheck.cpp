/*
 * Clears a five-entry table, checks its links, end marker and registration, then draws it and
 * checks that the registration is gone.
 */
#include "Core/OrderingTableSelfCheck.hpp"

#include "Psx/Primitives.hpp"
#include "Psx/PsxDrawOTag.hpp"

#include <gtest/gtest.h>

namespace MivoTest {

namespace {

bool IsRegistered(PrimHeader** ot, s32 count)
{
    for (const OtInfoRecord& record : sOtInfoRecords)
    {
        // Both address and length must match, so a record of the same array with another length
        // does not count.
        if (record.ot == ot && record.count == count)
        {
            return true;
        }
    }
    return false;
}

} // namespace

void OrderingTableSelfCheck()
{
    PrimHeader* ot[5] = {};
    PSX_ClearOTag_4F6290(ot, 5);

    ASSERT_EQ(reinterpret_cast<PrimHeader*>(&ot[1]), ot[0]);
    ASSERT_EQ(reinterpret_cast<PrimHeader*>(&ot[2]), ot[1]);
    ASSERT_EQ(reinterpret_cast<PrimHeader*>(&ot[4]), ot[3]);
    ASSERT_EQ(kOrderingTableEnd, ot[4]);
    ASSERT_TRUE(IsRegistered(ot, 5));

    // Drawing consumes the registration.
    DrawOTag_WalkOrderingTable(ot, nullptr, 0, 0);
    ASSERT_FALSE(IsRegistered(ot, 5));
}

} // namespace MivoTest
