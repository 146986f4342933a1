#pragma once

#include "Core/Types.hpp"
#include "Movie/MovieFileOps.hpp"
#include "Movie/QuernelVideo.hpp"

#include <string>
#include <vector>

// Reader and decoder of a QwV movie: header, record-size table, then records of one video frame
// and one block of audio each, read one record ahead into the two halves of a read buffer.

struct Quernel_Header
{
    u32 mVersion;
    u32 mContents; // kQuernelHasVideo | kQuernelHasAudio
    u32 mFramesPerSecond;
    u32 mFrameCount;
};

struct Quernel_VideoHeader
{
    u32 mUnused0;
    u32 mWidth;
    u32 mHeight;
    u32 mLargestVideoPart;
    u32 mLargestCodeWords;
    u32 mUnused1;
};

struct Quernel_AudioHeader
{
    u32 mFormat; // kQuernelStereo | kQuernelSixteenBit
    u32 mSampleRate;
    u32 mLargestAudioPart;
    u32 mFramesPerMovieFrame;
    u32 mLeadFrames;
};

inline constexpr u32 kQuernelHasVideo = 0x1;
inline constexpr u32 kQuernelHasAudio = 0x2;
inline constexpr u32 kQuernelStereo = 0x1;
inline constexpr u32 kQuernelSixteenBit = 0x2;
inline constexpr u32 kQuernelVersion = 1;
inline constexpr u8 kQuernelMagic[4] = {'Q', 'W', 'V', 0};

enum QuernelError : s32
{
    kQuernelOk = 0,
    kQuernelErrorOpenOrRead = 1,
    kQuernelErrorOutOfMemory = 2,
    kQuernelErrorMagic = 3,
    kQuernelErrorVersion = 4,
    // Header values the decoder refuses (a frame rate of 0, sizes out of range): the file counts
    // as not found, as for the other errors.
    kQuernelErrorBadHeader = 5,
};

// Limits on header values, so that a damaged header cannot ask for unbounded buffers.
inline constexpr u32 kQuernelMaxDimension = 1024;
inline constexpr u32 kQuernelMaxPartBytes = 16u << 20;
inline constexpr u32 kQuernelMaxCodeWords = 8u << 20;
inline constexpr u32 kQuernelMaxAudioFrames = 1u << 20;
inline constexpr u32 kQuernelMaxRecords = 1u << 22;

struct Quernel
{
    const MovieFileOps* mIo = nullptr;
    void* mFile = nullptr;
    std::string mName; // for error lines
    Quernel_Header mHeader{};
    Quernel_VideoHeader mVideoHeader{};
    Quernel_AudioHeader mAudioHeader{};
    const u8* mVideoData = nullptr;
    u32 mVideoSize = 0;
    std::vector<u16> mCodeWords;
    const u8* mAudioData = nullptr;
    u32 mAudioSize = 0;
    std::vector<s16> mAudioOut; // channels * frames per movie frame, always 16-bit
    s32 mChannels = 0;
    s32 mBitsPerSample = 0;
    s32 mMacroblocksAcross = 0;
    s32 mMacroblocksDown = 0;
    bool mHasAudio = false;
    bool mHasVideo = false;
    u32 mAudioFramesDecoded = 0;
    u32 mRecordsRead = 0; // calls of Quernel_ReadNextFrame_4EAC20
    u32 mVideoFramesDecoded = 0;
    std::vector<u32> mFrameSizes;
    u32 mFrameSizeCursor = 0;
    std::vector<u8> mReadBuffer;
    u32 mHalfSize = 0;
    u32 mCurrentHalf = 0; // 0 or mHalfSize
    u32 mHalfBytes[2] = {0, 0}; // bytes of the record each half holds
    bool mReadPending = false;
    std::vector<QuernelCoefficient> mCoefficients; // kept from frame to frame
    QuernelQuantTables mQuant{};
};

// The channels and bits of the audio frame being decoded.
extern s32 gQuernel_num_channels_BBB9B4;
extern s32 gQuernel_bits_per_sample_BBB9A8;

// Null on failure, with error set to a QuernelError; everything opened so far is closed again.
// The decoder keeps a pointer to io: the table must outlive it.
Quernel* Quernel_Alloc_4EAB80(const MovieFileOps& io, const char* fileName, const Quernel_Header** header,
                              const Quernel_VideoHeader** videoHeader, const Quernel_AudioHeader** audioHeader,
                              s32* error);
void Quernel_DeAlloc_4EAC00(Quernel* decoder);

// Issues the read of the next record and points at the one read by the previous call: the first
// two calls come before the first frame, and the (F + 2)-th returns false.
bool Quernel_ReadNextFrame_4EAC20(Quernel* decoder);
bool Quernel_ReadLeadAudioFrame(Quernel* decoder);

// Decodes the current video part into a 640x480 RGB565 picture; pixels of macroblocks the frame
// does not reach keep their content.
void Quernel_DecodeVideoFrame_4EAC40(Quernel* decoder, u16* picture);

// The decoded 16-bit interleaved samples of the current audio data, or null once F audio frames
// have been decoded (lead frames count), without usable audio, or when the data is damaged.
const s16* Quernel_DecodeAudioFrame(Quernel* decoder);
