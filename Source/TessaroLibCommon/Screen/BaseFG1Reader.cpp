/*
 * Walks the block stream of a foreground resource and hands its partial and full chunks to
 * OnPartialChunk and OnFullChunk in stream order. Iterate keeps one cursor, a buffer with its size
 * and position, which moves from the resource into a temporary buffer when a compressed stretch
 * begins and back again at the stretch's end marker. Lengths taken from the stream are compared
 * with the bytes left before they are used, and bad data ends in Sys_FatalError. mResource is set
 * only while a walk runs, so that Fault can name the resource being read.
 */
#include "Screen/BaseFG1Reader.hpp"

#include "Animation/FrameDecompression.hpp"
#include "Core/ByteReader.hpp"
#include "Errors/Errors.hpp"
#include "Resources/ResourceHeader.hpp"

#include <string>

namespace {

constexpr u32 kChunkHeaderBytes = sizeof(Fg1Chunk);
constexpr u32 kLzLengthBytes = 4;

// Reads field by field in stored order. Iterate steps over a header by sizeof(Fg1Chunk), so that
// size has to equal the 12 bytes read here.
Fg1Chunk ReadChunk(const u8* at)
{
    ByteReader reader(at, kChunkHeaderBytes);
    Fg1Chunk chunk{};
    chunk.mType = reader.S16();
    chunk.mLayer = reader.S16();
    chunk.mX = reader.S16();
    chunk.mY = reader.S16();
    chunk.mWidth = reader.U16();
    chunk.mHeight = reader.U16();
    return chunk;
}

std::string TypeText(u32 type)
{
    std::string text;
    for (s32 i = 0; i < 4; ++i)
    {
        // Lowest byte first, so 0x6D696E41 reads "Anim"; unprintable bytes become '?' to keep the
        // message legible.
        const char c = static_cast<char>(type >> (8 * i));
        text += (c >= 32 && c < 127) ? c : '?';
    }
    return text;
}

} // namespace

// The handle and its data must be non-null, since the header is found just in front of the data. A
// stored size of 116 gives 100; one of 16 or less gives 0 instead of wrapping.
u32 BaseFG1Reader::ResourceDataSize(u8** resource)
{
    const ResourceHeader* header = ResourceHeaderOf(resource);
    return header->mSize > sizeof(ResourceHeader) ? header->mSize - sizeof(ResourceHeader) : 0;
}

// Takes the handle as a parameter because Iterate also reports a missing resource, before
// mResource is set. A null handle gets a message of its own, as there is no header to describe.
void BaseFG1Reader::ResourceFault(u8** resource, const std::string& fault)
{
    if (!resource || !*resource)
    {
        Sys_FatalError(("Foreground resource missing: " + fault).c_str());
    }
    const ResourceHeader* header = ResourceHeaderOf(resource);
    Sys_FatalError(("Foreground resource \"" + TypeText(header->mResourceType) + "\" " +
                    std::to_string(header->mResourceId) + " (" + std::to_string(ResourceDataSize(resource)) +
                    " bytes): " + fault)
                       .c_str());
}

void BaseFG1Reader::Fault(const std::string& fault) const
{
    ResourceFault(mResource, fault);
}

// Runs until an end block is met; running out of bytes first is a fault. Handlers are called
// during the walk, so chunks ahead of a fault have already been delivered.
void BaseFG1Reader::Iterate(u8** resource, u32 streamOffset)
{
    if (!resource || !*resource)
    {
        ResourceFault(resource, "no data to read");
    }
    mResource = resource;
    const bool mivo = mDataKind == DataKind::eMivo;
    const u32 resourceSize = ResourceDataSize(resource);
    // An offset equal to the size passes here and is reported in the loop as a stream without its
    // end block.
    if (streamOffset > resourceSize)
    {
        Fault("the block stream would start at byte " + std::to_string(streamOffset) + ", past the end");
    }

    // What is being read: the resource, or the expanded stretch in its buffer (then resumeAt is
    // where the resource's stream goes on).
    u8** buffer = resource;
    u32 bufferSize = resourceSize;
    u32 pos = streamOffset;
    u8** stretch = nullptr;
    u32 stretchAt = 0;
    u32 resumeAt = 0;

    // Captures stretch by reference, so the same call describes a position in the resource or in
    // the expanded buffer, whichever is being read.
    const auto where = [&](u32 at) {
        std::string text = "at byte " + std::to_string(at);
        if (stretch)
        {
            text += " of the compressed stretch at byte " + std::to_string(stretchAt);
        }
        return text;
    };
    const auto checkLayer = [&](const Fg1Chunk& chunk, const char* what) {
        // The layer is signed in the stream, so negative values have to be refused as well.
        if (chunk.mLayer < 0 || chunk.mLayer >= kForegroundLayers)
        {
            Fault(std::string(what) + " " + where(pos) + " names foreground layer " + std::to_string(chunk.mLayer) +
                  " (there are 0 to 3)");
        }
    };

    for (;;)
    {
        // Re-read every time: an allocation may have moved the resource.
        const u8* data = *buffer;
        // Cannot wrap: pos starts within the buffer, and each advance has been checked against the
        // bytes left.
        const u32 left = bufferSize - pos;
        if (left < kChunkHeaderBytes)
        {
            if (stretch)
            {
                Fault("the compressed stretch at byte " + std::to_string(stretchAt) + " ends after " +
                      std::to_string(bufferSize) + " bytes without its end marker");
            }
            if (left == 0)
            {
                Fault("the stream ends at byte " + std::to_string(pos) + " without its end block");
            }
            Fault("the block header " + where(pos) + " runs past the end of the stream (" + std::to_string(left) +
                  " bytes left)");
        }

        const Fg1Chunk chunk = ReadChunk(data + pos);
        const u32 payloadAt = pos + kChunkHeaderBytes;
        const u32 payloadLeft = left - kChunkHeaderBytes;
        switch (static_cast<Fg1BlockType>(chunk.mType))
        {
            case Fg1BlockType::ePartialChunk:
            {
                checkLayer(chunk, "the partial chunk");
                if (mivo && (chunk.mWidth > kMaxMaskWidth || chunk.mHeight > kMaxMaskHeight))
                {
                    Fault("the partial chunk " + where(pos) + " is " + std::to_string(chunk.mWidth) + " x " +
                          std::to_string(chunk.mHeight) + ", more than 32 x 16");
                }
                // A Mivo row takes 4 bytes whatever its width, other data 2 bytes per pixel: 32 x
                // 16 is 64 or 1024 bytes. The product is 64-bit because 65535 x 65535 x 2 would
                // wrap in 32 bits and could slip past the check below.
                const u64 payload = mivo ? u64{chunk.mHeight} * 4 : u64{chunk.mWidth} * chunk.mHeight * 2;
                if (payload > payloadLeft)
                {
                    Fault("the " + std::to_string(payload) + " bytes of the partial chunk " + where(pos) +
                          " run past the end of the stream");
                }
                // The span points straight into the current buffer, which may later move or be
                // freed, so a handler must not keep it.
                OnPartialChunk(chunk, std::span<const u8>(data + payloadAt, static_cast<std::size_t>(payload)));
                pos = payloadAt + static_cast<u32>(payload);
                break;
            }

            case Fg1BlockType::eFullChunk:
                checkLayer(chunk, "the full chunk");
                OnFullChunk(chunk);
                pos = payloadAt;
                break;

            case Fg1BlockType::eStartCompressedData:
            {
                if (mivo)
                {
                    Sys_FatalError("eStartCompressedData is not in any Mivo data, impossible!");
                }
                // There is one stretch buffer and one resume position, so stretches cannot nest.
                // This also means pos is an offset into the resource for the rest of this case.
                if (stretch)
                {
                    Fault("a compressed stretch starts " + where(pos) + ", inside another one");
                }
                // This block type reuses header fields: the layer holds the expanded size, read as
                // unsigned to reach 65535, and x holds the compressed length, which stays signed.
                const u32 expandedSize = static_cast<u16>(chunk.mLayer);
                const s32 compressedLength = chunk.mX;
                if (compressedLength < 0)
                {
                    Fault("the compressed stretch at byte " + std::to_string(pos) + " has a negative length (" +
                          std::to_string(compressedLength) + ")");
                }
                if (static_cast<u32>(compressedLength) > payloadLeft)
                {
                    Fault("the " + std::to_string(compressedLength) + " bytes of the compressed stretch at byte " +
                          std::to_string(pos) + " run past the end of the stream");
                }
                u8** expanded = Allocate(expandedSize);
                if (!expanded || !*expanded)
                {
                    Fault("no room to expand the compressed stretch at byte " + std::to_string(pos) + " into " +
                          std::to_string(expandedSize) + " bytes");
                }
                // Goes through *resource again instead of data, which is stale if Allocate moved
                // the resource.
                const std::span<const u8> input(*resource + payloadAt, static_cast<std::size_t>(compressedLength));
                const DecompressResult result = Lz_Decompress(input, std::span<u8>(*expanded, expandedSize));
                if (result != DecompressResult::eOk)
                {
                    Deallocate(expanded);
                    Fault("the compressed stretch at byte " + std::to_string(pos) + " does not expand into its " +
                          std::to_string(expandedSize) + " bytes: " + DecompressResultText(result));
                }
                // The stretch holds as many bytes as its LZ stream says, at most its size.
                ByteReader lengthReader(input.data(), kLzLengthBytes);
                stretch = expanded;
                stretchAt = pos;
                // A stretch at byte 100 with 50 compressed bytes has its payload at 112 and
                // resumes at 162.
                resumeAt = payloadAt + static_cast<u32>(compressedLength);
                buffer = expanded;
                bufferSize = lengthReader.U32();
                pos = 0;
                break;
            }

            case Fg1BlockType::eEndCompressedData:
                if (mivo)
                {
                    Sys_FatalError("eEndCompressedData is not in any Mivo data, impossible!");
                }
                if (!stretch)
                {
                    Fault("an end-of-stretch marker " + where(pos) + " is outside any compressed stretch");
                }
                // Anything left in the stretch after its marker is dropped, and reading goes on
                // behind the compressed bytes in the resource.
                Deallocate(stretch);
                stretch = nullptr;
                buffer = resource;
                bufferSize = resourceSize;
                pos = resumeAt;
                resumeAt = 0;
                break;

            case Fg1BlockType::eEndChunk:
                // An end block inside a stretch ends the stream too; its buffer is not kept.
                if (stretch)
                {
                    Deallocate(stretch);
                }
                mResource = nullptr;
                return;

            default:
                // Without a known type the payload length is unknown too, so the block cannot be
                // skipped.
                Sys_FatalError("Unknown FG1 block type");
        }
    }
}
