#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// A sound bank as one fuzz input: u32 header length, u32 body length (little-endian), the header,
// the body, and the rest is "sounds.dat". Lengths past the input are cut to what is there.
namespace Fuzz {

struct SoundBankInput
{
    std::vector<std::uint8_t> header;
    std::vector<std::uint8_t> body;
    std::vector<std::uint8_t> soundsDat;
};

inline SoundBankInput SplitSoundBankInput(const std::uint8_t* data, std::size_t size)
{
    SoundBankInput input;
    if (size < 8)
    {
        return input;
    }
    std::uint32_t lengths[2];
    std::memcpy(lengths, data, 8);
    std::size_t at = 8;
    auto take = [&](std::uint32_t length) {
        const std::size_t n = length < size - at ? length : size - at;
        std::vector<std::uint8_t> part(data + at, data + at + n);
        at += n;
        return part;
    };
    input.header = take(lengths[0]);
    input.body = take(lengths[1]);
    input.soundsDat.assign(data + at, data + size);
    return input;
}

inline std::vector<std::uint8_t> JoinSoundBankInput(const SoundBankInput& input)
{
    std::vector<std::uint8_t> bytes(8);
    const std::uint32_t lengths[2] = {static_cast<std::uint32_t>(input.header.size()),
                                      static_cast<std::uint32_t>(input.body.size())};
    std::memcpy(bytes.data(), lengths, 8);
    bytes.insert(bytes.end(), input.header.begin(), input.header.end());
    bytes.insert(bytes.end(), input.body.begin(), input.body.end());
    bytes.insert(bytes.end(), input.soundsDat.begin(), input.soundsDat.end());
    return bytes;
}

} // namespace Fuzz
