// Seeds of the font_resource target: a form byte, then the fixture writer's font in that form,
// then a text of capitals, lower case, digits, a space, picture codes and codes past the atlases.

#include "CorpusWriter.hpp"

#include "fixtures/Mivo/FontResource.hpp"

#include <vector>

namespace FontResourceCorpus {

namespace {

constexpr std::uint8_t kBuiltInFont1 = 0;
constexpr std::uint8_t kBuiltInFont2 = 0x80 | 0;
constexpr std::uint8_t kSingleFile = 1;
constexpr std::uint8_t kTwoFiles = 2;

// The zero ends the font data for the target: the text is what follows it.
const std::vector<std::uint8_t> kText = {0, 'A', 'b', '0', ' ', '9', 'z', 8, 15, 19, 31, 128, 175, 200, 'B', 'C'};

std::vector<std::uint8_t> Seed(std::uint8_t form, const std::vector<std::uint8_t>& body)
{
    std::vector<std::uint8_t> bytes{form};
    bytes.insert(bytes.end(), body.begin(), body.end());
    bytes.insert(bytes.end(), kText.begin(), kText.end());
    return bytes;
}

std::vector<Fuzz::Seed> WriteFontResourceSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("font-1", Seed(kBuiltInFont1, Fixtures::BuiltInFontImage(1)));
    seeds.emplace_back("font-2", Seed(kBuiltInFont2, Fixtures::BuiltInFontImage(2)));

    const Fixtures::CustomFont custom = Fixtures::SmallCustomFont();
    seeds.emplace_back("single-file", Seed(kSingleFile, Fixtures::WriteSingleFileFont(custom.image, custom.atlas)));
    {
        // The image's size in two bytes, the image, then the atlas file.
        const std::size_t split = custom.image.size();
        std::vector<std::uint8_t> body = {static_cast<std::uint8_t>(split), static_cast<std::uint8_t>(split >> 8)};
        body.insert(body.end(), custom.image.begin(), custom.image.end());
        const std::vector<std::uint8_t> atlas = Fixtures::WriteAtlasFile(custom.atlas);
        body.insert(body.end(), atlas.begin(), atlas.end());
        seeds.emplace_back("two-files", Seed(kTwoFiles, body));
    }
    {
        // A small image whose atlas reaches past it: the glyph cells lie outside the picture.
        std::vector<Font_AtlasEntry> atlas = custom.atlas;
        atlas[34] = {250, 250, 200, 200};
        seeds.emplace_back("single-file-cells-outside",
                           Seed(kSingleFile, Fixtures::WriteSingleFileFont(custom.image, atlas)));
    }
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("font_resource", WriteFontResourceSeeds);

} // namespace FontResourceCorpus
