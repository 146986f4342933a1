#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

#include <cstddef>
#include <cstdio>
#include <string>

// The file of a recording or a playback: little-endian fields over a C file. Writes flush at once
// when auto flush is on, so a crash loses nothing. A file opened for writing never ends short in
// silence: a write, flush or close that fails is a fatal error naming the file and the reason.
class AutoFILE
{
public:
    AutoFILE() = default;
    AutoFILE(const AutoFILE&) = delete;
    AutoFILE& operator=(const AutoFILE&) = delete;
    ~AutoFILE();

    // Closes a file already open first. Returns whether the file opened.
    bool Open(const char* fileName, const char* mode, bool autoFlush);
    // Flushes when opened for writing, then closes; the file is closed even when that fails.
    void Close();
    bool IsOpen() const { return mFile != nullptr; }

    // Each write returns false only when no file is open: a failed write or flush is fatal.
    bool WriteShort(u16 value);
    bool WriteInt(s32 value);
    bool WriteUInt(u32 value);
    bool WriteU64(u64 value);
    bool WriteBuffer(const void* data, std::size_t size);

    // Each read returns whether all its bytes arrived; the value is left as it was otherwise.
    bool ReadShort(u16& value);
    bool ReadFixedPoint(FixedPoint& value);
    bool ReadUInt(u32& value);
    bool ReadU64(u64& value);
    bool ReadBuffer(void* data, std::size_t size);

    // A short read is fatal ("Read U32 failed").
    u32 ReadUIntOrDie();
    // The next 4 bytes without consuming them; 0 when fewer than 4 remain.
    u32 PeekUInt();
    // Bytes between the read position and the end of the file.
    u64 RemainingBytes();

    static bool TryRead_U32(AutoFILE& file, u32& value);
    void SkipShort();
    void SkipUInt();
    // Reads and drops up to size bytes.
    void SkipBytes(std::size_t size);

    std::FILE* GetFile() const { return mFile; }

private:
    // "<what>: <file name> (<reason>)"; errorNumber is the errno of the failed call.
    [[noreturn]] void WriteFault(const char* what, int errorNumber) const;

    std::FILE* mFile = nullptr;
    std::string mFileName;
    bool mForWriting = false;
    bool mAutoFlush = false;
};
