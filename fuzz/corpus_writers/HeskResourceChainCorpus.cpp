// Seeds of the hesk_resource_chain target: first-game resource files as a read leaves them, between
// them a chain of two resources, a first chunk "End!", a chain without an end, and a chunk that
// claims the whole heap.

#include "CorpusWriter.hpp"

#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Common/Recording.hpp"

namespace HeskResourceChainCorpus {

namespace {

std::vector<Fuzz::Seed> HeskResourceChainSeeds()
{
    using Fixtures::ResourceType;
    const std::vector<u8> two = Fixtures::WriteResourceChain(
        {{ResourceType("Anim"), 10, std::vector<u8>(100, 1)}, {ResourceType("Palt"), 11, std::vector<u8>(32, 2), 3}});
    std::vector<u8> wholeHeap = two;
    Fixtures::PutU32(wholeHeap, 116, 5'120'000);
    return {
        {"two-resources.ban", two},
        {"end-first.ban", Fixtures::WriteResourceChain({})},
        {"no-end.ban", Fixtures::WriteResourceChain({{ResourceType("Bits"), 1, std::vector<u8>(2000, 5)}}, false)},
        {"claims-whole-heap.ban", wholeHeap},
    };
}

} // namespace

VANTIR_CORPUS_WRITER("hesk_resource_chain", HeskResourceChainSeeds);

} // namespace HeskResourceChainCorpus
