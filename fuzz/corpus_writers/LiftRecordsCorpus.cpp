// Seeds of the lift_records target: a full-size top floor with its pulley above going down, a
// half-size bottom floor going up, a middle floor passed at speed, a floor with no stop, a pulley
// too near the line's end, one in the cell below, and the malformed ones: a floor record of 16
// and of 24 bytes and a rectangle turned inside out far left of the grid.

#include "CorpusWriter.hpp"

#include <cstdint>
#include <vector>

namespace LiftRecordsCorpus {

namespace {

using Input = std::vector<std::uint8_t>;

struct Fields
{
    std::int16_t rect[4] = {494, 40, 630, 70};
    std::int16_t payload[6] = {1, 1, 0, 0, 0, 0}; // lift id, start point, unread, stop type, scale, movers
    std::uint8_t payloadBytes = 12;
    std::int16_t pulley[4] = {560, 10, 570, 20};
    std::uint8_t pulleyCell = 1;
    std::int8_t ySpeed = 0;
    std::int8_t xSpeed = 0;
};

void Put(Input& in, std::int16_t v)
{
    in.push_back(static_cast<std::uint8_t>(v));
    in.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
}

Input Write(const Fields& f)
{
    Input in;
    for (const std::int16_t v : f.rect)
    {
        Put(in, v);
    }
    for (const std::int16_t v : f.payload)
    {
        Put(in, v);
    }
    in.push_back(f.payloadBytes);
    for (const std::int16_t v : f.pulley)
    {
        Put(in, v);
    }
    in.push_back(f.pulleyCell);
    in.push_back(static_cast<std::uint8_t>(f.ySpeed));
    in.push_back(static_cast<std::uint8_t>(f.xSpeed));
    return in;
}

std::vector<Fuzz::Seed> LiftRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    Fields top;
    top.ySpeed = 3;
    seeds.emplace_back("top_floor_pulley_going_down", Write(top));

    Fields bottom;
    bottom.rect[1] = 200;
    bottom.rect[3] = 230;
    bottom.payload[3] = 1;
    bottom.payload[4] = 1;
    bottom.ySpeed = -4;
    seeds.emplace_back("bottom_floor_half_size_going_up", Write(bottom));

    Fields middle;
    middle.payload[3] = 2;
    middle.payload[5] = 1;
    middle.ySpeed = 5;
    middle.xSpeed = 1;
    seeds.emplace_back("middle_floor_passed", Write(middle));

    Fields none;
    none.payload[3] = 3;
    none.pulleyCell = 0;
    none.ySpeed = -2;
    seeds.emplace_back("no_stop_no_pulley", Write(none));

    Fields nearEnd = top;
    nearEnd.pulley[0] = 500;
    seeds.emplace_back("pulley_near_line_end", Write(nearEnd));

    Fields below = top;
    below.pulleyCell = 2;
    below.pulley[1] = 300;
    seeds.emplace_back("pulley_in_cell_below", Write(below));

    Fields head = top;
    head.payloadBytes = 0;
    seeds.emplace_back("bad_record_head_only", Write(head));
    Fields shortRecord = top;
    shortRecord.payloadBytes = 8;
    seeds.emplace_back("bad_record_24_bytes", Write(shortRecord));

    Fields inverted = top;
    inverted.rect[0] = -200;
    inverted.rect[2] = -900;
    inverted.rect[1] = 30000;
    inverted.ySpeed = 100;
    seeds.emplace_back("inverted_far_left", Write(inverted));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("lift_records", LiftRecordsSeeds);

} // namespace LiftRecordsCorpus
