// Exploratory trace of the run course.
#include "TessaroLibHesk/Hero/HeskJexSampleWorld.hpp"

#include "Input/HeskInputKeys.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace HeskJexRunCourseTests {

namespace {

using Hesk::Jex;
namespace Keys = Hesk::InputKeys;

class HeskJexRunCourseTest : public HeskJexSampleWorld
{
};

} // namespace

TEST_F(HeskJexRunCourseTest, Trace)
{
    Jex* hero = EnterCamera(Fixtures::kHeskSampleCoursePath, Fixtures::kHeskSampleCourseStartCamera);
    ASSERT_NE(hero, nullptr);
    const char* script = std::getenv("COURSE_SCRIPT");
    // script: sequence of "frames:hexheld," tokens
    std::string text = script ? script : "60:0";
    std::size_t at = 0;
    int frame = 0;
    s16 lastMotion = -1;
    while (at < text.size())
    {
        const std::size_t comma = text.find(',', at);
        const std::string token = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        at = comma == std::string::npos ? text.size() : comma + 1;
        const int count = std::atoi(token.c_str());
        const unsigned held = static_cast<unsigned>(std::strtoul(token.substr(token.find(':') + 1).c_str(), nullptr, 16));
        for (int i = 0; i < count; ++i)
        {
            Frame(static_cast<u16>(held));
            ++frame;
            hero = Hesk::sActiveHero_507678;
            std::printf("f %d held %04x cam %d motion %d af %d x %.2f y %.2f vx %.2f vy %.2f line %d%s\n", frame, held,
                        Hesk::gMap_507BA8.mCurrentCamera, hero->mCurrentMotion, hero->mAnimation.mCurrentFrame,
                        hero->mPosX.fpValue / 65536.0, hero->mPosY.fpValue / 65536.0,
                        hero->mSpeedX.fpValue / 65536.0, hero->mSpeedY.fpValue / 65536.0,
                        hero->mCurrentLine ? 1 : 0, hero->mCurrentMotion != lastMotion ? " *" : "");
            lastMotion = hero->mCurrentMotion;
        }
    }
}

} // namespace HeskJexRunCourseTests
