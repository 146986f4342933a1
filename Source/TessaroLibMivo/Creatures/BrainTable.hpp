#pragma once

#include "Core/Types.hpp"
#include "Logging/Logging.hpp"

#include <cstddef>
#include <cstdlib>

// The creatures that think in member-function brains (the guards and the boss) hold the current
// brain, switch and test it, and save it as its index in the class's brain table, all through this
// one pattern.

template <typename TObj, typename TRet>
class CreatureBrain
{
public:
    using Fn = TRet (TObj::*)();

    void Set(Fn fn)
    {
        mFn = fn;
    }

    bool Is(Fn fn) const
    {
        return mFn == fn;
    }

    Fn Get() const
    {
        return mFn;
    }

private:
    Fn mFn = nullptr;
};

// The guard keeps the last entry that matches; the others stop at the first. The two differ only
// for a table that lists one brain twice.
enum class BrainIndexMatch
{
    eFirst,
    eLast,
};

// A brain found in no entry saves as 0.
template <typename TObj, typename TRet, std::size_t N>
s16 BrainToSaveIndex(const CreatureBrain<TObj, TRet>& brain, typename CreatureBrain<TObj, TRet>::Fn const (&table)[N],
                     BrainIndexMatch match)
{
    s16 index = 0;
    for (std::size_t i = 0; i < N; i++)
    {
        if (brain.Is(table[i]))
        {
            index = static_cast<s16>(i);
            if (match == BrainIndexMatch::eFirst)
            {
                break;
            }
        }
    }
    return index;
}

// A saved index outside the table is refused (false, brain unchanged): the record reader names the
// record in its error.
template <typename TObj, typename TRet, std::size_t N>
bool BrainFromSaveIndex(CreatureBrain<TObj, TRet>& brain, typename CreatureBrain<TObj, TRet>::Fn const (&table)[N], s32 index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= N)
    {
        return false;
    }
    brain.Set(table[index]);
    return true;
}

// Is and Set in the form the beasts' frame names them.
template <typename TObj, typename TRet>
bool BrainFn_Equals(TRet (TObj::*fn)(), const CreatureBrain<TObj, TRet>& stored)
{
    return stored.Is(fn);
}

template <typename TObj, typename TRet>
void BrainFn_Set(CreatureBrain<TObj, TRet>& stored, TRet (TObj::*fn)())
{
    stored.Set(fn);
}

// One named brain, for the debug tools and the brain-change log. The beasts' rows carry the
// brain's identifying number (the hex suffix of its name read as a number); the other families'
// rows leave it 0.
template <typename TObj, typename TRet>
struct BrainFunctionData
{
    TRet (TObj::*mOurFn)();
    const char* mName;
    u64 mNumber = 0;
};

[[noreturn]] inline void BrainTableAbort()
{
    Logging::FlushAll();
    std::abort();
}

// A brain missing from its own table is impossible data: the program ends.
template <typename TObj, typename TRet, std::size_t N>
const BrainFunctionData<TObj, TRet>& GetOriginalFn(TRet (TObj::*fn)(), const BrainFunctionData<TObj, TRet> (&table)[N])
{
    for (const BrainFunctionData<TObj, TRet>& record : table)
    {
        if (record.mOurFn == fn)
        {
            return record;
        }
    }
    LOG_ERROR("Couldn't find brain in the brain table!");
    BrainTableAbort();
}
