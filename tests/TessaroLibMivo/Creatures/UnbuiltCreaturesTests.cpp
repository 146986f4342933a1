#include "Creatures/Dove.hpp"
#include "Creatures/Durg.hpp"
#include "Creatures/Quibb.hpp"
#include "Creatures/Spindrel.hpp"
#include "Creatures/SpindrelWebLine.hpp"
#include "Creatures/Vorn.hpp"
#include "Creatures/VornSpawner.hpp"
#include "Creatures/Wurmel.hpp"
#include "Game/GameLoop.hpp"
#include "fixtures/UnbuiltObjects.hpp"

#include <gtest/gtest.h>

namespace UnbuiltCreaturesTests {

namespace {

namespace Unbuilt = Fixtures::UnbuiltObjects;
using Unbuilt::Make;

BaseGameObject* MakeDove(Path_TLV* /*record*/, s32 tlvInfo)
{
    Dove* dove = mivo_new<Dove>();
    dove->ctor_41F430(16, 30, 20, 60, tlvInfo, FP_FromDouble(0.5));
    return dove;
}

BaseGameObject* MakeFlyingDove(Path_TLV* /*record*/, s32 /*tlvInfo*/)
{
    Dove* dove = mivo_new<Dove>();
    dove->ctor_41F660(5516, 41, 20, 60, FP_FromInteger(100), FP_FromInteger(50), FP_FromInteger(1));
    return dove;
}

BaseGameObject* MakeVorn(Path_TLV* record, s32 tlvInfo)
{
    Vorn* vorn = mivo_new<Vorn>();
    vorn->ctor_4A3C40(record, tlvInfo, VornSpawnDirection::eAtRecord_0);
    return vorn;
}

TEST(UnbuiltCreaturesTest, EachConstructorBuildsADeadObjectOfItsType)
{
    Unbuilt::ExpectBuiltDead({
        {"Dove::ctor_41F430", MivoTypes::eDove_35, &MakeDove},
        {"Quibb::ctor_4C84E0", MivoTypes::eQuibb_129, &Make<Quibb, &Quibb::ctor_4C84E0>},
        {"Wurmel::ctor_429DC0", MivoTypes::eWurmel_50, &Make<Wurmel, &Wurmel::ctor_429DC0>},
        {"Durg::ctor_4C42E0", MivoTypes::eDurg_126, &Make<Durg, &Durg::ctor_4C42E0>},
        {"Vorn::ctor_4A3C40", MivoTypes::eVorn_112, &MakeVorn},
        {"VornSpawner::ctor_4AB450", MivoTypes::eVornSpawner_113, &Make<VornSpawner, &VornSpawner::ctor_4AB450>},
        {"Spindrel::ctor_4879B0", MivoTypes::eSpindrel_96, &Make<Spindrel, &Spindrel::ctor_4879B0>},
        {"SpindrelWebLine::ctor_4E1FC0", MivoTypes::eSpindrelWebLine_146,
         &Make<SpindrelWebLine, &SpindrelWebLine::ctor_4E1FC0>},
    });
}

// A dove is steered by whoever made it (the bird portal) while it lives.
TEST(DoveTest, SteeringKeepsTheLastCourseAndAFlightAwayIsNotChanged)
{
    Fixtures::ScopedObjectList objects;
    const u32 savedFrame = sGnFrame_5C1B84;
    sGnFrame_5C1B84 = 100;
    Dove& dove = *objects.Adopt(static_cast<Dove*>(MakeFlyingDove(nullptr, -1)));
    // Not built: dead at once, of its type and with no record.
    EXPECT_TRUE(dove.mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(dove.Type(), MivoTypes::eDove_35);
    EXPECT_EQ(dove.mTlvInfo, -1);
    EXPECT_EQ(dove.mPosX, FP_FromInteger(100));
    EXPECT_EQ(dove.mSpriteScale, FP_FromInteger(1));
    dove.AsJoin_41F940(FP_FromInteger(10), FP_FromInteger(20));
    EXPECT_EQ(dove.mFlight, Dove::Flight::eJoin);
    EXPECT_EQ(dove.mJoinDeadline, 147u);
    dove.AsAlmostACircle_41FA20(FP_FromInteger(30), FP_FromInteger(40), 84);
    EXPECT_EQ(dove.mFlight, Dove::Flight::eAlmostCircle);
    EXPECT_EQ(dove.mTargetX, FP_FromInteger(30));
    EXPECT_EQ(dove.mAngle, 84);

    dove.FlyAway_420020(0);
    EXPECT_EQ(dove.mFlight, Dove::Flight::eFlyAway);
    EXPECT_GE(dove.mFlyAwayDelay, 10);
    EXPECT_LE(dove.mFlyAwayDelay, 19);
    const s16 delay = dove.mFlyAwayDelay;
    dove.FlyAway_420020(1);
    EXPECT_EQ(dove.mFlyAwayDelay, delay) << "already flying away";
    sGnFrame_5C1B84 = savedFrame;
}

} // namespace

} // namespace UnbuiltCreaturesTests
