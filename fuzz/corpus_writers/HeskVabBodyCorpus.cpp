// Seeds of the first game's bank-body target: a bank from the fixture writer with a looping and a
// one-shot sample inline, an empty sample, a length past the body's end, an odd and a negative
// length, a body cut inside a record's head, and the sample's level-0 bank.

#include "CorpusWriter.hpp"
#include "SoundFuzzInput.hpp"

#include "fixtures/Common/SoundBank.hpp"
#include "fixtures/Hesk/HeskSoundFiles.hpp"

namespace HeskVabBodyCorpus {

namespace {

using Fixtures::HeskBodyRecord;

Fuzz::SoundBankInput HeskBank(const std::vector<HeskBodyRecord>& records)
{
    Fixtures::VabTone oneShot;
    Fixtures::VabTone looping;
    looping.headerProgram = 1;
    looping.program = 3;
    looping.sample = 2;
    looping.envelope1 = 0x4080;
    looping.envelope2 = 16;
    Fuzz::SoundBankInput input;
    input.header = Fixtures::VabHeaderBytes(0, 2, static_cast<std::uint16_t>(records.size()), {oneShot, looping});
    input.body = Fixtures::HeskVabBodyRecords(records);
    return input;
}

std::vector<Fuzz::Seed> HeskVabBodySeeds()
{
    const HeskBodyRecord oneShot = Fixtures::HeskBodySample(Fixtures::SquareWave(300, 50, 4000), false);
    const HeskBodyRecord looping = Fixtures::HeskBodySample(Fixtures::SquareWave(200, 40, -3000), true);
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("two-samples.bank", Fuzz::JoinSoundBankInput(HeskBank({oneShot, looping})));
    seeds.emplace_back("empty-sample.bank", Fuzz::JoinSoundBankInput(HeskBank({{0, 0, {}}, looping})));
    seeds.emplace_back("length-past-the-end.bank",
                       Fuzz::JoinSoundBankInput(HeskBank({oneShot, {4000, 0, std::vector<std::uint8_t>(16, 7)}})));
    seeds.emplace_back("odd-length.bank", Fuzz::JoinSoundBankInput(HeskBank({{5, 0, {1, 2, 3, 4, 5}}, looping})));
    seeds.emplace_back("negative-length.bank", Fuzz::JoinSoundBankInput(HeskBank({oneShot, {-2, -1, {}}})));
    Fuzz::SoundBankInput cut = HeskBank({oneShot, looping});
    cut.body.resize(cut.body.size() - looping.bytes.size() - 3);
    seeds.emplace_back("cut-inside-a-record.bank", Fuzz::JoinSoundBankInput(cut));
    // The sample's level bank: its header and body are the archive's first two sound files.
    const std::vector<Fixtures::ArchiveFile> sample = Fixtures::HeskSampleLevelSoundFiles();
    Fuzz::SoundBankInput sampleBank;
    sampleBank.header = sample.at(0).bytes;
    sampleBank.body = sample.at(1).bytes;
    seeds.emplace_back("sample-level-bank.bank", Fuzz::JoinSoundBankInput(sampleBank));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("hesk_vab_body", HeskVabBodySeeds);

} // namespace HeskVabBodyCorpus
