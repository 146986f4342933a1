/*
 * Turns a stream of fixed-size records into decoded pictures and queued sound. ReadFrame reads
 * records until one picture is complete, handing each audio record it meets to ReadAudio, so sound
 * is loaded as a side effect of asking for pictures. ReadAudio writes into a sound buffer used as
 * a ring through the shared sHeskMovie globals, which the player must reset and fill in before the
 * first frame is read.
 */
#include "Movie/HeskMovieStream.hpp"

#include "Core/ByteReader.hpp"
#include "IO/FileIO.hpp"
#include "Logging/Logging.hpp"
#include "Sound/Sound.hpp"
#include "Sound/SoundApi.hpp"

#include <algorithm>
#include <cstring>

SoundEntry sHeskMovieSoundEntry{};
s32 sHeskMovieAudioOffset = 0;
bool sHeskMovieAudioStarted = false;
bool sHeskMovieAudioError = false;

namespace {

constexpr u32 Tag(const char (&text)[5])
{
    // The first character lands in the lowest byte, matching a little-endian read: "AKIK" becomes
    // 0x4B494B41. Going through u8 keeps a negative char from spreading its sign into the upper
    // bytes.
    return static_cast<u32>(static_cast<u8>(text[0])) | static_cast<u32>(static_cast<u8>(text[1])) << 8 |
           static_cast<u32>(static_cast<u8>(text[2])) << 16 | static_cast<u32>(static_cast<u8>(text[3])) << 24;
}

constexpr u32 kVideoTag = Tag("MOIR");
constexpr u32 kAudioTag = Tag("VALE");
constexpr u32 kPieceMark = Tag("AKIK");

constexpr s32 kMovieVolume = 116;
constexpr s32 kMoviePriority = 100;

} // namespace

namespace Hesk {

MovieStream::MovieStream(void* stream)
    : mStream(stream)
{
    Mdec_Init(mMdec);
}

void MovieStream::ReadAudio()
{
    mAudio.resize(kXaRecordSamples);
    // Decoding happens even after a sound error; only the loading below is skipped.
    XaAdpcm_DecodeRecord(XaAdpcm_ProgramState(),
                         std::span<const u8, kXaRecordBytes>(mRecord.data() + kHeskMovieAudioOffset, kXaRecordBytes),
                         std::span<s16, kXaRecordSamples>(mAudio.data(), kXaRecordSamples));
    if (!sHeskMovieAudioError)
    {
        if (SND_LoadSamples_4EF1C0(&sHeskMovieSoundEntry, static_cast<u32>(sHeskMovieAudioOffset),
                                   reinterpret_cast<const u8*>(mAudio.data()), kXaRecordFrames) < 0)
        {
            sHeskMovieAudioError = true;
        }
        sHeskMovieAudioOffset += static_cast<s32>(kXaRecordFrames);
        // The wrap tests for equality, so the slot size has to be a whole multiple of
        // kXaRecordFrames; otherwise the offset would step past the end without returning to 0.
        if (sHeskMovieAudioOffset == kHeskMovieAudioSlotFrames)
        {
            sHeskMovieAudioOffset = 0;
        }
    }
    // Playback starts only after the first record is loaded, so the buffer does not begin empty.
    // The started flag is set before the play call, so a failure is not retried.
    if (!sHeskMovieAudioStarted && !sHeskMovieAudioError)
    {
        SND_StopAll_4CB060();
        sHeskMovieAudioStarted = true;
        if (SND_PlayEx_4EF740(&sHeskMovieSoundEntry, kMovieVolume, kMovieVolume, 1.0f, nullptr, 1, kMoviePriority) < 0)
        {
            sHeskMovieAudioError = true;
        }
    }
}

bool MovieStream::ReadFrame()
{
    if (mFrameBuffer.empty())
    {
        mFrameBuffer.resize(kHeskMovieFrameBufferBytes);
    }
    mAudio.clear();

    u32 frameSize = 0;
    u16 width = 0;
    u16 height = 0;
    for (;;)
    {
        // A failed read ends the movie just as an end record does, and a partly assembled picture
        // is discarded.
        if (!Get_Movie_IO().mRead(mStream, mRecord.data(), static_cast<u32>(mRecord.size())))
        {
            return false;
        }
        ByteReader record(mRecord.data(), mRecord.size());
        const u32 tag = record.U32();
        if (tag == kAudioTag)
        {
            ReadAudio();
            continue;
        }
        if (tag != kVideoTag)
        {
            return false; // the end tag, or a record this reader does not know
        }
        record.Seek(8);
        if (record.U32() != kPieceMark)
        {
            return false;
        }
        const u16 index = record.U16();
        const u16 count = record.U16();
        record.Skip(4);
        frameSize = record.U32();
        width = record.U16();
        height = record.U16();

        const s64 at = static_cast<s64>(index) * static_cast<s64>(kHeskMoviePieceBytes);
        const s64 remaining = static_cast<s64>(frameSize) - at;
        if (remaining != 0)
        {
            // The last piece is cut to what the frame still needs: if pieces held 2000 bytes, a
            // 4500-byte frame would take 500 from index 2. A piece starting beyond the stated size
            // is copied whole, because min would give a negative count that turns huge as a
            // size_t.
            const s64 bytes = remaining < 0 ? static_cast<s64>(kHeskMoviePieceBytes)
                                            : std::min<s64>(remaining, static_cast<s64>(kHeskMoviePieceBytes));
            // A piece that would pass the end of the frame buffer is dropped.
            if (at + bytes <= static_cast<s64>(mFrameBuffer.size()))
            {
                std::memcpy(mFrameBuffer.data() + at, mRecord.data() + kHeskMoviePieceOffset, static_cast<std::size_t>(bytes));
            }
        }
        // The highest-numbered piece completes the picture, so it has to arrive last; of 5 pieces,
        // that is index 4.
        if (count == index + 1)
        {
            break;
        }
    }

    // The limits are checked before the picture is sized from these values, which come straight
    // from the file.
    if (width > kMdecMaxDimension || height > kMdecMaxDimension)
    {
        LOG_ERROR("movie frame of " << width << " x " << height << " is larger than " << kMdecMaxDimension << " x "
                                    << kMdecMaxDimension);
        return false;
    }
    // Four bytes are reserved per pixel, so 320 x 240 takes 307200. A zero dimension leaves the
    // picture empty.
    mPicture.resize(static_cast<std::size_t>(width) * height * 4);
    mWidth = width;
    mHeight = height;
    // The frame is read only up to its stated size and never past the buffer.
    const std::size_t readable = std::min<std::size_t>(frameSize, mFrameBuffer.size());
    // A decoding failure returns false, which the player treats as the end of the movie.
    return Mdec_DecodeFrame(mMdec, mPicture, std::span<const u8>(mFrameBuffer.data(), readable), mWidth, mHeight);
}

} // namespace Hesk
