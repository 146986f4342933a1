#pragma once

#include "Core/Types.hpp"

#include <span>
#include <string>

// Block types of a foreground stream.
enum class Fg1BlockType : s16
{
    ePartialChunk = 0,
    eEndChunk = -1,
    eFullChunk = -2,
    // First-game kind only: an LZ-compressed stretch of blocks.
    eStartCompressedData = -3,
    eEndCompressedData = -4,
};

// The 12-byte head of every block, as stored (little-endian).
struct Fg1Chunk
{
    s16 mType;
    // Foreground layer 0 to 3; eStartCompressedData: the u16 size of the expanded stretch.
    s16 mLayer;
    // eStartCompressedData: the s16 byte length of the compressed stretch.
    s16 mX;
    s16 mY;
    u16 mWidth;
    u16 mHeight;
};
static_assert(sizeof(Fg1Chunk) == 12);

// Walks a foreground block stream and hands its chunks to the derived reader. Both games read the
// same stream; the first game's kind also holds LZ-compressed stretches and 16-bit pixel chunks.
//
// The stream lives in a resource of the heap and is outside input: every block is checked against
// the bytes that are there (the resource's data size, or an expanded stretch's length) before it
// is read or handed on, and a malformed stream is a fatal error naming the resource and the fault.
class BaseFG1Reader
{
public:
    enum class DataKind : s32
    {
        eHesk = 0,
        eMivo = 1,
    };

    static constexpr s32 kForegroundLayers = 4;
    // Second-game partial chunks carry one 32-bit mask per row.
    static constexpr u16 kMaxMaskWidth = 32;
    static constexpr u16 kMaxMaskHeight = 16;

    explicit BaseFG1Reader(DataKind kind)
        : mDataKind(kind)
    {
    }
    virtual ~BaseFG1Reader() = default;

    // payload: the chunk's rows (u32 masks, or 16-bit pixels in the first game's kind), valid
    // until the next Allocate.
    virtual void OnPartialChunk(const Fg1Chunk& chunk, std::span<const u8> payload) = 0;
    virtual void OnFullChunk(const Fg1Chunk& chunk) = 0;
    // A buffer of at least size bytes for an expanded stretch, or null when there is no room.
    virtual u8** Allocate(u32 size) = 0;
    virtual void Deallocate(u8** buffer) = 0;

    // Reads the block stream that starts streamOffset bytes into the resource, up to its end
    // block. The resource may move while a buffer is allocated, so it is read through the handle.
    void Iterate(u8** resource, u32 streamOffset);

    DataKind Kind() const { return mDataKind; }

    // The resource's data size from its heap header.
    static u32 ResourceDataSize(u8** resource);
    [[noreturn]] static void ResourceFault(u8** resource, const std::string& fault);

protected:
    // Fatal, naming the resource being read.
    [[noreturn]] void Fault(const std::string& fault) const;

    DataKind mDataKind;

private:
    u8** mResource = nullptr;
};
