#pragma once
#include <string>

namespace Ulvane {

class JsonNode;

// The test account that a stand-in host signs in with. No token is built in: it comes only
// from the settings resource, and stays empty (signed out on the back end) without one.
struct AccountSettings {
    int Id = 11558;
    std::string Token;
    std::string UserName = "测试用户";
    std::string UserImage;

    static AccountSettings Read(const JsonNode& node);
};

}  // namespace Ulvane
