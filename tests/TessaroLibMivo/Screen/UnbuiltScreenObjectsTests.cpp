/*
 * Runs three screen object constructors and checks that each leaves a dead object of the expected
 * type; each row pairs a constructor's name with its type and the Make instance that calls it,
 * LCDStatusBoard expecting eNone_0.
 */
#include "Screen/ColourfulMeter.hpp"
#include "Screen/GasCountDown.hpp"
#include "Screen/LCDStatusBoard.hpp"
#include "fixtures/UnbuiltObjects.hpp"

#include <gtest/gtest.h>

namespace {

namespace Unbuilt = Fixtures::UnbuiltObjects;
using Unbuilt::Make;

TEST(UnbuiltScreenObjectsTest, EachConstructorBuildsADeadObjectOfItsType)
{
    Unbuilt::ExpectBuiltDead({
        {"ColourfulMeter::ctor_43CE40", MivoTypes::eColourfulMeter_59,
         &Make<ColourfulMeter, &ColourfulMeter::ctor_43CE40>},
        {"GasCountDown::ctor_417010", MivoTypes::eGasCountDown_23, &Make<GasCountDown, &GasCountDown::ctor_417010>},
        {"LCDStatusBoard::ctor_47B600", MivoTypes::eNone_0, &Make<LCDStatusBoard, &LCDStatusBoard::ctor_47B600>},
    });
}

} // namespace
