// A first start that cannot download one of its packages still opens the karaoke room, on a
// sandbox of the test's own whose fault table loses that package.
#include "RoomProcessesTest.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

namespace Ulvane {
namespace {

class LostPackageTest : public Testing::RoomProcessesTest {
protected:
    void Fault(const nlohmann::json& fault) {
        httplib::Client client("127.0.0.1", port);
        const auto answer = client.Post("/sandbox/fault", fault.dump(), "application/json");
        ASSERT_TRUE(answer && answer->status == 200);
    }
};

TEST_F(LostPackageTest, AFirstStartWithoutTheSuitPackageOpensTheKaraokeRoom) {
    // Every request for the suit package's version fails, so its tag cannot be had at all.
    for (int lost = 0; lost < 20; ++lost) {
        Fault({{"path", "SuitPackage.version"}, {"action", "fail"}});
    }
    const auto desktop = Enter(3);
    ASSERT_TRUE(desktop);
    EXPECT_TRUE(Shows(*desktop, "more_button", 10)) << desktop->StandardError();
    const auto log = desktop->StandardError();
    EXPECT_NE(log.find("Suit Failed"), std::string::npos) << log;
    EXPECT_NE(log.find("场景信息:"), std::string::npos) << "the boot went on to the room step";
    EXPECT_GE(CountRequests("SuitPackage.version"), 1);
    // The suit step did not stop the ones after it.
    EXPECT_GE(CountRequests("GiftPackage.version"), 1);
    EXPECT_EQ(desktop->Command("quit")["ok"], true);
}

}  // namespace
}  // namespace Ulvane
