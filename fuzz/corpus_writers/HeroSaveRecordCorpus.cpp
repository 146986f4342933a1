// Seeds of the hero_save_record target: records as the game writes them (standing, in mid-walk
// facing left, in a motion whose file is in a slot of its own, holding both powers, invisible on a
// platform line), one whose animation age only a wrapped frame counter gives, one cut short, and
// ones with a value the game never writes.

#include "CorpusWriter.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace HeroSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;

void Put(Record& r, std::size_t at, std::size_t size, std::int32_t value)
{
    for (std::size_t i = 0; i < size; ++i)
    {
        r[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
}

// A standing hero on the full-size plane, no ids, no powers.
Record Standing()
{
    Record r(216, 0);
    Put(r, 0, 2, 69);
    Put(r, 4, 4, 500 << 16);
    Put(r, 8, 4, 200 << 16);
    Put(r, 20, 2, 1);
    Put(r, 24, 4, 0x10000);
    Put(r, 28, 2, 1);
    Put(r, 42, 2, 1);
    Put(r, 44, 1, 32);
    Put(r, 45, 1, 1);
    Put(r, 46, 1, 1);
    Put(r, 48, 4, 0x10000);
    Put(r, 56, 2, 200);
    Put(r, 58, 2, -1);
    Put(r, 60, 4, -1);
    Put(r, 68, 1, 1);
    Put(r, 98, 2, -1);
    Put(r, 116, 2, -1);
    for (std::size_t at = 124; at <= 152; at += 4)
    {
        Put(r, at, 4, -1);
    }
    Put(r, 208, 4, -1);
    Put(r, 212, 2, 0x20 | 0x8000);
    return r;
}

Record WithMotion(std::int16_t motion, std::int16_t frame)
{
    Record r = Standing();
    Put(r, 38, 2, motion);
    Put(r, 52, 2, motion);
    Put(r, 40, 2, frame);
    return r;
}

std::vector<Fuzz::Seed> HeroSaveRecordSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("standing", Standing());

    Record walking = WithMotion(1, 5);
    Put(walking, 36, 2, 1);
    Put(walking, 0x70, 2, 0x10);
    Put(walking, 120, 4, 5);
    seeds.emplace_back("walking_left", walking);

    seeds.emplace_back("lever_pull", WithMotion(99, 0));
    seeds.emplace_back("just_set", WithMotion(71, -1));

    Record powers = Standing();
    Put(powers, 104, 4, 5000);
    Put(powers, 110, 1, 1);
    Put(powers, 174 + 2 * 9, 2, 1);
    seeds.emplace_back("both_powers", powers);

    Record invisible = Standing();
    Put(invisible, 58, 2, 32);
    Put(invisible, 66, 2, 1);
    Put(invisible, 60, 4, 0x10203);
    Put(invisible, 148, 4, 77);
    seeds.emplace_back("invisible_on_a_platform", invisible);

    // An animation age that frame numbers reach only by wrapping round.
    Record age = Standing();
    Put(age, 120, 4, static_cast<std::int32_t>(0x80000000u));
    seeds.emplace_back("age_wrapped", age);

    Record cut = Standing();
    cut.resize(100);
    seeds.emplace_back("cut_short", cut);

    Record layer = Standing();
    Put(layer, 44, 1, 43);
    seeds.emplace_back("bad_layer", layer);
    seeds.emplace_back("bad_frame", WithMotion(0, 300));
    seeds.emplace_back("bad_motion", WithMotion(130, 0));
    Record scale = Standing();
    Put(scale, 24, 4, 0x4000);
    seeds.emplace_back("bad_scale", scale);
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("hero_save_record", HeroSaveRecordSeeds);

} // namespace HeroSaveRecordCorpus
