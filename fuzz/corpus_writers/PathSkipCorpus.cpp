// Seeds of the path_skip target: a loadable image of the quicksave_image target's path, and what the
// check refuses: the same image with bytes behind it, one four bytes short, a few bytes, and a path
// the level lacks.

#include "CorpusWriter.hpp"
#include "QuicksaveFuzzWorld.hpp"

#include "fixtures/Mivo/SaveImage.hpp"

#include <cstdint>

namespace PathSkipCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

Fixtures::SaveImageDesc Loadable()
{
    Fixtures::SaveImageDesc desc;
    desc.world.level = 0;
    desc.world.path = 1;
    desc.world.camera = 2;
    Fixtures::HeroSaveFields hero;
    hero.xRaw = Fuzz::QuicksaveWorld::kHeroX << 16;
    desc.records = {Fixtures::HeroSaveRecord(hero)};
    return desc;
}

std::vector<Fuzz::Seed> PathSkipSeeds()
{
    const Bytes image = Fixtures::SaveImage(Loadable());
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("hero_only", image);
    Bytes longer = image;
    longer.resize(image.size() + 100, 0xAB);
    seeds.emplace_back("longer_block", longer);
    seeds.emplace_back("four_bytes_short", Bytes(image.begin(), image.end() - 4));
    seeds.emplace_back("few_bytes", Bytes{1, 2, 3, 4, 5, 6, 7, 8});
    Fixtures::SaveImageDesc refused = Loadable();
    refused.world.path = 0;
    seeds.emplace_back("refused_path", Fixtures::SaveImage(refused));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("path_skip", PathSkipSeeds);

} // namespace PathSkipCorpus
