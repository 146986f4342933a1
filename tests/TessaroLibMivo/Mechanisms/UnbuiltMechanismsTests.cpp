#include "Mechanisms/BrewMachine.hpp"
#include "Mechanisms/LCDScreen.hpp"

#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"

#include "fixtures/ObjectList.hpp"
#include "fixtures/UnbuiltObjects.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace UnbuiltMechanismsTests {

namespace {

namespace Unbuilt = Fixtures::UnbuiltObjects;
using Unbuilt::Case;
using Unbuilt::Make;

const Case kCases[] = {
    {"LCDScreen::ctor_460680", MivoTypes::eNone_0, &Make<LCDScreen, &LCDScreen::ctor_460680>},
    {"BrewMachine::ctor_413060", MivoTypes::eBrewMachine_13, &Make<BrewMachine, &BrewMachine::ctor_413060>},
};

// A record of the given length: the 16-byte head, the rest zero.
struct Record
{
    explicit Record(s16 length, s16 x1 = 0, s16 y1 = 0, s16 x2 = 0, s16 y2 = 0)
        : bytes(static_cast<std::size_t>(std::max<s16>(length, sizeof(Path_TLV))), 0)
    {
        Path_TLV head{};
        head.mLength = length;
        head.mTopLeft = PSX_Point{x1, y1};
        head.mBottomRight = PSX_Point{x2, y2};
        std::memcpy(bytes.data(), &head, sizeof(head));
    }

    void PutU16(std::size_t offset, u16 value) { std::memcpy(bytes.data() + offset, &value, sizeof(value)); }
    Path_TLV* tlv() { return reinterpret_cast<Path_TLV*>(bytes.data()); }

    std::vector<u8> bytes;
};

class UnbuiltMechanismTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(UnbuiltMechanismTest, JoinsTheListDeadUnderItsTypeAndRecordAndSaysSoOnce)
{
    Record record(32);
    Unbuilt::ExpectBuiltDeadTwice(GetParam(), record.tlv());
}

INSTANTIATE_TEST_SUITE_P(Mechanisms, UnbuiltMechanismTest, ::testing::ValuesIn(kCases), Unbuilt::CaseName);

} // namespace

} // namespace UnbuiltMechanismsTests
