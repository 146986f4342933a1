// Runs the engine in the sample folder with SDL's disk audio driver, which writes what the mixer
// hands to the device into a file, and reads that capture.
#include "AutoPlayer/RecordTypes.hpp"
#include "Launcher.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/FrameLockstep.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/WindowEvents.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace SoundEndToEndTests {

namespace fs = std::filesystem;

namespace {

// Signed 16-bit stereo at 44100 frames per second.
constexpr double kBytesPerSecond = 44100.0 * 2 * 2;
constexpr const char* kCapture = "capture.raw";
// Five seconds of game time.
constexpr std::size_t kFramesOfMusic = 150;

std::uintmax_t FileSize(const fs::path& file)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    return error ? 0 : size;
}

// Measures how fast the capture grows over at least two seconds of audio, from the moment the
// first audio reached it; holds once that span is measured.
struct CaptureRate
{
    using Clock = std::chrono::steady_clock;
    bool started = false;
    Clock::time_point startTime;
    std::uintmax_t startBytes = 0;
    double seconds = 0;
    std::uintmax_t bytes = 0;

    bool Measured(const fs::path& file)
    {
        const std::uintmax_t size = FileSize(file);
        const Clock::time_point now = Clock::now();
        if (!started)
        {
            if (size > 0)
            {
                started = true;
                startTime = now;
                startBytes = size;
            }
            return false;
        }
        bytes = size - startBytes;
        seconds = std::chrono::duration<double>(now - startTime).count();
        return bytes >= static_cast<std::uintmax_t>(2 * kBytesPerSecond);
    }
};

TEST(SoundEndToEndTest, TheSampleRunFeedsTheDeviceSilenceInTheFixedFormatAndReleasesIt)
{
    Fixtures::TempDir dir;
    Fixtures::WriteSampleGame(dir.path());
    // Without the samples the banks find nothing to play.
    fs::remove(dir.path() / "sounds.dat");

    auto rate = std::make_shared<CaptureRate>();
    const auto audioStarted = Fixtures::OnceOutputHas({"Audio Device opened, got specs:"});
    // The child is started through env so that the disk driver replaces the headless default.
    const Fixtures::ChildResult run = Fixtures::RunProgramUntil(
        "/usr/bin/env",
        {"SDL_AUDIODRIVER=disk", std::string("SDL_DISKAUDIOFILE=") + kCapture, VANTIR_EXE},
        dir.path(), [rate, audioStarted](const std::string& output, const fs::path& folder) {
            return audioStarted(output, folder) && rate->Measured(folder / kCapture);
        });

    ASSERT_TRUE(run.stopSent) << run.output;
    ASSERT_FALSE(run.timedOut) << run.output;
    const std::string missing = Fixtures::FirstMissingInOrder(
        run.Lines(), {"SDLSoundSystem::Init [I] SDL Audio Driver 0 ", "SDLSoundSystem::Init [I] Audio Device opened, got specs:",
                      "SDLSoundSystem::Init [I] Channels: 2 nFormat: 32784 nFreq: 44100",
                      "SDLSoundSystem::Init [I] Driver: disk", "[ENTER] SDLSoundSystem::Release",
                      "[ENTER] SDLSoundSystem::~SDLSoundSystem", "[EXIT]  SDLSoundSystem::~SDLSoundSystem",
                      "[EXIT]  SDLSoundSystem::Release"});
    EXPECT_TRUE(missing.empty()) << "missing, or out of order: \"" << missing << "\"\n" << run.output;

    // The disk driver writes one callback's worth per period and never runs ahead of real time;
    // a loaded machine may let it fall behind a little.
    const double bytesPerSecond = static_cast<double>(rate->bytes) / rate->seconds;
    EXPECT_LT(bytesPerSecond, kBytesPerSecond * 1.25);
    EXPECT_GT(bytesPerSecond, kBytesPerSecond * 0.55) << "half the rate would be mono or 22050 Hz";

    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kCapture);
    ASSERT_GE(bytes.size(), static_cast<size_t>(2 * kBytesPerSecond));
    EXPECT_EQ(bytes.size() % 4, 0u) << "whole stereo frames";
    size_t nonZero = 0;
    for (const char byte : bytes)
    {
        nonZero += byte != 0 ? 1 : 0;
    }
    EXPECT_EQ(nonZero, 0u) << "the sample run plays no sound";
}

// Frames of the capture whose left or right sample is not 0.
std::size_t SoundingFrames(const fs::path& file)
{
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(file);
    std::size_t sounding = 0;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4)
    {
        sounding += (bytes[i] | bytes[i + 1] | bytes[i + 2] | bytes[i + 3]) != 0 ? 1 : 0;
    }
    return sounding;
}

TEST(SoundEndToEndTest, TheQuickStartSampleLoadsItsBanksAndSequencesAndPlaysItsBackgroundLoop)
{
    Fixtures::TempDir dir;
    Fixtures::WriteSampleGame(dir.path(), true);

    // A second of sound is enough: the loop is one long note.
    const auto heard = [](const std::string&, const fs::path& folder) {
        return SoundingFrames(folder / kCapture) >= 44100;
    };
    const Fixtures::ChildResult run = Fixtures::RunProgramUntil(
        "/usr/bin/env", {"SDL_AUDIODRIVER=disk", std::string("SDL_DISKAUDIOFILE=") + kCapture, VANTIR_EXE}, dir.path(),
        heard);
    ASSERT_TRUE(run.stopSent) << run.output;
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_GE(SoundingFrames(dir.path() / kCapture), 44100u);
    for (const char* file : {"VASNDS.VH", "VASNDS.VB", "RESSNDS.VH", "RESSNDS.VB", "VASEQ.BSQ"})
    {
        EXPECT_EQ(run.output.find(std::string("Couldn't find ") + file), std::string::npos) << file << "\n"
                                                                                            << run.output;
    }
}

TEST(SoundEndToEndTest, ARecordedRunWithSoundPlaysBackWithoutADesync)
{
    Fixtures::TempDir dir;
    Fixtures::WriteSampleGame(dir.path(), true);
    // Record while the music plays a while: its controller counts music time from the recorded
    // ticks and draws its pieces from the recorded random numbers. The frames go as fast as they
    // can, under a clock that moves a frame's time a frame.
    const Fixtures::ChildResult record = Fixtures::RunInChild(dir.path(), [] {
        Fixtures::Lockstep::Install();
        Fixtures::Lockstep::StartScript([] {
            Fixtures::Lockstep::WaitFrames(kFramesOfMusic);
            Fixtures::PushQuit();
        });
        WinMain(nullptr, nullptr, " -record=run.rec -flush", 1);
    });
    ASSERT_TRUE(record.exited) << record.output;
    ASSERT_EQ(record.exitCode, 0) << record.output;
    // The ticks the controller read rise as in a run paced in real time: a frame's time a frame.
    const std::vector<std::uint8_t> recording = Fixtures::ReadFileBytes(dir.path() / "run.rec");
    std::vector<std::uint32_t> ticks;
    for (const Fixtures::RecordAt& at : Fixtures::ReadRecords(recording))
    {
        if (at.tag == eTicks)
        {
            ticks.push_back(Fixtures::GetU32(recording, at.payloadOffset));
        }
    }
    ASSERT_GE(ticks.size(), kFramesOfMusic) << record.output;
    EXPECT_GE(ticks.back() - ticks.front(), (kFramesOfMusic - 10) * 1000 / 30);

    const Fixtures::ChildResult play = Fixtures::RunProgram(VANTIR_EXE, {"-play=run.rec", "-fastest"}, dir.path());
    ASSERT_TRUE(play.exited) << play.output;
    EXPECT_EQ(play.exitCode, 0) << play.output;
    EXPECT_EQ(Fixtures::FindLine(play.Lines(), "de-sync"), -1) << play.output;
}

} // namespace

} // namespace SoundEndToEndTests
