// Seeds of the console_line target: typed lines as standard input gives them. Between them: every
// command at least once, levels by number, by prefix and unknown, refused paths and cameras, event
// ids on both sides of the limit, toggles twice, a binding, the longest line the console takes
// followed by a carriage return and control bytes.

#include "CorpusWriter.hpp"

#include <string>
#include <vector>

namespace ConsoleLineCorpus {

namespace {

std::vector<std::uint8_t> Text(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<Fuzz::Seed> ConsoleLineSeeds()
{
    std::string longLine = "test " + std::string(250, 'x') + "\ntest " + std::string(251, 'y') + "\ntest\r\n";
    longLine += std::string("\x1b\x00\x7f\n", 4);
    return {
        {"help", Text("help\n")},
        {"open-doors-then-test", Text("open_doors\ntest a b\n")},
        {"teleports", Text("teleport vb 1 3\nteleport zz 1 4\nteleport vb 2 1\nteleport 99999999999 1 0\n"
                           "teleport 1 1 99\n")},
        {"events", Text("event 22\nevent -1\nevent 3\nverbose_events\nevent 21\n")},
        {"objects-and-sounds", Text("spawn grox\nspawn teapot\nmotion 3\ndie\nmurder\nring 15\nring 2\n"
                                    "midi1 200\nmidi1 5\n")},
        {"binds-and-toggles", Text("bind F5 teleport vb 1 3\nbind\nfps\nreverb\nqwcheat\nraycast\ngrid\n"
                                   "path_lines\npcopen\nmusic\nobject_id\nno_frame_skip\nfps\n")},
        {"long-line-and-controls", Text(longLine)},
    };
}

} // namespace

VANTIR_CORPUS_WRITER("console_line", ConsoleLineSeeds);

} // namespace ConsoleLineCorpus
