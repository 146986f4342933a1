/*
 * Stores and loads fixed-width integers as little-endian bytes over a C stream, whatever the byte
 * order of the host. Typed writes encode into a small array and pass through WriteBuffer, and
 * typed reads pass through ReadBuffer and then decode. Open must succeed first; without a stream,
 * writes and plain reads return false. The mode given to Open decides whether Close checks the
 * final flush.
 */
#include "AutoPlayer/AutoFILE.hpp"

#include "Errors/Errors.hpp"

#include <cerrno>
#include <cstring>
#include <string>

namespace {
// The array length sets the field width: 0x1234 into two bytes gives 0x34, then 0x12.
template <std::size_t N>
void ToLittleEndian(u64 value, u8 (&bytes)[N])
{
    for (std::size_t i = 0; i < N; ++i)
    {
        bytes[i] = static_cast<u8>(value >> (8 * i));
    }
}

template <std::size_t N>
u64 FromLittleEndian(const u8 (&bytes)[N])
{
    u64 value = 0;
    for (std::size_t i = 0; i < N; ++i)
    {
        // The byte is widened before the shift, since a u64 field shifts by up to 56 bits, more
        // than an int holds.
        value |= static_cast<u64>(bytes[i]) << (8 * i);
    }
    return value;
}
} // namespace

AutoFILE::~AutoFILE()
{
    Close();
}

bool AutoFILE::Open(const char* fileName, const char* mode, bool autoFlush)
{
    // This must come before the members change, so that a failure while closing names the old file
    // and follows its mode.
    Close();
    mFile = std::fopen(fileName, mode);
    mFileName = fileName;
    mForWriting = std::strchr(mode, 'w') != nullptr;
    mAutoFlush = autoFlush;
    return mFile != nullptr;
}

void AutoFILE::Close()
{
    if (!mFile)
    {
        return;
    }
    // The member is cleared before anything can fail, so a Close entered again returns at once and
    // the stream is not closed twice.
    std::FILE* const file = mFile;
    mFile = nullptr;
    if (!mForWriting)
    {
        std::fclose(file);
        return;
    }

    // What is still buffered reaches the disk only here: a failure now would leave a short file.
    const char* fault = nullptr;
    int errorNumber = 0;
    if (std::fflush(file) != 0)
    {
        fault = "fflush failed";
        errorNumber = errno;
    }
    // The close runs even after a failed flush, but the first fault and its errno are the ones
    // reported.
    if (std::fclose(file) != 0 && !fault)
    {
        fault = "fclose failed";
        errorNumber = errno;
    }
    if (fault)
    {
        WriteFault(fault, errorNumber);
    }
}

void AutoFILE::WriteFault(const char* what, int errorNumber) const
{
    std::string text = std::string(what) + ": " + mFileName;
    if (errorNumber != 0)
    {
        text += std::string(" (") + std::strerror(errorNumber) + ")";
    }
    Sys_FatalError(text.c_str());
}

bool AutoFILE::WriteBuffer(const void* data, std::size_t size)
{
    if (!mFile)
    {
        return false;
    }
    // Without auto flush a write only fails once the stream's buffer is full and cannot be
    // emptied; the close reports what is left.
    if (size != 0 && std::fwrite(data, 1, size, mFile) != size)
    {
        WriteFault("fwrite failed", errno);
    }
    if (mAutoFlush && std::fflush(mFile) != 0)
    {
        WriteFault("fflush failed", errno);
    }
    return true;
}

bool AutoFILE::WriteShort(u16 value)
{
    u8 bytes[2];
    ToLittleEndian(value, bytes);
    return WriteBuffer(bytes, sizeof(bytes));
}

bool AutoFILE::WriteInt(s32 value)
{
    // The cast keeps the bit pattern, so -2 is stored as FE FF FF FF.
    return WriteUInt(static_cast<u32>(value));
}

bool AutoFILE::WriteUInt(u32 value)
{
    u8 bytes[4];
    ToLittleEndian(value, bytes);
    return WriteBuffer(bytes, sizeof(bytes));
}

bool AutoFILE::WriteU64(u64 value)
{
    u8 bytes[8];
    ToLittleEndian(value, bytes);
    return WriteBuffer(bytes, sizeof(bytes));
}

bool AutoFILE::ReadBuffer(void* data, std::size_t size)
{
    if (!mFile)
    {
        return false;
    }
    return size == 0 || std::fread(data, 1, size, mFile) == size;
}

bool AutoFILE::ReadShort(u16& value)
{
    // Decoding from a local array keeps value intact on a short read, although the file position
    // may have moved.
    u8 bytes[2];
    if (!ReadBuffer(bytes, sizeof(bytes)))
    {
        return false;
    }
    value = static_cast<u16>(FromLittleEndian(bytes));
    return true;
}

bool AutoFILE::ReadFixedPoint(FixedPoint& value)
{
    u32 raw = 0;
    if (!ReadUInt(raw))
    {
        return false;
    }
    value.fpValue = static_cast<s32>(raw);
    return true;
}

bool AutoFILE::ReadUInt(u32& value)
{
    u8 bytes[4];
    if (!ReadBuffer(bytes, sizeof(bytes)))
    {
        return false;
    }
    value = static_cast<u32>(FromLittleEndian(bytes));
    return true;
}

bool AutoFILE::ReadU64(u64& value)
{
    u8 bytes[8];
    if (!ReadBuffer(bytes, sizeof(bytes)))
    {
        return false;
    }
    value = FromLittleEndian(bytes);
    return true;
}

u32 AutoFILE::ReadUIntOrDie()
{
    u32 value = 0;
    if (!ReadUInt(value))
    {
        Sys_FatalError("Read U32 failed");
    }
    return value;
}

u32 AutoFILE::PeekUInt()
{
    if (!mFile)
    {
        return 0;
    }
    u8 bytes[4];
    const std::size_t got = std::fread(bytes, 1, sizeof(bytes), mFile);
    // A read that stopped at the end leaves the end-of-file mark; clear it so later reads report
    // the end themselves.
    std::clearerr(mFile);
    // Only the bytes obtained are stepped back over: with 3 left, the seek is -3 and the result 0.
    // The cast precedes the minus because got is unsigned.
    if (got != 0 && std::fseek(mFile, -static_cast<long>(got), SEEK_CUR) != 0)
    {
        Sys_FatalError("Seek back failed");
    }
    return got == sizeof(bytes) ? static_cast<u32>(FromLittleEndian(bytes)) : 0;
}

u64 AutoFILE::RemainingBytes()
{
    if (!mFile)
    {
        return 0;
    }
    const long at = std::ftell(mFile);
    if (at < 0 || std::fseek(mFile, 0, SEEK_END) != 0)
    {
        return 0;
    }
    const long end = std::ftell(mFile);
    // The position must be restored, or later reads would start at the end.
    if (std::fseek(mFile, at, SEEK_SET) != 0)
    {
        Sys_FatalError("Seek back failed");
    }
    return end > at ? static_cast<u64>(end - at) : 0;
}

bool AutoFILE::TryRead_U32(AutoFILE& file, u32& value)
{
    return file.ReadUInt(value);
}

void AutoFILE::SkipShort()
{
    u16 ignored = 0;
    ReadShort(ignored);
}

void AutoFILE::SkipUInt()
{
    u32 ignored = 0;
    ReadUInt(ignored);
}

void AutoFILE::SkipBytes(std::size_t size)
{
    // Skipping 600 bytes reads 256, 256 and 88. Reading stops at the end of the file, whereas a
    // seek could pass it.
    u8 chunk[256];
    while (size > 0)
    {
        const std::size_t part = size < sizeof(chunk) ? size : sizeof(chunk);
        if (!ReadBuffer(chunk, part))
        {
            return;
        }
        size -= part;
    }
}
