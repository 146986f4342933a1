#pragma once

// What the scene tests of the sample's rooms share: the scene entered at a room's camera, or at the
// camera a test's parameter names, and the check that a room builds what the camera table says it
// holds, kind by kind.

#include "Core/MivoTypes.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleSceneTest.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace RoomSceneTesting {

// The scene entered at the room's camera.
template <int Camera>
class RoomTest : public Fixtures::SampleSceneTest
{
protected:
    RoomTest()
        : SampleSceneTest(static_cast<s16>(Camera))
    {
    }
};

// A kind of object a room may hold: its name, for a failure, and how many of it the object list
// holds.
struct Kind
{
    const char* name;
    std::size_t (*count)();
};

template <class T, MivoTypes Type>
std::size_t CountOfType()
{
    return Fixtures::ObjectsOfType<T>(Type).size();
}

// For the classes without a type of their own.
template <class T>
std::size_t CountOfClass()
{
    return Fixtures::ObjectsOfClass<T>().size();
}

// A row of the camera table: the camera and how many of each kind it holds, in the kinds' order.
struct Holdings
{
    int camera;
    std::vector<std::size_t> counts;
};

// The scene entered at the camera the test's parameter names.
class CameraTableTest : public Fixtures::SampleSceneTest, public ::testing::WithParamInterface<int>
{
protected:
    CameraTableTest()
        : SampleSceneTest(static_cast<s16>(GetParam()))
    {
    }

    // In the first frame at the camera, the object list holds as many of each kind as the table's
    // row of the camera says. Call it within ASSERT_NO_FATAL_FAILURE.
    void ExpectWhatTheTableSaysItHolds(const std::vector<Kind>& kinds, const std::vector<Holdings>& table)
    {
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        ASSERT_EQ(gMap_5C3030.currentCamera, GetParam());
        for (const Holdings& row : table)
        {
            if (row.camera != GetParam())
            {
                continue;
            }
            ASSERT_EQ(row.counts.size(), kinds.size()) << "a count for each kind";
            for (std::size_t i = 0; i < kinds.size(); ++i)
            {
                EXPECT_EQ(kinds[i].count(), row.counts[i]) << kinds[i].name;
            }
        }
    }
};

} // namespace RoomSceneTesting
