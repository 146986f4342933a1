/*
 * Builds short movie files out of records, plays them through MovieStream and checks the pictures,
 * the end conditions, the buffer limits and the sound. Open joins the records into a temporary
 * file and puts a reader on it; each ReadFrame then takes in records until a picture is complete
 * or the movie ends. Sound goes through global state, namely the slot, its write offset, two flags
 * and the decoder state, which SetUp resets for each test. A test that wants audible output calls
 * MakeAudioSlot before it reads frames.
 */
#include "Movie/HeskMovieStream.hpp"

#include "TessaroLibCommon/Sound/SoundTestSupport.hpp"

#include "IO/FileIO.hpp"
#include "Sound/SDLSoundBuffer.hpp"
#include "Sound/SDLSoundSystem.hpp"
#include "Sound/SoundBuffer.hpp"
#include "Sound/SoundApi.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Hesk/HeskMovieData.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace HeskMovieStreamTests {

namespace {

using Record = std::vector<u8>;

void Append(std::vector<Record>& records, const std::vector<Record>& more)
{
    records.insert(records.end(), more.begin(), more.end());
}

// A compressed frame of exactly `size` bytes for a width x height picture.
std::vector<u8> FrameOfSize(std::size_t size, int width, int height)
{
    std::vector<u8> frame = Fixtures::MdecFrameBytes(Fixtures::MdecPatternFrame(width, height, 2, 9));
    // Pads the pattern with zeros up to the size. A size below that of the pattern would cut the
    // picture data instead.
    frame.resize(size, 0);
    return frame;
}

class HeskMovieStreamTest : public SoundTests::MixerTest
{
protected:
    void SetUp() override
    {
        MixerTest::SetUp();
        IO_Init_494230();
        sHeskMovieSoundEntry = SoundEntry{};
        sHeskMovieAudioOffset = 0;
        sHeskMovieAudioStarted = false;
        sHeskMovieAudioError = true; // no slot unless a test makes one
        // The decoder carries its state from one record to the next, so leftovers from an earlier
        // test would change the decoded samples.
        XaAdpcm_ProgramState() = XaDecoderState{};
    }

    void TearDown() override
    {
        if (mStream)
        {
            Get_Movie_IO().mClose(mStream);
        }
        // Only tests that called MakeAudioSlot have a device. The voice is stopped and the slot
        // freed while the sound system still exists; shutting that down comes last.
        if (sDSound_BBC344)
        {
            if (sHeskMovieSoundEntry.mDeviceBuffer)
            {
                sHeskMovieSoundEntry.mDeviceBuffer->Stop();
            }
            SND_Free_4EFA30(&sHeskMovieSoundEntry);
            SND_SsQuit_4EFD50();
        }
        XaAdpcm_ProgramState() = XaDecoderState{};
        MixerTest::TearDown();
    }

    // The returned reference belongs to mReader and ends with the next call. Before opening again,
    // a test closes mStream itself, because the handle is overwritten here. cutTail drops that
    // many bytes from the end of the file to imitate a truncated movie.
    Hesk::MovieStream& Open(const std::vector<Record>& records, std::size_t cutTail = 0)
    {
        std::vector<u8> bytes;
        for (const Record& record : records)
        {
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        bytes.resize(bytes.size() - cutTail);
        const std::filesystem::path path = mFolder.path() / "MOVIE.STR";
        // The temporary ofstream is destroyed at the end of this statement, which flushes and
        // closes the file before it is opened for reading.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        mStream = Get_Movie_IO().mOpen(path.c_str());
        EXPECT_NE(mStream, nullptr);
        mReader = std::make_unique<Hesk::MovieStream>(mStream);
        return *mReader;
    }

    // The movie's looping slot as the movie object makes it, on a device that was never started.
    void MakeAudioSlot()
    {
        sDSound_BBC344 = new SDLSoundSystem();
        SND_InitVolumeTable_4EEF60();
        // The table is global, so slots recorded by an earlier test are wiped before a new one is
        // requested.
        for (SoundBuffer& slot : sSoundBuffers_BBBAB8)
        {
            slot = SoundBuffer{};
        }
        ASSERT_EQ(SND_New_4EEFF0(&sHeskMovieSoundEntry, kHeskMovieAudioSlotFrames, kXaSampleRate, 16,
                                 kHeskMovieAudioSlotFlags),
                  0);
        // Reached only when the slot was made: a failed ASSERT above leaves this function early,
        // and the flag stays true, so the stream does not write to a slot that isn't there.
        sHeskMovieAudioError = false;
    }

    Fixtures::TempDir mFolder;
    void* mStream = nullptr;
    std::unique_ptr<Hesk::MovieStream> mReader;
};

// 5000 bytes in three pieces: 2016, 2016 and 968 bytes (the rest of the last piece is not copied);
// the frame is complete with the piece of index 2 of 3.
TEST_F(HeskMovieStreamTest, PiecesReassembleTheFrame)
{
    const std::vector<u8> frame = FrameOfSize(5000, 160, 160);
    std::vector<Record> pieces = Fixtures::HeskMovieVideoRecords(frame, 160, 160);
    ASSERT_EQ(pieces.size(), 3u);
    // The data starts at byte 40 of a record, and 5000 - 2 x 2016 = 968 bytes of it belong to the
    // frame. The rest is marked so that copying too much shows up.
    std::fill(pieces[2].begin() + 40 + 968, pieces[2].end(), 0xAB);
    std::vector<Record> records = pieces;
    records.push_back(Fixtures::HeskMovieEndRecord());

    Hesk::MovieStream& stream = Open(records);
    ASSERT_TRUE(stream.ReadFrame());
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), stream.FrameBuffer().begin()));
    // The three pieces span 6048 bytes, so the 1048 after the frame must still be 0 and not 0xAB.
    EXPECT_EQ(std::count(stream.FrameBuffer().begin() + 5000, stream.FrameBuffer().begin() + 3 * 2016, 0), 3 * 2016 - 5000);
    EXPECT_EQ(stream.Width(), 160);
    EXPECT_EQ(stream.Height(), 160);

    MdecState mdec;
    Mdec_Init(mdec);
    // Four bytes for each pixel. The same frame decoded directly by a fresh decoder is the
    // reference for the picture.
    std::vector<u8> expected(160 * 160 * 4);
    ASSERT_TRUE(Mdec_DecodeFrame(mdec, expected, frame, 160, 160));
    EXPECT_EQ(stream.Picture(), expected);
    EXPECT_FALSE(stream.ReadFrame());
}

// What ends a movie: each case's stream gives `frames` pictures and then false.
TEST_F(HeskMovieStreamTest, EndsOfTheMovie)
{
    const std::vector<u8> small = FrameOfSize(300, 16, 16);
    const std::vector<u8> large = FrameOfSize(5000, 160, 160);
    Record unknown = Fixtures::HeskMovieEndRecord();
    std::memcpy(unknown.data(), "XXXX", 4);
    std::vector<Record> unmarked = Fixtures::HeskMovieVideoRecords(small, 16, 16);
    std::memcpy(unmarked[0].data() + 8, "AKIX", 4);
    // 1025 is one past the limit in one direction, with the other side kept small, so that each
    // limit is tested by itself.
    Record tooWide = Fixtures::HeskMovieVideoRecords(small, 1025, 16)[0];
    Record tooHigh = Fixtures::HeskMovieVideoRecords(small, 16, 1025)[0];

    struct Case
    {
        const char* name;
        std::vector<Record> records;
        std::size_t cutTail;
        int frames;
    };
    std::vector<Case> cases;
    {
        // One whole small frame, then two of the three pieces of a large one. The end record stops
        // the movie even though the missing piece follows it, so only the first picture counts.
        Case c{"EndTagMidFrame", Fixtures::HeskMovieVideoRecords(small, 16, 16), 0, 0};
        std::vector<Record> first = Fixtures::HeskMovieVideoRecords(large, 160, 160);
        c.records.push_back(first[0]);
        c.records.push_back(first[1]);
        c.records.push_back(Fixtures::HeskMovieEndRecord());
        c.records.push_back(first[2]);
        c.frames = 1;
        cases.push_back(c);
    }
    // The valid frame after the unknown record must not be reached, hence one picture and not two.
    cases.push_back({"UnknownTag", {Fixtures::HeskMovieVideoRecords(small, 16, 16)[0], unknown, Fixtures::HeskMovieVideoRecords(small, 16, 16)[0]}, 0, 1});
    cases.push_back({"PieceWithoutMark", unmarked, 0, 0});
    // A single missing byte is enough to make the last record unusable.
    cases.push_back({"RecordCutShort", Fixtures::HeskMovieVideoRecords(small, 16, 16), 1, 0});
    cases.push_back({"NoEndRecord", Fixtures::HeskMovieVideoRecords(small, 16, 16), 0, 1});
    cases.push_back({"WiderThan1024", {tooWide}, 0, 0});
    cases.push_back({"HigherThan1024", {tooHigh}, 0, 0});

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a message logged by an earlier case is not counted here.
        Fixtures::LogCapture log;
        Hesk::MovieStream& stream = Open(c.records, c.cutTail);
        for (int i = 0; i < c.frames; ++i)
        {
            EXPECT_TRUE(stream.ReadFrame()) << "frame " << i;
        }
        EXPECT_FALSE(stream.ReadFrame());
        // The case name decides whether the message is expected: a name containing 1024 demands
        // it, and any other name forbids it.
        EXPECT_EQ(log.Contains("is larger than 1024 x 1024"), std::string(c.name).find("1024") != std::string::npos);
        Get_Movie_IO().mClose(mStream);
        // Keeps TearDown from closing the same handle a second time.
        mStream = nullptr;
    }
}

// A piece that would pass the 1 MiB buffer is dropped, and the frame is read only inside the
// buffer although its stated size is larger; a piece past the stated size still copies 2016 bytes.
TEST_F(HeskMovieStreamTest, PiecesStayInsideTheBuffer)
{
    const std::vector<u8> frame = FrameOfSize(2016, 16, 16);
    Record first = Fixtures::HeskMovieVideoRecords(frame, 16, 16)[0];
    // Overwrites the piece's index at byte 12, the piece count at 14 and the frame size at 20,
    // leaving the rest of the record alone.
    auto setPiece = [](Record& record, u16 index, u16 count, u32 size) {
        std::memcpy(record.data() + 12, &index, 2);
        std::memcpy(record.data() + 14, &count, 2);
        std::memcpy(record.data() + 20, &size, 4);
    };
    setPiece(first, 0, 521, 0x200000);
    Record past = first;
    std::fill(past.begin() + 40, past.end(), 0xCD);
    // The piece would start at 1048320 and end at 1050336, beyond the 1048576 bytes of the buffer.
    // Its index is the last of 521, so it still completes the frame.
    setPiece(past, 520, 521, 0x200000); // 520 x 2016 + 2016 passes 1 MiB
    Record beyondSize = past;
    // The piece starts at 6048 while the stated size is 100, which leaves -5948 bytes. It is the
    // last of 4 and completes the second frame although pieces 1 and 2 never came.
    setPiece(beyondSize, 3, 4, 100); // remaining below 0

    Hesk::MovieStream& stream = Open({first, past, first, beyondSize});
    ASSERT_TRUE(stream.ReadFrame());
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), stream.FrameBuffer().begin()));
    EXPECT_EQ(std::count(stream.FrameBuffer().begin() + 2016, stream.FrameBuffer().end(), 0xCD), 0);
    ASSERT_TRUE(stream.ReadFrame());
    EXPECT_EQ(std::count(stream.FrameBuffer().begin() + 3 * 2016, stream.FrameBuffer().begin() + 4 * 2016, 0xCD), 2016);
}

// Audio records before a frame are decoded and written into the looping slot at 0, 2016, ...,
// 20160, then 0 again; the voice starts with the first one.
TEST_F(HeskMovieStreamTest, AudioFillsTheLoopingSlot)
{
    MakeAudioSlot();
    const std::vector<u8> frame = FrameOfSize(300, 16, 16);
    std::vector<Record> records;
    std::vector<std::vector<u8>> sound;
    // The slot has 11 positions, so the twelfth record is the first to wrap around to offset 0.
    for (u32 i = 0; i < 12; ++i)
    {
        sound.push_back(Fixtures::XaPatternRecord(static_cast<u8>(4 + i % 4), static_cast<u8>(i % 4), i));
        records.push_back(Fixtures::HeskMovieAudioRecord(sound.back()));
        // A whole frame after each audio record makes one ReadFrame consume exactly one of them.
        Append(records, Fixtures::HeskMovieVideoRecords(frame, 16, 16));
    }
    Hesk::MovieStream& stream = Open(records);

    // One state for all twelve records, kept outside the loop, because each record is decoded from
    // where the previous one left off.
    XaDecoderState reference;
    for (u32 i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        // Taken before ReadFrame, which writes at this offset and then moves it on.
        const s32 offset = sHeskMovieAudioOffset;
        EXPECT_EQ(offset, static_cast<s32>(i % 11 * 2016));
        ASSERT_TRUE(stream.ReadFrame());
        EXPECT_TRUE(sHeskMovieAudioStarted);
        EXPECT_FALSE(sHeskMovieAudioError);

        std::vector<s16> expected(kXaRecordSamples);
        XaAdpcm_DecodeRecord(reference, std::span<const u8, kXaRecordBytes>(sound[i].data(), kXaRecordBytes),
                             std::span<s16, kXaRecordSamples>(expected.data(), kXaRecordSamples));
        EXPECT_EQ(stream.DecodedAudio(), expected);
        // The offset counts units of four bytes, so offset 2016 is byte 8064 of the slot.
        const u8* slot = sHeskMovieSoundEntry.mDeviceBuffer->GetBuffer() + offset * 4;
        EXPECT_EQ(std::memcmp(slot, expected.data(), kXaRecordSamples * 2), 0);
    }
    EXPECT_EQ(sHeskMovieAudioOffset, 2016);
    EXPECT_EQ(SoundTests::ActiveVoiceCount(), 1); // started once
}

// Without a slot the movie goes on silently: audio is decoded, nothing is written.
TEST_F(HeskMovieStreamTest, AudioErrorKeepsTheFramesComing)
{
    std::vector<Record> records = {Fixtures::HeskMovieAudioRecord(Fixtures::XaPatternRecord(8, 1, 3))};
    Append(records, Fixtures::HeskMovieVideoRecords(FrameOfSize(300, 16, 16), 16, 16));
    Hesk::MovieStream& stream = Open(records);
    ASSERT_TRUE(stream.ReadFrame());
    EXPECT_EQ(stream.DecodedAudio().size(), kXaRecordSamples);
    // SetUp left the error flag on and no slot was made, so the offset must not move and no voice
    // may start.
    EXPECT_EQ(sHeskMovieAudioOffset, 0);
    EXPECT_FALSE(sHeskMovieAudioStarted);
}

} // namespace

} // namespace HeskMovieStreamTests
