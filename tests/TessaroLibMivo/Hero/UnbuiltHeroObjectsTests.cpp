/*
 * Checks that Greeter's record constructor, run through Make, leaves a dead object carrying the
 * type number eGreeter_64.
 */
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

} // namespace
