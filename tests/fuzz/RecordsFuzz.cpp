// Feeds arbitrary bytes to the JSON reader and to the records the back end's answers and the
// room's commands are read into: a failure must be a conversion error, never a crash.
//   build/dev/tests/fuzz/fuzz_records -max_total_time=60
#include "foundation/Json.h"
#include "foundation/Model.h"
#include "foundation/ResponseData.h"

#include "room/api/ChoosenSongListRequestResonse.h"

#include "room/core/ClothesChangeCmdData.h"
#include "room/core/GiftSendCmdData.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

namespace {

template <typename T>
void Read(std::string_view text) {
    try {
        (void)Ulvane::FromJsonString<T>(text);
    } catch (const std::exception&) {
        // A refusal is the expected answer to most inputs.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)Ulvane::Json::Parse(text).Dump();
    } catch (const std::exception&) {
    }
    Read<Ulvane::ResponseData>(text);
    Read<Ulvane::ChoosenSongListRequestResonse>(text);
    Read<Ulvane::GiftSendCmdData>(text);
    Read<Ulvane::ClothesChangeCmdData>(text);
    return 0;
}
