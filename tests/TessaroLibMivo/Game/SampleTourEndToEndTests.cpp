// The sample's recorded tour (fixtures/Mivo/SampleTour.hpp), recorded live and played back: in one
// run the hero visits every camera the sample's camera table lists. On its way the pad room's pad
// sends him off in smoke and the partner pad takes him in with a sparkle, his throw in the throwing
// room sends a rock flying, and, once the launch room's lever has turned the flying guard's launch
// switch on, the guard drops a grenade that falls on the flying guard room's floor. Those four
// pictures are golden ones; the recording plays back headless in step to its quit, and in a real
// window, whose pictures of those frames show them.
#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Effects/Particle.hpp"
#include "Hazards/Grenade.hpp"
#include "Hazards/Rock.hpp"
#include "Hero/Jex.hpp"
#include "Resources/ResourceManager.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/SampleTour.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace SampleTourEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;

constexpr const char* kRecording = "tour.rec";
constexpr const char* kDeparturePicture = "departure.vram";
constexpr const char* kArrivalPicture = "arrival.vram";
constexpr const char* kRockPicture = "rock.vram";
constexpr const char* kGrenadePicture = "grenade.vram";

// The FNV-1a hashes of video memory's display area (Fixtures::Fnv1a64 of its words, row by row) in
// the pictures of the departure (the first frame in the pad room with the teleport's smoke and its
// sparkle), the arrival (the first frame at the partner pad with the reappearing flare), the rock
// (kRockPictureDelay frames into the hero's throw) and the grenade (kGrenadePictureDelay frames
// after the flying guard dropped it). To renew one when the picture changes on purpose (a room's
// colour, the figures, the particles' glows, the renderer, the layout): dump the picture and look
// at it first (the departure: the hero on the pad amid grey smoke puffs and the ring of sparkles;
// the arrival: the ring of sparkles round the hero and the flare at his feet on the partner pad;
// the rock: the small rock high up right of the hero, its count over his head; the grenade: the
// guard on its chain and the grenade falling left of it, the hero gone into the door), make sure
// the other checks here pass, then take the value the failure prints.
constexpr u64 kExpectedDeparturePictureHash = 0xbd57c6966f49ea56ull;
constexpr u64 kExpectedArrivalPictureHash = 0x19d883c9836375abull;
constexpr u64 kExpectedRockPictureHash = 0x86ded7f8b6c8380dull;
constexpr u64 kExpectedGrenadePictureHash = 0xae02137c99a1545dull;

constexpr s32 kUnit = 0x10000;
constexpr long long kRockPictureDelay = 4;
constexpr long long kGrenadePictureDelay = 12;
// The teleport's smoke puffs.
constexpr long long kSmokePuffs = 3;

// The live particles of the animation row: those on its resource at its frame table.
long long ParticlesOf(s32 animId)
{
    const FlatAnimRecord row = AnimRec_Mivo(animId);
    u8** resource = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                              static_cast<u32>(row.mResourceId), 0, 0);
    long long count = 0;
    for (const Particle* particle : Fixtures::ObjectsOfType<Particle>(MivoTypes::eParticle_134))
    {
        count += !particle->mFlags.Get(BaseGameObject::kDead) && resource &&
                         particle->mAnimation.mAnimRes == resource &&
                         particle->mAnimation.mFrameTableOffset == static_cast<u32>(row.mFrameTableOffset)
                     ? 1
                     : 0;
    }
    return count;
}

// What the watch saw: the cameras of the first level, the frames the thrown rock and the dropped
// grenade were first seen at and where, and the pictures kept.
struct Seen
{
    std::set<long long> cameras;
    bool departureKept = false;
    bool arrivalKept = false;
    long long rockFrame = -1;
    std::vector<long long> rockFirst;
    long long rockHighest = 0x7FFFFFFF;
    bool rockKept = false;
    long long grenadeFrame = -1;
    std::vector<long long> grenadeFirst;
    bool grenadeKept = false;
};

Seen& Watched()
{
    static Seen seen;
    return seen;
}

const Rock* FlyingRock()
{
    for (const Rock* rock : Fixtures::ObjectsOfType<Rock>(MivoTypes::eRock_105))
    {
        if (!rock->mFlags.Get(BaseGameObject::kDead) && rock->mState == RockStates::eBouncing_4)
        {
            return rock;
        }
    }
    return nullptr;
}

const Grenade* FallingGrenade()
{
    return LiveObject<Grenade>(MivoTypes::eGrenade_65);
}

void WatchTheRooms()
{
    Seen& seen = Watched();
    if (gMap_5C3030.currentLevel != Fixtures::kSampleLevel)
    {
        return;
    }
    const int camera = gMap_5C3030.currentCamera;
    seen.cameras.insert(camera);
    const std::optional<HeroState> hero = LiveHero();
    if (camera == Fixtures::kSamplePadCamera && !seen.departureKept &&
        ParticlesOf(kSmokeParticleAnimId) >= kSmokePuffs && ParticlesOf(kOrbParticleAnimId) > 0)
    {
        KeepDisplayPicture(kDeparturePicture);
        Mark(kDeparturePicture, {Frame(), ParticlesOf(kSmokeParticleAnimId), ParticlesOf(kOrbParticleAnimId)});
        seen.departureKept = true;
    }
    if (camera == Fixtures::kSamplePartnerPadCamera && !seen.arrivalKept &&
        ParticlesOf(kDestroyOrCreateParticleAnimId) > 0)
    {
        KeepDisplayPicture(kArrivalPicture);
        Mark(kArrivalPicture, {Frame(), ParticlesOf(kDestroyOrCreateParticleAnimId), ParticlesOf(kOrbParticleAnimId)});
        seen.arrivalKept = true;
    }
    if (const Rock* rock = camera == Fixtures::kSampleThrowCamera ? FlyingRock() : nullptr)
    {
        if (seen.rockFrame < 0 && hero)
        {
            seen.rockFrame = Frame();
            seen.rockFirst = {rock->mPosX.fpValue, rock->mPosY.fpValue, hero->x, hero->y,
                              sActiveHero_5C1B68 ? sActiveHero_5C1B68->mThrowableCount : -1};
        }
        seen.rockHighest = std::min<long long>(seen.rockHighest, rock->mPosY.fpValue);
        if (!seen.rockKept && Frame() == seen.rockFrame + kRockPictureDelay)
        {
            KeepDisplayPicture(kRockPicture);
            Mark(kRockPicture, {Frame(), rock->mPosX.fpValue, rock->mPosY.fpValue});
            seen.rockKept = true;
        }
    }
    if (const Grenade* grenade = camera == Fixtures::kSampleFlyingGuardCamera ? FallingGrenade() : nullptr)
    {
        if (seen.grenadeFrame < 0 && hero)
        {
            const FlyingGrox* guard = LiveObject<FlyingGrox>(MivoTypes::eFlyingGrox_54);
            seen.grenadeFrame = Frame();
            seen.grenadeFirst = {grenade->mPosX.fpValue,
                                 grenade->mPosY.fpValue,
                                 hero->x,
                                 hero->y,
                                 guard ? guard->mPosX.fpValue : -1,
                                 guard ? guard->mPosY.fpValue : -1,
                                 Switch(Fixtures::kSampleFlyingGuardLaunchSwitch)};
        }
        if (!seen.grenadeKept && Frame() == seen.grenadeFrame + kGrenadePictureDelay)
        {
            KeepDisplayPicture(kGrenadePicture);
            Mark(kGrenadePicture, {Frame(), grenade->mPosX.fpValue, grenade->mPosY.fpValue});
            seen.grenadeKept = true;
        }
    }
}

void TourEnds(const std::string& gaveUpAt)
{
    const Seen& seen = Watched();
    Mark("cameras", std::vector<long long>(seen.cameras.begin(), seen.cameras.end()));
    Mark("rock", seen.rockFirst);
    Mark("rockHighest", {seen.rockHighest});
    Mark("grenade", seen.grenadeFirst);
    Mark("gaveUp", {gaveUpAt.empty() ? 0 : 1});
    Mark("end", {Frame()});
    WriteMarks();
}

TEST(SampleTourEndToEndTest, TheTourVisitsEveryCameraTheTableListsShowsWhatTheRoomsHoldAndPlaysBackInStep)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult live = Fixtures::RecordSampleTour(dir.path(), kRecording, {&WatchTheRooms, &TourEnds});
    ASSERT_FALSE(live.signalled) << live.output;
    ASSERT_TRUE(live.exited) << live.output;
    const Marks marks = ReadMarks(dir.path());
    ASSERT_TRUE(marks.count("end")) << live.output;
    ASSERT_EQ(marks.at("gaveUp").at(0), 0) << live.output;
    const auto at = [&marks](const std::string& name) { return marks.at(name); };

    // Every camera of the table, in one run.
    const std::vector<long long> cameras = at("cameras");
    for (const Fixtures::SampleCameraHoldings& camera : Fixtures::SampleCameraTable())
    {
        EXPECT_NE(std::find(cameras.begin(), cameras.end(), camera.number), cameras.end())
            << "camera " << camera.number << ": " << camera.holds;
    }

    // The pads: smoke and sparkles as he goes, the flare and sparkles as he comes.
    ASSERT_TRUE(marks.count(kDeparturePicture)) << Describe(marks);
    ASSERT_TRUE(marks.count(kArrivalPicture)) << Describe(marks);
    EXPECT_EQ(at(kDeparturePicture)[1], kSmokePuffs);
    EXPECT_GT(at(kDeparturePicture)[2], 0);
    EXPECT_GT(at(kArrivalPicture)[1], 0);
    EXPECT_GT(at(kArrivalPicture)[2], 0);

    // His throw: a rock from his hand, the one he held, flying forward (right) and up over him.
    const std::vector<long long> rock = at("rock");
    ASSERT_EQ(rock.size(), 5u) << Describe(marks);
    EXPECT_EQ(rock[4], Fixtures::kSampleSackRocks - 1) << "one of the pick-up's rocks thrown";
    EXPECT_GT(rock[0], rock[2]);
    EXPECT_LT(at("rockHighest")[0], rock[3] - 50 * kUnit);
    ASSERT_TRUE(marks.count(kRockPicture)) << Describe(marks);
    EXPECT_GT(at(kRockPicture)[1], rock[0]) << "on its way right";

    // The grenade: dropped by the guard over him once the launch switch is on, and falling.
    const std::vector<long long> grenade = at("grenade");
    ASSERT_EQ(grenade.size(), 7u) << Describe(marks);
    EXPECT_EQ(grenade[6], 1) << "the launch switch is on";
    EXPECT_LT(grenade[1], grenade[3]) << "above the hero";
    EXPECT_LT(std::abs(grenade[0] - grenade[4]), 30 * kUnit) << "at the guard";
    ASSERT_TRUE(marks.count(kGrenadePicture)) << Describe(marks);
    EXPECT_GT(at(kGrenadePicture)[2], grenade[1]) << "it falls";

    // The golden pictures; the playback headless, as the playback speed is measured, and in a real
    // window, which shows the same frames.
    struct Golden
    {
        const char* name;
        u64 hash;
    };
    const Golden golden[] = {{kDeparturePicture, kExpectedDeparturePictureHash},
                             {kArrivalPicture, kExpectedArrivalPictureHash},
                             {kRockPicture, kExpectedRockPictureHash},
                             {kGrenadePicture, kExpectedGrenadePictureHash}};
    std::vector<std::vector<u16>> shown(std::size(golden));
    std::vector<KeptDisplay> displays;
    for (std::size_t i = 0; i < std::size(golden); ++i)
    {
        const long long frame = at(golden[i].name)[0];
        ASSERT_NO_FATAL_FAILURE(
            ExpectGoldenDisplay(dir.path() / golden[i].name, golden[i].hash, golden[i].name, frame, shown[i]));
        displays.push_back({golden[i].name, frame, &shown[i]});
    }
    ExpectPlaysBack(dir.path(), kRecording);
    ExpectWindowShows(dir.path(), kRecording, 0, displays);
}

} // namespace

} // namespace SampleTourEndToEndTests
