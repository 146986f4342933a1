// Seeds of the evil_fart_save_record target: records as the game writes them (a free cloud just
// made at full size, one possessed and steered on the half plane, one exploded and waiting to hand
// back on its last frame, one hidden and no longer controlled), one cut short, and ones with a
// value the game never writes: a scale other than half or full, a frame outside the table, a
// state past the three, and a free cloud said to be controlled at the end of its countdown.

#include "CorpusWriter.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace EvilFartSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;

void Put(Record& r, std::size_t at, std::size_t size, std::int32_t value)
{
    for (std::size_t i = 0; i < size; ++i)
    {
        r[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
}

// A free cloud behind the hero at full size, before its first frame.
Record Free()
{
    Record r(60, 0);
    Put(r, 0, 2, 45);
    Put(r, 2, 2, 32);
    Put(r, 4, 2, 128);
    Put(r, 6, 2, 32);
    Put(r, 8, 2, 1);
    Put(r, 12, 4, 480 << 16);
    Put(r, 16, 4, 150 << 16);
    Put(r, 28, 4, 0x10000);
    Put(r, 32, 2, -1);
    r[36] = 1;
    r[37] = 1;
    Put(r, 38, 2, 0);
    Put(r, 40, 2, 1);
    Put(r, 42, 2, 4);
    Put(r, 46, 2, 200);
    return r;
}

Record Possessed()
{
    Record r = Free();
    Put(r, 20, 4, -13107 * 3);
    Put(r, 24, 4, 13107 * 5);
    Put(r, 28, 4, 0x8000);
    Put(r, 32, 2, 3);
    Put(r, 34, 2, 2);
    Put(r, 44, 2, 0x1);
    Put(r, 46, 2, 333);
    Put(r, 48, 2, 1);
    return r;
}

std::vector<Fuzz::Seed> EvilFartSaveRecordSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("free_full_size", Free());
    seeds.emplace_back("possessed_half_size", Possessed());

    Record exploded = Possessed();
    Put(exploded, 32, 2, 7);
    exploded[36] = 0;
    Put(exploded, 44, 2, 0x3);
    Put(exploded, 48, 2, 2);
    Put(exploded, 52, 4, 1234);
    Put(exploded, 56, 4, 5678);
    seeds.emplace_back("exploded_last_frame", exploded);

    Record detonating = Possessed();
    Put(detonating, 46, 2, 0);
    Put(detonating, 48, 2, 2);
    seeds.emplace_back("detonating_now", detonating);

    Record hidden = exploded;
    Put(hidden, 44, 2, 0);
    Put(hidden, 32, 2, 2);
    hidden[37] = 0;
    seeds.emplace_back("hidden_not_controlled", hidden);

    // A free cloud the record says is controlled dies at the end of its countdown, at the hero's
    // feet: control once stayed with it, and the blast's damage to the hero read it freed.
    Record freeControlled = Free();
    Put(freeControlled, 12, 4, 500 << 16);
    Put(freeControlled, 16, 4, 264 << 16);
    Put(freeControlled, 44, 2, 0x1);
    Put(freeControlled, 46, 2, 0);
    seeds.emplace_back("regression-controlled_while_free", freeControlled);

    Record cut = Possessed();
    cut.resize(59);
    seeds.emplace_back("cut_short", cut);

    Record scale = Free();
    Put(scale, 28, 4, 0x18000);
    seeds.emplace_back("bad_scale", scale);
    Record zero = Free();
    Put(zero, 28, 4, 0);
    seeds.emplace_back("bad_scale_zero", zero);
    Record frame = Free();
    Put(frame, 32, 2, 8);
    seeds.emplace_back("bad_frame_past_table", frame);
    Record below = Free();
    Put(below, 32, 2, -2);
    seeds.emplace_back("bad_frame_below", below);
    Record state = Possessed();
    Put(state, 48, 2, 3);
    seeds.emplace_back("bad_state", state);
    Record negative = Possessed();
    Put(negative, 48, 2, -1);
    seeds.emplace_back("bad_state_negative", negative);
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("evil_fart_save_record", EvilFartSaveRecordSeeds);

} // namespace EvilFartSaveRecordCorpus
