#include "fixtures/Common/EngineStateGuard.hpp"

namespace EngineStateGuard {

// Every test of this binary runs inside the guard; it is installed before main runs the tests.
namespace {
const bool sGuardInstalled = (Fixtures::InstallEngineStateGuard(), true);
} // namespace

} // namespace EngineStateGuard
