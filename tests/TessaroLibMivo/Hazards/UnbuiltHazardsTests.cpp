/*
 * Runs one parameterised test over a table that pairs a name and an object type with a constructor
 * call, leaving the checks on each row to the shared ExpectBuiltDeadTwice.
 */
#include "Hazards/SlamDoor.hpp"

#include "Map/Path.hpp"

#include "fixtures/LogCapture.hpp"
#include "fixtures/ObjectList.hpp"
#include "fixtures/UnbuiltObjects.hpp"

#include <gtest/gtest.h>

namespace UnbuiltHazardsTests {

namespace {

namespace Unbuilt = Fixtures::UnbuiltObjects;
using Unbuilt::Case;
using Unbuilt::Make;

// Each row becomes a test of its own, named by CaseName.
const Case kCases[] = {
    {"SlamDoor::ctor_4AF700", MivoTypes::eSlamDoor_122, &Make<SlamDoor, &SlamDoor::ctor_4AF700>},
};

Path_TLV Record(s16 x1, s16 y1, s16 x2, s16 y2)
{
    // The braces zero every field that is not set below.
    Path_TLV tlv{};
    tlv.mLength = sizeof(Path_TLV);
    tlv.mTopLeft = PSX_Point{x1, y1};
    tlv.mBottomRight = PSX_Point{x2, y2};
    return tlv;
}

class UnbuiltHazardTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(UnbuiltHazardTest, JoinsTheListDeadUnderItsTypeAndRecordAndSaysSoOnce)
{
    Path_TLV record = Record(0, 0, 10, 10);
    Unbuilt::ExpectBuiltDeadTwice(GetParam(), &record);
}

INSTANTIATE_TEST_SUITE_P(Hazards, UnbuiltHazardTest, ::testing::ValuesIn(kCases), Unbuilt::CaseName);

} // namespace

} // namespace UnbuiltHazardsTests
