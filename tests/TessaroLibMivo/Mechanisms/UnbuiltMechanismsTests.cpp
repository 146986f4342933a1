/*
 * Builds seven mechanism objects through their constructors on a zero-filled level record and
 * checks how they come out. A table pairs each constructor with the type expected of its object,
 * and one parameterized test runs over the rows. A separate test follows the global flag that a
 * credits controller holds while it exists.
 */
#include "Mechanisms/BostrelSwitch.hpp"
#include "Mechanisms/CreditsController.hpp"
#include "Mechanisms/DurgSpawner.hpp"
#include "Mechanisms/GroxSpawner.hpp"
#include "Mechanisms/LevelLoader.hpp"
#include "Mechanisms/SecurityDoor.hpp"
#include "Mechanisms/SlapLock.hpp"

#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"

#include "fixtures/ObjectList.hpp"
#include "fixtures/UnbuiltObjects.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

namespace Unbuilt = Fixtures::UnbuiltObjects;
using Unbuilt::Case;
using Unbuilt::Make;

// Make takes class and constructor as template arguments, so rows for unrelated classes fit one
// function pointer type. A new row is a new test case.
const Case kCases[] = {
    {"GroxSpawner::ctor_409740", MivoTypes::eGroxSpawner_2, &Make<GroxSpawner, &GroxSpawner::ctor_409740>},
    {"SecurityDoor::ctor_4ABFC0", MivoTypes::eNone_0, &Make<SecurityDoor, &SecurityDoor::ctor_4ABFC0>},
    {"CreditsController::ctor_418A10", MivoTypes::eNone_0,
     &Make<CreditsController, &CreditsController::ctor_418A10>},
    {"DurgSpawner::ctor_4C7FF0", MivoTypes::eNone_0, &Make<DurgSpawner, &DurgSpawner::ctor_4C7FF0>},
    {"LevelLoader::ctor_4DD330", MivoTypes::eNone_0, &Make<LevelLoader, &LevelLoader::ctor_4DD330>},
    {"SlapLock::ctor_43DC80", MivoTypes::eSlapLock_61, &Make<SlapLock, &SlapLock::ctor_43DC80>},
    {"BostrelSwitch::ctor_444E60", MivoTypes::eBostrelSwitch_68, &Make<BostrelSwitch, &BostrelSwitch::ctor_444E60>},
};

// A record of the given length: the 16-byte head, the rest zero.
struct Record
{
    // The buffer never gets shorter than the head, so the copy below stays inside it: length 8
    // still allocates 16 bytes, though mLength then says 8.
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
    // Points into the vector's storage, so it is good only while this Record lives and bytes isn't
    // resized.
    Path_TLV* tlv() { return reinterpret_cast<Path_TLV*>(bytes.data()); }

    std::vector<u8> bytes;
};

class UnbuiltMechanismTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(UnbuiltMechanismTest, JoinsTheListDeadUnderItsTypeAndRecordAndSaysSoOnce)
{
    // 32 bytes leave 16 zero bytes behind the head for the constructors' own fields.
    Record record(32);
    Unbuilt::ExpectBuiltDeadTwice(GetParam(), record.tlv());
}

INSTANTIATE_TEST_SUITE_P(Mechanisms, UnbuiltMechanismTest, ::testing::ValuesIn(kCases), Unbuilt::CaseName);

TEST(UnbuiltMechanismGlobalsTest, CreditsControllerFlagLastsAsLongAsTheController)
{
    // The flag is global and the table above builds this class too; starting from 0 ties the 1
    // below to this controller.
    sDoesCreditsControllerExist_5C1B90 = 0;
    {
        // The inner scope ends the list, and the adopted controller with it, before the last check
        // reads the flag.
        Fixtures::ScopedObjectList objects;
        Record record(16);
        objects.Adopt(Make<CreditsController, &CreditsController::ctor_418A10>(record.tlv(), 1));
        EXPECT_EQ(sDoesCreditsControllerExist_5C1B90, 1);
    }
    EXPECT_EQ(sDoesCreditsControllerExist_5C1B90, 0);
}

} // namespace
