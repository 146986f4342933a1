#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Shared set-up of the fuzz targets: a reader's fatal verdict on an input throws RejectedInput
// instead of ending the process, and logging is off so that the fuzzer spends its time reading.
namespace Fuzz {

struct RejectedInput
{
    std::string message;
};

// Call once, from LLVMFuzzerInitialize.
void Init();

// Headless video memory (display type 2) and the software renderer; aborts when either cannot start.
void InitVideoAndRenderer();

// Runs one input through a reader; an input the reader rejects as malformed is a normal outcome.
template <class Read>
int RunOneInput(Read&& read)
{
    try
    {
        read();
    }
    catch (const RejectedInput&)
    {
    }
    return 0;
}

inline std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size)
{
    return {data, size};
}

// An input that starts with a save record: the record in a buffer of exactly its size, padded with
// zero bytes, and the bytes a quick load tells its reader are left (a shorter input leaves only its
// own length, as at the end of a save file); the bytes past the record steer the target.
struct SaveRecordInput
{
    SaveRecordInput(const std::uint8_t* data, std::size_t size, std::size_t recordBytes)
        : record(recordBytes, 0),
          bytesLeft(size < recordBytes ? size : recordBytes),
          after(size > recordBytes ? Bytes(data + recordBytes, size - recordBytes) : std::span<const std::uint8_t>{})
    {
        std::copy(data, data + bytesLeft, record.begin());
    }

    // The byte at index past the record, 0 where the input ends before it.
    std::uint8_t After(std::size_t index) const { return index < after.size() ? after[index] : 0; }

    std::vector<std::uint8_t> record;
    std::size_t bytesLeft;
    std::span<const std::uint8_t> after;
};

// A text taken from the end of an input: its last maxBytes bytes (or fewer when the input is
// shorter), after the last zero among them.
inline std::string TrailingText(const std::uint8_t* data, std::size_t size, std::size_t maxBytes)
{
    const std::size_t count = std::min(size, maxBytes);
    const std::string tail(reinterpret_cast<const char*>(data + size - count), count);
    const std::size_t zero = tail.find_last_of('\0');
    return zero == std::string::npos ? tail : tail.substr(zero + 1);
}

// A folder of our own for readers that open files, made once and removed at exit: under /dev/shm
// unless TMPDIR names another place, else under the temporary folder.
const std::string& ScratchFolder();
// Writes the input to a file in the scratch folder and returns its path.
std::string WriteScratchFile(const char* name, const std::uint8_t* data, std::size_t size);

} // namespace Fuzz
