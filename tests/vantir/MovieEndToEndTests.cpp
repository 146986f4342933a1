// The engine run in the sample folder with the hero, who walks left out of the start camera onto
// the movie transition: a live run shows the movie's frames and plays its sound with the reverb
// switched off for it; a recorded run does not show it and plays back in step.
#include "Core/BaseZaduzGameObject.hpp"
#include "Game/GameLoop.hpp"
#include "Input/SoundSettings.hpp"
#include "Launcher.hpp"
#include "Renderer/Bitmap.hpp"
#include "Sdl/SdlEvents.hpp"
#include "Sdl/SdlSurface.hpp"
#include "Sound/Movie.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/FastClock.hpp"
#include "fixtures/Common/FrameLockstep.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/WindowEvents.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace MovieEndToEndTests {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCapture = "capture.raw";
constexpr const char* kRecording = "movie.rec";
constexpr std::uint32_t kObjectTypeTag = 0x00123456;
constexpr std::uint32_t kLivingStatesTag = 0x00077777;
constexpr std::uint16_t kHeroType = 69;
// The device's frames: signed 16-bit stereo at 44100 a second.
constexpr std::size_t kDeviceRate = 44100;
// Past the longest wait of a frame for the display (two sixtieths of a second).
constexpr u64 kFrameMilliseconds = 34;
// The live run's limit: the menu road and the walk onto the transition, each of the key thread's
// waits within its own limit, on a loaded machine.
constexpr int kRunLimitMs = 240000;


// What the movie hook sees; it runs on the engine's thread, the key thread reads the counters.
std::atomic<bool> sInScene{false};
std::atomic<int> sFramesShown{0};
std::atomic<int> sLastFrame{0};
std::atomic<int> sReverbOnInFrames{0};
// The capture's length (frames of the left channel) when the movie's first and last frames were shown.
std::atomic<std::size_t> sCaptureAtFirstFrame{0};
std::atomic<std::size_t> sCaptureAtLastFrame{0};
// The display area (640 x 240) of the emulated video memory after a frame: whether all of it is of
// one colour, and that colour (of its top-left pixel) in 8-bit components.
std::atomic<bool> sDisplayUniform{false};
std::atomic<int> sDisplayRgb[3] = {};

void ReadDisplayArea()
{
    SDL_Surface* surface = sPsxVram_C1D160.mSurface;
    if (!surface)
    {
        return;
    }
    const auto* pixels = static_cast<const std::uint8_t*>(Sdl::SurfacePixels(surface));
    const auto at = [pixels, surface](int x, int y) {
        std::uint16_t pixel;
        std::memcpy(&pixel, pixels + static_cast<std::ptrdiff_t>(y) * Sdl::SurfacePitch(surface) + 2 * x, 2);
        return pixel;
    };
    bool uniform = true;
    for (int y = 0; y < 240; ++y)
    {
        for (int x = 0; x < 640; ++x)
        {
            uniform = uniform && at(x, y) == at(0, 0);
        }
    }
    Uint8 rgb[3];
    SDL_GetRGB(at(0, 0), surface->format, &rgb[0], &rgb[1], &rgb[2]);
    sDisplayUniform = uniform;
    for (int i = 0; i < 3; ++i)
    {
        sDisplayRgb[i] = rgb[i];
    }
}

// The colour of one of the sample movie's frames: its Y, Cb and Cr turned into RGB as the movie's
// colour step does.
std::array<int, 3> MovieFrameRgb(int frame)
{
    const float y = static_cast<float>(Fixtures::SampleMovieFrameLuma(frame));
    const float c = static_cast<float>(Fixtures::kSampleMovieChroma);
    const auto clamp = [](float v) { return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v); };
    return {clamp(y + 1.402f * c), clamp(y - 0.3437f * c - 0.7143f * c), clamp(y + 1.772f * c)};
}

// The capture's length in device frames (4 bytes each), from its size alone: a look that costs
// nothing however long the capture has grown.
std::size_t CapturedFrames(const fs::path& file)
{
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(file, error);
    return error ? 0 : static_cast<std::size_t>(bytes / 4);
}

// Whether the left channel of what the capture gained since the offset (in bytes, moved on to
// its end) sounds anywhere.
bool CaptureSoundsSince(const fs::path& file, std::size_t& offset)
{
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t whole = bytes.size() / 4 * 4;
    offset += whole;
    for (std::size_t i = 0; i < whole; i += 4)
    {
        if (bytes[i] != 0 || bytes[i + 1] != 0)
        {
            return true;
        }
    }
    return false;
}

void OnMovieFrame(s32 frame)
{
    ReadDisplayArea();
    sLastFrame = frame;
    sReverbOnInFrames += Settings::reverb.load() ? 1 : 0;
    const int shown = ++sFramesShown;
    if (shown == 1)
    {
        sCaptureAtFirstFrame = CapturedFrames(kCapture);
    }
    if (shown == Fixtures::kSampleMovieFrames)
    {
        sCaptureAtLastFrame = CapturedFrames(kCapture);
    }
}

std::vector<std::int16_t> CaptureLeft(const fs::path& file);

std::vector<std::int16_t> CaptureLeft(const fs::path& file)
{
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(file);
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4)
    {
        left.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                 static_cast<std::uint8_t>(bytes[i + 1]) << 8));
    }
    return left;
}

// Normalised correlation of a window with itself shifted by lag.
double Correlation(const std::vector<std::int16_t>& s, std::size_t at, std::size_t length, std::size_t lag)
{
    double both = 0;
    double first = 0;
    double second = 0;
    for (std::size_t i = at; i < at + length; ++i)
    {
        both += static_cast<double>(s[i]) * s[i + lag];
        first += static_cast<double>(s[i]) * s[i];
        second += static_cast<double>(s[i + lag]) * s[i + lag];
    }
    return first > 0 && second > 0 ? both / std::sqrt(first * second) : 0;
}

// The device frames of one period of the movie's tone: the movie's rate is half the device's,
// and each source frame is played for two.
constexpr std::size_t kTonePeriod = Fixtures::kSampleMovieTonePeriod * kDeviceRate / Fixtures::kSampleMovieRate;

// Where the capture carries the movie's tone alone: the start of the last window that repeats after
// one period of the tone and inverts after half of one. The capture's size when there is none.
std::size_t LastToneAlone(const std::vector<std::int16_t>& left)
{
    constexpr std::size_t kWindow = 2048;
    constexpr std::size_t kStep = 512;
    std::size_t last = left.size();
    for (std::size_t at = 0; at + kWindow + kTonePeriod <= left.size(); at += kStep)
    {
        if (Correlation(left, at, kWindow, kTonePeriod) > 0.95 &&
            Correlation(left, at, kWindow, kTonePeriod / 2) < -0.9)
        {
            last = at;
        }
    }
    return last;
}

// Device frames of the capture that carry the movie's tone, also under other sounds: one period of
// the tone where it sounds alone is the template, and a window counts when the capture's projection
// on the template, in the phase that fits the window best, is over half of it. The best phase, not
// the one the tone starts in: on a loaded machine the device plays silence where the ring ran
// short, and the tone goes on after it in another phase.
std::size_t ToneFrames(const std::vector<std::int16_t>& left)
{
    constexpr std::size_t kWindow = 256;
    const std::size_t anchor = LastToneAlone(left);
    if (anchor + kTonePeriod > left.size())
    {
        return 0;
    }
    double energy = 0;
    for (std::size_t i = 0; i < kTonePeriod; ++i)
    {
        energy += static_cast<double>(left[anchor + i]) * left[anchor + i];
    }
    std::size_t frames = 0;
    for (std::size_t at = 0; at + kWindow <= left.size(); at += kWindow)
    {
        double best = 0;
        for (std::size_t shift = 0; shift < kTonePeriod; ++shift)
        {
            double along = 0;
            for (std::size_t i = at; i < at + kWindow; ++i)
            {
                along += static_cast<double>(left[i]) * left[anchor + (i + shift) % kTonePeriod];
            }
            best = std::max(best, along);
        }
        if (best / (energy * (kWindow / kTonePeriod)) > 0.5)
        {
            frames += kWindow;
        }
    }
    return frames;
}

// Waits on the engine's own progress, with a limit in wall time generous for a loaded machine;
// past it says what it waited for, so that the run's output names the cause.
constexpr std::chrono::seconds kWaitLimit{120};

template <typename Done>
bool WaitFor(const char* what, Done done)
{
    const auto until = std::chrono::steady_clock::now() + kWaitLimit;
    while (!done())
    {
        if (std::chrono::steady_clock::now() >= until)
        {
            std::printf("gave up waiting for %s\n", what);
            std::fflush(stdout);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

using Fixtures::PushKey;
using Fixtures::PushQuit;
namespace Lockstep = Fixtures::Lockstep;

// The sample folder with the reverb option on.
void WriteFolder(const fs::path& folder)
{
    Fixtures::WriteSampleGame(folder, true);
    std::ofstream(folder / "jex2.ini", std::ios::binary) << "[Tessaro]\nkeep_aspect = false\nreverb = true\n";
}

// What follows text on the first output line that has it; empty when none has.
std::string After(const Fixtures::ChildResult& run, const std::string& text)
{
    const std::vector<std::string> lines = run.Lines();
    const int line = Fixtures::FindLine(lines, text);
    if (line < 0)
    {
        return "";
    }
    const std::string& at = lines[static_cast<std::size_t>(line)];
    return at.substr(at.find(text) + text.size());
}

// The number after text, or -1.
long long Reported(const Fixtures::ChildResult& run, const std::string& text)
{
    const std::string value = After(run, text);
    return value.empty() ? -1 : std::strtoll(value.c_str(), nullptr, 10);
}

TEST(MovieEndToEndTest, WalkingOntoTheTransitionShowsTheMovieWithItsSoundAndTheReverbOffForIt)
{
    Fixtures::TempDir dir;
    WriteFolder(dir.path());

    const Fixtures::ChildResult live = Fixtures::RunInChild(
        dir.path(),
        [] {
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", kCapture, 1);
            Movie_SetFrameShownHook(OnMovieFrame);
            // The menu road runs from the engine's own frames, as fast as they go (each frame's end
            // moves the clock a frame on, which spares the frame's wait); the movies before the
            // scene are not the transition's. From the scene on the frames are paced in real time,
            // as the device plays the sound.
            Fixtures::UseFastClock();
            Game_SetFrameObserverForTests([] {
                static SampleRun::MenuRoad road;
                if (sInScene)
                {
                    return;
                }
                if (!road.Step())
                {
                    Fixtures::FastClockAdvance(kFrameMilliseconds);
                }
                else
                {
                    Fixtures::FastClockPaceInRealTime();
                    sFramesShown = 0;
                    sReverbOnInFrames = 0;
                    sInScene = true;
                }
            });
            // The run ends the process at the quit: the key thread reports before it asks for it.
            std::thread keys([] {
                // In the scene, with the level's music sounding, the hero walks left while the key
                // is held, until the movie has shown its frames and ended, giving the reverb back.
                std::size_t looked = 0;
                const bool ready = WaitFor("the scene with its music", [&looked] {
                    return sInScene.load() && CaptureSoundsSince(kCapture, looked);
                });
                const int reverbBefore = Settings::reverb.load() ? 1 : 0;
                PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_LEFT);
                const bool ended =
                    ready &&
                    WaitFor("the movie's frames", [] { return sFramesShown.load() >= Fixtures::kSampleMovieFrames; }) &&
                    WaitFor("the movie's end", [] { return Settings::reverb.load(); });
                const int reverbAfter = Settings::reverb.load() ? 1 : 0;
                // A little of the sound after the movie.
                const std::size_t heard = CapturedFrames(kCapture);
                if (ended)
                {
                    WaitFor("the sound after the movie",
                            [heard] { return CapturedFrames(kCapture) >= heard + kDeviceRate / 2; });
                }
                // The display area was read before the count that this thread has seen reach the end.
                std::printf("movie frames shown %d\nmovie last frame %d\nmovie reverb on in frames %d\n"
                            "reverb before %d\nreverb after %d\nmovie display uniform %d\n"
                            "movie display red %d\nmovie display green %d\nmovie display blue %d\n"
                            "capture at first frame %d\ncapture at last frame %d\n",
                            sFramesShown.load(), sLastFrame.load(), sReverbOnInFrames.load(), reverbBefore,
                            reverbAfter, sDisplayUniform.load() ? 1 : 0, sDisplayRgb[0].load(),
                            sDisplayRgb[1].load(), sDisplayRgb[2].load(),
                            static_cast<int>(sCaptureAtFirstFrame.load()), static_cast<int>(sCaptureAtLastFrame.load()));
                std::fflush(stdout);
                PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LEFT);
                PushQuit();
            });
            WinMain(nullptr, nullptr, "", 1);
            keys.join();
        },
        kRunLimitMs);
    ASSERT_TRUE(live.exited) << live.output;
    ASSERT_EQ(live.exitCode, 0) << live.output;
    ASSERT_EQ(Fixtures::FindLine(live.Lines(), "gave up waiting for"), -1) << live.output;

    EXPECT_EQ(Reported(live, "movie frames shown "), Fixtures::kSampleMovieFrames) << live.output;
    EXPECT_EQ(Reported(live, "reverb before "), 1) << live.output;
    EXPECT_EQ(Reported(live, "movie reverb on in frames "), 0) << live.output;
    EXPECT_EQ(Reported(live, "reverb after "), 1) << live.output;
    EXPECT_EQ(Reported(live, "movie last frame "), Fixtures::kSampleMovieFrames + 1) << "the lead audio frame counts";
    // The last frame fills the display and stays there, in its own colour to the precision of
    // video memory's pixels (5 bits a component).
    EXPECT_EQ(Reported(live, "movie display uniform "), 1) << live.output;
    const std::array<int, 3> last = MovieFrameRgb(Fixtures::kSampleMovieFrames);
    EXPECT_NEAR(Reported(live, "movie display red "), last[0], 8) << live.output;
    EXPECT_NEAR(Reported(live, "movie display green "), last[1], 8) << live.output;
    EXPECT_NEAR(Reported(live, "movie display blue "), last[2], 8) << live.output;

    // The movie's file holds 1 + 8 blocks of the tone, 1470 frames each (22050 / 15), but the
    // decoder gives audio for 8 frames in all, the lead block counting: the last frame writes
    // silence. The player ends when the play cursor has passed 8 blocks, so nothing of the tone
    // is cut: 8 * 1470 frames at 22050 a second, 0.533 s, are heard. The level's sounds, keyed off
    // for the movie, ring out under the first 0.3 s or so of it (the tone alone is heard for about
    // 0.25 s).
    // Counted from a block before the movie's first frame to a block past its last: the level's own
    // music before and after it may play a note of the tone's period, which is not the movie's.
    const std::vector<std::int16_t> captured = CaptureLeft(dir.path() / kCapture);
    const std::size_t heardBlocks = Fixtures::kSampleMovieFrames;
    const std::size_t blockFrames = Fixtures::kSampleMovieRate / 15;
    const std::size_t movieTone = heardBlocks * blockFrames * kDeviceRate / Fixtures::kSampleMovieRate;
    const std::size_t deviceBlock = blockFrames * kDeviceRate / Fixtures::kSampleMovieRate;
    const std::size_t first = static_cast<std::size_t>(Reported(live, "capture at first frame "));
    const std::size_t from = std::min(captured.size(), first > deviceBlock ? first - deviceBlock : 0);
    const std::size_t to = std::min(
        captured.size(), static_cast<std::size_t>(Reported(live, "capture at last frame ")) + deviceBlock);
    const std::vector<std::int16_t> left(captured.begin() + static_cast<std::ptrdiff_t>(from),
                                         captured.begin() + static_cast<std::ptrdiff_t>(std::max(from, to)));
    const std::size_t tone = ToneFrames(left);
    // Never the ninth block (within half a block), and at least two of the eight: an engine starved
    // on a loaded machine (sanitizers, tests side by side) paces the movie by the clock and the
    // device gets less of the tone.
    const std::size_t halfBlock = blockFrames * kDeviceRate / Fixtures::kSampleMovieRate / 2;
    EXPECT_LE(tone, movieTone + halfBlock) << "of " << left.size();
    EXPECT_GE(tone, movieTone / 4) << "of " << left.size();
}

// The recorded hero's x, frame by frame.
std::vector<std::int32_t> HeroXs(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::int32_t> xs;
    const std::vector<Fixtures::RecordAt> records = Fixtures::ReadRecords(bytes);
    for (std::size_t i = 0; i + 1 < records.size(); ++i)
    {
        if (records[i].tag == kObjectTypeTag && records[i + 1].tag == kLivingStatesTag &&
            (bytes[records[i].payloadOffset] | bytes[records[i].payloadOffset + 1] << 8) == kHeroType)
        {
            xs.push_back(static_cast<std::int32_t>(Fixtures::GetU32(bytes, records[i + 1].payloadOffset)));
        }
    }
    return xs;
}

TEST(MovieEndToEndTest, WhileRecordingTheTransitionShowsNoMovieAndThePlaybackStaysInStep)
{
    constexpr std::size_t kPressAt = 30;
    constexpr std::size_t kFramesAfterTheChange = 20;
    // The transition ends where the start camera begins.
    const std::int32_t startCameraLeft = Fixtures::SampleMovieTransitionRecord().right + 1;

    Fixtures::TempDir dir;
    WriteFolder(dir.path());

    // The keys go in step with the engine's frames, which the fast clock does not pace.
    const Fixtures::ChildResult live = Fixtures::RunInChild(
        dir.path(),
        [startCameraLeft] {
            Movie_SetFrameShownHook(OnMovieFrame);
            Lockstep::Install();
            Lockstep::StartScript([startCameraLeft] {
                if (!SampleRun::EnterScene())
                {
                    std::printf("the menu road never reached the scene\n");
                    PushQuit();
                    return;
                }
                SampleRun::WaitForFrame(kPressAt);
                PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_LEFT);
                Lockstep::WaitUntil([startCameraLeft] {
                    const auto heroes = Fixtures::ObjectsOfType<BaseZaduzGameObject>(MivoTypes::eJex_69);
                    return !heroes.empty() && heroes.front()->mPosX.fpValue < startCameraLeft * 0x10000;
                });
                Lockstep::WaitFrames(kFramesAfterTheChange);
                std::printf("movie frames shown %d\n", sFramesShown.load());
                std::fflush(stdout);
                PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LEFT);
                PushQuit();
            });
            WinMain(nullptr, nullptr, " -record=movie.rec -flush", 1);
        },
        120000);
    ASSERT_TRUE(live.exited) << live.output;
    ASSERT_EQ(live.exitCode, 0) << live.output;
    EXPECT_EQ(Reported(live, "movie frames shown "), 0) << live.output;
    const std::vector<std::int32_t> xs = HeroXs(Fixtures::ReadFileBytes(dir.path() / kRecording));
    ASSERT_FALSE(xs.empty());
    EXPECT_LT(xs.back(), startCameraLeft * 0x10000) << "the hero went on into the left camera";

    const Fixtures::ChildResult play =
        Fixtures::RunProgram(VANTIR_EXE, {std::string("-play=") + kRecording, "-fastest"}, dir.path());
    ASSERT_TRUE(play.exited) << play.output;
    EXPECT_EQ(play.exitCode, 0) << play.output;
    EXPECT_EQ(Fixtures::FindLine(play.Lines(), "de-sync"), -1) << play.output;
}

} // namespace

} // namespace MovieEndToEndTests
