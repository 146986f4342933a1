#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Each fuzz target's seed inputs come from the fixture writer. A writer registers itself under
// its target's name; make_fuzz_corpus runs them all into fuzz/corpus/<target>/.
namespace Fuzz {

using Seed = std::pair<std::string, std::vector<std::uint8_t>>; // file name, content
using CorpusWriterFn = std::function<std::vector<Seed>()>;

bool RegisterCorpusWriter(const char* target, CorpusWriterFn writer);

// The bytes with the little-endian field of width bytes at the offset set to value: a malformed
// record made from a good one.
inline std::vector<std::uint8_t> WithField(std::vector<std::uint8_t> bytes, std::size_t at, std::int32_t value,
                                           std::size_t width)
{
    std::memcpy(bytes.data() + at, &value, width);
    return bytes;
}

} // namespace Fuzz

#define VANTIR_CORPUS_WRITER(target, fn) \
    static const bool sCorpusWriterRegistered_##fn = ::Fuzz::RegisterCorpusWriter(target, fn)
