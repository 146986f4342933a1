// The first game's hero on the sample's run course (level 1's path 18), walked with pad words
// through the game loop's frames and camera changes: he runs and slides, run-jumps the gap into a
// run and catches the overhanging ledge's edge from a run jump, sneaks to the step and hops onto
// it, hoists onto the ledge above and climbs down, hoists into the camera above and lets go, and
// walks off the step onto the soft landing below.
#include "Hero/HeskJex.hpp"

#include "Input/HeskInputKeys.hpp"
#include "Map/HeskFactoryFileNames.hpp"
#include "Map/HeskPathTlv.hpp"
#include "Map/HeskTlvTypes.hpp"
#include "TessaroLibHesk/Map/HeskSampleWorld.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace HeskJexRunCourseTests {

namespace {

using Hesk::Jex;
namespace Keys = Hesk::InputKeys;

constexpr u16 kRunRight = Keys::kRun | Keys::kRight;
constexpr u16 kRunLeft = Keys::kRun | Keys::kLeft;
constexpr u16 kSneakLeft = Keys::kSneak | Keys::kLeft;
constexpr u16 kHoist = Keys::kUp | Keys::kHop;
// Frames a step of the walk may take, against a hero who never gets there.
constexpr int kStepLimit = 400;

// Where the hero is when a motion starts or the camera changes: "motion 35 camera 2 at 1639 819".
struct Seen
{
    s16 motion;
    s16 camera;
    s32 x;
    s32 y;
};

bool operator==(const Seen& a, const Seen& b)
{
    return a.motion == b.motion && a.camera == b.camera && a.x == b.x && a.y == b.y;
}

void PrintTo(const Seen& s, std::ostream* os)
{
    *os << "motion " << s.motion << " camera " << s.camera << " at " << s.x << " " << s.y;
}

class HeskJexRunCourseTest : public HeskSampleWorld::HeskSampleWorldTest
{
protected:
    // The map started on a camera of level 1: the hero its start record made, or null.
    static Jex* EnterCamera(s16 path, s16 camera)
    {
        HeskSampleWorldTest::EnterCamera(Fixtures::kHeskSampleHeroLevel, path, camera);
        return Hesk::sActiveHero_507678;
    }

    Jex* Hero() const
    {
        return Hesk::sActiveHero_507678;
    }

    // Frames with the word held until the hero satisfies the test (checked after each frame), each
    // motion he starts noted; false when the step's limit runs out.
    bool Until(u16 held, const std::function<bool(const Jex&)>& done)
    {
        for (int frame = 0; frame < kStepLimit; ++frame)
        {
            FrameHolding(held);
            Note();
            if (done(*Hero()))
            {
                return true;
            }
        }
        return false;
    }

    bool UntilMotion(u16 held, s16 motion)
    {
        return Until(held, [motion](const Jex& hero) { return hero.mCurrentMotion == motion; });
    }

    // Standing still on a line, and the step's notes since the last call.
    bool UntilStanding(u16 held = 0)
    {
        return Until(held, [](const Jex& hero) { return hero.mCurrentMotion == 0 && hero.mCurrentLine; });
    }

    std::vector<Seen> Take()
    {
        std::vector<Seen> taken;
        taken.swap(mSeen);
        return taken;
    }

    void Note()
    {
        const Jex& hero = *Hero();
        const s16 camera = Hesk::gMap_507BA8.mCurrentCamera;
        if (mSeen.empty() || hero.mCurrentMotion != mLastMotion || camera != mLastCamera)
        {
            mSeen.push_back({hero.mCurrentMotion, Hesk::gMap_507BA8.mCurrentCamera, FP_GetExponent(hero.mPosX),
                             FP_GetExponent(hero.mPosY)});
        }
        mLastMotion = hero.mCurrentMotion;
        mLastCamera = camera;
    }

    // The hero from the course's start record, standing on the floor.
    Jex* Start()
    {
        Jex* hero = EnterCamera(Fixtures::kHeskSampleCoursePath, Fixtures::kHeskSampleCourseStartCamera);
        if (hero)
        {
            UntilStanding();
            Take();
        }
        return hero;
    }

    // The course walked from the start to standing on the overhanging ledge, the notes dropped.
    bool ToTheLedge()
    {
        const auto pastGap = [](const Jex& h) { return h.mCurrentMotion == 35 && FP_GetExponent(h.mPosX) < 1610; };
        const bool there = Start() && UntilMotion(kRunRight, 35) && UntilStanding() && Until(kRunLeft, pastGap) &&
                           UntilMotion(kRunLeft | Keys::kHop, 33) && UntilMotion(kRunLeft, 56) &&
                           UntilMotion(kRunLeft | Keys::kHop, 33) && UntilMotion(0, 66) && UntilStanding(Keys::kUp);
        Take();
        return there;
    }

    // On from there to standing on the step below the short ledge.
    bool ToTheStep()
    {
        const bool there = ToTheLedge() &&
                           Until(kSneakLeft, [](const Jex& h) { return FP_GetExponent(h.mPosX) <= 540; }) &&
                           UntilStanding() && UntilMotion(Keys::kHop, 30) && UntilStanding();
        Take();
        return there;
    }

    std::vector<Seen> mSeen;
    s16 mLastMotion = -1;
    s16 mLastCamera = -1;
};

constexpr s16 kStart = Fixtures::kHeskSampleCourseStartCamera;
constexpr s16 kGap = Fixtures::kHeskSampleCourseGapCamera;
constexpr s16 kStep = Fixtures::kHeskSampleCourseStepCamera;
constexpr s16 kAbove = Fixtures::kHeskSampleCourseAboveCamera;
constexpr s16 kBelow = Fixtures::kHeskSampleCourseBelowCamera;
// A line's floor is met a unit above it, where the downward ray's crossing is found in fixed point.
constexpr s32 kFloor = Fixtures::kHeskSampleCourseFloorY - 1;
constexpr s32 kLedge = Fixtures::kHeskSampleCourseLedgeY - 1;
constexpr s32 kStepFloor = Fixtures::kHeskSampleCourseStepY - 1;
constexpr s32 kHoistLedge = Fixtures::kHeskSampleCourseHoistLedgeY - 1;
constexpr s32 kAboveLedge = Fixtures::kHeskSampleCourseAboveLedgeY - 1;
constexpr s32 kLanding = Fixtures::kHeskSampleCourseLandingY - 1;

} // namespace

TEST_F(HeskJexRunCourseTest, HeRunsSlidesRunJumpsTheGapIntoARunAndCatchesTheLedgesEdgeFromARunJump)
{
    Fixtures::LogCapture log;
    Jex* hero = EnterCamera(Fixtures::kHeskSampleCoursePath, kStart);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->mPosX, FP_FromInteger(Fixtures::kHeskSampleCourseStartLeft + 12));
    EXPECT_EQ(hero->mPosY, FP_FromInteger(Fixtures::kHeskSampleCourseStartTop));
    // He drops onto the floor, snapped to the grid column at x 2438.
    ASSERT_TRUE(UntilStanding());
    EXPECT_EQ(Take(), (std::vector<Seen>{{3, kStart, 2436, 701}, {98, kStart, 2438, kFloor}, {0, kStart, 2438, kFloor}}));

    // Run right held into the run loop, then let go: at the loop's next footfall he slides to a
    // stop, a grid block and a bit further on.
    ASSERT_TRUE(UntilMotion(kRunRight, 35));
    ASSERT_TRUE(UntilStanding());
    EXPECT_EQ(Take(), (std::vector<Seen>{{41, kStart, 2438, kFloor},
                                         {35, kStart, 2488, kFloor},
                                         {27, kStart, 2513, kFloor},
                                         {0, kStart, 2563, kFloor}}));

    // Run left: the turn into a run, back past the start and out of the camera at its left edge,
    // into camera 2 at its right edge. Hop held from x 1610 on: the run jump starts at the next
    // footfall, clears the gap and lands into a run with run held.
    ASSERT_TRUE(Until(kRunLeft, [](const Jex& h) { return h.mCurrentMotion == 35 && FP_GetExponent(h.mPosX) < 1610; }));
    ASSERT_TRUE(UntilMotion(kRunLeft | Keys::kHop, 33));
    // Over the top of the jump, 30 above the floor, still 7.6 a frame to the left.
    ASSERT_TRUE(Until(kRunLeft, [](const Jex& h) { return h.mSpeedY >= FixedPoint{}; }));
    EXPECT_EQ(hero->mSpeedX, -FP_FromDouble(7.6));
    EXPECT_EQ(FP_GetExponent(hero->mPosY), kFloor - 30);
    ASSERT_TRUE(UntilMotion(kRunLeft, 35));
    EXPECT_EQ(Take(), (std::vector<Seen>{{2, kStart, 2563, kFloor},
                                         {63, kStart, 2563, kFloor},
                                         {35, kStart, 2513, kFloor},
                                         {35, kGap, 1639, kFloor},
                                         {32, kGap, 1589, kFloor},
                                         {33, kGap, 1539, kFloor - 10},
                                         {34, kGap, 1457, kFloor},
                                         {56, kGap, 1464, kFloor},
                                         {35, kGap, 1414, kFloor}}));

    // Hop held again: the next jump's hands pass the edge record under the ledge's end; he hangs
    // from the ledge at its middle's grid column, then climbs up with up held.
    ASSERT_TRUE(UntilMotion(kRunLeft | Keys::kHop, 68));
    EXPECT_EQ(hero->mSpeedX, FixedPoint{});
    EXPECT_EQ(hero->mSpeedY, FixedPoint{});
    ASSERT_TRUE(UntilMotion(0, 66));
    ASSERT_TRUE(UntilStanding(Keys::kUp));
    EXPECT_EQ(Take(), (std::vector<Seen>{{32, kGap, 1407, kFloor},
                                         {33, kGap, 1357, kFloor - 10},
                                         {68, kGap, 1314, kLedge},
                                         {66, kGap, 1314, kLedge},
                                         {64, kGap, 1314, kLedge},
                                         {0, kGap, 1314, kLedge}}));
    EXPECT_FALSE(log.Contains("Jex resource failed to load"));
}

TEST_F(HeskJexRunCourseTest, HeSneaksToTheStepHopsOntoItHoistsOntoTheLedgeAboveAndClimbsDownAgain)
{
    Fixtures::LogCapture log;
    ASSERT_TRUE(ToTheLedge());
    Jex* hero = Hero();

    // Sneak left held along the ledge into camera 3; let go near its end, he finishes the step and
    // stops on the last column before the edge.
    ASSERT_TRUE(Until(kSneakLeft, [](const Jex& h) { return FP_GetExponent(h.mPosX) <= 540; }));
    ASSERT_TRUE(UntilStanding());
    EXPECT_EQ(Take(), (std::vector<Seen>{{47, kGap, 1314, kLedge},
                                         {42, kGap, 1294, kLedge},
                                         {42, kStep, 615, kLedge},
                                         {48, kStep, 522, kLedge},
                                         {0, kStep, 490, kLedge}}));

    // A hop takes him off the ledge's end onto the step, four grid blocks on.
    ASSERT_TRUE(UntilMotion(Keys::kHop, 30));
    ASSERT_TRUE(UntilStanding());
    EXPECT_EQ(Take(), (std::vector<Seen>{{29, kStep, 490, kLedge},
                                         {30, kStep, 459, kLedge - 3},
                                         {31, kStep, 390, kStepFloor},
                                         {0, kStep, 390, kStepFloor}}));

    // Up and hop: the hoist catches the ledge above at the top of his jump; he hangs there until up
    // takes him onto it.
    ASSERT_TRUE(UntilMotion(kHoist, 17));
    ASSERT_TRUE(UntilMotion(0, 66));
    EXPECT_EQ(hero->mCurrentLine->mRect.y, Fixtures::kHeskSampleCourseHoistLedgeY);
    // He hangs from the hoist file's block, which the ledge's records brought with the camera.
    using RM = Hesk::ResourceManager;
    EXPECT_EQ(hero->mAnimation.mAnimRes,
              RM::GetLoadedResource_4554F0(RM::Resource_Anim, Hesk::kFileJexHoist.mSingle.mResourceId, 0, 0));
    EXPECT_NE(hero->mAnimation.mAnimRes, nullptr);
    ASSERT_TRUE(UntilStanding(Keys::kUp));
    // Down: he climbs down to hang from it, and with down still held lets go onto the step, softly.
    ASSERT_TRUE(UntilStanding(Keys::kDown));
    EXPECT_EQ(Take(), (std::vector<Seen>{{16, kStep, 390, kStepFloor},
                                         {17, kStep, 390, kStepFloor - 8},
                                         {66, kStep, 390, kHoistLedge},
                                         {64, kStep, 390, kHoistLedge},
                                         {0, kStep, 390, kHoistLedge},
                                         {65, kStep, 390, kHoistLedge},
                                         {66, kStep, 390, kHoistLedge},
                                         {91, kStep, 390, kHoistLedge + 83},
                                         {98, kStep, 390, kStepFloor},
                                         {0, kStep, 390, kStepFloor}}));
    EXPECT_FALSE(log.Contains("Jex resource failed to load"));
}

TEST_F(HeskJexRunCourseTest, HeHoistsIntoTheCameraAboveLetsGoAndWalksOffTheStepOntoTheSoftLanding)
{
    ASSERT_TRUE(ToTheStep());
    Jex* hero = Hero();
    ASSERT_EQ(FP_GetExponent(hero->mPosX), 390);
    // A step to the left, onto the off-screen hoist's record.
    ASSERT_TRUE(UntilMotion(Keys::kLeft, 1));
    ASSERT_TRUE(UntilStanding());
    // Up and hop: at the top of the jump the map changes to camera 4, where he is put on its
    // bottom edge and catches its ledge 80 higher.
    ASSERT_TRUE(UntilMotion(kHoist, 17));
    ASSERT_TRUE(UntilMotion(0, 66));
    // Down lets go: he drops back into camera 3 and lands on the step.
    ASSERT_TRUE(UntilStanding(Keys::kDown));
    EXPECT_EQ(Take(), (std::vector<Seen>{{6, kStep, 390, kStepFloor},
                                         {1, kStep, 381, kStepFloor},
                                         {5, kStep, 373, kStepFloor},
                                         {0, kStep, 365, kStepFloor},
                                         {16, kStep, 365, kStepFloor},
                                         {17, kStep, 365, kStepFloor - 8},
                                         {67, kAbove, 365, 388},
                                         {66, kAbove, 365, kAboveLedge},
                                         {91, kAbove, 365, kAboveLedge + 83},
                                         {91, kStep, 365, 604},
                                         {87, kStep, 365, 650},
                                         {98, kStep, 365, kStepFloor},
                                         {0, kStep, 365, kStepFloor}}));

    // Left held: he walks off the step's end and falls into camera 5, 425 below the step; the fall
    // counts 185 of it, deadly but for the soft-landing record he lands on.
    ASSERT_TRUE(UntilMotion(Keys::kLeft, 93));
    ASSERT_TRUE(UntilMotion(0, 98));
    EXPECT_EQ(FP_GetExponent(hero->mPosY - hero->mLastLineY), 185);
    EXPECT_EQ(hero->mHealth, FP_FromInteger(1));
    ASSERT_TRUE(UntilStanding());
    EXPECT_EQ(Take(), (std::vector<Seen>{{6, kStep, 365, kStepFloor},
                                         {1, kStep, 356, kStepFloor},
                                         {93, kStep, 317, kStepFloor},
                                         {87, kStep, 295, 838},
                                         {87, kBelow, 287, 1084},
                                         {98, kBelow, 265, kLanding},
                                         {0, kBelow, 265, kLanding}}));
}

TEST_F(HeskJexRunCourseTest, WithoutTheSoftLandingRecordTheSameDropOffTheStepKills)
{
    ASSERT_TRUE(ToTheStep());
    // The record made something else: the landing below is the fall's own.
    Hesk::Path_TLV* soft = Hesk::gMap_507BA8.TLV_Get_At_446260(
        300, Fixtures::kHeskSampleCourseLandingY, 300, Fixtures::kHeskSampleCourseLandingY,
        Hesk::TlvTypes::SoftLanding_114);
    ASSERT_NE(soft, nullptr);
    soft->mTlvType = static_cast<s16>(Hesk::TlvTypes::ContinuePoint_0);
    ASSERT_TRUE(UntilMotion(Keys::kLeft, 93));
    ASSERT_TRUE(UntilMotion(0, 86));
    EXPECT_EQ(Hero()->mHealth, FixedPoint{});
    EXPECT_EQ(Hesk::gMap_507BA8.mCurrentCamera, kBelow);
}

} // namespace HeskJexRunCourseTests
