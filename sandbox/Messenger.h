#pragma once
#include "sandbox/Pushes.h"
#include "sandbox/broker/BrokerProcess.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Ulvane::Sandbox {

struct Account;

// How a member's message goes out: a chat line instead of a command, and the sender's name as
// the others see it when it is not the account's.
struct MemberMessage {
    bool text = false;
    std::optional<std::string> name;
};

// The sandbox's messaging: its own broker, whose passwords are the accounts' signatures, a
// fresh secret of the service account and the channel users' latest tokens, and the service's session on it, which
// pushes the server commands as system reports and overhears the members' commands in every room's group.
//
// The queue updates follow the client's habits: it drops "/song/update" within 1.5 s of the
// last one it took, and a newcomer drops one that comes before its channel join. So updates
// reach each member at least `songUpdateSpacing` apart, a change always ends with one sent
// after it, and a newcomer gets one of its own `newcomerMargin` after both its group join and
// its channel token.
//
// Made, used and destroyed on the main thread, which must run `MainScheduler::RunPending`; the
// `Pushes` calls and `Publish` may come from any thread.
class Messenger final : public Pushes {
public:
    static constexpr double songUpdateSpacing = 2.0;  // seconds: the client's 1.5 and a margin
    static constexpr double newcomerMargin = 2.0;     // seconds after the later of join and token
    static constexpr const char* serviceAccount = "service";

    // A member's command: the group, the sender's account id and the envelope, an object
    // whose `send_id` is the sender. Main thread.
    using CommandHandler = std::function<void(const std::string& group, int sender, const nlohmann::json& envelope)>;
    // A member's messaging session ended and none came back within `sessionGrace`. Main thread.
    using SessionHandler = std::function<void(int userId)>;
    // The broker closes a session whose rights change, and its client logs in again at once; a
    // program that moves to another room starts its new session once that room has loaded.
    static constexpr double sessionGrace = 10.0;  // seconds

    // Starts the broker with its files in `folder`, logs the service in and joins `groups`.
    // Throws `std::runtime_error` when the broker does not start or the service is refused.
    Messenger(std::filesystem::path folder, std::string appId, const std::vector<Account>& accounts,
              const std::vector<std::string>& groups, CommandHandler onCommand, SessionHandler onSessionEnded = {});
    // Logs out and stops the broker.
    ~Messenger() override;
    Messenger(const Messenger&) = delete;
    Messenger& operator=(const Messenger&) = delete;

    const std::string& AppId() const { return _appId; }
    std::string BrokerUrl() const { return _broker.Url(); }

    // Publishes `payload` into `group` at once: as a system report from the service when
    // `member` is null, else as that member's custom message (or chat line). Any thread; waits
    // for the broker and throws `std::runtime_error` when it refuses.
    void Publish(const std::string& group, const Account* member, const std::string& payload,
                 const MemberMessage& how = {});

    void Report(const std::string& group, std::string command, int recvId, nlohmann::json data) override;
    void SongUpdate(const std::string& group) override;
    void Joined(const std::string& group, int userId) override;
    void TokenRequested(const std::string& group, int userId) override;
    void Left(const std::string& group, int userId) override;
    void MemberCommand(const std::string& group, const Account& member, std::string command,
                       nlohmann::json data) override;
    // Replaces the password of "channel-<userId>". A session logged in with the token before
    // may be closed by the broker when it reloads.
    void ChannelAccount(int userId, const std::string& token) override;
    void Admit(const std::string& group, int userId) override;
    void Dismiss(const std::string& group, int userId, double afterSeconds) override;

    struct Core;  // the main thread's state; internal

private:
    // Runs `action` on the main thread while the messenger lives.
    void OnMain(std::function<void(Core&)> action);
    // The broker logins that act for account `userId`: its messaging and its two channel users.
    static std::vector<std::string> BrokerUsers(int userId);
    int Admissions(int userId);

    std::string _appId;
    std::string _servicePassword;
    BrokerProcess _broker;
    std::shared_ptr<Core> _core;
    std::mutex _membersMutex;
    std::set<std::pair<std::string, int>> _members;  // (group, user) admitted and not dismissed
    std::map<int, int> _admissions;                  // user → rooms joined so far
};

}  // namespace Ulvane::Sandbox
