#include "Effects/BackgroundAnimation.hpp"
#include "Effects/HoistRocksEffect.hpp"
#include "Effects/ZzzSpawner.hpp"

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
    {"BackgroundAnimation::ctor_40D270", MivoTypes::eBackgroundAnimation_7,
     &Make<BackgroundAnimation, &BackgroundAnimation::ctor_40D270>},
    {"HoistRocksEffect::ctor_45D270", MivoTypes::eNone_0, &Make<HoistRocksEffect, &HoistRocksEffect::ctor_45D270>},
    {"ZzzSpawner::ctor_4C4070", MivoTypes::eNone_0, &Make<ZzzSpawner, &ZzzSpawner::ctor_4C4070>},
};

class UnbuiltEffectTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(UnbuiltEffectTest, JoinsTheListDeadUnderItsTypeAndRecordAndSaysSoOnce)
{
    Path_TLV record{};
    record.mLength = sizeof(Path_TLV);
    Unbuilt::ExpectBuiltDeadTwice(GetParam(), &record);
}

INSTANTIATE_TEST_SUITE_P(Effects, UnbuiltEffectTest, ::testing::ValuesIn(kCases), Unbuilt::CaseName);

} // namespace

} // namespace UnbuiltEffectsTests
