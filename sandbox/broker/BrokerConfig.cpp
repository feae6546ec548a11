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

constexpr int Iterations = 101;

std::string Base64(const unsigned char* bytes, int size) {
    std::string text(static_cast<std::size_t>(4 * ((size + 2) / 3)), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, size);
    text.resize(static_cast<std::size_t>(written));
    return text;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// A name that breaks the file's line format would let one account define another.
void CheckName(std::string_view name) {
    if (name.empty() || name.find_first_of(":\r\n /+#") != std::string_view::npos) {
        throw std::invalid_argument(fmt::format("unusable broker account name '{}'", name));
    }
}

}  // namespace

std::string BrokerConfig::PasswordLine(std::string_view user, std::string_view password) {
    CheckName(user);
    unsigned char salt[12];
    unsigned char hash[64];
    if (RAND_bytes(salt, sizeof salt) != 1 ||
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, sizeof salt, Iterations,
                          EVP_sha512(), sizeof hash, hash) != 1) {
        throw std::runtime_error("cannot hash a broker password");
    }
    return fmt::format("{}:$7${}${}${}\n", user, Iterations, Base64(salt, sizeof salt), Base64(hash, sizeof hash));
}

std::string BrokerConfig::AccessList(std::string_view serviceAccount) {
    CheckName(serviceAccount);
    return fmt::format(
        "# Everyone reads the groups; each user writes only under its own id.\n"
        "pattern read ulvane/+/group/#\n"
        "pattern write ulvane/+/group/+/user/%u\n"
        "pattern readwrite ulvane/+/user/%u/control\n"
        "pattern read ulvane/+/user/%u/inbox/+\n"
        "pattern write ulvane/+/user/+/inbox/%u\n"
        "# Channel users (\"channel-<uid>\") hear the channels and publish only under their own name.\n"
        "pattern read ulvane/+/channel/#\n"
        "pattern write ulvane/+/channel/+/user/%u/+\n"
        "\n"
        "user {}\n"
        "topic write ulvane/+/group/+/system\n",
        serviceAccount);
}

void BrokerConfig::WritePasswords(const std::filesystem::path& folder, const BrokerSettings& settings) {
    std::string text;
    for (const auto& account : settings.accounts) {
        text += PasswordLine(account.user, account.password);
    }
    WriteFile(folder / "passwords", text);
    std::filesystem::permissions(folder / "passwords",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

std::filesystem::path BrokerConfig::Write(const std::filesystem::path& folder, const BrokerSettings& settings) {
    std::filesystem::create_directories(folder);
    WritePasswords(folder, settings);
    WriteFile(folder / "acl", AccessList(settings.serviceAccount));
    const auto config = folder / "mosquitto.conf";
    // Run as root, the broker would change to another user that cannot read these files.
    const auto* owner = ::getpwuid(::geteuid());
    WriteFile(config,
              fmt::format("user {}\n"
                          "per_listener_settings false\n"
                          "listener {} 127.0.0.1\n"
                          "allow_anonymous false\n"
                          "password_file {}\n"
                          "acl_file {}\n"
                          "max_packet_size {}\n"
                          "persistence false\n"
                          "set_tcp_nodelay true\n"
                          "log_dest file {}\n"
                          "log_type error\nlog_type warning\nlog_type notice\n",
                          owner != nullptr ? owner->pw_name : "root", settings.port, (folder / "passwords").string(),
                          (folder / "acl").string(), settings.maxPacketBytes, (folder / "broker.log").string()));
    return config;
}

}  // namespace Ulvane::Sandbox
