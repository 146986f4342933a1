#include "Hero/BirdPortal.hpp"
#include "Hero/Greeter.hpp"
#include "Hero/Jex.hpp"
#include "fixtures/UnbuiltObjects.hpp"

#include <gtest/gtest.h>

namespace {

namespace Unbuilt = Fixtures::UnbuiltObjects;
using Unbuilt::Make;

TEST(UnbuiltHeroObjectsTest, EachRecordConstructorBuildsADeadObjectOfItsType)
{
    Unbuilt::ExpectBuiltDead({
        {"BirdPortal::ctor_497E00", MivoTypes::eBirdPortal_99, &Make<BirdPortal, &BirdPortal::ctor_497E00>},
        {"Greeter::ctor_4465B0", MivoTypes::eGreeter_64, &Make<Greeter, &Greeter::ctor_4465B0>},
    });
}

// The hero is built as the hero-start record's entry builds it; it is taken off the list and
// deleted as the main loop does with a dead object.
class UnbuiltHeroTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        sActiveHero_5C1B68 = spJex_554D5C;
        sControlledCharacter_5C1B8C = nullptr;
    }

    Jex* BuildHero()
    {
        Jex* hero = mivo_new<Jex>();
        hero->ctor_44AD10(0, 85, 57, 55);
        return hero;
    }

    void Destroy(Jex* hero)
    {
        mObjects.list()->Remove_Item_40CB60(hero);
        delete hero;
    }

    Fixtures::ScopedObjectList mObjects;
};

TEST_F(UnbuiltHeroTest, TheHeroIsActiveAndControlledUntilItsDestructorHandsBothBack)
{
    Fixtures::LogCapture log;

    Jex* first = BuildHero();
    Unbuilt::ExpectDeadInList(mObjects.list(), first, MivoTypes::eJex_69, Jex::kNoRecordTlvInfo);
    EXPECT_EQ(sActiveHero_5C1B68, first);
    EXPECT_EQ(sControlledCharacter_5C1B8C, first);

    Jex* second = BuildHero();
    EXPECT_EQ(sActiveHero_5C1B68, second);
    EXPECT_EQ(sControlledCharacter_5C1B8C, second);
    EXPECT_EQ(Unbuilt::NotImplementedLines(log, "Jex::ctor_44AD10"), 1);

    // A hero that is no longer registered leaves the one that is alone.
    Destroy(first);
    EXPECT_EQ(sActiveHero_5C1B68, second);
    EXPECT_EQ(sControlledCharacter_5C1B8C, second);

    // While the player controls a possessed creature, the hero's death leaves the creature in control.
    BaseGameObject* possessed = mObjects.Make<BaseGameObject>();
    sControlledCharacter_5C1B8C = possessed;
    Destroy(second);
    EXPECT_EQ(sActiveHero_5C1B68, spJex_554D5C);
    EXPECT_EQ(sControlledCharacter_5C1B8C, possessed);
}

TEST_F(UnbuiltHeroTest, TheControlledHerosDeathLeavesNoControlledCharacter)
{
    Jex* hero = BuildHero();
    Destroy(hero);
    EXPECT_EQ(sActiveHero_5C1B68, spJex_554D5C);
    EXPECT_EQ(sControlledCharacter_5C1B8C, nullptr);
}

} // namespace
