// Seeds of the first game's sequence target: SEQ files from the fixture writer with notes under
// running status, repeated notes and velocity 0, program changes and bends of the first game's
// factor, sysex, tempo and other meta events, status bytes of system messages, NRPN loops (counted,
// endless, the loop-end mark and other numbers, fine data entry), and streams cut short, without
// an end of track or looping without time.

#include "CorpusWriter.hpp"

#include "fixtures/Common/SoundBank.hpp"

namespace HeskSequenceCorpus {

namespace {

using Fixtures::SeqWriter;

std::vector<Fuzz::Seed> HeskSequenceSeeds()
{
    std::vector<Fuzz::Seed> seeds;

    SeqWriter tune;
    tune.ProgramChange(0, 0, 1).NoteOn(0, 0, 60, 100).Running(0, 64, 90).Running(240, 60, 80);
    tune.NoteOff(240, 0, 60).NoteOn(0, 0, 64, 0).ProgramChange(0, 1, 2).NoteOn(0, 1, 62, 127);
    tune.PitchBend(10, 1, 0x00, 0x44).PitchBend(10, 1, 0x7F, 0x7F).PitchBend(10, 1, 0x00, 0x00);
    tune.NoteOff(100, 1, 62).NoteOff(0, 1, 62).EndOfTrack(0);
    seeds.emplace_back("notes-bends-and-running-status.seq", tune.bytes());

    SeqWriter events(96, 600000, 0);
    events.Sysex(0, {1, 2, 3, 0xF7}).Tempo(0, 300000).Meta(0, 0x03, {'t', 'r'}).Meta(0, 0x51, {});
    events.Byte(0).Byte(0xF8).Byte(1).Byte(2).NoteOn(0, 2, 72, 127).Tempo(96, 20000000).NoteOff(1, 2, 72);
    events.EndOfTrack(0);
    seeds.emplace_back("sysex-tempo-meta-and-system-status.seq", events.bytes());

    SeqWriter loops;
    loops.LoopStart(0, 0, 2).NoteOn(0, 3, 60, 100).NoteOff(50, 3, 60).LoopEnd(0, 0);
    loops.LoopStart(0, 0, 127).NoteOn(0, 4, 48, 100).NoteOff(30, 4, 48).Marker(0, 0, 7).LoopEnd(0, 0);
    loops.Controller(0, 0, 99, 41).Controller(0, 0, 38, 1).Controller(0, 0, 99 | 0x80, 30).Controller(0, 0, 38, 0);
    loops.EndOfTrack(0);
    seeds.emplace_back("nrpn-loops.seq", loops.bytes());

    SeqWriter timeless;
    timeless.NoteOn(0, 0, 60, 100).LoopStart(0, 0, 127).LoopEnd(0, 0).EndOfTrack(0);
    seeds.emplace_back("endless-loop-without-time.seq", timeless.bytes());

    SeqWriter dense;
    dense.ProgramChange(0, 0, 2);
    for (int i = 0; i < 40; ++i)
    {
        dense.NoteOn(0, 0, static_cast<std::uint8_t>(40 + i), 100);
    }
    dense.EndOfTrack(1);
    seeds.emplace_back("dense-looping-notes.seq", dense.bytes());

    SeqWriter cut;
    cut.NoteOn(0, 0, 60, 100).NoteOff(10, 0, 60).Delta(0).Byte(0x90).Byte(61);
    seeds.emplace_back("cut-short.seq", cut.bytes());

    SeqWriter orphan;
    orphan.Byte(0).Byte(0x40).Byte(0x40).NoteOn(0, 0, 60, 100).EndOfTrack(10);
    seeds.emplace_back("data-without-status.seq", orphan.bytes());

    SeqWriter noEnd;
    noEnd.NoteOn(0, 0, 60, 100).NoteOff(10, 0, 60);
    seeds.emplace_back("no-end-of-track.seq", noEnd.bytes());
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("hesk_sequence", HeskSequenceSeeds);

} // namespace HeskSequenceCorpus
