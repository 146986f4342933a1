// Seeds of the path_overrides target: the selector byte (level, and bit 7 for a "Path" block ahead),
// then a "Pxtd" payload written by the fixture writer.

#include "CorpusWriter.hpp"

#include "fixtures/Mivo/PathExtension.hpp"

namespace PathOverridesCorpus {

namespace {

constexpr std::uint8_t kLeadingPathBlock = 0x80;

std::vector<std::uint8_t> Seed(std::uint8_t selector, const Fixtures::PathExtensionDesc& desc)
{
    std::vector<std::uint8_t> bytes{selector};
    const std::vector<u8> payload = Fixtures::WritePathExtension(desc);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

// A path of 15 x 9 cells of 375 x 260 with the sections one after another.
Fixtures::PathExtensionDesc TypicalPath(const char* name, u32 path)
{
    Fixtures::PathExtensionDesc desc;
    desc.name = name;
    desc.path = path;
    desc.cellsAcross = 15;
    desc.cellsDown = 9;
    desc.lineCount = 95;
    desc.collisionOffset = 1080;
    desc.objectOffset = 2980;
    desc.indexTableOffset = 11796;
    desc.gridWidth = 375;
    desc.gridHeight = 260;
    desc.jexStartX = 1875;
    return desc;
}

std::vector<Fuzz::Seed> WritePathOverridesSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    {
        // Updates the compiled menu path: another hero start and two messages.
        Fixtures::PathExtensionDesc desc = Fixtures::MenuPathOneExtension();
        desc.jexStartX = 100;
        desc.lcdMessages = {"FIRST", "SECOND MESSAGE"};
        desc.secondTable = {"UNUSED"};
        seeds.emplace_back("update-menu-path", Seed(0, desc));
    }
    {
        // Creates path 5 of level 1 with its worker counts.
        Fixtures::PathExtensionDesc desc = TypicalPath("VBP05.BLY", 5);
        desc.qelsInLevel = 80;
        desc.totalQels = 400;
        desc.badEndingQels = 255;
        desc.goodEndingQels = 120;
        desc.lcdMessages = {"HELLO"};
        seeds.emplace_back("create-path", Seed(1, desc));
    }
    {
        // Level 4's archive is also level 7's: the path is created, then updated by the second pass.
        Fixtures::PathExtensionDesc desc = TypicalPath("VEP03.BLY", 3);
        desc.lcdMessages = {"ONE", "TWO", "THREE"};
        desc.secondTable = {"A", "BC"};
        seeds.emplace_back("create-shared-path", Seed(4, desc));
    }
    {
        // Behind a "Path" block, so the tables' slots lie off an 8-byte boundary.
        Fixtures::PathExtensionDesc desc = TypicalPath("VCP02.BLY", 2);
        desc.name = "VCP02.BLY";
        desc.lcdMessages = {"ODD"};
        seeds.emplace_back("after-path-block", Seed(2 | kLeadingPathBlock, desc));
    }
    {
        // A grid whose bound does not fit the path data's 16-bit fields is refused.
        Fixtures::PathExtensionDesc desc = TypicalPath("VDP04.BLY", 4);
        desc.cellsAcross = 100;
        seeds.emplace_back("grid-too-wide", Seed(3, desc));
    }
    {
        // A record of another size is skipped.
        Fixtures::PathExtensionDesc desc = TypicalPath("OLD.BLY", 6);
        desc.size = 100;
        seeds.emplace_back("skipped-old-record", Seed(9, desc));
    }
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("path_overrides", WritePathOverridesSeeds);

} // namespace PathOverridesCorpus
