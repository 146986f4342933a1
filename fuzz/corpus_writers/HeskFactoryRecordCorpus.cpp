// Seeds of the hesk_factory_record target: a record's type, its length field, its state byte and its
// fields. Records of every shape of factory at their full length and cut short of the fields their
// files depend on (the guard's disabled-resource bits at 80, the portal's kind at 36, the worker's
// job at 26), lengths the length rule refuses, type 91, and types without a factory.

#include "CorpusWriter.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace HeskFactoryRecordCorpus {

namespace {

constexpr std::size_t kHeadSize = 24;

// A record of the type with fieldBytes bytes of fields after its head, each fill; the length field
// is the true length unless one is given.
Fuzz::Seed Record(const std::string& name, std::int16_t type, std::size_t fieldBytes, std::uint8_t fill = 0,
                  int length = -1)
{
    const std::uint16_t lengthField =
        static_cast<std::uint16_t>(length < 0 ? static_cast<int>(kHeadSize + fieldBytes) : length);
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(type >> 8),
                                       static_cast<std::uint8_t>(lengthField),
                                       static_cast<std::uint8_t>(lengthField >> 8), 0};
    bytes.insert(bytes.end(), fieldBytes, fill);
    return {name, bytes};
}

std::vector<Fuzz::Seed> HeskFactoryRecordSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.push_back(Record("continue-point-empty", 0, 8));
    seeds.push_back(Record("edge-record-only", 4, 8));
    seeds.push_back(Record("door-plain", 6, 40));
    seeds.push_back(Record("grox-full", 24, 64));
    seeds.push_back(Record("grox-bits-set", 24, 64, 0xFF));
    seeds.push_back(Record("grox-short-of-bits", 24, 56));
    seeds.push_back(Record("grox-spawner-short", 66, 40));
    seeds.push_back(Record("grox-bound-left", 57, 8, 0x01));
    seeds.push_back(Record("bird-portal-kind-2", 52, 16, 0x02));
    seeds.push_back(Record("bird-portal-short-of-kind", 52, 10, 0x02));
    seeds.push_back(Record("worker-job-1", 82, 8, 0x01));
    seeds.push_back(Record("worker-short-of-job", 82, 0));
    seeds.push_back(Record("dove-flock", 12, 8, 0x01));
    seeds.push_back(Record("light-effect-kind-3", 106, 8, 0x03));
    seeds.push_back(Record("ring-cancel-28", 109, 4, 0x01));
    seeds.push_back(Record("hoist-rocks", 3, 8, 0x02));
    seeds.push_back(Record("shadow-zone", 7, 14, 0x01));
    seeds.push_back(Record("shadow-zone-short", 7, 12, 0x01));
    seeds.push_back(Record("trap-door", 55, 14));
    seeds.push_back(Record("trap-door-short", 55, 12));
    seeds.push_back(Record("type-91", 91, 8));
    seeds.push_back(Record("one-shot-85", 85, 16));
    seeds.push_back(Record("no-factory-200", 200, 8));
    seeds.push_back(Record("negative-type", -3, 8));
    seeds.push_back(Record("length-1000", 24, 64, 0, 1000));
    seeds.push_back(Record("length-0", 6, 16, 0, 0));
    seeds.push_back(Record("length-longer-than-fields", 24, 8, 0, 480));
    seeds.push_back(Record("length-odd", 82, 3, 0x01));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("hesk_factory_record", HeskFactoryRecordSeeds);

} // namespace HeskFactoryRecordCorpus
