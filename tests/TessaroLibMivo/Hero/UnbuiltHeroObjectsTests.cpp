#include "Hero/BirdPortal.hpp"
#include "Hero/Greeter.hpp"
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

} // namespace
