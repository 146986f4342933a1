// Runs the first game in the sample folder with SDL's disk audio driver capturing what the mixer
// hands to the device, while scripted keys are recorded, and plays the recording back.
#include "vantir/HeskRunSupport.hpp"

#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Hesk/HeskSoundFiles.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace HeskSoundEndToEndTests {

namespace {

namespace Lockstep = Fixtures::Lockstep;

constexpr const char* kCapture = "capture.raw";
constexpr double kDeviceRate = 44100.0;
constexpr std::size_t kBytesPerFrame = 4; // 16-bit stereo
// The run ends once the capture holds this much sound: the ambient piece begins within the first
// second and its notes are heard at the controller's volume from the second one.
constexpr std::size_t kCapturedFrames = 4 * 44100;
// A bound on the frames the script waits for the capture, against a device that never writes.
constexpr std::size_t kMaxFrames = 30 * 60;
// Analysis windows of a tenth of a second.
constexpr std::size_t kWindow = 4410;
// A tone's amplitude in a window, on the scale of the captured samples: the loop sounds at about
// 520, an ambient note at the controller's volume at 100 to 300; what leaks into the other tones'
// frequencies stays below 40.
constexpr double kHeard = 80.0;

void SendCaptureToFile()
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", kCapture, 1);
}

std::size_t CapturedFrames()
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(kCapture, error);
    return error ? 0 : static_cast<std::size_t>(size / kBytesPerFrame);
}

// The right key held a few frames (the pads the recording carries), then frames until the capture
// holds enough sound. The lockstep clock moves a frame's time a frame, however fast the frames go,
// while the device takes sound in real time: each frame is held for a frame's real time, so that
// the music's time and the captured sound keep step.
void Script()
{
    Lockstep::WaitFrames(2);
    HeskRun::HoldKey(SDL_SCANCODE_RIGHT, 6);
    for (std::size_t frame = 0; frame < kMaxFrames && CapturedFrames() < kCapturedFrames; ++frame)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 / 30));
        Lockstep::WaitFrames(1);
    }
    HeskRun::Terminate();
}

std::vector<std::int16_t> LeftChannel(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::int16_t> left(bytes.size() / kBytesPerFrame);
    for (std::size_t i = 0; i < left.size(); ++i)
    {
        std::memcpy(&left[i], bytes.data() + i * kBytesPerFrame, sizeof(std::int16_t));
    }
    return left;
}

// The amplitude of the frequency in the window starting at the frame.
double Amplitude(const std::vector<std::int16_t>& frames, std::size_t start, double frequency)
{
    const double step = 2.0 * 3.14159265358979323846 * frequency / kDeviceRate;
    double c = 0;
    double s = 0;
    for (std::size_t i = 0; i < kWindow; ++i)
    {
        c += frames[start + i] * std::cos(step * static_cast<double>(i));
        s += frames[start + i] * std::sin(step * static_cast<double>(i));
    }
    return std::hypot(c, s) / static_cast<double>(kWindow);
}

// The first window in which the sample's tone of the row is heard.
std::optional<std::size_t> FirstHeard(const std::vector<std::int16_t>& frames, const Fixtures::HeskSampleTone& tone)
{
    const double frequency = Fixtures::HeskSampleToneFrequency(tone.period);
    for (std::size_t start = 0; start + kWindow <= frames.size(); start += kWindow)
    {
        if (Amplitude(frames, start, frequency) > kHeard)
        {
            return start / kWindow;
        }
    }
    return std::nullopt;
}

class HeskSoundEndToEndTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sFolder = new Fixtures::TempDir();
        HeskRun::WriteSampleFolder(sFolder->path());
        sRecordRun = new Fixtures::ChildResult(HeskRun::RecordLive(sFolder->path(), "run.rec", &Script,
                                                                   Fixtures::kProgramTimeLimitMs, &SendCaptureToFile));
    }

    static void TearDownTestSuite()
    {
        delete sRecordRun;
        delete sFolder;
        sRecordRun = nullptr;
        sFolder = nullptr;
    }

    static Fixtures::TempDir* sFolder;
    static Fixtures::ChildResult* sRecordRun;
};

Fixtures::TempDir* HeskSoundEndToEndTest::sFolder = nullptr;
Fixtures::ChildResult* HeskSoundEndToEndTest::sRecordRun = nullptr;

} // namespace

TEST_F(HeskSoundEndToEndTest, TheRecordedRunPlaysTheLevelsLoopThenAnAmbientPieceOnceMusicIsOn)
{
    ASSERT_TRUE(sRecordRun->exited) << sRecordRun->output;
    ASSERT_EQ(sRecordRun->exitCode, 0) << sRecordRun->output;
    for (const char* file : {"HMSNDS.VH", "HMSNDS.VB", "HRESSNDS.VH", "HRESSNDS.VB", "HMSEQ.BSQ"})
    {
        EXPECT_EQ(sRecordRun->output.find(std::string("Couldn't find ") + file), std::string::npos)
            << file << "\n" << sRecordRun->output;
    }
    const std::vector<std::int16_t> left = LeftChannel(Fixtures::ReadFileBytes(sFolder->path() / kCapture));
    ASSERT_GE(left.size(), kCapturedFrames) << sRecordRun->output;

    std::optional<std::size_t> loop;
    std::optional<std::size_t> ambient;
    int ambientRow = -1;
    for (const Fixtures::HeskSampleTone& tone : Fixtures::kHeskSampleTones)
    {
        const std::optional<std::size_t> heard = FirstHeard(left, tone);
        if (tone.row == Fixtures::kHeskSampleBackgroundRow)
        {
            loop = heard;
        }
        else if (heard && (!ambient || *heard < *ambient))
        {
            ambient = heard;
            ambientRow = tone.row;
        }
    }
    ASSERT_TRUE(loop.has_value()) << "the level's background loop is heard";
    ASSERT_TRUE(ambient.has_value()) << "an ambient piece is heard";
    EXPECT_GE(*ambient, *loop) << "the piece of row " << ambientRow << " is heard from window " << *ambient
                               << ", the loop from window " << *loop;
    // Level 0 draws its first pieces from 112 to 116: rows 153 to 157.
    EXPECT_GE(ambientRow, 153);
    EXPECT_LE(ambientRow, 157);
}

TEST_F(HeskSoundEndToEndTest, TheRecordingWithSoundPlaysBackInSync)
{
    const Fixtures::ChildResult run = HeskRun::PlayBack(sFolder->path(), "run.rec");
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("de-sync"), std::string::npos) << run.output;
}

} // namespace HeskSoundEndToEndTests
