// Seeds of the save_file target: a loadable image, and one file of each kind the check refuses
// (short, long, zeros, a place the game cannot enter, a hero field out of range, an unknown record,
// a record past the image, no end).

#include "CorpusWriter.hpp"

#include "fixtures/Mivo/SaveImage.hpp"

namespace SaveFileCorpus {

namespace {

std::vector<Fuzz::Seed> SaveFileSeeds()
{
    Fixtures::SaveWorldInfo place;
    place.level = 0;
    place.path = 1;
    place.camera = 1;
    Fixtures::SaveImageDesc loadable;
    loadable.world = place;
    loadable.records = {Fixtures::HeroSaveRecord({})};
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("loadable", Fixtures::SaveImage(loadable));
    for (const Fixtures::DamagedSaveImage& image : Fixtures::DamagedSaveImages(place))
    {
        std::string name = "refused_" + image.name;
        for (char& c : name)
        {
            c = c == ' ' ? '_' : c;
        }
        seeds.emplace_back(name, image.bytes);
    }
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("save_file", SaveFileSeeds);

} // namespace SaveFileCorpus
