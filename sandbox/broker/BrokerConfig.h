#pragma once
#include <cstddef>
#include <filesystem>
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
};

// Writes what a Mosquitto 2.0 broker needs for the messaging topic scheme: the configuration,
// a password file in its own PBKDF2 form and the access list. Used by the local back end and by tests.
class BrokerConfig {
public:
    // Writes "mosquitto.conf", "passwords" and "acl" into `folder` and returns the first.
    static std::filesystem::path Write(const std::filesystem::path& folder, const BrokerSettings& settings);
    // Rewrites only the password file, for a broker that is told to reload.
    static void WritePasswords(const std::filesystem::path& folder, const BrokerSettings& settings);

    // One line of the password file.
    static std::string PasswordLine(std::string_view user, std::string_view password);
    // Members publish only under their own id, in groups and channels; only the service
    // publishes system reports.
    static std::string AccessList(std::string_view serviceAccount);
};

}  // namespace Ulvane::Sandbox
