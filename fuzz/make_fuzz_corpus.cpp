// Writes every fuzz target's seed corpus: make_fuzz_corpus <corpus folder> [target...]
// Each target's folder is emptied first, so the checked-in corpus is exactly what the writers give,
// except the inputs named "regression-*": crashes the fuzzer once found, kept by hand.

#include "CorpusWriter.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace Fuzz {

namespace {

std::map<std::string, CorpusWriterFn>& Writers()
{
    static std::map<std::string, CorpusWriterFn> writers;
    return writers;
}

} // namespace

bool RegisterCorpusWriter(const char* target, CorpusWriterFn writer)
{
    Writers()[target] = std::move(writer);
    return true;
}

} // namespace Fuzz

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder> [target...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::set<std::string> only(argv + 2, argv + argc);

    for (const auto& [target, writer] : Fuzz::Writers())
    {
        if (!only.empty() && !only.count(target))
        {
            continue;
        }
        const std::filesystem::path folder = root / target;
        std::filesystem::create_directories(folder);
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            if (entry.path().filename().string().rfind("regression-", 0) != 0)
            {
                std::filesystem::remove_all(entry.path());
            }
        }
        for (const auto& [name, content] : writer())
        {
            std::ofstream out(folder / name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
            if (!out)
            {
                std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
                return 1;
            }
        }
        std::printf("%s: %zu seeds\n", target.c_str(), writer().size());
    }
    return 0;
}
