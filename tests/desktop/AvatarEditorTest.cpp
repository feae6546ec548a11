// The avatar editor in-process: dressing the sandbox account's avatar and saving it.
#include "support/app/HeadlessApp.h"

#include "stage3d/avatar/Character3D.h"
#include "stage3d/avatar/PlayerController.h"
#include "stage3d/editor/FaceScreenShot.h"

#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "sandbox/SandboxServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace Ulvane {
namespace {

using Testing::HeadlessApp;

// A screen of horizontal bands, so that the picture shows which rows it was cut from.
std::shared_ptr<const Platform::Image> BandedScreen() {
    constexpr int width = 750;
    constexpr int height = 1624;
    // The product is 1,218,000, so it fits an int before the cast widens it.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (int row = 0; row < height; ++row) {
        // Multiplying before dividing keeps the gradation in integer arithmetic: row 0 gives 0,
        // row 812 gives 127 and row 1623 gives 254. Six or seven neighbouring rows share a shade.
        const auto shade = static_cast<std::uint32_t>(row * 255 / height);
        // The shift binds tighter than the OR, so the shade lands in bits 16 to 23 and the top
        // byte stays 0xFF: shade 127 makes 0xFF7F0000.
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * width, width, 0xFF000000U | shade << 16U);
    }
    return Platform::Image::FromPixels(width, height, std::move(pixels));
}

// Returns the first character that a player slot holds, or null while no slot has one, which is
// why the tests poll it after the scene appears. The pointer is borrowed from the slot.
Character3D* Avatar(HeadlessApp& app) {
    for (auto* slot : app.Engine().FindBehaviours<PlayerController>()) {
        if (auto* avatar = slot->GetCharacter3D()) {
            return avatar;
        }
    }
    return nullptr;
}

// Signs in over a connection of its own and reads the character back from the sandbox, so the
// result is what the server keeps and not what the editor still holds in memory.
nlohmann::json SavedCharacter(HeadlessApp& app) {
    httplib::Client client("127.0.0.1", app.Server().Port());
    const auto login = client.Post("/sandbox/login", R"({"user": 1})", "application/json");
    const auto token = nlohmann::json::parse(login->body)["data"]["token"].get<std::string>();
    const auto answer = client.Get("/karaoke/karaoke/user/default/character", {{"Authorization", token}});
    return nlohmann::json::parse(answer->body)["data"];
}

// The requests of the avatar's saving since the sign-in: the token requests' keys, the
// uploads' count and the stored icons.
struct SaveRequests {
    // Kept in the order of the log, so index 0 belongs to the first save and index 1 to the
    // second.
    std::vector<std::string> tokenKeys;
    int uploads = 0;
    std::vector<std::string> storedIcons;
};

// Builds the record afresh from the sandbox's request log at each call, so it can be polled while
// a save is under way. An upload counts as soon as it is logged, even one that is refused.
SaveRequests SavesSent(HeadlessApp& app) {
    httplib::Client client("127.0.0.1", app.Server().Port());
    const auto answer = client.Get("/sandbox/requests");
    SaveRequests sent;
    const auto log = nlohmann::json::parse(answer->body);
    for (const auto& request : log["data"]["list"]) {
        const auto path = request["path"].get<std::string>();
        if (path == "user/getqiniuKey") {
            // Escapes are decoded first, so that the key can be compared with the plain text in
            // the update's body.
            const auto query = httplib::detail::decode_url(request["query"].get<std::string>(), true);
            // Takes everything after "key=" up to the end of the query: "a=1&key=b" gives "b".
            sent.tokenKeys.push_back(query.substr(query.find("key=") + 4));
        } else if (path == "/upload") {
            ++sent.uploads;
        } else if (path == "karaoke/user/character/update") {
            // The log holds the body as a string that is itself JSON, hence the second parse.
            sent.storedIcons.push_back(nlohmann::json::parse(request["body"].get<std::string>())["icon"]);
        }
    }
    return sent;
}

TEST(AvatarEditorTest, DressesTheAvatarPartByPartAndSavesItWithAPictureOfItsFace) {
    FaceScreenShot::SetScreenReader(BandedScreen);
    HeadlessApp app({.scene = "avatar"});
    ASSERT_TRUE(app.WaitUntil([&] { return app.SceneName() == "FaceChoose"; }, 60));
    // The scene's name can be there before the avatar is dressed. The null check comes first
    // because the suit is read through the pointer.
    ASSERT_TRUE(app.WaitUntil([&] { return Avatar(app) != nullptr && Avatar(app)->Suit() != nullptr; }, 20));
    auto* avatar = Avatar(app);
    // A copy, so the suit chosen below does not change the values it is compared with.
    const auto before = *avatar->Model();

    // The account wears a female outfit: the sex switch stands on "女" and no beard is offered.
    ASSERT_EQ(before.sex, "female");
    const auto female = app.Screen().FindByName("right_button");
    const auto thumb = app.Screen().FindByName("select_background");
    ASSERT_TRUE(female && thumb);
    EXPECT_NEAR(thumb->rect.x, female->rect.x, 0.5);
    EXPECT_FALSE(app.Screen().FindByName("beard_button"));
    EXPECT_TRUE(app.Screen().FindByName("type_container"));

    // The dress category, which has no part-type row, then the second suit of the account's sex.
    ASSERT_EQ(app.Tap("right_button", 1), "");
    app.Step(3);
    EXPECT_FALSE(app.Screen().FindByName("type_container"));
    ASSERT_EQ(app.Tap("icon_button", 1), "");
    // The suit changes some time after the tap, so the test waits for a different name and asks
    // for the avatar anew on each try.
    ASSERT_TRUE(app.WaitUntil([&] { return Avatar(app)->Suit()->Name() != before.suit; }, 10));
    const auto suit = Avatar(app)->Suit()->Name();
    ASSERT_EQ(app.Tap("left_button", 1), "");
    app.Step(3);
    EXPECT_TRUE(app.Screen().FindByName("type_container"));

    ASSERT_EQ(app.Tap("save_button"), "");
    ASSERT_TRUE(app.WaitForText("保存成功", 20));
    ASSERT_TRUE(app.WaitUntil([&] { return app.CloseAsked(); }, 3));

    const auto saved = SavedCharacter(app);
    EXPECT_EQ(saved["model"]["suit"], suit);
    EXPECT_EQ(saved["model"]["sex"], before.sex);
    // The stored icon is the uploaded PNG of the face square: 0.8 of the screen's width on a side.
    const auto icon = saved["icon"].get<std::string>();
    // The address begins with the server's origin, which is cut off below to leave the path that
    // the client requests.
    const auto prefix = app.Server().Origin() + "/files/unity/face/icon_";
    ASSERT_TRUE(icon.starts_with(prefix)) << icon;
    httplib::Client client("127.0.0.1", app.Server().Port());
    const auto file = client.Get(icon.substr(app.Server().Origin().size()));
    ASSERT_TRUE(file && file->status == 200);
    const auto decoded =
        Platform::Image::Decode(std::span(reinterpret_cast<const std::uint8_t*>(file->body.data()), file->body.size()));
    ASSERT_TRUE(decoded.image) << decoded.error;
    // 0.8 of 750 is 600. The height is 600 too, although the screen is 1624 high, which shows that
    // a square was cut.
    EXPECT_EQ(decoded.image->Width(), 600);
    EXPECT_EQ(decoded.image->Height(), 600);
    app.Close();
    // The reader is set through a static call and would outlast this test, so it is taken back
    // once the app has closed.
    FaceScreenShot::SetScreenReader(nullptr);
}

TEST(AvatarEditorTest, ARefusedUploadKeepsTheEditorOpenAndStoresNothingAndTheNextSaveUsesANewKey) {
    FaceScreenShot::SetScreenReader(BandedScreen);
    HeadlessApp app({.scene = "avatar"});
    ASSERT_TRUE(app.WaitUntil([&] { return app.SceneName() == "FaceChoose"; }, 60));
    ASSERT_TRUE(app.WaitUntil([&] { return Avatar(app) != nullptr && Avatar(app)->Suit() != nullptr; }, 20));
    httplib::Client client("127.0.0.1", app.Server().Port());
    // Planted before the first save; only the first upload fails, so the second save below can
    // succeed.
    ASSERT_TRUE(client.Post("/sandbox/fault", R"({"path":"/upload","method":"POST","nth":1,"action":"fail"})",
                            "application/json"));

    ASSERT_EQ(app.Tap("save_button"), "");
    // The upload is counted before its refusal has been handled, so the loading text must also be
    // gone.
    ASSERT_TRUE(app.WaitUntil([&] { return SavesSent(app).uploads == 1 && !app.Screen().FindText("加载中"); }, 20));
    // Thirty more frames give a late success message or close request time to appear before the
    // checks that there is none.
    app.Step(30);
    EXPECT_FALSE(app.Screen().FindText("保存成功"));
    EXPECT_FALSE(app.CloseAsked());
    EXPECT_TRUE(SavesSent(app).storedIcons.empty());

    // The editor is still there, and saves with a key of its own.
    ASSERT_EQ(app.Tap("save_button"), "");
    ASSERT_TRUE(app.WaitForText("保存成功", 20));
    const auto sent = SavesSent(app);
    ASSERT_EQ(sent.tokenKeys.size(), 2U);
    EXPECT_NE(sent.tokenKeys[0], sent.tokenKeys[1]);
    ASSERT_EQ(sent.storedIcons.size(), 1U);
    // The second key must be the stored one; the first belongs to the refused upload. The update
    // carries the bare key, while the character read back in the test above has a full address.
    EXPECT_EQ(sent.storedIcons[0], sent.tokenKeys[1]);
    app.Close();
    FaceScreenShot::SetScreenReader(nullptr);
}

}  // namespace
}  // namespace Ulvane
