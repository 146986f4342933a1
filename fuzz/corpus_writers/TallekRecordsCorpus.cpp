// Seeds of the tallek_records target: workers of every job and every record emotion, at full and
// half scale, blind, persisting, facing either way, with the hero near and far, palettes of every
// emotion set and the sick cough uttered; an emotion the table does not know; and records cut
// short before their last field and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace TallekRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Head
{
    std::uint8_t level = 1;
    std::uint8_t frames = 6;
    std::uint8_t heroOffset = 0xF0;
    std::uint8_t emotion = 0;
    std::uint8_t voice = 3;
};

Bytes Seed(const Head& h, const Fixtures::TallekFields& f, std::size_t payload = 30)
{
    return RecordSeeds::HeadThenPayload({h.level, h.frames, h.heroOffset, h.emotion, h.voice},
                                        Fixtures::TallekRecord(0, 0, 0, 0, f), payload);
}

Fixtures::TallekFields Worker(std::int16_t job, std::int16_t emotion = 0)
{
    Fixtures::TallekFields f;
    f.job = job;
    f.emotion = emotion;
    f.voicePitch = 20;
    f.ringTimeout = 301;
    f.givesRingUnasked = 1;
    return f;
}

std::vector<Fuzz::Seed> TallekRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    for (std::int16_t job = 0; job <= 5; job++)
    {
        seeds.emplace_back("job_" + std::to_string(job), Seed({}, Worker(job)));
    }
    for (std::int16_t emotion = 1; emotion <= 4; emotion++)
    {
        seeds.emplace_back("emotion_" + std::to_string(emotion),
                           Seed({.emotion = static_cast<std::uint8_t>(emotion * 2), .voice = 24}, Worker(0, emotion)));
    }
    Fixtures::TallekFields half = Worker(1);
    half.scale = 1;
    seeds.emplace_back("half_scale", Seed({.emotion = 5}, half));
    Fixtures::TallekFields blind = Worker(0, 1);
    blind.blind = 1;
    seeds.emplace_back("blind", Seed({.emotion = 0}, blind));
    Fixtures::TallekFields persists = Worker(0);
    persists.persistOffscreen = 1;
    persists.direction = 0;
    seeds.emplace_back("persisting_facing_left", Seed({.frames = 15}, persists));
    seeds.emplace_back("hero_far", Seed({.heroOffset = 0x7F}, Worker(2)));
    seeds.emplace_back("palette_past_the_table", Seed({.emotion = 8}, Worker(0)));
    seeds.emplace_back("bad_emotion", Seed({}, Worker(0, 5)));
    seeds.emplace_back("bad_short", Seed({}, Worker(0), 28));
    seeds.emplace_back("bad_no_payload", Seed({}, Worker(0), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("tallek_records", TallekRecordsSeeds);

} // namespace TallekRecordsCorpus
