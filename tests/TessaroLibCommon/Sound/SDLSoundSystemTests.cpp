// The sound system around the mixer: device start-up and shutdown, the callback in both modes,
// the render thread and the ring, and the voices' life while the audio side runs.
#include "Input/SoundSettings.hpp"
#include "Sound/Reverb.hpp"
#include "Sound/SDLSoundBuffer.hpp"
#include "Sound/SDLSoundSystem.hpp"
#include "Sound/SoundApi.hpp"
#include "Sound/SoundBufferDesc.hpp"
#include "Sound/SoundEntry.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/ScopedEnv.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace SDLSoundSystemTests {

namespace {

using Clock = std::chrono::steady_clock;
// Generous: the audio side may run slowly on a loaded machine or under a sanitizer.
constexpr auto kWaitLimit = std::chrono::seconds(60);

using Fixtures::ScopedEnv;

// Sets an atomic setting for the length of a scope and puts the old value back even when an ASSERT
// returns early. It keeps a reference, so the flag has to outlive it.
class ScopedFlag
{
public:
    ScopedFlag(std::atomic<bool>& flag, bool value) : mFlag(flag), mOld(flag.load()) { mFlag.store(value); }
    ~ScopedFlag() { mFlag.store(mOld); }

private:
    std::atomic<bool>& mFlag;
    bool mOld;
};

// The parameter is the value of latency_hack: with it the device callback mixes for itself,
// without it a render thread fills the ring that the callback reads from.
std::string ModeName(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "CallbackMixes" : "RenderThreadAndRing";
}

// Builds a 44100 Hz, 16-bit voice through the given system and fills its whole buffer. Stereo
// samples are given interleaved, so 256 values make 128 stereo frames.
SDLSoundBuffer* NewVoice(SDLSoundSystem& system, const std::vector<s16>& samples, bool stereo)
{
    tWAVEFORMATEX format{};
    SND_Init_WaveFormatEx_4EEA00(&format, 44100, 16, stereo ? 1 : 0);
    // The descriptor points at the local format, which therefore has to live through
    // CreateSoundBuffer.
    SoundBufferDesc desc{kSoundBufferDescSize, kSoundBufferDescFlagsNew,
                         static_cast<u32>(samples.size() * sizeof(s16)), 0, &format};
    SDLSoundBuffer* voice = nullptr;
    EXPECT_EQ(system.CreateSoundBuffer(&desc, &voice), 0);
    voice->CopyIntoSamples(0, reinterpret_cast<const u8*>(samples.data()), desc.dwBufferBytes);
    return voice;
}

// Compares addresses and does not read through the pointer, so it may be asked about a voice that
// has already been destroyed, as the failed-start test does.
bool InActiveList(const SDLSoundBuffer* voice)
{
    for (const auto& slot : sActiveVoices)
    {
        if (slot.load() == voice)
        {
            return true;
        }
    }
    return false;
}

// Compares pointers only: the audio side may be deleting any of these voices meanwhile.
s32 SlotsHoldingAnyOf(const std::unordered_set<const SDLSoundBuffer*>& voices)
{
    s32 count = 0;
    for (const auto& slot : sActiveVoices)
    {
        count += voices.count(slot.load()) ? 1 : 0;
    }
    return count;
}

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

class SDLSoundSystemModeTest : public ::testing::TestWithParam<bool>
{
};

// The request for 22050 and 8 is overruled: the device opens at 44100 with two channels, and its
// format shows as 0x8010 in the spec and as 32784 in the log.
TEST_P(SDLSoundSystemModeTest, InitOpensTheFixedFormatWhateverIsAskedAndReleaseTearsDown)
{
    // SDL reads the driver name from the environment when its audio starts, so this has to come
    // before Init.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ScopedFlag mode(Settings::latency_hack, GetParam());
    Fixtures::LogCapture log;

    // On the heap because Release deletes the object, as the log lines below confirm: the
    // destructor runs between Release's enter and exit lines. After Release the pointer must not
    // be used.
    auto* system = new SDLSoundSystem();
    system->Init(22050, 8, 0);
    ASSERT_TRUE(system->mInitialised);
    EXPECT_NE(system->mDevice, 0u);
    EXPECT_EQ(system->mSpec.mFormat, 0x8010u);
    EXPECT_EQ(system->mSpec.mChannels, 2);
    EXPECT_EQ(system->mSpec.mFrequency, 44100);
    EXPECT_EQ(system->mRing.Capacity(), 4097u) << "room for 4096 frames";
    EXPECT_EQ(system->mRenderThread != nullptr, !GetParam()) << "a render thread only without latency_hack";
    EXPECT_EQ(Reverb_LineLengthsForTests().size(), 24u);

    EXPECT_EQ(system->Release(), 0);
    EXPECT_TRUE(Reverb_LineLengthsForTests().empty()) << "the destructor clears the reverb";

    const std::vector<std::string> expected = {
        "SDL Audio Driver 0 ",
        "-----------------------------",
        "Audio Device opened, got specs:",
        "Channels: 2 nFormat: 32784 nFreq: 44100",
        "Driver: dummy",
        "-----------------------------",
        "[ENTER] SDLSoundSystem::Release",
        "[ENTER] SDLSoundSystem::~SDLSoundSystem",
        "[EXIT]  SDLSoundSystem::~SDLSoundSystem",
        "[EXIT]  SDLSoundSystem::Release",
    };
    const std::vector<std::string> lines = log.Lines();
    // The log may hold other lines between the expected ones, but each text is only looked for
    // after the previous match, which checks the order.
    size_t at = 0;
    for (const std::string& text : expected)
    {
        while (at < lines.size() && lines[at].find(text) == std::string::npos)
        {
            ++at;
        }
        ASSERT_LT(at, lines.size()) << "missing, or out of order: " << text;
        // Stepping past the match makes the two equal rows of dashes match two different log
        // lines.
        ++at;
    }
}

// Runs each TEST_P of this suite once with false and once with true, including those written
// further down.
INSTANTIATE_TEST_SUITE_P(BothModes, SDLSoundSystemModeTest, ::testing::Bool(), ModeName);

TEST(SDLSoundSystemTest, AFailedStartLeavesAWorkingObjectAndReleaseDestroysReleasedVoices)
{
    // An unknown driver name makes SDL_Init itself fail, so the start ends before a device is
    // opened.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-audio-driver");
    Fixtures::LogCapture log;

    auto* system = new SDLSoundSystem();
    system->Init(22050, 16, 1);
    EXPECT_FALSE(system->mInitialised);
    EXPECT_EQ(system->mDevice, 0u);
    EXPECT_EQ(system->mRenderThread, nullptr);
    EXPECT_TRUE(log.Contains("SDL_Init(SDL_INIT_AUDIO) failed ")) << "the log names the failure";

    // Voices still work, but nothing mixes them: the released one would stay in the table.
    SDLSoundBuffer* released = NewVoice(*system, std::vector<s16>(64, 100), false);
    SDLSoundBuffer* kept = NewVoice(*system, std::vector<s16>(64, 100), false);
    EXPECT_EQ(kept->Play(0, 0, 1), 0);
    // This only marks the voice. With no audio side to run, the table holds it until the system's
    // Release clears out released voices.
    EXPECT_EQ(released->Release(), 0);
    ASSERT_TRUE(InActiveList(released));

    EXPECT_EQ(system->Release(), 0);
    EXPECT_FALSE(InActiveList(released));
    EXPECT_TRUE(InActiveList(kept)) << "a voice its owner still holds is left alone";
    EXPECT_TRUE(log.Contains("[EXIT]  SDLSoundSystem::Release"));
    // Nothing else would remove this voice now that the system is gone.
    kept->Destroy();
}

// Here SDL_Init succeeds and only opening the device fails, a later step than in the previous test
// and one with its own log text.
TEST(SDLSoundSystemTest, AFailedDeviceOpenLogsSdlsReason)
{
    // The disk driver cannot write into a folder that does not exist.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", "/no-such-folder/for-audio/capture.raw");
    Fixtures::LogCapture log;

    auto* system = new SDLSoundSystem();
    system->Init(44100, 16, 1);
    EXPECT_FALSE(system->mInitialised);
    EXPECT_EQ(system->mDevice, 0u);
    EXPECT_TRUE(log.Contains("Couldn't open SDL audio: "));
    EXPECT_FALSE(log.Contains("Audio Device opened, got specs:"));
    EXPECT_EQ(system->Release(), 0);
}

// The API keeps track of the entries given to mNew, so they must outlive both device sessions:
// mSsQuit clears their device buffers and the next mCreateDS fills them in again.
TEST(SDLSoundSystemTest, ARestartGivesEveryLoadedSampleItsVoiceAndDataBack)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(GetSoundAPI().mCreateDS(22050, 16, 1), 0);

    // Slots 0 to 3 loaded, then 0 freed: three samples in slots 1, 2 and 3. (Slot 2's index + 1
    // equals the count, which must not end the walk before slot 3.)
    SoundEntry entries[4]{};
    std::vector<std::vector<s16>> data;
    for (s32 i = 0; i < 4; i++)
    {
        // Each slot gets its own length and value, such as 110 samples of 2000 in slot 1, so a
        // voice given to the wrong slot shows up.
        data.emplace_back(100 + i * 10, static_cast<s16>(1000 * (i + 1)));
        ASSERT_EQ(GetSoundAPI().mNew(&entries[i], static_cast<s32>(data[i].size()), 44100, 16, 0), 0);
        ASSERT_EQ(GetSoundAPI().mLoad(&entries[i], data[i].data(), static_cast<s32>(data[i].size())), 0);
    }
    ASSERT_EQ(GetSoundAPI().mFree(&entries[0]), 0);
    ASSERT_EQ(sLoadedSoundsCount_BBC394, 3);

    GetSoundAPI().mSsQuit();
    EXPECT_EQ(entries[3].mDeviceBuffer, nullptr);

    ASSERT_EQ(GetSoundAPI().mCreateDS(22050, 16, 1), 0);
    ASSERT_TRUE(sDSound_BBC344->mInitialised);
    for (const s32 i : {1, 2, 3})
    {
        SDLSoundBuffer* voice = entries[i].mDeviceBuffer;
        ASSERT_NE(voice, nullptr) << "slot " << i;
        ASSERT_EQ(voice->SampleByteCount(), data[i].size() * 2) << "slot " << i;
        EXPECT_EQ(std::memcmp(voice->GetBuffer(), data[i].data(), data[i].size() * 2), 0) << "slot " << i;
    }

    for (const s32 i : {1, 2, 3})
    {
        EXPECT_EQ(GetSoundAPI().mFree(&entries[i]), 0);
    }
    GetSoundAPI().mSsQuit();
}

// ---------------------------------------------------------------------------------------------
// The callback

TEST(SDLSoundSystemTest, ACallbackWithoutBytesTouchesNothing)
{
    ScopedFlag mode(Settings::latency_hack, false);
    // Init is not called, so no device or thread exists and the test makes the callbacks itself.
    // The object lives on the stack, so Release, which deletes it, must not be called.
    SDLSoundSystem system;
    system.mRing.Resize(SDLSoundSystem::kRingFrames);
    const std::vector<u32> ready(100, 0x00050005);
    ASSERT_TRUE(system.mRing.Write(ready.data(), ready.size()));

    for (const s32 bytes : {0, -4})
    {
        std::vector<u8> stream(16, 0xAB);
        system.AudioCallBack(stream.data(), bytes);
        EXPECT_EQ(stream, std::vector<u8>(16, 0xAB)) << bytes;
        EXPECT_EQ(system.mRing.AvailableToRead(), 100u) << bytes;
    }
}

TEST(SDLSoundSystemTest, ACallbackTakesWholeRequestsFromTheRingOrGivesSilence)
{
    ScopedFlag mode(Settings::latency_hack, false);
    SDLSoundSystem system;
    system.mRing.Resize(SDLSoundSystem::kRingFrames);
    std::vector<u32> ready(600);
    for (size_t i = 0; i < ready.size(); i++)
    {
        // Numbers the frames from 1 in both channels, the first being 0x00010001, so no ready
        // frame looks like silence and a shifted read is noticed.
        ready[i] = static_cast<u32>(i + 1) * 0x10001u;
    }
    ASSERT_TRUE(system.mRing.Write(ready.data(), ready.size()));

    {
        Fixtures::LogCapture log;
        std::vector<u8> stream(1000 * 4, 0xAB);
        // 1000 frames are asked for and 600 are ready. A request is served whole or not at all, so
        // nothing leaves the ring.
        system.AudioCallBack(stream.data(), static_cast<s32>(stream.size()));
        EXPECT_EQ(stream, std::vector<u8>(stream.size(), 0)) << "silence for the whole request";
        EXPECT_TRUE(log.Contains("Audio buffer underflow!"));
        EXPECT_TRUE(log.Contains("Ring buffer read failure!"));
        EXPECT_EQ(system.mRing.AvailableToRead(), 600u) << "the ready frames wait for the next call";
    }
    {
        Fixtures::LogCapture log;
        std::vector<u8> stream(600 * 4, 0xAB);
        system.AudioCallBack(stream.data(), static_cast<s32>(stream.size()));
        EXPECT_EQ(std::memcmp(stream.data(), ready.data(), stream.size()), 0);
        EXPECT_TRUE(log.Lines().empty());
    }
    {
        // An empty ring is not an underflow, only a failed read.
        Fixtures::LogCapture log;
        std::vector<u8> stream(256 * 4, 0xAB);
        system.AudioCallBack(stream.data(), static_cast<s32>(stream.size()));
        EXPECT_EQ(stream, std::vector<u8>(stream.size(), 0));
        EXPECT_FALSE(log.Contains("Audio buffer underflow!"));
        EXPECT_TRUE(log.Contains("Ring buffer read failure!"));
    }
}

// ---------------------------------------------------------------------------------------------
// Both modes give the same frames

// A mix that exercises what the mixer does over time: linear interpolation at half speed, a pan,
// a stereo voice, a volume ramp, a voice that ends part-way through a call, and the reverb.
std::vector<SDLSoundBuffer*> StartMixOfVoices(SDLSoundSystem& system)
{
    std::vector<s16> ramp(300);
    for (size_t i = 0; i < ramp.size(); i++)
    {
        // i * 97 % 2000 lies between 0 and 1999, so the samples stay within -1000 to 999, and
        // neighbours differ, which makes interpolation visible.
        ramp[i] = static_cast<s16>(static_cast<s32>(i * 97 % 2000) - 1000);
    }
    std::vector<s16> stereo(2 * 150);
    for (size_t i = 0; i < stereo.size(); i++)
    {
        stereo[i] = static_cast<s16>(i % 2 ? 3000 - static_cast<s32>(i) : static_cast<s32>(i) * 7);
    }

    std::vector<SDLSoundBuffer*> voices;
    SDLSoundBuffer* slow = NewVoice(system, ramp, false);
    slow->SetVolume(100);
    slow->SetFrequency(22050);
    slow->SetPan(-4000);
    slow->Play(0, 0, 1);
    voices.push_back(slow);

    SDLSoundBuffer* both = NewVoice(system, stereo, true);
    both->SetVolume(127);
    both->Play(0, 0, 1);
    voices.push_back(both);

    SDLSoundBuffer* fading = NewVoice(system, std::vector<s16>(500, 20000), false);
    fading->SetVolume(127);
    // The first setting applies at once and the second one step per frame, so this voice fades
    // from 127 to 0 over its first 127 frames.
    fading->SetVolume(0);
    fading->Play(0, 0, 1);
    voices.push_back(fading);

    SDLSoundBuffer* once = NewVoice(system, std::vector<s16>(1500, -12000), false);
    once->SetVolume(90);
    // 33075 / 44100 = 0.75 source frames per output frame, so 1500 samples last 2000 frames and
    // end inside the second call of 1024 frames.
    once->SetFrequency(33075);
    once->Play(0, 0, 0);
    voices.push_back(once);
    return voices;
}

// Mixes the same voices in one of the two modes and returns the frames the callbacks delivered.
// There is no Init and so no device: the function sets up the reverb, the ring and the thread by
// hand and plays SDL's part by calling AudioCallBack itself.
std::vector<u32> MixThroughCallbacks(bool latencyHack, s32 calls, s32 framesPerCall)
{
    ScopedFlag mode(Settings::latency_hack, latencyHack);
    ScopedFlag reverb(Settings::reverb, true);
    auto* system = new SDLSoundSystem();
    Reverb_Init(SDLSoundSystem::kFrequency);
    // All voices play before the render thread starts; otherwise its first frames could be mixed
    // with only some of them.
    std::vector<SDLSoundBuffer*> voices = StartMixOfVoices(*system);
    if (!latencyHack)
    {
        system->mRing.Resize(SDLSoundSystem::kRingFrames);
        system->mRenderThread = std::make_unique<std::thread>(&SDLSoundSystem::RenderAudioThread, system);
    }

    std::vector<u32> mixed;
    for (s32 call = 0; call < calls; call++)
    {
        if (!latencyHack)
        {
            const auto deadline = Clock::now() + kWaitLimit;
            // A ring that is short of frames answers with silence, which would look like a
            // difference between the modes. The wait can be met, as a call takes 1024 frames and
            // the ring has room for 4096; the deadline keeps a stalled thread from hanging the
            // test.
            while (system->mRing.AvailableToRead() < static_cast<u64>(framesPerCall) && Clock::now() < deadline)
            {
                std::this_thread::yield();
            }
        }
        std::vector<u32> stream(framesPerCall, 0xDEADBEEF);
        system->AudioCallBack(reinterpret_cast<u8*>(stream.data()), framesPerCall * 4);
        mixed.insert(mixed.end(), stream.begin(), stream.end());
    }

    if (system->mRenderThread)
    {
        // The thread uses the system and the voices, so it is stopped and joined before either is
        // let go.
        system->mStopFlag.store(true);
        system->mRenderThread->join();
    }
    for (SDLSoundBuffer* voice : voices)
    {
        voice->Release();
    }
    // With the thread gone nothing mixes any more, so it is this call that destroys the voices
    // released above.
    system->Release();
    return mixed;
}

TEST(SDLSoundSystemTest, TheRenderThreadAndTheRingGiveTheFramesTheCallbackMixes)
{
    // 9 * 1024 = 9216 frames are more than twice what the ring holds, so its positions wrap during
    // the run.
    constexpr s32 kCalls = 9;
    constexpr s32 kFrames = 1024;
    const std::vector<u32> direct = MixThroughCallbacks(true, kCalls, kFrames);
    const std::vector<u32> ahead = MixThroughCallbacks(false, kCalls, kFrames);
    ASSERT_EQ(direct.size(), static_cast<size_t>(kCalls * kFrames));
    ASSERT_EQ(ahead.size(), direct.size());
    // Guards against a pass in which both modes give nothing but silence.
    size_t audible = 0;
    size_t firstDifference = direct.size();
    for (size_t i = 0; i < direct.size(); i++)
    {
        audible += direct[i] != 0 ? 1 : 0;
        if (firstDifference == direct.size() && direct[i] != ahead[i])
        {
            firstDifference = i;
        }
    }
    EXPECT_GT(audible, direct.size() / 2) << "the voices were mixed";
    EXPECT_EQ(firstDifference, direct.size()) << "the two modes differ first at frame " << firstDifference;
}

// ---------------------------------------------------------------------------------------------
// Voices change while the audio side runs (this is what the thread-sanitizer run is for)

TEST_P(SDLSoundSystemModeTest, VoicesChangeOnTheMainThreadWhileTheAudioSideMixes)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ScopedFlag mode(Settings::latency_hack, GetParam());
    ScopedFlag reverb(Settings::reverb, true);
    auto* system = new SDLSoundSystem();
    system->Init(22050, 16, 1);
    ASSERT_TRUE(system->mInitialised);

    std::vector<s16> block(256);
    std::vector<SDLSoundBuffer*> live;
    // An address may be reused once the mixer has deleted a voice; the set then holds one entry
    // for both, which is enough for asking whether a slot is still occupied.
    std::unordered_set<const SDLSoundBuffer*> created;
    for (s32 round = 0; round < 3000; round++)
    {
        for (size_t i = 0; i < block.size(); i++)
        {
            block[i] = static_cast<s16>((round * 31 + static_cast<s32>(i) * 17) % 4000 - 2000);
        }
        SDLSoundBuffer* voice = NewVoice(*system, block, round % 5 == 0);
        voice->SetVolume(round % 128);
        voice->SetFrequency(11025 + (round * 977) % 80000);
        voice->SetPan((round * 313) % 20001 - 10000);
        voice->Play(0, 0, round % 3 == 0 ? 1 : 0);
        live.push_back(voice);
        created.insert(voice);

        SDLSoundBuffer* copy = nullptr;
        // Picks from live, so only voices that have not been released are touched from this
        // thread.
        live[round % live.size()]->Duplicate(&copy);
        copy->SetCurrentPosition((round * 8) % 256);
        copy->Play(0, 0, 1);
        live.push_back(copy);
        created.insert(copy);

        // Streaming into a buffer that a playing duplicate shares.
        SDLSoundBuffer* streamed = live[(round * 7) % live.size()];
        // Offsets go in steps of 64 up to 448, where 128 bytes reach past the buffer's 512 and are
        // clipped.
        streamed->CopyIntoSamples(static_cast<u32>((round * 64) % 512), reinterpret_cast<const u8*>(block.data()), 128);
        streamed->ClearSamples(static_cast<u32>((round * 32) % 512), 64);
        u32 status = 0;
        streamed->GetStatus(&status);
        u32 play = 0;
        u32 write = 0;
        streamed->GetCurrentPosition(&play, &write);
        if (round % 4 == 0)
        {
            streamed->Stop();
        }

        while (live.size() > 48)
        {
            // Once released, the voice may be deleted by the audio side at any moment, so its
            // pointer leaves the list at once.
            live.front()->Release();
            live.erase(live.begin());
        }
        if (round % 20 == 0)
        {
            // Leave the audio side time to mix between the bursts.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    for (SDLSoundBuffer* voice : live)
    {
        voice->Release();
    }

    // The mixer destroys released voices: once they are gone it has run over all of them.
    const auto deadline = Clock::now() + kWaitLimit;
    while (SlotsHoldingAnyOf(created) != 0 && Clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(SlotsHoldingAnyOf(created), 0);
    EXPECT_EQ(system->Release(), 0);
}

// ---------------------------------------------------------------------------------------------
// A sample slot played through the device table reaches SDL's device

std::vector<u32> ReadFrames(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // SDL may still be writing, so a last frame that is only partly in the file is dropped: 4002
    // bytes give 1000 frames.
    std::vector<u32> frames(bytes.size() / 4);
    std::memcpy(frames.data(), bytes.data(), frames.size() * 4);
    return frames;
}

TEST_P(SDLSoundSystemModeTest, ALoopingSlotAtFullVolumeReachesTheDeviceAtTheMixLevel)
{
    Fixtures::TempDir dir;
    const std::filesystem::path capture = dir.path() / "capture.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", capture.c_str());
    ScopedFlag mode(Settings::latency_hack, GetParam());
    // Echoes would add to the looping sample and change its level.
    ScopedFlag reverb(Settings::reverb, false);

    ASSERT_EQ(GetSoundAPI().mCreateDS(22050, 16, 1), 0);
    ASSERT_NE(sDSound_BBC344, nullptr);
    ASSERT_TRUE(sDSound_BBC344->mInitialised);

    constexpr s32 kFrames = 2000;
    // With a constant sample neither the loop point nor the position within it changes the level.
    const std::vector<s16> constant(kFrames, 1000);
    SoundEntry entry{};
    ASSERT_EQ(GetSoundAPI().mNew(&entry, kFrames, 44100, 16, 0), 0);
    ASSERT_EQ(GetSoundAPI().mLoad(&entry, constant.data(), kFrames), 0);
    ASSERT_EQ(GetSoundAPI().mPlayEx(&entry, 127, 127, 1.0f, nullptr, 1, 0), 0);

    // Volume step 127 * 15240 >> 14 = 118: 1000 * 118 / 127 = 929 on both sides, mixed at
    // 45/128: 929 * 45 / 128 = 326.
    constexpr u32 kExpected = (326u << 16) | 326u;
    const auto deadline = Clock::now() + kWaitLimit;
    std::vector<u32> frames;
    auto countExpected = [&] { return std::count(frames.begin(), frames.end(), kExpected); };
    while (countExpected() < 44100 / 4 && Clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        frames = ReadFrames(capture);
    }

    EXPECT_EQ(GetSoundAPI().mFree(&entry), 0);
    GetSoundAPI().mSsQuit();
    EXPECT_EQ(sDSound_BBC344, nullptr);

    ASSERT_GE(countExpected(), 44100 / 4) << "a quarter of a second of the looping sample";
    // Nothing but silence and the sample's level: no frame is torn or mixed at another level.
    // (The render thread may fall behind on a loaded machine, which gives silent callbacks.)
    const auto other = std::find_if(frames.begin(), frames.end(), [](u32 frame) { return frame != 0 && frame != kExpected; });
    // The message is only built on failure, so other is not read through when it is the end of the
    // frames.
    EXPECT_EQ(other, frames.end()) << "frame " << (other - frames.begin()) << " is " << std::hex << *other;
}

} // namespace

} // namespace SDLSoundSystemTests
