#pragma once
// One chunk of a data block: at most 16384 bytes of a file, kept either as
// its own zlib stream or as they are.

#include <QtGlobal>

namespace bck {

inline constexpr int kChunkSize = 16384;

enum class PackResult { Compressed, Stored, Failed };

// Deflates `size` bytes at `level` (zlib's, -1 to 9) into `out`, which holds
// kChunkSize bytes. Compressed: the stream fitted and `outSize` is its
// length. Stored: it did not fit, the chunk goes out as read.
PackResult packChunk(const char* in, int size, int level, char* out, int& outSize);

// Inflates one complete zlib stream into `out` (kChunkSize bytes). False
// when zlib fails or the stream does not end within the input and the
// buffer: a damaged chunk is never taken for a shorter good one.
bool unpackChunk(const char* in, int size, char* out, int& outSize);

}  // namespace bck
