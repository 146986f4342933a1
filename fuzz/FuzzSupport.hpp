#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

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

// A folder of our own for readers that open files, made once and removed at exit: under /dev/shm
// unless TMPDIR names another place, else under the temporary folder.
const std::string& ScratchFolder();
// Writes the input to a file in the scratch folder and returns its path.
std::string WriteScratchFile(const char* name, const std::uint8_t* data, std::size_t size);

} // namespace Fuzz
