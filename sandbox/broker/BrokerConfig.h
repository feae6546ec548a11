#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Sandbox {

struct BrokerAccount {
    std::string user;
    std::string password;
};

struct BrokerSettings {
    int port = 0;  // on 127.0.0.1
    // The back end's account: the only one that may publish system reports.
    std::string serviceAccount = "service";
    // Every account that may log in, the service's included.
    std::vector<BrokerAccount> accounts;
    // Larger packets close the sender's connection.
    std::size_t maxPacketBytes = 1024 * 1024;
    // Whether a group and its channel are open only to the users granted them (`BrokerProcess::Grant`),
    // as in a deployment; otherwise every account reads them all, which suits tests of the link itself.
    bool roomsByGrant = false;
    // Told, on a thread of the broker's, when the last session of a login ends as the broker
    // reports it: closed, lost, timed out, taken over or closed by the broker.
    std::function<void(const std::string& user)> onSessionEnded;
};

// Writes what a Mosquitto 2.0 broker needs for the messaging topic scheme: the configuration and
// the dynamic-security plugin's first state (logins in its own PBKDF2 form and their roles). The
// plugin keeps that state in its file from then on, so a restarted broker has every change made
// meanwhile. Used by the local back end and by tests.
class BrokerConfig {
public:
    static constexpr const char* pluginPath = "/usr/lib/x86_64-linux-gnu/mosquitto_dynamic_security.so";
    static constexpr const char* controlTopic = "$CONTROL/dynamic-security/v1";

    // Writes "mosquitto.conf" into `folder` and returns it.
    static std::filesystem::path WriteConfig(const std::filesystem::path& folder, const BrokerSettings& settings);
    // Writes the plugin's state: the settings' accounts and the administrator `admin`, whose
    // password `adminPassword` is the only way to change it.
    static void WriteSecurity(const std::filesystem::path& folder, const BrokerSettings& settings,
                              const BrokerAccount& admin);

    // A login as the plugin keeps it: {username, password, salt, iterations, roles}.
    static nlohmann::json Client(std::string_view user, std::string_view password);
    // The role every account has: its own control and inbox topics and, with open rooms, every
    // group and channel under its own name. The service also publishes system reports.
    static nlohmann::json OwnRole(std::string_view user, const BrokerSettings& settings);
    // `user`'s rights in one room: read its group and channel, write there under its own name.
    static nlohmann::json RoomRole(std::string_view user, std::string_view group);
    static std::string OwnRoleName(std::string_view user);
    static std::string RoomRoleName(std::string_view user, std::string_view group);
};

}  // namespace Ulvane::Sandbox
