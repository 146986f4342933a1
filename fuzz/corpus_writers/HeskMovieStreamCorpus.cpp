// Seeds of the hesk_movie_stream target: streams from the fixture writer with audio before and
// between frames, a frame in three pieces, the end record in the middle of a frame, a piece past
// the frame buffer and a frame too wide.

#include "CorpusWriter.hpp"

#include "fixtures/Hesk/HeskMovieData.hpp"

#include <cstring>

namespace HeskMovieStreamCorpus {

namespace {

using Record = std::vector<std::uint8_t>;

std::vector<std::uint8_t> Join(const std::vector<Record>& records)
{
    std::vector<std::uint8_t> bytes;
    for (const Record& record : records)
    {
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

void Append(std::vector<Record>& records, const std::vector<Record>& more)
{
    records.insert(records.end(), more.begin(), more.end());
}

std::vector<Fuzz::Seed> HeskMovieStreamSeeds()
{
    const std::vector<std::uint8_t> small = Fixtures::MdecFrameBytes(Fixtures::MdecPatternFrame(32, 32, 3, 1));
    const std::vector<std::uint8_t> large = Fixtures::MdecFrameBytes(Fixtures::MdecPatternFrame(160, 128, 2, 2));
    const Record audio = Fixtures::HeskMovieAudioRecord(Fixtures::XaPatternRecord(6, 2, 3));

    std::vector<Record> plain = {audio};
    Append(plain, Fixtures::HeskMovieVideoRecords(small, 32, 32));
    plain.push_back(audio);
    Append(plain, Fixtures::HeskMovieVideoRecords(large, 160, 128));
    plain.push_back(Fixtures::HeskMovieEndRecord());

    std::vector<Record> endMidFrame = Fixtures::HeskMovieVideoRecords(large, 160, 128);
    endMidFrame.insert(endMidFrame.begin() + 1, Fixtures::HeskMovieEndRecord());

    std::vector<Record> pastBuffer = Fixtures::HeskMovieVideoRecords(small, 32, 32);
    const std::uint16_t index = 600;
    const std::uint16_t count = 601;
    std::memcpy(pastBuffer[0].data() + 12, &index, 2);
    std::memcpy(pastBuffer[0].data() + 14, &count, 2);

    return {
        {"audio-and-two-frames.str", Join(plain)},
        {"end-mid-frame.str", Join(endMidFrame)},
        {"piece-past-the-buffer.str", Join(pastBuffer)},
        {"too-wide.str", Join(Fixtures::HeskMovieVideoRecords(small, 2000, 32))},
    };
}

} // namespace

VANTIR_CORPUS_WRITER("hesk_movie_stream", HeskMovieStreamSeeds);

} // namespace HeskMovieStreamCorpus
