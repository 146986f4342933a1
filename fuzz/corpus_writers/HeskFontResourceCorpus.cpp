// Seeds of the hesk_font_resource target: the id byte, then the fixture writer's font image of that
// id, then a text of capitals, lower case, digits, a space, icon codes, codes the measuring or the
// slicing take as spaces and codes past the maps.

#include "CorpusWriter.hpp"

#include "fixtures/Hesk/HeskFontResource.hpp"

#include <vector>

namespace HeskFontResourceCorpus {

namespace {

constexpr std::uint8_t kFont1 = 0;
constexpr std::uint8_t kFont2 = 0x80;

// The zero ends the font data for the target: the text is what follows it.
const std::vector<std::uint8_t> kText = {0, 'A', 'b', '0', ' ', '9', 'z', 7, 8, 19, 31, '{', 127, 128, 146, 147, 200};

std::vector<std::uint8_t> Seed(std::uint8_t id, const std::vector<std::uint8_t>& body)
{
    std::vector<std::uint8_t> bytes{id};
    bytes.insert(bytes.end(), body.begin(), body.end());
    bytes.insert(bytes.end(), kText.begin(), kText.end());
    return bytes;
}

std::vector<Fuzz::Seed> WriteHeskFontResourceSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("font-1", Seed(kFont1, Fixtures::HeskFontImage(1)));
    seeds.emplace_back("font-2", Seed(kFont2, Fixtures::HeskFontImage(2)));
    {
        // A 16-bit image: the other upload code.
        std::vector<std::uint8_t> image = Fixtures::HeskFontImage(2);
        image[4] = 16;
        seeds.emplace_back("font-2-16-bit", Seed(kFont2, image));
    }
    {
        // Font 1's map over an image far smaller than its cells.
        const std::vector<std::uint8_t> image =
            Fixtures::WriteFontImage(8, 4, std::vector<std::uint8_t>(32, Fixtures::kFontInk), Fixtures::FontPalette());
        seeds.emplace_back("font-1-tiny-image", Seed(kFont1, image));
    }
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("hesk_font_resource", WriteHeskFontResourceSeeds);

} // namespace HeskFontResourceCorpus
