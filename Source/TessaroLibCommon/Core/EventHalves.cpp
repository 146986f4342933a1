/*
 * Logs event kinds outside the table and tests quickly whether an object may be among its slots,
 * comparing four pointers at a time where the processor has AVX2.
 */
#include "Core/EventHalves.hpp"

#include "Logging/Logging.hpp"
#include "Renderer/PixelGroups.hpp"

#include <immintrin.h>

#include <cstdint>

namespace EventHalvesDetail {

void LogKindOutside(const char* function, s32 kind, s32 kinds, bool ignored)
{
    if (::Logging::Enabled(::Logging::Level::Error))
    {
        ::Logging::Line(::Logging::Level::Error, function, " [E] ").Stream()
            << "event kind " << kind << " is outside 0.." << (kinds - 1) << (ignored ? ", ignored" : "");
    }
}

namespace {

// Four slots a compare.
[[gnu::target("avx2")]] bool SlotsHoldWide(const void* slots, s32 count, const void* object)
{
    const auto* lanes = static_cast<const __m256i*>(slots);
    const __m256i wanted = _mm256_set1_epi64x(static_cast<long long>(reinterpret_cast<std::uintptr_t>(object)));
    __m256i hits = _mm256_setzero_si256();
    // Each step reads four 8-byte slots, so count has to be a multiple of 4 or the last load runs
    // past the table.
    for (s32 i = 0; i < count; i += 4)
    {
        // An unaligned load, as the table is only sure of pointer alignment.
        const __m256i held = _mm256_loadu_si256(lanes + i / 4);
        hits = _mm256_or_si256(hits, _mm256_cmpeq_epi64(held, wanted));
    }
    return !_mm256_testz_si256(hits, hits);
}

} // namespace

bool SlotsMayHold(const void* slots, s32 count, const void* object)
{
    static_assert(sizeof(void*) == sizeof(std::uintptr_t) && sizeof(void*) == 8);
    // Without AVX2 the answer is true, which sends Cancel to its slot-by-slot pass.
    return !PixelGroups::ProcessorHasAvx2() || SlotsHoldWide(slots, count, object);
}

} // namespace EventHalvesDetail
