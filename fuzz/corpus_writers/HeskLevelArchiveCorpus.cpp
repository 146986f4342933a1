// Seeds of the hesk_level_archive target: first-game archives in the stored layout, between them a
// header of four sectors, a record of 0 sectors, a name of all 12 characters, a header stored as an
// animation's, and an archive with no files at all.

#include "CorpusWriter.hpp"

#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Common/Recording.hpp"

namespace HeskLevelArchiveCorpus {

namespace {

std::vector<Fuzz::Seed> HeskLevelArchiveSeeds()
{
    using Fixtures::ResourceType;
    const std::vector<u8> chain = Fixtures::WriteResourceChain(
        {{ResourceType("Path"), 1, std::vector<u8>(64, 1)}, {ResourceType("Anim"), 8010, std::vector<u8>(40, 2)}});

    std::vector<u8> zeroSectors = Fixtures::WriteLevelArchive({{"EMPTY.BAN", std::vector<u8>(10, 3)}, {"HMPATH.BND", chain}});
    Fixtures::PutU32(zeroSectors, Fixtures::ArchiveRecordOffset(0) + 16, 0);
    Fixtures::PutU32(zeroSectors, Fixtures::ArchiveRecordOffset(0) + 20, 0);

    std::vector<u8> storedAsAnim = Fixtures::WriteLevelArchive({{"LOADING.BAN", chain}});
    Fixtures::PutU32(storedAsAnim, 8, ResourceType("Anim"));

    return {
        {"empty.lvl", Fixtures::WriteLevelArchive({})},
        {"four-sector-header.lvl", Fixtures::WriteLevelArchive({{"HMPATH.BND", chain}}, 4)},
        {"zero-sector-record.lvl", zeroSectors},
        // A name that fills all 12 characters of its record, with no terminator.
        {"full-name.lvl", Fixtures::WriteLevelArchive({{"HMP01C100.CA", std::vector<u8>(3000, 4)}})},
        {"header-stored-as-anim.lvl", storedAsAnim},
    };
}

} // namespace

VANTIR_CORPUS_WRITER("hesk_level_archive", HeskLevelArchiveSeeds);

} // namespace HeskLevelArchiveCorpus
