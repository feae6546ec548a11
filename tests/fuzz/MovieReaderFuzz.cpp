// Feeds arbitrary bytes to the movie reader, both as a file and as an inflated message.
//   build/dev/tests/fuzz/fuzz_movie_reader -max_total_time=60
#include "platform/render/MovieReader.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    (void)Ulvane::Platform::MovieReader::Read(bytes);
    (void)Ulvane::Platform::MovieReader::Parse(bytes);
    return 0;
}
