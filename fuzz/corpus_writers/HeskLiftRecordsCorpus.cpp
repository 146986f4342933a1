// Seeds of the hesk_lift_records target: a shaft of a top and a bottom stop with its motor, worked
// up and down; a lift at half scale; a middle stop; a pulley over the line and one beside it; and
// each record cut short of its layout (the stops' scale at 32, the motor's direction at 28).

#include "CorpusWriter.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace HeskLiftRecordsCorpus {

namespace {

constexpr std::size_t kInputBytes = 32;

struct Shaft
{
    std::uint8_t firstBytes = 10;
    std::int16_t firstFields[5] = {4, 1, 0, 0, 0}; // lift id, start point, unread, stop type, scale
    std::uint8_t secondBytes = 10;
    std::int16_t secondFields[5] = {4, 0, 0, 1, 0};
    std::uint8_t secondBelow = 50; // times 4
    std::uint8_t moverBytes = 6;
    std::int16_t moverFields[3] = {10, 4, 0}; // switch id, lift id, direction
    std::int8_t ySpeed = 4;
    std::int8_t pulleyX = 0;
};

void PutS16(std::vector<std::uint8_t>& bytes, std::size_t at, std::int16_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8);
}

Fuzz::Seed Input(const std::string& name, const Shaft& s)
{
    std::vector<std::uint8_t> bytes(kInputBytes, 0);
    bytes[0] = s.firstBytes;
    for (std::size_t i = 0; i < 5; ++i)
    {
        PutS16(bytes, 1 + 2 * i, s.firstFields[i]);
        PutS16(bytes, 12 + 2 * i, s.secondFields[i]);
    }
    bytes[11] = s.secondBytes;
    bytes[22] = s.secondBelow;
    bytes[23] = s.moverBytes;
    for (std::size_t i = 0; i < 3; ++i)
    {
        PutS16(bytes, 24 + 2 * i, s.moverFields[i]);
    }
    bytes[30] = static_cast<std::uint8_t>(s.ySpeed);
    bytes[31] = static_cast<std::uint8_t>(s.pulleyX);
    return {name, bytes};
}

std::vector<Fuzz::Seed> HeskLiftRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.push_back(Input("shaft-down", Shaft{}));
    Shaft up;
    up.ySpeed = -4;
    up.moverFields[2] = 1;
    seeds.push_back(Input("shaft-up", up));
    Shaft half;
    half.firstFields[4] = 1;
    half.secondFields[4] = 1;
    seeds.push_back(Input("half-scale", half));
    Shaft middle;
    middle.secondFields[3] = 2;
    middle.secondBelow = 8;
    seeds.push_back(Input("middle-stop-near", middle));
    Shaft pulley;
    pulley.pulleyX = 20;
    seeds.push_back(Input("pulley-over-the-line", pulley));
    pulley.pulleyX = 90;
    seeds.push_back(Input("pulley-beside-the-line", pulley));
    Shaft shortStop;
    shortStop.firstBytes = 8;
    seeds.push_back(Input("stop-short-of-its-scale", shortStop));
    Shaft shortSecond;
    shortSecond.secondBytes = 4;
    seeds.push_back(Input("second-stop-short", shortSecond));
    Shaft shortMover;
    shortMover.moverBytes = 4;
    seeds.push_back(Input("mover-short-of-its-direction", shortMover));
    Shaft odd;
    odd.firstBytes = 7;
    odd.firstFields[3] = 9;
    seeds.push_back(Input("odd-length-unknown-stop-type", odd));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("hesk_lift_records", HeskLiftRecordsSeeds);

} // namespace HeskLiftRecordsCorpus
