#pragma once

namespace MivoTest {

// Start-up run of the 4-bit run decoder over the built-in 8 x 4 test frame into a 16-byte
// buffer. Only the run itself is checked (that the frame decodes into its buffer); written with
// googletest assertions like the other start-up checks.
void FrameDecompressionSelfCheck();

} // namespace MivoTest
