/*
 * Opens a movie, reads its records one ahead and decodes the picture and sound of the current one.
 * Quernel_Alloc_4EAB80 checks the headers, sizes the buffers from them and loads the record-size
 * table, which then drives the later reads straight through the file without seeking.
 * Quernel_ReadLeadAudioFrame and Quernel_ReadNextFrame_4EAC20 set the data pointers that the two
 * decode functions work from, so a read has to come before a decode. Those pointers lead into the
 * read buffer and hold only until the next read call.
 */
#include "Movie/Quernel.hpp"

#include "Logging/Logging.hpp"
#include "Movie/QuernelAudio.hpp"

#include <algorithm>
#include <cstring>
#include <new>

s32 gQuernel_num_channels_BBB9B4 = 0;
s32 gQuernel_bits_per_sample_BBB9A8 = 0;

namespace {

constexpr u32 kTableChunkEntries = 16384;

// For reads whose data is needed at once. A read that fails to start is not waited for.
// Quernel_ReadNextFrame_4EAC20 splits the two steps so that its read can run on while a frame is
// decoded.
bool ReadAndWait(Quernel& d, void* buffer, u32 size)
{
    return d.mIo->mRead(d.mFile, buffer, size) != 0 && d.mIo->mWait(d.mFile) != 0;
}

// Builds the value from single bytes, lowest first, so the result does not depend on the host's
// byte order and p needs no alignment.
u32 LoadU32(const u8* p)
{
    return static_cast<u32>(p[0]) | (static_cast<u32>(p[1]) << 8) | (static_cast<u32>(p[2]) << 16) |
           (static_cast<u32>(p[3]) << 24);
}

// Header must consist of u32 fields in file order, because the bytes are turned into u32 words and
// copied over it. It is left untouched when the read fails.
template <typename Header>
bool ReadHeader(Quernel& d, Header& header)
{
    u8 bytes[sizeof(Header)];
    static_assert(sizeof(Header) % 4 == 0);
    if (!ReadAndWait(d, bytes, sizeof(bytes)))
    {
        return false;
    }
    u32 words[sizeof(Header) / 4];
    for (std::size_t i = 0; i < std::size(words); ++i)
    {
        words[i] = LoadU32(bytes + 4 * i);
    }
    std::memcpy(&header, words, sizeof(header));
    return true;
}

// Header values that would make the decoder misbehave or ask for unbounded buffers.
const char* HeaderFault(const Quernel& d)
{
    if (d.mHeader.mFramesPerSecond == 0)
    {
        return "frame rate 0";
    }
    if (d.mHeader.mFrameCount > kQuernelMaxRecords)
    {
        return "frame count too large";
    }
    // A stream header is checked only when its stream is present; otherwise it is still all zero,
    // and a width of 0 would refuse an audio-only movie.
    if (d.mHasVideo)
    {
        const Quernel_VideoHeader& v = d.mVideoHeader;
        if (v.mWidth == 0 || v.mHeight == 0 || v.mWidth > kQuernelMaxDimension || v.mHeight > kQuernelMaxDimension)
        {
            return "picture size out of range";
        }
        if (v.mLargestVideoPart > kQuernelMaxPartBytes || v.mLargestCodeWords > kQuernelMaxCodeWords)
        {
            return "video buffer sizes too large";
        }
    }
    if (d.mHasAudio)
    {
        const Quernel_AudioHeader& a = d.mAudioHeader;
        if (a.mLargestAudioPart > kQuernelMaxPartBytes || a.mFramesPerMovieFrame > kQuernelMaxAudioFrames)
        {
            return "audio buffer sizes too large";
        }
        // Together with the frame-count limit this keeps the size table to 2^23 entries, so
        // OpenStep can cast the sum to u32 without loss.
        if (a.mLeadFrames > kQuernelMaxRecords)
        {
            return "lead audio count too large";
        }
    }
    return nullptr;
}

// Reads the table in pieces, so that a short file fails before a large count is allocated.
bool ReadFrameSizes(Quernel& d, u32 entries)
{
    std::vector<u8> bytes;
    while (d.mFrameSizes.size() < entries)
    {
        // A table of 40000 entries is read as 16384, 16384 and 7232.
        const u32 chunk = std::min<u32>(kTableChunkEntries, entries - static_cast<u32>(d.mFrameSizes.size()));
        bytes.resize(4 * static_cast<std::size_t>(chunk));
        if (!ReadAndWait(d, bytes.data(), static_cast<u32>(bytes.size())))
        {
            return false;
        }
        for (u32 i = 0; i < chunk; ++i)
        {
            d.mFrameSizes.push_back(LoadU32(bytes.data() + 4 * i));
        }
    }
    return true;
}

u32 LeadFrames(const Quernel& d)
{
    return d.mHasAudio ? d.mAudioHeader.mLeadFrames : 0;
}

// Reads in file order: magic, header, the stream headers that are flagged, then the size table. On
// success the file stands at the first record. A failure leaves the file open and the decoder
// partly filled, for Quernel_Alloc_4EAB80 to release.
s32 OpenStep(Quernel& d, const char* fileName)
{
    d.mFile = d.mIo->mOpen(fileName);
    if (!d.mFile)
    {
        return kQuernelErrorOpenOrRead;
    }
    u8 magic[4];
    if (!ReadAndWait(d, magic, sizeof(magic)))
    {
        LOG_ERROR(d.mName << ": cannot read the magic");
        return kQuernelErrorOpenOrRead;
    }
    if (std::memcmp(magic, kQuernelMagic, sizeof(magic)) != 0)
    {
        LOG_ERROR(d.mName << ": not a QwV movie");
        return kQuernelErrorMagic;
    }
    if (!ReadHeader(d, d.mHeader))
    {
        LOG_ERROR(d.mName << ": cannot read the header");
        return kQuernelErrorOpenOrRead;
    }
    if (d.mHeader.mVersion != kQuernelVersion)
    {
        LOG_ERROR(d.mName << ": version " << d.mHeader.mVersion << " is not " << kQuernelVersion);
        return kQuernelErrorVersion;
    }
    d.mHasVideo = d.mHeader.mContents & kQuernelHasVideo;
    d.mHasAudio = d.mHeader.mContents & kQuernelHasAudio;
    // The video header comes first. A header whose stream is not flagged is not in the file, so
    // reading one anyway would shift everything after it.
    if ((d.mHasVideo && !ReadHeader(d, d.mVideoHeader)) || (d.mHasAudio && !ReadHeader(d, d.mAudioHeader)))
    {
        LOG_ERROR(d.mName << ": cannot read the stream headers");
        return kQuernelErrorOpenOrRead;
    }
    if (const char* fault = HeaderFault(d))
    {
        LOG_ERROR(d.mName << ": " << fault);
        return kQuernelErrorBadHeader;
    }

    try
    {
        // A half must hold the largest record: both parts and, when both streams exist, the 4-byte
        // video length before them. Parts of 1000 and 501 bytes give 1509, made even as 1510.
        u64 half = 8;
        if (d.mHasVideo)
        {
            half += d.mVideoHeader.mLargestVideoPart;
            // A partly covered macroblock counts as a whole one: a width of 321 gives 21 across.
            d.mMacroblocksAcross = static_cast<s32>((d.mVideoHeader.mWidth + 15) / 16);
            d.mMacroblocksDown = static_cast<s32>((d.mVideoHeader.mHeight + 15) / 16);
            d.mCodeWords.resize(d.mVideoHeader.mLargestCodeWords);
            // Zeroed only here; each frame is decoded onto the coefficients the one before left.
            d.mCoefficients.assign(static_cast<std::size_t>(d.mMacroblocksAcross) * d.mMacroblocksDown *
                                       kQuernelBlocksPerMacroblock * kQuernelBlockSize,
                                   QuernelCoefficient{0, 0});
        }
        if (d.mHasAudio)
        {
            d.mChannels = (d.mAudioHeader.mFormat & kQuernelStereo) ? 2 : 1;
            d.mBitsPerSample = (d.mAudioHeader.mFormat & kQuernelSixteenBit) ? 16 : 8;
            half += d.mAudioHeader.mLargestAudioPart;
            d.mAudioOut.assign(static_cast<std::size_t>(d.mChannels) * d.mAudioHeader.mFramesPerMovieFrame, 0);
        }
        half += half & 1;
        d.mHalfSize = static_cast<u32>(half);
        d.mReadBuffer.assign(2 * static_cast<std::size_t>(half), 0);
        const u64 entries = static_cast<u64>(LeadFrames(d)) + d.mHeader.mFrameCount;
        // Reserves one chunk at most, so a large count in the header claims no memory before the
        // data has arrived.
        d.mFrameSizes.reserve(std::min<u64>(entries, kTableChunkEntries));
        if (!ReadFrameSizes(d, static_cast<u32>(entries)))
        {
            LOG_ERROR(d.mName << ": cannot read the frame-size table of " << entries << " entries");
            return kQuernelErrorOpenOrRead;
        }
    }
    catch (const std::bad_alloc&)
    {
        LOG_ERROR(d.mName << ": out of memory");
        return kQuernelErrorOutOfMemory;
    }
    return kQuernelOk;
}

// Points the video and audio data at the record of the current half.
bool PointAtCurrentHalf(Quernel& d)
{
    const u8* start = d.mReadBuffer.data() + d.mCurrentHalf;
    const u32 bytes = d.mHalfBytes[d.mCurrentHalf ? 1 : 0];
    // Cleared first, so that a refused record leaves nothing of the previous one to decode.
    d.mVideoData = nullptr;
    d.mVideoSize = 0;
    d.mAudioData = nullptr;
    d.mAudioSize = 0;
    if (d.mHasVideo && d.mHasAudio)
    {
        // An empty half is no error: the first call of Quernel_ReadNextFrame_4EAC20 comes here
        // before anything was read into the second half. The test also keeps bytes - 4 from
        // wrapping.
        if (bytes < 4)
        {
            return true;
        }
        const u32 videoBytes = LoadU32(start);
        if (videoBytes > bytes - 4)
        {
            LOG_ERROR(d.mName << ": video part of " << videoBytes << " bytes is longer than its record");
            return false;
        }
        // A record of 104 bytes with a video length of 60 has its video at offset 4 and 40 bytes
        // of audio at offset 64.
        d.mVideoData = start + 4;
        d.mVideoSize = videoBytes;
        d.mAudioData = start + 4 + videoBytes;
        d.mAudioSize = bytes - 4 - videoBytes;
    }
    else if (d.mHasVideo)
    {
        d.mVideoData = start;
        d.mVideoSize = bytes;
    }
    else
    {
        d.mAudioData = start;
        d.mAudioSize = bytes;
    }
    return true;
}

bool WaitForPendingRead(Quernel& d)
{
    if (!d.mReadPending)
    {
        return true;
    }
    // Cleared before the wait, so a failed read is reported once and not waited for again.
    d.mReadPending = false;
    return d.mIo->mWait(d.mFile) != 0;
}

} // namespace

// The header pointers lead into the decoder and die with it; any output may be null. A stream the
// movie lacks still gets a pointer, to an all-zero header, so mContents is what tells whether it
// exists. A null file name fails as an open error without a call of mOpen.
Quernel* Quernel_Alloc_4EAB80(const MovieFileOps& io, const char* fileName, const Quernel_Header** header,
                              const Quernel_VideoHeader** videoHeader, const Quernel_AudioHeader** audioHeader,
                              s32* error)
{
    Quernel* decoder = new (std::nothrow) Quernel;
    s32 result = kQuernelErrorOutOfMemory;
    if (decoder)
    {
        decoder->mIo = &io;
        decoder->mName = fileName ? fileName : "";
        result = fileName ? OpenStep(*decoder, fileName) : kQuernelErrorOpenOrRead;
        if (result != kQuernelOk)
        {
            Quernel_DeAlloc_4EAC00(decoder);
            decoder = nullptr;
        }
    }
    if (error)
    {
        *error = result;
    }
    if (header)
    {
        *header = decoder ? &decoder->mHeader : nullptr;
    }
    if (videoHeader)
    {
        *videoHeader = decoder ? &decoder->mVideoHeader : nullptr;
    }
    if (audioHeader)
    {
        *audioHeader = decoder ? &decoder->mAudioHeader : nullptr;
    }
    return decoder;
}

void Quernel_DeAlloc_4EAC00(Quernel* decoder)
{
    if (!decoder)
    {
        return;
    }
    if (decoder->mFile)
    {
        decoder->mIo->mClose(decoder->mFile);
    }
    delete decoder;
}

// Reads one lead record into the first half and waits for it. Refused once frame reading has
// begun, because that half then takes frame records. The first frame read overwrites the data, so
// it must be decoded before that. False means either that no lead record is left or that the read
// failed.
bool Quernel_ReadLeadAudioFrame(Quernel* decoder)
{
    Quernel& d = *decoder;
    if (d.mFrameSizeCursor >= LeadFrames(d) || d.mRecordsRead > 0)
    {
        return false;
    }
    const u32 size = d.mFrameSizes[d.mFrameSizeCursor++];
    if (size > d.mHalfSize)
    {
        LOG_ERROR(d.mName << ": lead audio record of " << size << " bytes is larger than its buffer");
        return false;
    }
    if (!WaitForPendingRead(d) || !ReadAndWait(d, d.mReadBuffer.data(), size))
    {
        return false;
    }
    d.mAudioData = d.mReadBuffer.data();
    d.mAudioSize = size;
    return true;
}

// With 3 frames, calls 1 to 3 issue the reads of records 0 to 2. Call 2 makes record 0 current,
// call 4 makes record 2 current without a new read, and call 5 returns false. A failed or
// oversized read returns false as well.
bool Quernel_ReadNextFrame_4EAC20(Quernel* decoder)
{
    Quernel& d = *decoder;
    if (d.mRecordsRead < d.mHeader.mFrameCount)
    {
        // Lead records the caller did not take are read past, so the file stays in step.
        while (d.mFrameSizeCursor < LeadFrames(d))
        {
            if (!Quernel_ReadLeadAudioFrame(decoder))
            {
                return false;
            }
        }
        // Indexed by the call count, so a call after a failed one cannot leave the table.
        const u32 index = LeadFrames(d) + d.mRecordsRead;
        d.mFrameSizeCursor = index + 1;
        u64 size = d.mFrameSizes[index];
        // The table counts only the two parts; the video length word in front of them comes on
        // top.
        if (d.mHasVideo && d.mHasAudio)
        {
            size += 4;
        }
        if (size > d.mHalfSize)
        {
            LOG_ERROR(d.mName << ": record of " << size << " bytes is larger than its half of " << d.mHalfSize);
            return false;
        }
        // Only one read is in flight at a time. The one finished here filled the other half, which
        // becomes current below.
        if (!WaitForPendingRead(d))
        {
            return false;
        }
        // An empty record needs no read; its half is just marked as holding 0 bytes.
        if (size > 0)
        {
            if (d.mIo->mRead(d.mFile, d.mReadBuffer.data() + d.mCurrentHalf, static_cast<u32>(size)) == 0)
            {
                return false;
            }
            d.mReadPending = true;
        }
        d.mHalfBytes[d.mCurrentHalf ? 1 : 0] = static_cast<u32>(size);
    }
    else if (!WaitForPendingRead(d))
    {
        return false;
    }
    // Swaps 0 and mHalfSize. The new read goes on filling the half just left, while the decoders
    // use the other one, whose read is complete.
    d.mCurrentHalf = d.mHalfSize - d.mCurrentHalf;
    if (!PointAtCurrentHalf(d))
    {
        return false;
    }
    ++d.mRecordsRead;
    return d.mRecordsRead < static_cast<u64>(d.mHeader.mFrameCount) + 2;
}

void Quernel_DecodeVideoFrame_4EAC40(Quernel* decoder, u16* picture)
{
    Quernel& d = *decoder;
    // An empty video part keeps the last picture: neither the pixels nor the stored coefficients
    // change.
    if (!d.mHasVideo || d.mVideoSize == 0)
    {
        return;
    }
    ++d.mVideoFramesDecoded;
    const QuernelBitstreamResult stream =
        decode_bitstream(d.mVideoData, d.mVideoSize, d.mCodeWords.data(), static_cast<u32>(d.mCodeWords.size()));
    // Both cases are logged but do not stop the frame: the words unpacked so far are still
    // decoded.
    if (stream.mEnd == QuernelStreamEnd::DataEnd)
    {
        LOG_ERROR(d.mName << ": video frame " << d.mVideoFramesDecoded << " runs past its data");
    }
    else if (stream.mEnd == QuernelStreamEnd::WordsFull)
    {
        LOG_ERROR(d.mName << ": video frame " << d.mVideoFramesDecoded << " has more than "
                          << d.mCodeWords.size() << " code words");
    }
    Quernel_SetQuantTables(d.mQuant, stream.mQuant);

    const u16* cursor = d.mCodeWords.data();
    const u16* end = cursor + stream.mWordCount;
    s32 samples[kQuernelBlocksPerMacroblock][kQuernelBlockSize];
    for (s32 column = 0; column < d.mMacroblocksAcross; ++column)
    {
        for (s32 row = 0; row < d.mMacroblocksDown; ++row)
        {
            // Macroblocks run down one column and then the next, in the code words as in the
            // store. At 320x240 a column has 15, so column 2, row 3 is number 33 and is drawn at
            // pixel (32, 48).
            QuernelCoefficient* store =
                d.mCoefficients.data() + (static_cast<std::size_t>(column) * d.mMacroblocksDown + row) *
                                             kQuernelBlocksPerMacroblock * kQuernelBlockSize;
            for (s32 block = 0; block < kQuernelBlocksPerMacroblock; ++block)
            {
                QuernelCoefficient* blockStore = store + block * kQuernelBlockSize;
                // The cursor carries over from block to block, so after a failed block the start
                // of the next is unknown. The frame ends there, and the macroblock in progress is
                // not drawn.
                if (!Quernel_DecodeBlock(cursor, end, blockStore, d.mQuant, block >= 2))
                {
                    return;
                }
                Quernel_Idct(blockStore, samples[block]);
            }
            Quernel_ColourConvert(samples, picture, 16 * column, 16 * row);
        }
    }
}

// The samples belong to the decoder and are overwritten by the next successful call.
const s16* Quernel_DecodeAudioFrame(Quernel* decoder)
{
    Quernel& d = *decoder;
    const bool due = d.mHasAudio && d.mAudioFramesDecoded < d.mHeader.mFrameCount;
    // Counts each call, even one that returns null, so calls must keep pace with records. With 100
    // frames and 10 lead records decoded first, sound ends after 90 frame records.
    ++d.mAudioFramesDecoded;
    if (!due || d.mAudioHeader.mFramesPerMovieFrame == 0 || d.mAudioHeader.mSampleRate == 0)
    {
        return nullptr;
    }
    // These globals are shared by all decoders and hold the values of the one that last got this
    // far.
    gQuernel_num_channels_BBB9B4 = d.mChannels;
    gQuernel_bits_per_sample_BBB9A8 = d.mBitsPerSample;
    if (!Quernel_DecodeAudioData(d.mAudioData, d.mAudioSize, d.mChannels, d.mBitsPerSample,
                                 d.mAudioHeader.mFramesPerMovieFrame, d.mAudioOut.data()))
    {
        LOG_ERROR(d.mName << ": audio frame " << d.mAudioFramesDecoded << " is damaged or runs past its data");
        return nullptr;
    }
    return d.mAudioOut.data();
}
