// The sample run's head-up display, recorded live and played back with -play -fastest: the status
// board, the full meter and the gas countdown from "00:30" are on the screen, the picture at the
// frame the countdown starts is the checked-in one, and the gas is released 871 frames later. Its
// picture rises from below the screen to cover it: the pictures below, half risen and full are the
// checked-in ones.
#include "Core/BaseGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Effects/DeathGas.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Launcher.hpp"
#include "Screen/ColourfulMeter.hpp"
#include "Screen/GasCountDown.hpp"
#include "Screen/LCDStatusBoard.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Common/VramPicture.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace HudEndToEndTests {

namespace fs = std::filesystem;

namespace {

constexpr s32 kScreenWidth = 640;
constexpr s32 kScreenHeight = 240;
// The camera picture lies below the display in video memory.
constexpr s32 kCameraRow = 272;
// The display at the frame the countdown starts, drawn by our own code from the recorded run: the
// start camera with its two decorations, the display and the hero as a new game puts him there,
// in the air.
constexpr u64 kExpectedDisplayHash = 7505776486097639201ull;
// The display as the death gas first shows, all below the screen; the first frame it has risen
// half way; the frame it is full.
constexpr u64 kExpectedGasBelowHash = 8548018461325898858ull;
constexpr u64 kExpectedGasHalfHash = 14019167681126506230ull;
constexpr u64 kExpectedGasFullHash = 10866291108731029404ull;

// The first live object of the class (the board's type id 0 is shared by other objects).
template <class T>
T* FindObject()
{
    for (s32 i = 0; gBaseGameObject_list_BB47C4 && i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        auto* obj = dynamic_cast<T*>(gBaseGameObject_list_BB47C4->ItemAt(i));
        if (obj && !obj->mFlags.Get(BaseGameObject::kDead))
        {
            return obj;
        }
    }
    return nullptr;
}

// Pixels of the display rectangle (in 640-wide units) that differ from the camera picture.
s32 DrawnOver(s32 x, s32 y, s32 w, s32 h)
{
    const std::vector<u16> shown = Fixtures::ConsoleColours(x, y, w, h);
    const std::vector<u16> camera = Fixtures::ConsoleColours(x, y + kCameraRow, w, h);
    s32 differ = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
    {
        differ += (shown[i] & 0x7FFF) != (camera[i] & 0x7FFF) ? 1 : 0;
    }
    return differ;
}

s32 ToScreen(s32 x)
{
    return static_cast<s32>(x / 0.575);
}

// While recording, in the scene: ends the run a few frames after the gas has risen full.
void StopAfterTheGas()
{
    constexpr std::size_t kGasFrames = 1200;
    constexpr std::size_t kRiseFrames = 200;
    SampleRun::Lockstep::WaitUntil([] { return gGasOn_5C1C00 != 0; }, kGasFrames);
    SampleRun::Lockstep::WaitUntil(
        [] {
            const auto* gas = FindObject<DeathGas>();
            return gas && gas->mDone;
        },
        kRiseFrames);
    SampleRun::Lockstep::WaitFrames(3);
    SampleRun::PushQuit();
}

u64 DisplayHash()
{
    return Fixtures::Fnv1a64(Fixtures::ConsoleColours(0, 0, kScreenWidth, kScreenHeight));
}

// While playing back: reports what the screen and the objects show.
void Report()
{
    static bool sShownStart = false;
    static bool sShownGas = false;
    const s32 frame = static_cast<s32>(sGnFrame_5C1B84);
    if (!sShownStart && sGasTimer_5C1BE8 != 0 && frame == sGasTimer_5C1BE8)
    {
        sShownStart = true;
        const auto* countdown = FindObject<GasCountDown>();
        const auto* meter = FindObject<ColourfulMeter>();
        const auto* board = FindObject<LCDStatusBoard>();
        std::printf("HUD countdown %d meter %d board %d\n", countdown ? countdown->mSecondsLeft : -1,
                    meter ? meter->mBarsFilled : -1, board ? 1 : 0);
        for (s32 line = 0; line < 4; ++line)
        {
            std::printf("HUD board line %d drawn %d\n", line,
                        DrawnOver(ToScreen(Fixtures::kSampleBoardX), Fixtures::kSampleBoardY + 16 * line, ToScreen(40),
                                  13));
        }
        std::printf("HUD countdown drawn %d\n",
                    DrawnOver(ToScreen(Fixtures::kSampleGasX), Fixtures::kSampleGasY, ToScreen(40), 13));
        std::printf("HUD meter drawn %d\n",
                    DrawnOver(Fixtures::kSampleMeterX * 40 / 23, Fixtures::kSampleMeterY - 20, 46 * 40 / 23, 16));
        std::printf("HUD hash %llu\n", static_cast<unsigned long long>(DisplayHash()));
        std::printf("HUD start %d\n", frame);
    }
    if (!sShownGas && gGasOn_5C1C00)
    {
        sShownGas = true;
        std::printf("HUD gas after %d frames, gas objects %d\n", frame - sGasTimer_5C1BE8, gDeathGasCount_5BD24C);
    }
    // The rising gas's picture: as it first shows, when it has risen half way, and full.
    static s32 sGasShown = 0;
    if (const auto* gas = FindObject<DeathGas>())
    {
        const char* names[] = {"below", "half", "full"};
        const bool due[] = {true, gas->mLevel >= 128, gas->mDone != 0};
        if (sGasShown < 3 && due[sGasShown])
        {
            std::printf("HUD gas %s level %d hash %llu\n", names[sGasShown], gas->mLevel,
                        static_cast<unsigned long long>(DisplayHash()));
            ++sGasShown;
        }
    }
    std::fflush(stdout);
}

std::string ValueAfter(const std::string& output, const std::string& key)
{
    const std::size_t at = output.find(key);
    if (at == std::string::npos)
    {
        return "";
    }
    const std::size_t start = at + key.size();
    return output.substr(start, output.find('\n', start) - start);
}

TEST(HudEndToEndTest, TheSampleRunShowsTheDisplayAndReleasesTheGasOnTime)
{
    Fixtures::TempDir dir;
    Fixtures::WriteSampleGame(dir.path(), true);
    std::ofstream(dir.path() / "jex2.ini", std::ios::binary) << "[Tessaro]\nkeep_aspect = false\n";

    // The live run, through the menu into the scene, lasts until a few frames after the gas: about
    // 30 seconds of game time, which the fast clock does not wait out.
    const Fixtures::ChildResult live = SampleRun::RecordSceneLive(dir.path(), "hud.rec", &StopAfterTheGas, 240000);
    ASSERT_FALSE(live.signalled) << live.output;
    ASSERT_FALSE(live.timedOut) << live.output;
    ASSERT_TRUE(fs::exists(dir.path() / "hud.rec")) << live.output;

    const Fixtures::ChildResult play = Fixtures::RunInChild(
        dir.path(),
        [] {
            Game_SetFrameObserverForTests(&Report);
            WinMain(nullptr, nullptr, " -play=hud.rec -fastest", 1);
        },
        240000);
    ASSERT_FALSE(play.signalled) << play.output;
    EXPECT_EQ(play.output.find("de-sync"), std::string::npos) << play.output;
    EXPECT_EQ(play.output.find("Could not"), std::string::npos) << play.output;

    // The countdown shows its full time, the meter all its bars, and the board is there.
    EXPECT_EQ(ValueAfter(play.output, "HUD countdown "), "30 meter 20 board 1") << play.output;
    for (s32 line = 0; line < 4; ++line)
    {
        const std::string drawn = ValueAfter(play.output, "HUD board line " + std::to_string(line) + " drawn ");
        EXPECT_GT(std::atoi(drawn.c_str()), 0) << "line " << line << "\n" << play.output;
    }
    EXPECT_GT(std::atoi(ValueAfter(play.output, "HUD countdown drawn ").c_str()), 0) << play.output;
    EXPECT_GT(std::atoi(ValueAfter(play.output, "HUD meter drawn ").c_str()), 0) << play.output;
    EXPECT_EQ(ValueAfter(play.output, "HUD hash "), std::to_string(kExpectedDisplayHash)) << play.output;
    EXPECT_EQ(ValueAfter(play.output, "HUD gas after "), "871 frames, gas objects 1") << play.output;
    EXPECT_EQ(ValueAfter(play.output, "HUD gas below level "), "2 hash " + std::to_string(kExpectedGasBelowHash))
        << play.output;
    EXPECT_EQ(ValueAfter(play.output, "HUD gas half level "), "128 hash " + std::to_string(kExpectedGasHalfHash))
        << play.output;
    EXPECT_EQ(ValueAfter(play.output, "HUD gas full level "), "255 hash " + std::to_string(kExpectedGasFullHash))
        << play.output;
}

} // namespace

} // namespace HudEndToEndTests
