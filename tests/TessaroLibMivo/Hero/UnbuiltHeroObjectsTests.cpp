#include "Hero/EvilFart.hpp"
#include "Hero/Greeter.hpp"
#include "fixtures/UnbuiltObjects.hpp"

#include <gtest/gtest.h>

namespace {

namespace Unbuilt = Fixtures::UnbuiltObjects;
using Unbuilt::Make;

TEST(UnbuiltHeroObjectsTest, EachRecordConstructorBuildsADeadObjectOfItsType)
{
    Unbuilt::ExpectBuiltDead({
        {"Greeter::ctor_4465B0", MivoTypes::eGreeter_64, &Make<Greeter, &Greeter::ctor_4465B0>},
    });
}

// The fart takes everything from the hero and belongs to no record.
TEST(UnbuiltHeroObjectsTest, TheFartIsBuiltDeadUnderItsTypeAndSaysSoOnce)
{
    Fixtures::ScopedObjectList objects;
    Fixtures::LogCapture log;
    for (int round = 0; round < 2; ++round)
    {
        auto* fart = mivo_new<EvilFart>();
        fart->ctor_422E30();
        Unbuilt::ExpectDeadInList(objects.list(), objects.Adopt(fart), MivoTypes::eEvilFart_45, -1);
    }
    EXPECT_EQ(Unbuilt::NotImplementedLines(log, "EvilFart::ctor_422E30"), 1);
}

} // namespace
