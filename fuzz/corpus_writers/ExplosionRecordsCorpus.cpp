// Seeds of the explosion_records target: large and small blasts at full and half size over a
// sleeping guard's record in the left camera, the right one and the current one, a record already
// used up, guards awake, blasts with creatures that take the blow and refuse it, during a
// bombardment; and records cut short before the start state and with no payload.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/ExplosionFiles.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace ExplosionRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kSmall = 0x1;
constexpr std::uint8_t kHalf = 0x2;
constexpr std::uint8_t kTakesBlow = 0x4;
constexpr std::uint8_t kRefuses = 0x8;
constexpr std::uint8_t kBombardment = 0x10;
constexpr std::uint8_t kUsedUp = 0x02;
// x = 4 times the byte: cells of 375 make 50 the left camera, 140 the current one, 230 the right.
constexpr std::uint8_t kLeftCamera = 50;
constexpr std::uint8_t kCurrentCamera = 140;
constexpr std::uint8_t kRightCamera = 230;

Bytes Seed(std::uint8_t blast, std::uint8_t flags, std::uint8_t where, std::int16_t startState,
           std::size_t payload = 8)
{
    return RecordSeeds::HeadThenPayload({blast, flags, where}, Fixtures::GroxRecord(0, 0, 0, 0, startState),
                                        payload);
}

std::vector<Fuzz::Seed> ExplosionRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("sleeping_left", Seed(0, 0, kLeftCamera, 2));
    seeds.emplace_back("sleeping_right", Seed(0, 0, kRightCamera, 2));
    seeds.emplace_back("sleeping_here", Seed(kTakesBlow, 0, kCurrentCamera, 2));
    seeds.emplace_back("small_sleeping_left", Seed(kSmall, 0, kLeftCamera, 2));
    seeds.emplace_back("half_size_sleeping_right", Seed(kHalf | kTakesBlow, 0, kRightCamera, 2));
    seeds.emplace_back("used_up", Seed(0, kUsedUp, kLeftCamera, 2));
    seeds.emplace_back("awake", Seed(kTakesBlow | kRefuses, 0, kLeftCamera, 0));
    seeds.emplace_back("small_half_refused", Seed(kSmall | kHalf | kRefuses, 0, kCurrentCamera, 3));
    seeds.emplace_back("bombardment", Seed(kBombardment | kTakesBlow, 0, kCurrentCamera, 2));
    seeds.emplace_back("bad_short", Seed(0, 0, kLeftCamera, 2, 2));
    seeds.emplace_back("bad_no_payload", Seed(0, 0, kLeftCamera, 2, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("explosion_records", ExplosionRecordsSeeds);

} // namespace ExplosionRecordsCorpus
