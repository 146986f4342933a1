// Seeds of the QwV targets, from the fixture writer: whole movies (video only, video and audio with
// lead audio, audio only, update frames, a record larger than its half), single video parts (codes,
// escapes, update blocks, a frame past its code-word count) and single audio parts (residual
// escapes, companding, stereo and 8-bit).

#include "CorpusWriter.hpp"
#include "fixtures/Mivo/QwvFile.hpp"

namespace QwvCorpus {

namespace {

using Fixtures::QwvAudioFrame;
using Fixtures::QwvMovie;
using Fixtures::QwvSyntheticSamples;
using Fixtures::QwvSyntheticVideoPart;

// Each channel gets its own seed, so stereo channels differ: Channels(2, 40, 3) draws from seeds 3
// and 4. Every channel has the same number of samples.
std::vector<std::vector<std::int16_t>> Channels(int count, std::size_t samples, std::uint32_t seed)
{
    std::vector<std::vector<std::int16_t>> channels;
    for (int c = 0; c < count; ++c)
    {
        channels.push_back(QwvSyntheticSamples(samples, seed + c));
    }
    return channels;
}

std::vector<Fuzz::Seed> QwvFileSeeds()
{
    QwvMovie video;
    video.width = 48;
    video.height = 32;
    // Each frame pairs a video part with an audio part, left empty here. The parts must be made at
    // the movie's own 48x32.
    video.frames = {{QwvSyntheticVideoPart(48, 32, 1, false), {}}, {QwvSyntheticVideoPart(48, 32, 2, true), {}}};

    // A copy, so the audio added below stays out of the silent movie, which is used again for the
    // oversized record.
    QwvMovie both = video;
    both.hasAudio = true;
    // In the format values used here, bit 0 goes with stereo and bit 1 with 16-bit samples, so 0x3
    // is both and 0x0 is mono 8-bit.
    both.audioFormat = 0x3;
    // Matches the 40 samples per channel in every audio part below; change them together.
    both.audioFramesPerMovieFrame = 40;
    both.leadAudio = {QwvAudioFrame(Channels(2, 40, 3), false, 16), QwvAudioFrame(Channels(2, 40, 4), true, 16)};
    // Taken by reference, since the audio has to land in the movie's own frames.
    for (auto& frame : both.frames)
    {
        frame.audio = QwvAudioFrame(Channels(2, 40, 5), true, 16);
    }

    QwvMovie audioOnly;
    audioOnly.hasVideo = false;
    audioOnly.hasAudio = true;
    audioOnly.audioFormat = 0x0;
    audioOnly.audioFramesPerMovieFrame = 25;
    audioOnly.leadAudio = {QwvAudioFrame(Channels(1, 25, 6), false, 8)};
    audioOnly.frames = {{{}, QwvAudioFrame(Channels(1, 25, 7), false, 8)}};

    QwvMovie tooLarge = video;
    // Only this table entry differs from the plain video movie; the frames themselves stay small.
    tooLarge.tableOverrides[1] = 100000;

    return {
        {"video", Fixtures::QwvFileBytes(video)},
        {"video-and-audio", Fixtures::QwvFileBytes(both)},
        {"audio-only-8bit", Fixtures::QwvFileBytes(audioOnly)},
        {"record-larger-than-its-half", Fixtures::QwvFileBytes(tooLarge)},
    };
}

std::vector<std::uint8_t> VideoSeed(int width, int height, std::uint16_t capacity, const std::vector<std::uint8_t>& part)
{
    // Six head bytes, low byte first: width - 1, height - 1, capacity. 48x16 with 4000 gives 2F 00
    // 0F 00 A0 0F. A width or height of 0 would wrap to FF FF.
    std::vector<std::uint8_t> seed = {static_cast<std::uint8_t>(width - 1), static_cast<std::uint8_t>((width - 1) >> 8),
                                      static_cast<std::uint8_t>(height - 1), static_cast<std::uint8_t>((height - 1) >> 8),
                                      static_cast<std::uint8_t>(capacity), static_cast<std::uint8_t>(capacity >> 8)};
    seed.insert(seed.end(), part.begin(), part.end());
    return seed;
}

std::vector<Fuzz::Seed> QwvVideoSeeds()
{
    // Written by hand to put an explicit escape between the coded block and its end.
    Fixtures::QwvVideoWriter escapes(0);
    escapes.Block(3, false, {{0, 1}, {31, 1}, {0, 40}, {1, 18}});
    escapes.Escape(0x0C05);
    escapes.EndOfBlock();
    return {
        {"fresh-32x32", VideoSeed(32, 32, 4000, QwvSyntheticVideoPart(32, 32, 8, false))},
        {"update-48x16", VideoSeed(48, 16, 4000, QwvSyntheticVideoPart(48, 16, 9, true, 5))},
        {"codes-and-escape", VideoSeed(16, 16, 100, escapes.Finish())},
        {"past-the-code-word-count", VideoSeed(32, 32, 20, QwvSyntheticVideoPart(32, 32, 10, false))},
    };
}

std::vector<std::uint8_t> AudioSeed(std::uint8_t format, std::uint16_t samples, const std::vector<std::uint8_t>& part)
{
    // Three head bytes: the format, then the sample count low byte first, so 300 becomes 2C 01.
    std::vector<std::uint8_t> seed = {format, static_cast<std::uint8_t>(samples), static_cast<std::uint8_t>(samples >> 8)};
    seed.insert(seed.end(), part.begin(), part.end());
    return seed;
}

std::vector<Fuzz::Seed> QwvAudioSeeds()
{
    // The count in the head is passed separately from the part: two-samples asks for 2 where its
    // part is made from 3.
    return {
        {"mono-16bit", AudioSeed(0x2, 300, QwvAudioFrame(Channels(1, 300, 20), false, 16))},
        {"stereo-16bit-companded", AudioSeed(0x3, 200, QwvAudioFrame(Channels(2, 200, 21), true, 16))},
        {"stereo-8bit", AudioSeed(0x1, 100, QwvAudioFrame(Channels(2, 100, 22), false, 8))},
        {"two-samples", AudioSeed(0x2, 2, QwvAudioFrame(Channels(1, 3, 23), false, 16))},
    };
}

} // namespace

// The seed functions are local to this file, so their registrations must stay here too.
VANTIR_CORPUS_WRITER("qwv_file", QwvFileSeeds);
VANTIR_CORPUS_WRITER("qwv_video", QwvVideoSeeds);
VANTIR_CORPUS_WRITER("qwv_audio", QwvAudioSeeds);

} // namespace QwvCorpus
