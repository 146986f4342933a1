// Seeds of the level_loader_records target: loaders off, turned on early and late, on from the
// start, with and without a movie, to levels in and outside the tables, their fade taken away
// before it is done, in a hero's death and through a camera change; and records cut short before
// their movie and before their first field.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace LevelLoaderRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNone = 0xFF;

struct Head
{
    std::uint8_t level = 0;
    std::uint8_t switches = 0;
    std::uint8_t switchOn = kNone;
    std::uint8_t death = kNone;
    std::uint8_t fadeGone = kNone;
    std::uint8_t camera = kNone;
};

Bytes Seed(const Head& h, const Fixtures::PathRecordDesc& record, std::size_t payload = 16)
{
    return RecordSeeds::HeadThenPayload({h.level, h.switches, h.switchOn, h.death, h.fadeGone, h.camera}, record,
                                        payload);
}

Fixtures::PathRecordDesc Loader(std::uint16_t level, std::uint16_t path, std::uint16_t camera, std::uint16_t movie)
{
    Fixtures::LevelLoaderFields f;
    f.switchId = 40;
    f.level = level;
    f.path = path;
    f.camera = camera;
    f.movieId = movie;
    return Fixtures::LevelLoaderRecord(0, 0, 0, 0, f);
}

std::vector<Fuzz::Seed> LevelLoaderRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("off", Seed({}, Loader(1, 2, 3, 0)));
    seeds.emplace_back("on_early", Seed({.switchOn = 1}, Loader(1, 2, 3, 0)));
    seeds.emplace_back("on_late", Seed({.switchOn = 20}, Loader(1, 2, 3, 0)));
    seeds.emplace_back("on_from_start_with_movie", Seed({.switches = 1}, Loader(4, 1, 1, 7)));
    seeds.emplace_back("to_the_credits", Seed({.level = 5, .switches = 1}, Loader(16, 2, 1, 0)));
    seeds.emplace_back("to_no_known_level", Seed({.switches = 1}, Loader(40000, 65535, 65535, 65535)));
    seeds.emplace_back("fade_taken_away", Seed({.switchOn = 2, .fadeGone = 4}, Loader(1, 2, 3, 0)));
    seeds.emplace_back("death_reset_while_fading", Seed({.switchOn = 0, .death = 3}, Loader(1, 2, 3, 0)));
    seeds.emplace_back("camera_change_while_fading", Seed({.switchOn = 0, .camera = 4}, Loader(1, 2, 3, 9)));
    seeds.emplace_back("bad_short_of_movie", Seed({.switches = 1}, Loader(1, 2, 3, 5), 8));
    seeds.emplace_back("bad_no_payload", Seed({.switches = 1}, Loader(1, 2, 3, 5), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("level_loader_records", LevelLoaderRecordsSeeds);

} // namespace LevelLoaderRecordsCorpus
