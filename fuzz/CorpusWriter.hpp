#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Each fuzz target's seed inputs come from the fixture writer. A writer registers itself under
// its target's name; make_fuzz_corpus runs them all into fuzz/corpus/<target>/.
namespace Fuzz {

using Seed = std::pair<std::string, std::vector<std::uint8_t>>; // file name, content
using CorpusWriterFn = std::function<std::vector<Seed>()>;

bool RegisterCorpusWriter(const char* target, CorpusWriterFn writer);

} // namespace Fuzz

#define VANTIR_CORPUS_WRITER(target, fn) \
    static const bool sCorpusWriterRegistered_##fn = ::Fuzz::RegisterCorpusWriter(target, fn)
