// Seeds of the well_records target: local and express wells with and without leaves, their leaf
// points given and defaulted, each scale, switches on, off and absent, random indexes about to
// blow and about to wrap, a hero's death, a screen change, and records cut short before their
// leaf points, their emit flags and their first fields.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace WellRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stands for no death and no screen change. It also fills the death position when a seed wants to
// set only the screen change behind it.
constexpr std::uint8_t kNone = 0xFF;
constexpr std::uint8_t kExpress = 1;
// Where the wells' index starts in a fresh process, and two short of its wrap.
constexpr std::uint8_t kStartIndex = 4;
// Two steps take an 8-bit index from 254 through 255 to 0.
constexpr std::uint8_t kWrapIndex = 254;
// The payload length for both kinds of well. The cut seeds at the end pass smaller ones, such as
// 32 for an express record that stops short of its leaf point.
constexpr std::size_t kFull = 36;

// Seeds fill this by position, not by name, so {kind, 0, kStartIndex, 3} sets the death to 3 and
// must spell out everything before it. A field inserted in the middle would silently shift the
// meaning of those lists, as all members share one type.
struct Head
{
    std::uint8_t kind = 0;
    std::uint8_t switches = 0;
    std::uint8_t index = kStartIndex;
    std::uint8_t death = kNone;
    std::uint8_t screenChange = kNone;
};

Bytes Seed(const Head& h, const Fixtures::PathRecordDesc& record, std::size_t payload = kFull)
{
    return RecordSeeds::HeadThenPayload({h.kind, h.switches, h.index, h.death, h.screenChange}, record, payload);
}

// A switchId of 0 stands for a well without a switch, and a leaf point of 0, 0 for one that is not
// given. The parameters keep the same order as those of Express, which the lambda in
// WellRecordsSeeds relies on.
Fixtures::PathRecordDesc Local(std::int16_t emit, std::int16_t switchId = 0, std::int16_t scale = 0,
                               std::int16_t leafX = 0, std::int16_t leafY = 0)
{
    Fixtures::LocalWellFields f;
    f.scale = scale;
    f.switchId = switchId;
    f.emitLeaves = emit;
    f.leafX = leafX;
    f.leafY = leafY;
    return Fixtures::LocalWellRecord(0, 0, 0, 0, f);
}

// Differs from Local in the shot point and the off and on lists, which are the same in every
// express seed. The eight list values are all different, so each slot can be told from the others.
Fixtures::PathRecordDesc Express(std::int16_t emit, std::int16_t switchId = 0, std::int16_t scale = 0,
                                 std::int16_t leafX = 0, std::int16_t leafY = 0)
{
    Fixtures::ExpressWellFields f;
    f.scale = scale;
    f.switchId = switchId;
    f.shotX = 300;
    f.shotY = -120;
    f.emitLeaves = emit;
    f.leafX = leafX;
    f.leafY = leafY;
    f.off = {1, 2, 3, 4};
    f.on = {5, 6, 7, 8};
    return Fixtures::ExpressWellRecord(0, 0, 0, 0, f);
}

std::vector<Fuzz::Seed> WellRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    // The zero is typed because both entries of the braced list must have the same type; a plain 0
    // would be an int and the loop would not compile. Each pass adds twelve seeds, so with the six
    // below the list holds 30.
    for (const std::uint8_t kind : {std::uint8_t{0}, kExpress})
    {
        const std::string name = kind ? "express" : "local";
        // Picks the builder by kind so that each seed line serves both wells. It has to repeat the
        // defaults, because it passes all five arguments on and those of Local and Express never
        // apply.
        const auto record = [kind](std::int16_t emit, std::int16_t switchId = 0, std::int16_t scale = 0,
                                   std::int16_t leafX = 0, std::int16_t leafY = 0) {
            return kind ? Express(emit, switchId, scale, leafX, leafY) : Local(emit, switchId, scale, leafX, leafY);
        };
        seeds.emplace_back(name + "_no_leaves", Seed({kind}, record(0)));
        seeds.emplace_back(name + "_leaves_always", Seed({kind}, record(1)));
        seeds.emplace_back(name + "_leaves_half", Seed({kind}, record(1, 0, 1, 40, 30)));
        seeds.emplace_back(name + "_leaves_given_point", Seed({kind}, record(1, 0, 0, 200, 100)));
        // Neither coordinate is 0, so this is a given point and not a defaulted one, but it is
        // below zero.
        seeds.emplace_back(name + "_leaves_negative_point", Seed({kind}, record(1, 0, 0, -5, -5)));
        // This seed and the next differ only in the second head byte, so switch 20 is the one
        // thing that changes between them.
        seeds.emplace_back(name + "_switch_off", Seed({kind, 0}, record(1, 20)));
        seeds.emplace_back(name + "_switch_on", Seed({kind, 1}, record(1, 20)));
        // 300 needs more than one byte; cut to 8 bits it would become 44.
        seeds.emplace_back(name + "_switch_beyond_255", Seed({kind, 1}, record(1, 300)));
        seeds.emplace_back(name + "_index_wraps", Seed({kind, 0, kWrapIndex}, record(1)));
        seeds.emplace_back(name + "_death_reset", Seed({kind, 0, kStartIndex, 3}, record(1)));
        seeds.emplace_back(name + "_screen_change", Seed({kind, 0, kStartIndex, kNone, 2}, record(1)));
        // 2 is neither of the usual flag values 0 and 1, so a test for nonzero and a test for
        // exactly 1 part ways here.
        seeds.emplace_back(name + "_emit_flag_2", Seed({kind}, record(2)));
    }
    // The empty head takes every default, and kind 0 makes it a local well. The lengths 20, 18 and
    // 16 step back through the end of the record: 18 still reaches the emit flag and 16 does not.
    // With no leaves wanted, the missing leaf point at 18 does not matter, so that seed has no
    // bad_ prefix.
    seeds.emplace_back("bad_local_short_of_leaf_point", Seed({}, Local(1), 20));
    seeds.emplace_back("local_short_without_leaves", Seed({}, Local(0), 18));
    seeds.emplace_back("bad_local_short_of_emit_flag", Seed({}, Local(1), 16));
    seeds.emplace_back("bad_express_short_of_leaf_point", Seed({kExpress}, Express(1), 32));
    seeds.emplace_back("bad_express_short_of_exit", Seed({kExpress}, Express(1), 8));
    seeds.emplace_back("bad_no_payload", Seed({}, Local(1), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("well_records", WellRecordsSeeds);

} // namespace WellRecordsCorpus
