// Seeds of the level_archive target: small archives in the stored layout, between them a
// directory of one and of two sectors, files of whole and of partial sectors, a name that fills
// all 12 characters, a resource file among the files, and an archive with no files at all.

#include "CorpusWriter.hpp"

#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/LevelArchive.hpp"

namespace LevelArchiveCorpus {

namespace {

std::vector<u8> Pattern(std::size_t size, u8 seed)
{
    std::vector<u8> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
    {
        bytes[i] = static_cast<u8>(seed + i * 7);
    }
    return bytes;
}

std::vector<Fuzz::Seed> LevelArchiveSeeds()
{
    using Fixtures::ResourceType;
    const std::vector<u8> bundle =
        Fixtures::WriteResourceChain({{ResourceType("Path"), 1, Pattern(64, 1)}, {ResourceType("Anim"), 45, Pattern(40, 2)}});

    // Regression: a directory whose stored header is an animation's, which the level change's
    // release of animations must not free while the archive is open.
    std::vector<u8> storedAsAnim = Fixtures::WriteLevelArchive({{"VAPATH.BND", bundle}}, 1);
    Fixtures::PutU32(storedAsAnim, 8, ResourceType("Anim"));
    Fixtures::PutU32(storedAsAnim, 12, 45);

    return {
        {"regression-directory-stored-as-anim", storedAsAnim},
        {"empty.lvl", Fixtures::WriteLevelArchive({}, 1)},
        {"three-files.lvl", Fixtures::WriteLevelArchive({{"VAPATH.BND", bundle},
                                                         {"VA01C01.CAM", Pattern(300, 3)},
                                                         {"SHORT.BAN", Pattern(5, 4)}},
                                                        1)},
        {"full-name-two-sectors.lvl", Fixtures::WriteLevelArchive({{"VAPATH01.BND", Pattern(2048, 5)}}, 2)},
        {"same-name-twice.lvl", Fixtures::WriteLevelArchive({{"DUP.BAN", Pattern(10, 6)}, {"DUP.BAN", Pattern(20, 7)}}, 1)},
    };
}

} // namespace

VANTIR_CORPUS_WRITER("level_archive", LevelArchiveSeeds);

} // namespace LevelArchiveCorpus
