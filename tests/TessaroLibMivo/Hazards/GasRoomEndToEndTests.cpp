// The sample's gas room, recorded live and played back in a real window: through the bomb rooms'
// door, past the unexploded bomb, which he defuses on its green flash, and through the rock room's
// open door to the gas room, the hero stands at the door back and watches. The vent puffs green
// smoke at random and takes the hiss; the laughing gas's yellow cloud heaves over the room's
// right-hand part and nowhere else. The picture kept live is the checked-in one, and the same frame
// of the recording played in a real window, in step, shows it.
#include "Effects/LaughingGas.hpp"
#include "Effects/Particle.hpp"
#include "Hazards/GasEmitter.hpp"
#include "Hazards/UXB.hpp"
#include "Renderer/ScreenScale.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace GasRoomEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "gas.rec";
constexpr const char* kGasPicture = "gasroom.vram";

// The gas room with the puffs and the cloud: the FNV-1a hash of video memory's display area
// (Fixtures::Fnv1a64 of its words, row by row). To renew it when the picture changes on purpose (the
// room's colour, the smoke's or the hero's figures, the cloud, the renderer, the layout): look at
// the picture first (the hero at the door back on the left, the green puffs at the vent a little
// right of him, the cloud over the right-hand part down to the floor, yellow where it is thick and
// darker towards its edges), make sure the other checks here pass, then take the value the
// failure prints.
constexpr u64 kExpectedGasPictureHash = 0x6B4F5320A8D4A926ull;

// The gas room's cell (3, 4).
constexpr s32 kGasRoomLeft = 3 * kCellWidth;
constexpr s32 kGasRoomTop = 4 * 260;
// Frames the hero watches the room.
constexpr std::size_t kWatchFrames = 60;

void GasRoomScript()
{
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }
    if (!WalkTo(Fixtures::SampleBombEntryDoorX()) || !GoThroughTheDoor(Fixtures::kSampleBombCamera))
    {
        return GiveUp("intoTheBombRoom");
    }
    if (!StepTo(Fixtures::SampleBombPressX()) || !DefuseTheBomb())
    {
        return GiveUp("defuse");
    }
    if ((!WalkTo(Fixtures::SampleToRockDoorX()) && !StepTo(Fixtures::SampleToRockDoorX())) ||
        !GoThroughTheDoor(Fixtures::kSampleRockCamera))
    {
        return GiveUp("intoTheRockRoom");
    }
    MarkHero("rockRoom");
    if ((!WalkTo(Fixtures::SampleGasEntryDoorX()) && !StepTo(Fixtures::SampleGasEntryDoorX())))
    {
        return GiveUp("toTheGasDoor");
    }
    MarkHero("atGasDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleGasCamera))
    {
        return GiveUp("intoTheGasRoom");
    }
    MarkHero("gasRoom");

    // He watches: the puffs that come, the vent's hiss, the cloud at full strength.
    static std::vector<long long> sPuffFrames;
    static std::size_t sWatched = 0;
    static bool sKept = false;
    static long long sSmokeBefore = 0;
    if (!Lockstep::WaitUntil([] {
            long long smoke = 0;
            for (const Particle* p : Fixtures::ObjectsOfClass<Particle>())
            {
                smoke += p->mGreen == 128 && p->mRed == 32 ? 1 : 0;
            }
            if (smoke > sSmokeBefore)
            {
                sPuffFrames.push_back(Frame());
            }
            sSmokeBefore = smoke;
            if (!sKept && smoke >= 3)
            {
                KeepDisplayPicture(kGasPicture);
                Mark(kGasPicture, {Frame()});
                sKept = true;
            }
            return ++sWatched >= kWatchFrames && sKept;
        }, 300))
    {
        return GiveUp("watch");
    }
    const LaughingGas* gas = LiveObject<LaughingGas>(MivoTypes::eLaughingGas_31);
    const GasEmitter* vent = LiveObjectOfClass<GasEmitter>();
    Mark("puffs", sPuffFrames);
    Mark("gas", {gas ? gas->mStrength.fpValue : -1, gLaughingGasOn_5C1BA4, vent && sMainGasEmitter_5BD4C8 == vent});
    MarkHero("end");
    Lockstep::WaitFrames(3);
    WriteMarks();
    Fixtures::PushQuit();
}

// The display column of a world x in the gas room.
s32 Column(s32 x)
{
    return ScaleX_PsxToPc(x - kGasRoomLeft, 0);
}

TEST(GasRoomEndToEndTest, TheVentPuffsAndHissesAndTheCloudHeavesOverItsArea)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &GasRoomScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;
    constexpr s32 kUnit = 0x10000;

    // Two steps right of the rock room's door back, through its open door, into the gas room by
    // its door back.
    EXPECT_EQ(at("atGasDoor")[kX], Fixtures::SampleGasEntryDoorX() * kUnit);
    EXPECT_EQ(at("gasRoom")[kCamera], Fixtures::kSampleGasCamera);
    EXPECT_EQ(at("gasRoom")[kX], Fixtures::SampleGasDoorX() * kUnit);

    // Puffs at random on some of the frames, the hiss owned by the vent, the cloud full and laughing.
    const std::vector<long long> puffs = at("puffs");
    EXPECT_GE(puffs.size(), 5u) << Describe(marks);
    EXPECT_LT(puffs.size(), kWatchFrames / 2 + 1) << "tried only every second update";
    const std::vector<long long> gas = at("gas");
    ASSERT_EQ(gas.size(), 3u);
    EXPECT_GE(gas[0], 0x10000);
    EXPECT_EQ(gas[1], 1);
    EXPECT_EQ(gas[2], 1);

    // The picture: green smoke by the vent, yellow-tinted pixels over the cloud's area, and the room's
    // own colour between the hero and the vent and right of the cloud.
    std::vector<u16> picture;
    const long long frame = at(kGasPicture)[0];
    ASSERT_NO_FATAL_FAILURE(
        ExpectGoldenDisplay(dir.path() / kGasPicture, kExpectedGasPictureHash, "the gas room", frame, picture));
    const Rgb5 room = UnderAlarm(PartsOf(Fixtures::SampleCameraColour(Fixtures::kSampleGasCamera)),
                                 AlarmRedOver(dir.path() / kGasPicture));
    const auto count = [&picture](s32 left, s32 top, s32 right, s32 bottom, auto test) {
        std::size_t n = 0;
        for (s32 y = std::max(top, 0); y < std::min(bottom, kVramDisplayHeight); ++y)
        {
            for (s32 x = std::max(left, 0); x < std::min(right, kVramDisplayWidth); ++x)
            {
                n += test(PartsOf(picture.at(static_cast<std::size_t>(y * kVramDisplayWidth + x)))) ? 1 : 0;
            }
        }
        return n;
    };
    const s32 floorLine = Fixtures::SampleRoomFloorY(Fixtures::kSampleGasCamera) - kGasRoomTop;
    const s32 ventColumn = Column(Fixtures::SampleVentX());
    const s32 ventLine = Fixtures::SampleVentY() - kGasRoomTop;
    const auto notRoom = [room](Rgb5 c) { return !(c == room); };
    const auto green = [](Rgb5 c) { return c.g > c.r && c.g > c.b; };
    EXPECT_GT(count(ventColumn - 40, ventLine - 60, ventColumn + 40, ventLine + 20, green), 20u) << "the puffs";
    const Fixtures::SampleRectangle area = Fixtures::SampleLaughingGasArea();
    const s32 cloudLeft = Column(area.left);
    const s32 cloudRight = Column(area.right);
    const s32 cloudTop = area.top - kGasRoomTop;
    // The renderer averages every second pixel with the cloud's yellow, which has no blue.
    const auto clouded = [room](Rgb5 c) { return c.b < room.b; };
    const std::size_t cloudPixels = static_cast<std::size_t>((cloudRight - cloudLeft) * (floorLine - cloudTop));
    EXPECT_GT(count(cloudLeft, cloudTop, cloudRight, floorLine, clouded), cloudPixels / 4) << "the cloud";
    const auto roomColour = [room](Rgb5 c) { return c == room; };
    EXPECT_EQ(count(cloudRight + 4, 0, kVramDisplayWidth, kVramDisplayHeight, roomColour),
              static_cast<std::size_t>((kVramDisplayWidth - cloudRight - 4) * kVramDisplayHeight))
        << "nothing right of the cloud";
    EXPECT_EQ(count(0, 0, cloudLeft, cloudTop, notRoom), 0u) << "nothing above and left of the cloud";

    // Played in a real window, in step to its quit, without an object left unbuilt: its picture of
    // that frame is the one kept live.
    const std::vector<std::string> log =
        ExpectWindowShows(dir.path(), kRecording, 0, {{"the gas room", frame, &picture}});
    for (const std::string& line : log)
    {
        if (line.find("Not implemented") != std::string::npos)
        {
            EXPECT_EQ(line.find("GasEmitter"), std::string::npos) << line;
            EXPECT_EQ(line.find("LaughingGas"), std::string::npos) << line;
        }
    }
}

} // namespace

} // namespace GasRoomEndToEndTests
