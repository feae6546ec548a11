/*
 * Stands in for the player, factory, channels, stage and prompts that song stage code talks to,
 * without sound, network or screen. Calls worth checking are written as short strings into a
 * journal that the test owns and passes to the journaling fakes, so that entries from several of
 * them fall into one order. The prompter keeps objects instead of strings: a test looks up what
 * was asked, then taps a button to run the stored action.
 */
#pragma once
#include "room/core/IMusicPlayer.h"
#include "room/core/IMusicPlayerFactory.h"
#include "room/core/ISongChannel.h"
#include "room/music/IPrompter.h"
#include "room/music/stage/ISongStage.h"
#include "room/music/stage/ISongStageChannel.h"

#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Testing {

// One journal for every fake, so that tests can read the order of what happened.
using Journal = std::vector<std::string>;

class FakePlayer final : public IMusicPlayer {
public:
    // The fake keeps a reference, so the journal must outlive it; in a fixture this means
    // declaring the journal first.
    explicit FakePlayer(Journal& journal) : _journal(journal) {}
    void SetCallback(std::weak_ptr<BaseMusicPlayerCallback>) override {}
    void Prepare(ChoosenSongItem item) override { _journal.push_back("prepare " + std::to_string(item.song.id)); }
    void Destroy() override { _journal.emplace_back("destroy"); }
    void Stop() override { _journal.emplace_back("stop"); }
    void OnReceiveStreamPlayMusic() override { _journal.emplace_back("start"); }
    void ClearPlayerEventHandler() override {}
    bool IsAccompaniment() const override { return _accompaniment; }
    // Not journaled. The state starts as accompaniment, so one call makes IsAccompaniment() false
    // and a second makes it true again.
    void ToggleOrigin() override { _accompaniment = !_accompaniment; }
    void SetMusicVolume(int) override {}
    void SetMicVolume(int) override {}
    void SetAudioMixingPitch(int) override {}
    void SwitchRole(int role, bool record) override {
        // The prefix tells this entry from the stage channel's: role 1 with recording gives
        // "player role 1 record" here and "role 1 record" there.
        _journal.push_back("player role " + std::to_string(role) + (record ? " record" : ""));
    }

private:
    Journal& _journal;
    bool _accompaniment = true;
};

class FakeFactory final : public IMusicPlayerFactory {
public:
    explicit FakeFactory(Journal& journal) : _journal(journal) {}
    std::unique_ptr<IMusicPlayer> CreateMusicPlayer(bool chorus, int, int) override {
        _journal.emplace_back(chorus ? "chorus player" : "solo player");
        return std::make_unique<FakePlayer>(_journal);
    }

private:
    Journal& _journal;
};

class FakeSongChannel final : public ISongChannel {
public:
    void EnableInEarMonitoring(bool, int) override {}
    int SetAudioEffectPreset(int) override { return 0; }
};

class FakeStageChannel final : public ISongStageChannel {
public:
    explicit FakeStageChannel(Journal& journal) : _journal(journal) {}
    void Init() override { _journal.emplace_back("channel init"); }
    void Destroy() override { _journal.emplace_back("channel destroy"); }
    bool HasMediaPlayer() const override { return mediaPlayer; }
    void SwitchRole(int role, bool record) override {
        _journal.push_back("role " + std::to_string(role) + (record ? " record" : ""));
    }
    void SendPlayMusic(const RTCStreamMessagePlayMusic& message) override {
        _journal.push_back("playMusic " + std::to_string(message.songId) + " " + std::to_string(message.userId));
    }
    // Public so that a test can make HasMediaPlayer() answer false; it is read at each call, so a
    // change counts from then on.
    bool mediaPlayer = true;

private:
    Journal& _journal;
};

class FakeStage final : public ISongStage {
public:
    explicit FakeStage(Journal& journal) : _journal(journal) {}
    void ChangeSinger() override { _journal.emplace_back("ChangeSinger"); }
    void Greeting() override { _journal.emplace_back("Greeting"); }
    void Sing() override { _journal.emplace_back("Sing"); }
    void SingIdle() override { _journal.emplace_back("SingIdle"); }
    void Farewell() override { _journal.emplace_back("Farewell"); }

private:
    Journal& _journal;
};

// Answers in place of the user: tests tap the buttons of what was asked.
class FakePrompter final : public IPrompter {
public:
    struct Prompt final : IPrompt {
        std::string text;
        // Either may be empty, in which case Tap() only dismisses the prompt.
        Action onCancel, onOk;
        bool showing = true;
        bool IsShowing() const override { return showing; }
        void Dismiss() override { showing = false; }
    };

    std::shared_ptr<IPrompt> Ask(std::string, std::string text, std::string, Action onCancel, std::string,
                                 Action onOk) override {
        auto prompt = std::make_shared<Prompt>();
        prompt->text = std::move(text);
        prompt->onCancel = std::move(onCancel);
        prompt->onOk = std::move(onOk);
        // The test and the caller share one object, so a Dismiss() by the caller shows in
        // Showing() as well.
        asked.push_back(prompt);
        return prompt;
    }
    void Toast(std::string text) override { toasts.push_back(std::move(text)); }

    // Taps a button of the last prompt, as a finger would: dismissed first.
    void Tap(bool ok) {
        // Needs at least one prompt asked. The pointer is copied because the action may ask again,
        // which can move the vector's elements.
        auto prompt = asked.back();
        prompt->Dismiss();
        const auto action = ok ? prompt->onOk : prompt->onCancel;
        if (action) {
            action();
        }
    }
    // Dismissed prompts stay in the list, so this can be lower than asked.size().
    std::size_t Showing() const {
        std::size_t count = 0;
        for (const auto& prompt : asked) {
            count += prompt->showing ? 1 : 0;
        }
        return count;
    }

    std::vector<std::shared_ptr<Prompt>> asked;
    std::vector<std::string> toasts;
};

}  // namespace Ulvane::Testing
