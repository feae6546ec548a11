#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace Ulvane::Sandbox {

struct Account;

// The chorus connection of a lead singer joins the channel under the singer's id offset by this.
constexpr int chorusChannelOffset = 1000000;
// A member who leaves keeps the right to speak in the room this long, for what its program
// sends on the way out.
constexpr double lastWordsSeconds = 2.0;

// What the features tell a room's messaging group, named by the group id (the room's channel).
// Any thread: features call it under the state lock, and the sending happens later on the main
// thread, so nothing here waits but `ChannelAccount`. Without a broker every call does nothing.
class Pushes {
public:
    virtual ~Pushes() = default;

    // A server command {command, recv_id, data} as a system report; `recvId` 0 addresses everybody.
    virtual void Report(const std::string& group, std::string command, int recvId, nlohmann::json data) = 0;
    // The room's song queue changed: "/song/update" to every member, spaced for their throttle.
    virtual void SongUpdate(const std::string& group) = 0;
    // The steps after which a newcomer can take a queue update: its group join and its channel
    // token. Once both happened it gets "/song/update" of its own.
    virtual void Joined(const std::string& group, int userId) = 0;
    virtual void TokenRequested(const std::string& group, int userId) = 0;
    virtual void Left(const std::string& group, int userId) = 0;
    // A user command {command, send_id, recv_id 0, data} published as `member` would, for a
    // sample member that has no program of its own to answer.
    virtual void MemberCommand(const std::string& group, const Account& member, std::string command,
                               nlohmann::json data) = 0;
    // A channel token was handed out: the broker's channel user of `userId` now logs in with it
    // alone. Returns once the broker takes it; throws `std::runtime_error` when it does not.
    virtual void ChannelAccount(int userId, const std::string& token) = 0;
    // `userId` became a member of the room whose group is `group`: from now on its messaging and
    // channel logins may read and write there. Returns once the broker grants it; throws
    // `std::runtime_error` when it does not.
    virtual void Admit(const std::string& group, int userId) = 0;
    // `userId` is no longer a member: its rights there end once what was sent before went out
    // and `afterSeconds` have passed, unless it is admitted again meanwhile.
    virtual void Dismiss(const std::string& group, int userId, double afterSeconds) = 0;
};

// The pushes of a sandbox without messaging.
class NoPushes final : public Pushes {
public:
    void Report(const std::string&, std::string, int, nlohmann::json) override {}
    void SongUpdate(const std::string&) override {}
    void Joined(const std::string&, int) override {}
    void TokenRequested(const std::string&, int) override {}
    void Left(const std::string&, int) override {}
    void MemberCommand(const std::string&, const Account&, std::string, nlohmann::json) override {}
    void ChannelAccount(int, const std::string&) override {}
    void Admit(const std::string&, int) override {}
    void Dismiss(const std::string&, int, double) override {}
};

}  // namespace Ulvane::Sandbox
