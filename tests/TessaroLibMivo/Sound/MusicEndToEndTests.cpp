// A bank and a sequence from the fixture writer played through the real sound system, with SDL's
// disk driver capturing what the mixer hands to the device, on the live clock.
#include "TessaroLibCommon/Sound/MidiTestSupport.hpp"

#include "Sound/Sequencer.hpp"
#include "Sound/GameSound.hpp"
#include "Sound/SoundBank.hpp"
#include "fixtures/Common/ScopedEnv.hpp"
#include "fixtures/Common/SoundBank.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace MusicEndToEndTests {

namespace {

using Clock = std::chrono::steady_clock;

using Fixtures::ScopedEnv;

// Left channel of the 16-bit stereo capture.
std::vector<s16> LeftChannel(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<s16> left(bytes.size() / 4);
    for (std::size_t i = 0; i < left.size(); ++i)
    {
        std::memcpy(&left[i], bytes.data() + i * 4, 2);
    }
    return left;
}

// The first run of count frames in which no frame is silent, or empty.
std::vector<s16> SoundingRun(const std::vector<s16>& frames, std::size_t count)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        if (frames[i] == 0)
        {
            start = i + 1;
        }
        else if (i + 1 - start == count)
        {
            return {frames.begin() + static_cast<std::ptrdiff_t>(start), frames.begin() + static_cast<std::ptrdiff_t>(i + 1)};
        }
    }
    return {};
}

TEST(MusicEndToEndTest, AFixtureSequencePlaysTheBanksToneAtTheNotesPitch)
{
    Fixtures::TempDir dir;
    const Fixtures::ScopedWorkingDirectory cwd(dir.path());
    const std::filesystem::path capture = dir.path() / "capture.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", capture.c_str());
    MidiTests::ResetSpuVars();

    // A looping square wave of 100 frames at 44100 Hz, centred on note 60; the sequence plays 72.
    Fixtures::SoundsDat dat;
    const Fixtures::VabSample sample = dat.Add(Fixtures::SquareWave(4400, 100, 8000), true);
    dat.WriteInto(dir.path());
    Fixtures::VabTone tone;
    tone.centre = 60;
    std::vector<u8> header = Fixtures::VabHeaderBytes(0, 1, 1, {tone});
    const std::vector<u8> body = Fixtures::VabBodyBytes({sample});
    Fixtures::SeqWriter seq;
    seq.NoteOn(0, 0, 72, 127).NoteOff(4000, 0, 72).EndOfTrack(0);
    const std::vector<u8>& seqBytes = seq.bytes();

    SSInit_4FC230();
    SpuInitHot_4FC320();
    ASSERT_EQ(SsVabOpenHead_4FC620(header.data(), static_cast<u32>(header.size())), 0);
    SsVabTransBody_4FC840(body.data(), static_cast<u32>(body.size()), 0);
    ASSERT_EQ(sSoundDatIsNull_BD1CE8, 0);
    const s16 number = SsSeqOpen_4FD6D0(seqBytes.data(), 0, static_cast<u32>(seqBytes.size()));
    ASSERT_EQ(number, 0);
    SsSeqPlay_4FD900(0, 1, 1);

    // Half a second of the note: one octave up is a period of 50 output frames.
    constexpr std::size_t kWindow = 22050;
    std::vector<s16> run;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (run.empty() && Clock::now() < deadline)
    {
        SsSeqCalledTbyT_4FDC80();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        run = SoundingRun(LeftChannel(capture), kWindow);
    }
    const bool stillPlaying = SsIsEos_4FDA80(number, 0) == 1;
    SsSeqClose_4FD8D0(number);
    SsVabCloseAll();
    GetSoundAPI().mSsQuit();
    MidiTests::ResetSpuVars();

    ASSERT_EQ(run.size(), kWindow) << "the capture holds no half second of sound";
    EXPECT_TRUE(stillPlaying);
    std::size_t crossings = 0;
    for (std::size_t i = 1; i < run.size(); ++i)
    {
        crossings += (run[i - 1] < 0) != (run[i] < 0);
    }
    // Two sign changes per period of 50 frames.
    EXPECT_NEAR(static_cast<double>(crossings), 2.0 * kWindow / 50, 0.05 * 2.0 * kWindow / 50);
}

} // namespace

} // namespace MusicEndToEndTests
