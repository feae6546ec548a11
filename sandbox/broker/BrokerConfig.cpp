/*
 * Produces the two files a Mosquitto broker starts from: its configuration and the
 * dynamic-security plugin's JSON state. Rights are built from single allow entries gathered into
 * roles, one own role per login and one role per user and group, over defaults that deny sending,
 * receiving and subscribing. The same role builders serve the first state and the commands sent to
 * a running broker, so both give identical rights. Both writers make the folder if needed and
 * throw when a file cannot be written.
 */
#include "sandbox/broker/BrokerConfig.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace Ulvane::Sandbox {
namespace {

// The plugin's own hashing: PBKDF2 with SHA-512, a 12-byte salt and a 64-byte hash.
constexpr int Iterations = 101;

std::string Base64(const unsigned char* bytes, int size) {
    // Four characters for each started group of three bytes: the 12-byte salt takes 4 * (14 / 3) =
    // 16, the 64-byte hash 4 * (66 / 3) = 88. `EVP_EncodeBlock` also writes a closing NUL, which
    // falls on the string's own terminator.
    std::string text(static_cast<std::size_t>(4 * ((size + 2) / 3)), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, size);
    text.resize(static_cast<std::size_t>(written));
    return text;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // A failed open or write leaves the stream in a failed state, so this one check after flushing
    // covers both.
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// A name with a topic separator or wildcard would widen the rights written for it.
void CheckName(std::string_view name) {
    // The colon is refused because role names join their parts with it: "room:a:b" must mean one
    // group and one user.
    if (name.empty() || name.find_first_of(":\r\n /+#$") != std::string_view::npos) {
        throw std::invalid_argument(fmt::format("unusable broker name '{}'", name));
    }
}

nlohmann::json Acl(const char* type, std::string topic) {
    return {{"acltype", type}, {"topic", std::move(topic)}, {"allow", true}};
}

// Reading a filter's messages takes both: the subscription, and each message as it is delivered,
// so that a subscription made while the right held hears nothing once it is gone.
void AddRead(nlohmann::json& acls, const std::string& filter) {
    acls.push_back(Acl("subscribePattern", filter));
    acls.push_back(Acl("publishClientReceive", filter));
}

}  // namespace

nlohmann::json BrokerConfig::Client(std::string_view user, std::string_view password) {
    CheckName(user);
    unsigned char salt[12];
    unsigned char hash[64];
    // The salt must be filled before the hash is derived from it; the short circuit keeps that
    // order and skips the hashing when no salt could be made.
    if (RAND_bytes(salt, sizeof salt) != 1 ||
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, sizeof salt, Iterations,
                          EVP_sha512(), sizeof hash, hash) != 1) {
        throw std::runtime_error("cannot hash a broker password");
    }
    // Salt and iteration count are stored beside the hash because the plugin needs both to repeat
    // the derivation at a login.
    return {{"username", user},
            {"password", Base64(hash, sizeof hash)},
            {"salt", Base64(salt, sizeof salt)},
            {"iterations", Iterations},
            {"roles", nlohmann::json::array({{{"rolename", OwnRoleName(user)}}})}};
}

std::string BrokerConfig::OwnRoleName(std::string_view user) {
    return fmt::format("own:{}", user);
}

std::string BrokerConfig::RoomRoleName(std::string_view user, std::string_view group) {
    return fmt::format("room:{}:{}", group, user);
}

nlohmann::json BrokerConfig::OwnRole(std::string_view user, const BrokerSettings& settings) {
    CheckName(user);
    auto acls = nlohmann::json::array();
    const auto control = fmt::format("ulvane/+/user/{}/control", user);
    acls.push_back(Acl("publishClientSend", control));
    AddRead(acls, control);
    AddRead(acls, fmt::format("ulvane/+/user/{}/inbox/+", user));
    // A sender may write to anyone's inbox, but only under a last level that is its own name: user
    // 7 reaches user 9 at ".../user/9/inbox/7", so the topic itself tells the receiver who wrote.
    acls.push_back(Acl("publishClientSend", fmt::format("ulvane/+/user/+/inbox/{}", user)));
    if (user == settings.serviceAccount) {
        // The back end overhears every room and alone speaks for the system.
        AddRead(acls, "ulvane/+/group/#");
        acls.push_back(Acl("publishClientSend", "ulvane/+/group/+/system"));
    } else if (!settings.roomsByGrant) {
        AddRead(acls, "ulvane/+/group/#");
        acls.push_back(Acl("publishClientSend", fmt::format("ulvane/+/group/+/user/{}", user)));
        AddRead(acls, "ulvane/+/channel/#");
        acls.push_back(Acl("publishClientSend", fmt::format("ulvane/+/channel/+/user/{}/+", user)));
    }
    return {{"rolename", OwnRoleName(user)}, {"acls", acls}};
}

nlohmann::json BrokerConfig::RoomRole(std::string_view user, std::string_view group) {
    CheckName(user);
    CheckName(group);
    auto acls = nlohmann::json::array();
    // The group and channel names are filled in here where the open form in `OwnRole` has a
    // wildcard. User 7 in group g may read all below "group/g" but send only to "group/g/user/7".
    AddRead(acls, fmt::format("ulvane/+/group/{}/#", group));
    acls.push_back(Acl("publishClientSend", fmt::format("ulvane/+/group/{}/user/{}", group, user)));
    AddRead(acls, fmt::format("ulvane/+/channel/{}/#", group));
    // Channel topics have one more level after the user, which the closing "+" leaves open.
    acls.push_back(Acl("publishClientSend", fmt::format("ulvane/+/channel/{}/user/{}/+", group, user)));
    return {{"rolename", RoomRoleName(user, group)}, {"acls", acls}};
}

void BrokerConfig::WriteSecurity(const std::filesystem::path& folder, const BrokerSettings& settings,
                                 const BrokerAccount& admin) {
    std::filesystem::create_directories(folder);
    auto clients = nlohmann::json::array();
    auto roles = nlohmann::json::array();
    for (const auto& account : settings.accounts) {
        clients.push_back(Client(account.user, account.password));
        roles.push_back(OwnRole(account.user, settings));
    }
    auto administrator = Client(admin.user, admin.password);
    // Replaces the own role that `Client` put in, since no such role is written for the
    // administrator and it needs the control topic alone.
    administrator["roles"] = nlohmann::json::array({{{"rolename", "administrator"}}});
    clients.push_back(administrator);
    auto adminAcls = nlohmann::json::array();
    adminAcls.push_back(Acl("publishClientSend", fmt::format("{}/#", controlTopic)));
    AddRead(adminAcls, fmt::format("{}/#", controlTopic));
    roles.push_back({{"rolename", "administrator"}, {"acls", adminAcls}});
    // What no role allows is denied by these defaults. Unsubscribing stays open, so a client can
    // drop a filter even after losing the right to it.
    const nlohmann::json state = {
        {"clients", clients},
        {"groups", nlohmann::json::array()},
        {"roles", roles},
        {"defaultACLAccess",
         {{"publishClientSend", false}, {"publishClientReceive", false}, {"subscribe", false}, {"unsubscribe", true}}}};
    const auto path = folder / "security.json";
    WriteFile(path, state.dump(1, '\t'));
    // The file holds password hashes, so it is left to its owner, who must also be able to write
    // because the plugin saves later changes there.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

std::filesystem::path BrokerConfig::WriteConfig(const std::filesystem::path& folder, const BrokerSettings& settings) {
    std::filesystem::create_directories(folder);
    const auto config = folder / "mosquitto.conf";
    // Run as root, the broker would change to another user that cannot read these files.
    const auto* owner = ::getpwuid(::geteuid());
    // With "persistence false" the broker forgets its sessions and retained messages when it ends.
    // Logins and rights outlast it all the same, as the plugin keeps them in its own file.
    WriteFile(config, fmt::format("user {}\n"
                                  "per_listener_settings false\n"
                                  "listener {} 127.0.0.1\n"
                                  "allow_anonymous false\n"
                                  "plugin {}\n"
                                  "plugin_opt_config_file {}\n"
                                  "max_packet_size {}\n"
                                  "persistence false\n"
                                  "set_tcp_nodelay true\n"
                                  // Its standard output is a pipe that the sandbox reads and copies
                                  // into "broker.log"; as a file it is flushed at every line.
                                  "log_dest file /dev/stdout\n"
                                  "log_type error\nlog_type warning\nlog_type notice\n",
                                  owner != nullptr ? owner->pw_name : "root", settings.port, pluginPath,
                                  (folder / "security.json").string(), settings.maxPacketBytes));
    return config;
}

}  // namespace Ulvane::Sandbox
