/*
 * Checks the movie decoder as its callers use it: open a file, read records, decode video and
 * audio, free. Movies are built in memory by the fixture and served through its own file
 * functions, which can also be told to fail from a given read on; one test goes through the real
 * file layer instead. Reading runs one record ahead of decoding, so callers make one extra read
 * call before the first frame is ready. Decoded coefficients stay in the decoder between frames,
 * and a frame may change only a part of them.
 */
#include "Movie/Quernel.hpp"

#include "IO/FileIO.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/QwvFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace QuernelTests {

namespace {

using namespace Fixtures;

// A grey frame: every block only its DC, the luma DCs giving grey 128 + dc / 4.
struct Opened
{
    Quernel* decoder = nullptr;
    s32 error = -1;
    const Quernel_Header* header = nullptr;
    const Quernel_VideoHeader* video = nullptr;
    const Quernel_AudioHeader* audio = nullptr;

    // Registers the movie's bytes under the name before opening it, since the open call looks the
    // name up. The struct owns the decoder and frees it in its destructor, so it must not be
    // copied.
    explicit Opened(const QwvMovie& movie, const char* name = "m.qwv")
    {
        SetQwvMemoryFile(name, QwvFileBytes(movie));
        decoder = Quernel_Alloc_4EAB80(QwvMemoryFileOps(), name, &header, &video, &audio, &error);
    }
    ~Opened() { Quernel_DeAlloc_4EAC00(decoder); }
};

QwvMovie VideoMovie(int frames)
{
    QwvMovie movie;
    movie.width = 32;
    movie.height = 16;
    for (int i = 0; i < frames; ++i)
    {
        // A DC of 4 * i raises the grey by i, so the picture itself tells which frame was decoded.
        movie.frames.push_back({QwvFlatFrame(32, 16, 4 * i), {}});
    }
    return movie;
}

TEST(QuernelOpenTest, Errors)
{
    struct Case
    {
        const char* name;
        std::function<void(QwvMovie&)> change;
        std::size_t failReadFrom; // 0: reads do not fail
        s32 error;
        const char* line;
    };
    // Each row changes one thing in a movie that otherwise opens. The magic needs its fourth byte
    // pushed separately, because assigning a string literal stops at the zero byte. Failing from
    // read 2 lets the magic through and stops at the header.
    const Case cases[] = {
        {"wrong magic", [](QwvMovie& m) { m.magic = "QWX"; m.magic.push_back('\0'); }, 0, kQuernelErrorMagic,
         "not a QwV movie"},
        {"version 2", [](QwvMovie& m) { m.version = 2; }, 0, kQuernelErrorVersion, "version 2 is not 1"},
        {"frame rate 0", [](QwvMovie& m) { m.framesPerSecond = 0; }, 0, kQuernelErrorBadHeader, "frame rate 0"},
        {"width 0", [](QwvMovie& m) { m.width = 0; }, 0, kQuernelErrorBadHeader, "picture size out of range"},
        {"height 1025", [](QwvMovie& m) { m.height = 1025; }, 0, kQuernelErrorBadHeader, "picture size out of range"},
        {"huge video part", [](QwvMovie& m) { m.largestVideoPart = 0xFFFFFFF0u; }, 0, kQuernelErrorBadHeader,
         "video buffer sizes too large"},
        {"huge audio frames", [](QwvMovie& m) {
             m.hasAudio = true;
             m.audioFramesPerMovieFrame = 0x7FFFFFFF;
         }, 0, kQuernelErrorBadHeader, "audio buffer sizes too large"},
        {"table longer than the file", [](QwvMovie& m) { m.frameCount = 1000000; }, 0, kQuernelErrorOpenOrRead,
         "cannot read the frame-size table"},
        {"header read fails", [](QwvMovie&) {}, 2, kQuernelErrorOpenOrRead, "cannot read the header"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QwvMovie movie = VideoMovie(2);
        c.change(movie);
        SetQwvMemoryFile("bad.qwv", QwvFileBytes(movie));
        FailQwvMemoryReadsFrom(c.failReadFrom);
        LogCapture log;
        s32 error = -1;
        // Starts as a non-null dummy so that the null check below proves the failed open cleared
        // it.
        const Quernel_Header* header = reinterpret_cast<const Quernel_Header*>(1);
        EXPECT_EQ(Quernel_Alloc_4EAB80(QwvMemoryFileOps(), "bad.qwv", &header, nullptr, nullptr, &error), nullptr);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(header, nullptr);
        EXPECT_TRUE(log.Contains(std::string("bad.qwv: ") + c.line));
        // A failed open has to close the file itself, as the caller gets no decoder to free.
        EXPECT_EQ(QwvMemoryOpenStreams(), 0u);
    }
    s32 error = -1;
    // No file was registered under this name; a missing file gives the same error code as a failed
    // read.
    EXPECT_EQ(Quernel_Alloc_4EAB80(QwvMemoryFileOps(), "absent.qwv", nullptr, nullptr, nullptr, &error), nullptr);
    EXPECT_EQ(error, kQuernelErrorOpenOrRead);
}

TEST(QuernelOpenTest, HeadersAndSizes)
{
    QwvMovie movie = VideoMovie(3);
    // The frames were built for 32 by 16, which does not matter here because nothing is decoded.
    movie.width = 40;
    movie.height = 20;
    movie.hasAudio = true;
    movie.audioFormat = kQuernelStereo;
    movie.audioFramesPerMovieFrame = 5;
    movie.leadAudio = {std::vector<u8>(9, 1)};
    for (auto& f : movie.frames)
    {
        f.audio = std::vector<u8>(7, 2);
    }
    movie.largestVideoPart = 100;
    const Opened o(movie);
    ASSERT_NE(o.decoder, nullptr);
    EXPECT_EQ(o.error, kQuernelOk);
    EXPECT_EQ(o.header->mFrameCount, 3u);
    EXPECT_EQ(o.header->mFramesPerSecond, 15u);
    EXPECT_EQ(o.video->mWidth, 40u);
    EXPECT_EQ(o.audio->mLeadFrames, 1u);
    // Macroblocks are 16 pixels wide and high, and partial ones count: 40 / 16 rounds up to 3 and
    // 20 / 16 to 2.
    EXPECT_EQ(o.decoder->mMacroblocksAcross, 3);
    EXPECT_EQ(o.decoder->mMacroblocksDown, 2);
    EXPECT_EQ(o.decoder->mChannels, 2);
    EXPECT_EQ(o.decoder->mBitsPerSample, 8);
    // The 9 is the lead record's audio, which is larger than the 7 bytes of a frame: 8 + 100 + 9 =
    // 117, so 118.
    EXPECT_EQ(o.decoder->mHalfSize, 8u + 100u + 9u + 1u); // rounded up to even
    EXPECT_EQ(o.decoder->mReadBuffer.size(), 2u * o.decoder->mHalfSize);
    // Six blocks of 64 coefficients for each of the 3 by 2 macroblocks.
    EXPECT_EQ(o.decoder->mCoefficients.size(), 3u * 2u * 6u * 64u);
    EXPECT_EQ(o.decoder->mFrameSizes.size(), 4u);
}

TEST(QuernelReadTest, ExactlyFFramesInOrder)
{
    for (const int frames : {1, 3})
    {
        SCOPED_TRACE(frames);
        const Opened o(VideoMovie(frames));
        ASSERT_NE(o.decoder, nullptr);
        std::vector<u16> picture(640 * 480, 0);
        // This call only reads the first record. Each later success makes one frame ready to
        // decode, so F frames give F + 1 successes and then false.
        EXPECT_TRUE(Quernel_ReadNextFrame_4EAC20(o.decoder));
        int decoded = 0;
        while (Quernel_ReadNextFrame_4EAC20(o.decoder))
        {
            Quernel_DecodeVideoFrame_4EAC40(o.decoder, picture.data());
            // Frame i is grey 128 + i.
            EXPECT_EQ(picture[0], QwvGrey(128 + decoded));
            // The picture is drawn at twice its size, so 32 by 16 ends at pixel (63, 31) of the
            // 640-wide buffer.
            EXPECT_EQ(picture[31 * 640 + 63], QwvGrey(128 + decoded));
            ++decoded;
        }
        EXPECT_EQ(decoded, frames);
        EXPECT_EQ(o.decoder->mVideoFramesDecoded, static_cast<u32>(frames));
    }
}

TEST(QuernelReadTest, RecordFailures)
{
    struct Case
    {
        const char* name;
        std::function<void(QwvMovie&)> change;
        int goodCalls; // successful reads before the failure
        const char* line;
    };
    // A record's size is checked when it is read, so the bad second record fails the second call.
    // The video length inside a record is checked when the record becomes current, so a bad first
    // record also fails only the second call.
    const Case cases[] = {
        {"record larger than its half", [](QwvMovie& m) { m.tableOverrides[1] = 5000; }, 1, "is larger than its half"},
        {"video part longer than its record", [](QwvMovie& m) {
             m.hasAudio = true;
             m.audioFramesPerMovieFrame = 4;
             m.frames[0].audio = {1, 2, 3};
             m.tableOverrides[0] = static_cast<u32>(m.frames[0].video.size()) - 1; // V stays
         }, 1, "is longer than its record"},
        {"read of the third record fails", [](QwvMovie&) {}, 2, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QwvMovie movie = VideoMovie(4);
        c.change(movie);
        const Opened o(movie);
        ASSERT_NE(o.decoder, nullptr);
        // Has to come after the open, which needs its own four reads to succeed.
        if (!c.line)
        {
            // Magic, header, video header, table: four reads at open, then one per record.
            FailQwvMemoryReadsFrom(4 + 3);
        }
        LogCapture log;
        int calls = 0;
        // With four frames an undisturbed movie would give five successful calls, so a lower count
        // shows where the failure struck.
        while (Quernel_ReadNextFrame_4EAC20(o.decoder))
        {
            ++calls;
        }
        EXPECT_EQ(calls, c.goodCalls);
        if (c.line)
        {
            EXPECT_TRUE(log.Contains(c.line));
        }
    }
}

TEST(QuernelDecodeTest, UpdateBlocksAndUnreachedMacroblocks)
{
    QwvMovie movie;
    movie.width = 32;
    movie.height = 16;
    QwvVideoWriter first(1);
    for (int m = 0; m < 2; ++m)
    {
        // A macroblock holds its two chroma blocks first and then four luma blocks, so luma starts
        // at block 2.
        first.Block(0, false, {});
        first.Block(0, false, {});
        for (int b = 0; b < 4; ++b)
        {
            first.Block(40, false, {{0, 2}});
        }
    }
    // Second frame: the first macroblock's blocks update (+3 on the same coefficient, DC 0), then
    // the frame ends; the second macroblock is not reached.
    QwvVideoWriter second(1);
    second.Block(0, true, {});
    second.Block(0, true, {});
    for (int b = 0; b < 4; ++b)
    {
        second.Block(0, true, {{0, 3}});
    }
    movie.frames = {{first.Finish(), {}}, {second.Finish(), {}}};
    const Opened o(movie);
    ASSERT_NE(o.decoder, nullptr);
    std::vector<u16> picture(640 * 480, 0);
    ASSERT_TRUE(Quernel_ReadNextFrame_4EAC20(o.decoder));
    ASSERT_TRUE(Quernel_ReadNextFrame_4EAC20(o.decoder));
    Quernel_DecodeVideoFrame_4EAC40(o.decoder, picture.data());
    const std::vector<u16> afterFirst = picture;
    ASSERT_TRUE(Quernel_ReadNextFrame_4EAC20(o.decoder));
    Quernel_DecodeVideoFrame_4EAC40(o.decoder, picture.data());

    // Skips the two chroma blocks of the first macroblock.
    const QuernelCoefficient* luma = o.decoder->mCoefficients.data() + 2 * 64;
    EXPECT_EQ(luma[1].mLevel, 5);
    // An update adds to the stored level, 2 + 3 = 5, and the value is computed again from the sum:
    // (12 * 5 + 4) >> 3 = 8.
    EXPECT_EQ(luma[1].mValue, (12 * 5 + 4) >> 3);
    // The DC is replaced, not added to: the first frame's 40 is gone and DC 0 gives the luma base
    // of 1024.
    EXPECT_EQ(luma[0].mValue, 1024);
    const QuernelCoefficient* secondMacroblockLuma = o.decoder->mCoefficients.data() + 6 * 64 + 2 * 64;
    EXPECT_EQ(secondMacroblockLuma[1].mLevel, 2);
    EXPECT_NE(picture[0], afterFirst[0]);
    // The second macroblock covers x 32 to 63 on screen. The frame ended before it, so its pixels
    // keep the first frame's picture.
    for (int y = 0; y < 32; ++y)
    {
        for (int x = 32; x < 64; ++x)
        {
            ASSERT_EQ(picture[y * 640 + x], afterFirst[y * 640 + x]);
        }
    }
}

TEST(QuernelDecodeTest, CodeWordsPastTheHeadersCountEndTheFrame)
{
    QwvMovie movie = VideoMovie(1);
    movie.frames[0].video = QwvFlatFrame(32, 16, 400);
    // A flat block takes two words, its DC and its end of block, so a macroblock takes 12. The
    // other 3 words end inside the second macroblock.
    movie.largestCodeWords = 12 + 3; // the first macroblock and a part of the second
    const Opened o(movie);
    ASSERT_NE(o.decoder, nullptr);
    std::vector<u16> picture(640 * 480, 0x1234);
    LogCapture log;
    Quernel_ReadNextFrame_4EAC20(o.decoder);
    Quernel_ReadNextFrame_4EAC20(o.decoder);
    Quernel_DecodeVideoFrame_4EAC40(o.decoder, picture.data());
    EXPECT_TRUE(log.Contains("m.qwv: video frame 1 has more than 15 code words"));
    // DC 400 gives 128 + 400 / 4 = 228 in the finished macroblock, while the incomplete one is not
    // drawn at all.
    EXPECT_EQ(picture[0], QwvGrey(228));
    EXPECT_EQ(picture[32], 0x1234);
}

QwvMovie AudioMovie(bool video, u32 frames, u32 lead, u32 samples)
{
    QwvMovie movie;
    movie.hasVideo = video;
    movie.hasAudio = true;
    movie.audioFormat = kQuernelSixteenBit;
    movie.audioFramesPerMovieFrame = samples;
    // One seed counts through lead and frame audio, so the record at position n in the file holds
    // the samples of seed 1 + n.
    u32 seed = 1;
    for (u32 i = 0; i < lead; ++i)
    {
        movie.leadAudio.push_back(QwvAudioFrame({QwvSyntheticSamples(samples, seed++)}, false, 16));
    }
    for (u32 i = 0; i < frames; ++i)
    {
        movie.frames.push_back({video ? QwvFlatFrame(32, 16, 0) : std::vector<u8>{},
                                QwvAudioFrame({QwvSyntheticSamples(samples, seed++)}, false, 16)});
    }
    return movie;
}

TEST(QuernelAudioFileTest, LeadFramesFirstThenNullForTheLastL)
{
    for (const bool video : {true, false})
    {
        SCOPED_TRACE(video ? "video and audio" : "audio only");
        const u32 frames = 4, lead = 2, samples = 30;
        const Opened o(AudioMovie(video, frames, lead, samples));
        ASSERT_NE(o.decoder, nullptr);
        std::vector<const s16*> got;
        std::vector<std::vector<s16>> decoded;
        // The samples are copied at once, so the later comparison does not depend on the returned
        // buffer surviving the next call. A null result is kept as an empty vector.
        auto take = [&] {
            const s16* out = Quernel_DecodeAudioFrame(o.decoder);
            got.push_back(out);
            decoded.push_back(out ? std::vector<s16>(out, out + samples) : std::vector<s16>{});
        };
        for (u32 i = 0; i < lead; ++i)
        {
            ASSERT_TRUE(Quernel_ReadLeadAudioFrame(o.decoder));
            take();
        }
        EXPECT_FALSE(Quernel_ReadLeadAudioFrame(o.decoder));
        ASSERT_TRUE(Quernel_ReadNextFrame_4EAC20(o.decoder));
        while (Quernel_ReadNextFrame_4EAC20(o.decoder))
        {
            take();
        }
        // Six calls, but sound for only four: the two lead records, then the first two frames. The
        // last two frames return null, as many as there were lead records.
        ASSERT_EQ(got.size(), lead + frames);
        for (u32 i = 0; i < lead + frames; ++i)
        {
            if (i < frames)
            {
                ASSERT_NE(got[i], nullptr) << i;
                EXPECT_EQ(decoded[i], QwvSyntheticSamples(samples, 1 + i)) << i;
            }
            else
            {
                EXPECT_EQ(got[i], nullptr) << i;
            }
        }
        EXPECT_EQ(gQuernel_num_channels_BBB9B4, 1);
        EXPECT_EQ(gQuernel_bits_per_sample_BBB9A8, 16);
    }
}

TEST(QuernelAudioFileTest, FrameRecordsFollowUnreadLeadRecords)
{
    // A caller that does not take the lead audio still gets the frame records, not the lead ones.
    const Opened o(AudioMovie(true, 3, 2, 30));
    ASSERT_NE(o.decoder, nullptr);
    ASSERT_TRUE(Quernel_ReadNextFrame_4EAC20(o.decoder));
    ASSERT_TRUE(Quernel_ReadNextFrame_4EAC20(o.decoder));
    const s16* out = Quernel_DecodeAudioFrame(o.decoder);
    ASSERT_NE(out, nullptr);
    // The lead records took seeds 1 and 2, so the first frame's audio is seed 3.
    EXPECT_EQ(std::vector<s16>(out, out + 30), QwvSyntheticSamples(30, 3));
}

TEST(QuernelAudioFileTest, NoUsableAudio)
{
    struct Case
    {
        const char* name;
        std::function<void(QwvMovie&)> change;
    };
    const Case cases[] = {
        {"S = 0", [](QwvMovie& m) { m.audioFramesPerMovieFrame = 0; }},
        {"rate 0", [](QwvMovie& m) { m.sampleRate = 0; }},
        {"audio part cut short", [](QwvMovie& m) { m.frames[0].audio.resize(6); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QwvMovie movie = AudioMovie(true, 2, 0, 30);
        // None of these changes may stop the movie from opening or its records from being read;
        // only the audio decode returns null.
        c.change(movie);
        const Opened o(movie);
        ASSERT_NE(o.decoder, nullptr);
        ASSERT_TRUE(Quernel_ReadNextFrame_4EAC20(o.decoder));
        ASSERT_TRUE(Quernel_ReadNextFrame_4EAC20(o.decoder));
        EXPECT_EQ(Quernel_DecodeAudioFrame(o.decoder), nullptr);
    }
}

TEST(QuernelOpenTest, ThroughTheGamesFileLayer)
{
    TempDir dir;
    // Declared after dir, so it is destroyed first, before the directory it points to.
    ScopedWorkingDirectory cwd(dir.path());
    std::filesystem::create_directories(dir.path() / "movies");
    WriteQwvFile(dir.path() / "movies" / "INTRO.QWV", VideoMovie(2));
    IO_Init_494230();
    const IO_FunctionTable& io = Get_Movie_IO();
    const MovieFileOps ops = {io.mClose, io.mWait, io.mSeek, io.mOpen, io.mRead};
    s32 error = -1;
    // The name differs from the file on disk in case and in its separator, and the file layer has
    // to resolve both.
    Quernel* decoder = Quernel_Alloc_4EAB80(ops, "movies\\intro.qwv", nullptr, nullptr, nullptr, &error);
    ASSERT_NE(decoder, nullptr);
    std::vector<u16> picture(640 * 480, 0);
    int frames = 0;
    Quernel_ReadNextFrame_4EAC20(decoder);
    while (Quernel_ReadNextFrame_4EAC20(decoder))
    {
        Quernel_DecodeVideoFrame_4EAC40(decoder, picture.data());
        ++frames;
    }
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(picture[0], QwvGrey(129));
    Quernel_DeAlloc_4EAC00(decoder);
}

} // namespace

} // namespace QuernelTests
