#include "Effects/BackgroundAnimation.hpp"
#include "Effects/DoorFlame.hpp"
#include "Effects/HoistRocksEffect.hpp"
#include "Effects/LaughingGas.hpp"
#include "Effects/Water.hpp"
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

// The factory makes its gas on layer 39 with kind 2.
BaseGameObject* MakeLaughingGas(Path_TLV* pTlv, s32 tlvInfo)
{
    LaughingGas* obj = mivo_new<LaughingGas>();
    obj->ctor_432400(static_cast<Layer>(39), 2, pTlv, tlvInfo);
    return obj;
}

const Case kCases[] = {
    {"BackgroundAnimation::ctor_40D270", MivoTypes::eBackgroundAnimation_7,
     &Make<BackgroundAnimation, &BackgroundAnimation::ctor_40D270>},
    {"HoistRocksEffect::ctor_45D270", MivoTypes::eNone_0, &Make<HoistRocksEffect, &HoistRocksEffect::ctor_45D270>},
    {"DoorFlame::ctor_45E460", MivoTypes::eNone_0, &Make<DoorFlame, &DoorFlame::ctor_45E460>},
    {"ZzzSpawner::ctor_4C4070", MivoTypes::eNone_0, &Make<ZzzSpawner, &ZzzSpawner::ctor_4C4070>},
    {"Water::ctor_4E02C0", MivoTypes::eNone_0, &Make<Water, &Water::ctor_4E02C0>},
    {"LaughingGas::ctor_432400", MivoTypes::eLaughingGas_31, &MakeLaughingGas},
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

TEST(UnbuiltEffectGlobalsTest, GasCountHoldsEachGasUntilItIsDeleted)
{
    gGasInstanceCount_5BC214 = 0;
    Path_TLV record{};
    record.mLength = sizeof(Path_TLV);
    {
        Fixtures::ScopedObjectList objects;
        objects.Adopt(MakeLaughingGas(&record, 1));
        EXPECT_EQ(gGasInstanceCount_5BC214, 1);
        objects.Adopt(MakeLaughingGas(&record, 2));
        EXPECT_EQ(gGasInstanceCount_5BC214, 2);
    }
    EXPECT_EQ(gGasInstanceCount_5BC214, 0);
}

} // namespace

} // namespace UnbuiltEffectsTests
