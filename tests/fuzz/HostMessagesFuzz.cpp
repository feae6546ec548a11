// Feeds arbitrary bytes to the host bridge as a host message, as an answer to an action, and
// as an action's result text. A host message is answered through the transport, whatever it is.
//   build/dev/tests/fuzz/fuzz_host_messages -max_total_time=60
#include "foundation/HostRecords.h"

#include "host/Bridge.h"
#include "host/IBridge.h"
#include "host/SyncNativeMessageHandler.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace {

using namespace Ulvane;

class Answering final : public IBridge {
public:
    std::string Command(std::string) override { return R"({"code":0,"data":{}})"; }
    void AsyncCommand(std::string, std::string, Callback<>) override {}
};

class Echo final : public SyncNativeMessageHandler {
public:
    std::string Handle(std::string param) override { return param; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Bridge::Instance().SetTransport(std::make_shared<Answering>());
        Bridge::Instance().RegisterNativeMessageHandler("/fuzz/echo", std::make_shared<Echo>());
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& deliver : {&Bridge::OnNativeMessage, &Bridge::OnNativeCallback}) {
        try {
            (Bridge::Instance().*deliver)(text);
        } catch (const std::exception&) {
            // An unreadable answer throws to the receiver.
        }
    }
    try {
        (void)Bridge::ProcessResultString<GetAccountResult>(text);
    } catch (const std::exception&) {
    }
    return 0;
}
