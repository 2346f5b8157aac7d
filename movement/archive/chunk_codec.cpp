#include "movement/archive/chunk_codec.h"

#include <zlib.h>

namespace bck {

PackResult packChunk(const char* in, int size, int level, char* out, int& outSize) {
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return PackResult::Failed;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
    z.avail_in = static_cast<uInt>(size);
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = kChunkSize;
    const int rc = deflate(&z, Z_FINISH);
    outSize = static_cast<int>(z.total_out);
    deflateEnd(&z);
    if (rc == Z_STREAM_END) return PackResult::Compressed;
    if (rc == Z_OK) return PackResult::Stored;
    return PackResult::Failed;
}

bool unpackChunk(const char* in, int size, char* out, int& outSize) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
    z.avail_in = static_cast<uInt>(size);
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = kChunkSize;
    const int rc = inflate(&z, Z_NO_FLUSH);
    outSize = static_cast<int>(z.total_out);
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}

}  // namespace bck
