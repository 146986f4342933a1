#include "Hazards/BoneBag.hpp"
#include "Hazards/BoomMachine.hpp"
#include "Hazards/ElectricWall.hpp"
#include "Hazards/ExplosionSet.hpp"
#include "Hazards/FallingItem.hpp"
#include "Hazards/GasEmitter.hpp"
#include "Hazards/MeatSack.hpp"
#include "Hazards/MotionDetector.hpp"
#include "Hazards/MovingBomb.hpp"
#include "Hazards/RockSack.hpp"
#include "Hazards/SecurityOrb.hpp"
#include "Hazards/SlamDoor.hpp"
#include "Hazards/UXB.hpp"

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

BaseGameObject* MakeMotionDetector(Path_TLV* pTlv, s32 tlvInfo)
{
    MotionDetector* obj = mivo_new<MotionDetector>();
    obj->ctor_4683B0(pTlv, tlvInfo, nullptr);
    return obj;
}

const Case kCases[] = {
    {"RockSack::ctor_49F100", MivoTypes::eRockSack_106, &Make<RockSack, &RockSack::ctor_49F100>},
    {"FallingItem::ctor_4272C0", MivoTypes::eFallingItem_48, &Make<FallingItem, &FallingItem::ctor_4272C0>},
    {"SecurityOrb::ctor_466350", MivoTypes::eSecurityOrb_83, &Make<SecurityOrb, &SecurityOrb::ctor_466350>},
    {"UXB::ctor_4DE9A0", MivoTypes::eUXB_143, &Make<UXB, &UXB::ctor_4DE9A0>},
    {"MotionDetector::ctor_4683B0", MivoTypes::eMotionDetector_91, &MakeMotionDetector},
    {"ElectricWall::ctor_421DA0", MivoTypes::eElectricWall_39, &Make<ElectricWall, &ElectricWall::ctor_421DA0>},
    {"MeatSack::ctor_46A410", MivoTypes::eMeatSack_85, &Make<MeatSack, &MeatSack::ctor_46A410>},
    {"MovingBomb::ctor_46FD40", MivoTypes::eTimedMine_10, &Make<MovingBomb, &MovingBomb::ctor_46FD40>},
    {"BoomMachine::ctor_445B30", MivoTypes::eBoomMachine_66, &Make<BoomMachine, &BoomMachine::ctor_445B30>},
    {"GasEmitter::ctor_43CAA0", MivoTypes::eNone_0, &Make<GasEmitter, &GasEmitter::ctor_43CAA0>},
    {"SlamDoor::ctor_4AF700", MivoTypes::eSlamDoor_122, &Make<SlamDoor, &SlamDoor::ctor_4AF700>},
    {"BoneBag::ctor_4125C0", MivoTypes::eBoneBag_12, &Make<BoneBag, &BoneBag::ctor_4125C0>},
};

Path_TLV Record(s16 x1, s16 y1, s16 x2, s16 y2)
{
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

// Sets are deleted here in the order a test chooses, as the main loop's delete pass would.
class ExplosionSetTest : public ::testing::Test
{
protected:
    void SetUp() override { pExplosionSet_5BBF68 = nullptr; }

    ExplosionSet* Build()
    {
        ExplosionSet* set = mivo_new<ExplosionSet>();
        set->ctor_414CA0();
        return set;
    }

    void Destroy(ExplosionSet* set)
    {
        mObjects.list()->Remove_Item_40CB60(set);
        delete set;
    }

    Fixtures::ScopedObjectList mObjects;
};

TEST_F(ExplosionSetTest, TheFirstSetRegistersAndOnlyItsOwnEndClearsTheRegistration)
{
    Fixtures::LogCapture log;
    ExplosionSet* first = Build();
    ExplosionSet* second = Build();

    EXPECT_EQ(pExplosionSet_5BBF68, first);
    for (ExplosionSet* set : {first, second})
    {
        Unbuilt::ExpectDeadInList(mObjects.list(), set, MivoTypes::eExplosionSet_18, set->mObjectId);
    }
    EXPECT_EQ(Unbuilt::NotImplementedLines(log, "ExplosionSet::ctor_414CA0"), 1);

    Destroy(second);
    EXPECT_EQ(pExplosionSet_5BBF68, first);
    Destroy(first);
    EXPECT_EQ(pExplosionSet_5BBF68, nullptr);
}

TEST_F(ExplosionSetTest, InitTakesTheAreaOfTheLatestRecord)
{
    ExplosionSet* set = Build();
    Path_TLV a = Record(100, 40, 300, 90);
    Path_TLV b = Record(-20, 15, 55, 200);
    Fixtures::LogCapture log;

    set->Init_4151D0(&a);
    set->Init_4151D0(&b);
    EXPECT_EQ(set->mAreaLeft, -20);
    EXPECT_EQ(set->mAreaTop, 15);
    EXPECT_EQ(set->mAreaWidth, 75);
    EXPECT_EQ(Unbuilt::NotImplementedLines(log, "ExplosionSet::Init_4151D0"), 1);

    Destroy(set);
}

} // namespace

} // namespace UnbuiltHazardsTests
