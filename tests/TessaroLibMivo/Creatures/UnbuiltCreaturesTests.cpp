/*
 * Hands Wurmel's constructor to the shared ExpectBuiltDead check as a row of name, expected type
 * and maker; another creature would be another row.
 */
#include "Creatures/Wurmel/Wurmel.hpp"
#include "fixtures/UnbuiltObjects.hpp"

#include <gtest/gtest.h>

namespace UnbuiltCreaturesTests {

namespace {

namespace Unbuilt = Fixtures::UnbuiltObjects;
using Unbuilt::Make;

TEST(UnbuiltCreaturesTest, EachConstructorBuildsADeadObjectOfItsType)
{
    Unbuilt::ExpectBuiltDead({
        {"Wurmel::ctor_429DC0", MivoTypes::eWurmel_50, &Make<Wurmel, &Wurmel::ctor_429DC0>},
    });
}

} // namespace

} // namespace UnbuiltCreaturesTests
