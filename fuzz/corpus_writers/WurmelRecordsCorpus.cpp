// Seeds of the wurmel_record target: crawlers idle, asleep and hanging by their tongues, at full
// and half size, facing either way, staying or going when far, the hero near and out of range, and
// records cut short before their last field and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/WurmelFiles.hpp"

#include <cstdint>
#include <vector>

namespace WurmelRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes CrawlerSeed(std::uint8_t frames, std::int8_t heroOffset, std::uint8_t height, const Fixtures::WurmelFields& f,
                  std::size_t payload = 30)
{
    return RecordSeeds::HeadThenPayload({frames, static_cast<std::uint8_t>(heroOffset), height},
                                        Fixtures::WurmelRecord(0, 0, 20, 10, f), payload);
}

std::vector<Fuzz::Seed> WurmelRecordSeeds()
{
    const Fixtures::WurmelFields idle;
    Fixtures::WurmelFields asleep;
    asleep.startsAsleep = 1;
    Fixtures::WurmelFields hanging;
    hanging.hangsByTongue = 1;
    Fixtures::WurmelFields half;
    half.scale = 1;
    half.facing = 0;
    Fixtures::WurmelFields stays;
    stays.staysWhenFar = 1;
    stays.sleepsWhenCalm = 1;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("idle_hero_near", CrawlerSeed(63, 6, 10, idle));
    seeds.emplace_back("asleep", CrawlerSeed(40, 10, 10, asleep));
    seeds.emplace_back("hanging_high", CrawlerSeed(63, 4, 100, hanging));
    seeds.emplace_back("hanging_far_below_its_ceiling", CrawlerSeed(30, 4, 127, hanging));
    seeds.emplace_back("half_size_facing_left", CrawlerSeed(40, -6, 10, half));
    seeds.emplace_back("stays_when_far", CrawlerSeed(20, 127, 10, stays));
    seeds.emplace_back("goes_when_far", CrawlerSeed(20, 127, 10, idle));
    seeds.emplace_back("cut_before_last_field", CrawlerSeed(5, 4, 10, idle, 29));
    seeds.emplace_back("cut_before_first_field", CrawlerSeed(5, 4, 10, idle, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("wurmel_record", WurmelRecordSeeds);

} // namespace WurmelRecordsCorpus
