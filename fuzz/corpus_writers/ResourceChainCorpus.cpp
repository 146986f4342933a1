// Seeds of the resource_chain target: resource files in the stored layout, between them the
// kinds a level's files hold (animations, palettes, path data, camera images, fonts), the header
// flags that compaction and the level change honour, stored reference counts other than 1, many
// small resources, and a file that holds nothing but its "End!".

#include "CorpusWriter.hpp"

#include "Resources/ResourceManager.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/LevelArchive.hpp"

namespace ResourceChainCorpus {

namespace {

std::vector<u8> Pattern(std::size_t size, u8 seed)
{
    std::vector<u8> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
    {
        bytes[i] = static_cast<u8>(seed + i * 13);
    }
    return bytes;
}

std::vector<Fuzz::Seed> ResourceChainSeeds()
{
    using Fixtures::ResourceType;
    const u32 anim = ResourceType("Anim");

    std::vector<Fixtures::ChainResource> many;
    for (u32 id = 0; id < 24; ++id)
    {
        many.push_back({anim, 300 + id, Pattern(id % 5 * 4, static_cast<u8>(id))});
    }

    // Regressions: an "End!" claiming more than the heap (the rest of the block must come back
    // free), and a resource of type 0, the type the target's archive stores in its directory header
    // (releasing the file's types must leave the directory alone).
    std::vector<u8> hugeEnd = Fixtures::WriteResourceChain({{ResourceType("Bits"), 125, Pattern(2500, 9)}});
    Fixtures::PutU32(hugeEnd, 16 + 2500, 8'192'016);
    const std::vector<u8> typeZero = {
        0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x2c, 0x01, 0x00, 0x00,
        0x14, 0x00, 0x00, 0x00, 0x01, 0x00, 0x6c, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x6e, 0x64, 0x21,
        0xbc, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x41, 0x00, 0x01, 0x00, 0x45, 0x6e, 0x64, 0x21,
    };

    return {
        {"regression-end-of-huge-size", hugeEnd},
        {"regression-directory-released-by-type", typeZero},
        {"anim-palt.ban", Fixtures::WriteResourceChain({{anim, 10, Pattern(100, 1)}, {ResourceType("Palt"), 11, Pattern(40, 2), 3}})},
        {"path-bundle.bnd", Fixtures::WriteResourceChain({{ResourceType("Path"), 1, Pattern(200, 3)},
                                                          {ResourceType("Path"), 2, Pattern(120, 4)}})},
        {"camera.cam", Fixtures::WriteResourceChain({{ResourceType("Bits"), 125, Pattern(2500, 5)}})},
        {"flags.ban", Fixtures::WriteResourceChain({{anim, 8010, Pattern(60, 6), 1, ResourceManager::kHeaderKept},
                                                    {ResourceType("Font"), 2, Pattern(32, 7), 2, ResourceManager::kHeaderLocked},
                                                    {anim, 25, Pattern(48, 8), 0, ResourceManager::kHeaderMoveHeaderOnly}})},
        {"many.ban", Fixtures::WriteResourceChain(many)},
        {"end-only.ban", Fixtures::WriteResourceChain({})},
    };
}

} // namespace

VANTIR_CORPUS_WRITER("resource_chain", ResourceChainSeeds);

} // namespace ResourceChainCorpus
