#include "Creatures/Spindrel/Spindrel.hpp"
#include "Creatures/Wurmel.hpp"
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
        {"Spindrel::ctor_4879B0", MivoTypes::eSpindrel_96, &Make<Spindrel, &Spindrel::ctor_4879B0>},
    });
}

} // namespace

} // namespace UnbuiltCreaturesTests
