#pragma once

// What the seed writers of the throwables' save-record targets share: a record followed by its
// scene byte, and the records the readers must refuse.

#include "CorpusWriter.hpp"

#include "fixtures/Mivo/ThrowableSaveRecords.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace ThrowableSeeds {

// The middle of the camera's cell and the two floors of the path world.
inline constexpr std::int32_t kX = 560 << 16;
inline constexpr std::int32_t kFloor = 200 << 16;
inline constexpr std::int32_t kHalfFloor = 180 << 16;

// The flags of an item the hero can see: drawn, drawable, its animation looping.
inline constexpr std::uint16_t kShown = 0x1 | 0x2 | 0x4;
inline constexpr std::uint16_t kInteractive = 0x8;

// The fields of an item in the state shown at the camera's middle at that height, where it was the
// frame before too.
template <class Fields>
Fields ShownAt(std::int16_t state, std::int32_t y)
{
    Fields f;
    f.x = kX;
    f.y = y;
    f.flags = kShown;
    f.prevX = kX;
    f.prevY = y;
    f.state = state;
    return f;
}

// One in the state in flight, 3 a frame to the right and 4 down.
template <class Fields>
Fields FlyingAt(std::int16_t state)
{
    Fields f = ShownAt<Fields>(state, 150 << 16);
    f.vx = 0x30000;
    f.vy = 0x40000;
    return f;
}

inline std::vector<std::uint8_t> WithScene(std::vector<std::uint8_t> record, std::uint8_t scene)
{
    record.push_back(scene);
    return record;
}

// The seeds every throwable's reader must refuse: its record cut short by a byte, states one past
// either end, a sprite scale other than half or full, line types past either end, each of an item
// shown on the floor that record(fields) writes. The short one and the one of the wrong scale are
// of the state given, those of bad line types of lineState.
template <class Fields, class MakeRecord>
void AppendRefusedSeeds(std::vector<Fuzz::Seed>& seeds, std::int16_t state, std::int16_t lastState,
                        std::int16_t lineState, MakeRecord&& record)
{
    const auto with = [&](std::int16_t s, std::int32_t spriteScale, std::int16_t lineType) {
        Fields f = ShownAt<Fields>(s, kFloor);
        f.spriteScale = spriteScale;
        f.lineType = lineType;
        return record(f);
    };
    std::vector<std::uint8_t> cut = with(state, 0x10000, -1);
    cut.resize(cut.size() - 1);
    seeds.emplace_back("cut_short", cut);
    seeds.emplace_back("bad_state", WithScene(with(static_cast<std::int16_t>(lastState + 1), 0x10000, -1), 0));
    seeds.emplace_back("bad_state_negative", WithScene(with(-1, 0x10000, -1), 0));
    seeds.emplace_back("bad_sprite_scale", WithScene(with(state, 0x4000, -1), 0));
    seeds.emplace_back("bad_line_type_negative", WithScene(with(lineState, 0x10000, -2), 0));
    seeds.emplace_back("bad_line_type", WithScene(with(lineState, 0x10000, 256), 0));
}

} // namespace ThrowableSeeds
