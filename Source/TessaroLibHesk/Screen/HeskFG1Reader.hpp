#pragma once

#include "Core/Types.hpp"
#include "Screen/BaseFG1Reader.hpp"

namespace Hesk {

class FG1;

// The readers of the two foreground layouts: partial chunks become the FG1's render blocks in
// stream order (those past the count it was sized for are left out, with an error), full chunks
// mark their tiles in the screen manager's foreground dirty layers, and expanded stretches live in
// locked "PBuf" blocks.
class FG1Reader final : public BaseFG1Reader
{
public:
    explicit FG1Reader(FG1* fg1)
        : BaseFG1Reader(DataKind::eHesk)
        , mFg1(fg1)
    {
    }

    void OnPartialChunk(const Fg1Chunk& chunk, std::span<const u8> payload) override;
    void OnFullChunk(const Fg1Chunk& chunk) override;
    u8** Allocate(u32 size) override;
    void Deallocate(u8** buffer) override;

    FG1* mFg1 = nullptr;
    s32 mFilledCount = 0;
};

class FG1ReaderMivo final : public BaseFG1Reader
{
public:
    explicit FG1ReaderMivo(FG1* fg1)
        : BaseFG1Reader(DataKind::eMivo)
        , mFg1(fg1)
    {
    }

    void OnPartialChunk(const Fg1Chunk& chunk, std::span<const u8> payload) override;
    void OnFullChunk(const Fg1Chunk& chunk) override;
    u8** Allocate(u32 size) override;
    void Deallocate(u8** buffer) override;

    FG1* mFg1 = nullptr;
    s32 mFilledCount = 0;
};

} // namespace Hesk
