#pragma once

#include "Core/Types.hpp"
#include "Movie/MdecDecoder.hpp"
#include "Movie/XaAdpcmDecoder.hpp"
#include "Sound/SoundEntry.hpp"

#include <array>
#include <cstddef>
#include <vector>

// The first game's movie stream: fixed 2336-byte records, "MOIR" video records carrying 2016-byte
// pieces of macroblock frames, "VALE" audio records carrying ADPCM sound, and an end record.

inline constexpr std::size_t kHeskMovieRecordBytes = 2336;
inline constexpr std::size_t kHeskMoviePieceBytes = 2016;
inline constexpr std::size_t kHeskMoviePieceOffset = 40;
inline constexpr std::size_t kHeskMovieAudioOffset = 8;
inline constexpr std::size_t kHeskMovieFrameBufferBytes = 0x100000;
inline constexpr u32 kHeskMovieEndTag = 0x10101010;
// The movie's looping sample slot: 11 audio records' worth of stereo frames at 37800 Hz.
inline constexpr s32 kHeskMovieAudioSlotFrames = 22176;
inline constexpr s32 kHeskMovieAudioSlotFlags = 7;

extern SoundEntry sHeskMovieSoundEntry;
// Write position in the slot, in frames.
extern s32 sHeskMovieAudioOffset;
extern bool sHeskMovieAudioStarted;
extern bool sHeskMovieAudioError;

namespace Hesk {

// Reads frames from a stream opened with the movie file operations (Get_Movie_IO()), which it
// reads through and does not close. Audio records met on the way go into sHeskMovieSoundEntry.
class MovieStream
{
public:
    explicit MovieStream(void* stream);

    // True with a new picture; false at the end of the movie, on a read failure, on a record it
    // does not know or on a frame larger than 1024 x 1024 (with an error line).
    bool ReadFrame();

    const std::vector<u8>& Picture() const { return mPicture; }
    s32 Width() const { return mWidth; }
    s32 Height() const { return mHeight; }
    // The reassembled compressed frame (empty until the first read).
    const std::vector<u8>& FrameBuffer() const { return mFrameBuffer; }
    // The samples of the last audio record read by the last ReadFrame (empty when there was none).
    const std::vector<s16>& DecodedAudio() const { return mAudio; }

private:
    void ReadAudio();

    void* mStream;
    std::array<u8, kHeskMovieRecordBytes> mRecord{};
    std::vector<u8> mFrameBuffer;
    std::vector<u8> mPicture;
    std::vector<s16> mAudio;
    s32 mWidth = 0;
    s32 mHeight = 0;
    MdecState mMdec;
};

} // namespace Hesk
