#pragma once

namespace MivoTest {

// Start-up check of the ray cast: a vertical ray through one floor line, with the hit point at the
// ray cast's 24.8 precision. Written with googletest assertions like the other start-up checks;
// it builds a set of its own and leaves the current path's lines alone.
void CollisionsSelfCheck();

} // namespace MivoTest
