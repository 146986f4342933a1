#pragma once

#include "Core/Types.hpp"
#include "Screen/BaseFG1Reader.hpp"

class FG1;

// The second game's reader: partial chunks become the FG1's render blocks in stream order, full
// chunks mark their tiles on the screen manager's foreground dirty layer.
class FG1Reader : public BaseFG1Reader
{
public:
    explicit FG1Reader(FG1* fg1)
        : BaseFG1Reader(DataKind::eMivo)
        , mFG1(fg1)
    {
    }

    void OnPartialChunk(const Fg1Chunk& chunk, std::span<const u8> payload) override;
    void OnFullChunk(const Fg1Chunk& chunk) override;
    // A locked "PBuf" (id 0).
    u8** Allocate(u32 size) override;
    void Deallocate(u8** buffer) override;

    FG1* mFG1 = nullptr;
    s32 mConvertedCount = 0;
};
