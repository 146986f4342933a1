// Seeds of the sound-bank target: banks from the fixture writer with their body and sample file,
// looping and one-shot samples, envelopes, a sample past the end of the file, a header cut short
// and a bank id out of range.

#include "CorpusWriter.hpp"
#include "SoundFuzzInput.hpp"

#include "fixtures/Common/SoundBank.hpp"

namespace SoundBankCorpus {

namespace {

using Fixtures::VabTone;

Fuzz::SoundBankInput Bank(std::int32_t bankId, bool pastTheEnd)
{
    Fixtures::SoundsDat dat;
    Fixtures::VabSample oneShot = dat.Add(Fixtures::SquareWave(300, 50, 4000));
    const Fixtures::VabSample looping = dat.Add(Fixtures::SquareWave(200, 40, -3000), true);
    if (pastTheEnd)
    {
        oneShot.offset = static_cast<std::uint32_t>(dat.bytes().size() - 100);
    }
    VabTone plain;
    VabTone enveloped;
    enveloped.slot = 1;
    enveloped.envelope1 = (40 << 8) | 0x84;
    enveloped.envelope2 = 12;
    enveloped.lowest = 50;
    enveloped.highest = 70;
    VabTone loop;
    loop.headerProgram = 1;
    loop.program = 5;
    loop.sample = 2;
    loop.envelope1 = 0x0080;
    loop.envelope2 = 16;
    Fuzz::SoundBankInput input;
    input.header = Fixtures::VabHeaderBytes(bankId, 2, 2, {plain, enveloped, loop});
    input.body = Fixtures::VabBodyBytes({oneShot, looping});
    input.soundsDat = dat.bytes();
    return input;
}

std::vector<Fuzz::Seed> SoundBankSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("two-samples.bank", Fuzz::JoinSoundBankInput(Bank(1, false)));
    seeds.emplace_back("sample-past-the-end.bank", Fuzz::JoinSoundBankInput(Bank(0, true)));
    Fuzz::SoundBankInput cut = Bank(2, false);
    cut.header.resize(cut.header.size() - 32);
    cut.body.resize(12);
    seeds.emplace_back("header-and-body-cut-short.bank", Fuzz::JoinSoundBankInput(cut));
    seeds.emplace_back("bank-id-4.bank", Fuzz::JoinSoundBankInput(Bank(4, false)));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("sound_bank", SoundBankSeeds);

} // namespace SoundBankCorpus
