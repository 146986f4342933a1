/*
 * Runs the constructors of DoorFlame and Water through one parameterised test: each row holds a
 * name, a type and a function made from the constructor, and the test hands the row and a
 * placement record to a shared check.
 */
#include "Effects/DoorFlame.hpp"
#include "Effects/Water.hpp"

#include "Map/Path.hpp"

#include "fixtures/ObjectList.hpp"
#include "fixtures/UnbuiltObjects.hpp"

#include <gtest/gtest.h>

namespace UnbuiltEffectsTests {

namespace {

namespace Unbuilt = Fixtures::UnbuiltObjects;
using Unbuilt::Case;
using Unbuilt::Make;

const Case kCases[] = {
    {"DoorFlame::ctor_45E460", MivoTypes::eNone_0, &Make<DoorFlame, &DoorFlame::ctor_45E460>},
    {"Water::ctor_4E02C0", MivoTypes::eNone_0, &Make<Water, &Water::ctor_4E02C0>},
};

class UnbuiltEffectTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(UnbuiltEffectTest, JoinsTheListDeadUnderItsTypeAndRecordAndSaysSoOnce)
{
    Path_TLV record{};
    // Apart from its length, the record is all zeros.
    record.mLength = sizeof(Path_TLV);
    Unbuilt::ExpectBuiltDeadTwice(GetParam(), &record);
}

INSTANTIATE_TEST_SUITE_P(Effects, UnbuiltEffectTest, ::testing::ValuesIn(kCases), Unbuilt::CaseName);

} // namespace

} // namespace UnbuiltEffectsTests
