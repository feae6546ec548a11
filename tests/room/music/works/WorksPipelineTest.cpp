/*
 * Follows a finished song's recording through WorksPipeline: prompt, host's copy, upload,
 * denoising, creation of the work and render, against a sandbox server on the local machine. A
 * test writes a file to RtcManager::TempRecordPath(), calls GenerateVideoPrompts(), taps the fake
 * prompt, then lets time pass with RunUntil() or Drain(). Results are read from the prompter's
 * toasts, the files on disk and the requests that Bodies() gathers from the sandbox. The recording
 * must exist before GenerateVideoPrompts() is called, or nothing is asked.
 */
#include "room/music/works/WorksPipeline.h"

#include "foundation/FileManager.h"
#include "foundation/HashUtils.h"
#include "platform/base/Clock.h"
#include "room/api/SandboxSession.h"
#include "room/core/RtcManager.h"
#include "room/music/stage/SongStageFakes.h"
#include "support/Polling.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Ulvane::Testing {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces an existing file. The stream is a temporary that closes at the end of its statement, so
// the bytes are written out before the pipeline looks for them.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The pipeline against the sandbox's storage and works jobs, on a manual clock that starts at
// 0 as the program's does, while the storage checks its tokens against the calendar.
class WorksPipelineTest : public SandboxSession {
protected:
    void SetUp() override {
        Platform::Clock::Install(&clock);
        SignIn(1);
        FileManager::SetPersistentDataPath((folder.Path() / "data").string());
        httplib::Client client("127.0.0.1", sandbox->Port());
        const auto storage = nlohmann::json::parse(client.Get("/sandbox/storage")->body)["data"];
        settings = {.uploadUrl = storage["upload_url"],
                    .bucket = storage["bucket"],
                    .accessKey = storage["access_key"],
                    .secretKey = storage["secret_key"]};
        // uploadDir becomes the front of the object keys. settings is read from the member at each
        // call, and closeModule only counts, so that tests can tell whether the module was closed.
        pipeline.SetServices({.prompter = prompter,
                              .uploadDir = [] { return std::string("works/u1"); },
                              .closeModule = [this] { ++closed; },
                              .settings = [this] { return settings; }});
    }
    void TearDown() override {
        FileManager::SetPersistentDataPath("");
        Platform::Clock::Install(nullptr);
    }

    // Steps the clock by half seconds, letting real I/O finish in between, until `done`.
    bool RunUntil(const std::function<bool()>& done) {
        // At most 200 steps, or 100 s of the manual clock. The condition is tried before each
        // step, so one that already holds costs no clock time; false means that the steps ran out.
        for (int step = 0; step < 200; ++step) {
            if (PollUntil(done, 0.05)) {
                return true;
            }
            clock.Advance(0.5);
        }
        return false;
    }
    // Lets `seconds` of the clock pass, for work that must not happen.
    void Drain(double seconds) {
        for (double passed = 0; passed < seconds; passed += 0.5) {
            // The condition cannot hold, so this is a short real wait that gives pending I/O a
            // chance; Drain(20) makes 40 such steps.
            PollUntil([] { return false; }, 0.01);
            clock.Advance(0.5);
        }
    }
    std::vector<nlohmann::json> Bodies(const std::string& path) {
        for (auto& arrival : Arrivals()) {
            // Arrivals are kept in `seen`, so a request fetched while asking for one path is still
            // there when a later call asks for another.
            seen.push_back(std::move(arrival));
        }
        std::vector<nlohmann::json> bodies;
        for (const auto& arrival : seen) {
            if (arrival.path == path) {
                bodies.push_back(arrival.body.empty() ? nlohmann::json() : nlohmann::json::parse(arrival.body));
            }
        }
        return bodies;
    }
    // Files of the tmp folder, by name.
    std::vector<std::string> TmpFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(FileManager::GetDir(Dir::Tmp))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // A refusal, or with `data` an accepting answer that holds it.
    void Fault(const std::string& path, const std::string& method, const nlohmann::json& data = {}) {
        httplib::Client client("127.0.0.1", sandbox->Port());
        auto fault = nlohmann::json{{"path", path},       {"method", method}, {"nth", 1},
                                    {"action", "refuse"}, {"status", 500},    {"msg", "坏了"}};
        // The default argument and the {} in the test cases are both null JSON, which means a
        // refusal.
        if (!data.is_null()) {
            fault["action"] = "answer";
            fault["data"] = data;
        }
        ASSERT_TRUE(client.Post("/sandbox/fault", fault.dump(), "application/json"));
    }

    Platform::ManualClock clock{0};
    WorksSettings settings;
    std::shared_ptr<FakePrompter> prompter = std::make_shared<FakePrompter>();
    WorksPipeline pipeline;
    int closed = 0;
    std::vector<Arrival> seen;
};

TEST_F(WorksPipelineTest, ObjectKeysJoinTheUploadFolder) {
    EXPECT_EQ(WorksPipeline::ObjectKey("a/b", "m"), "a/b/m.aac");
    EXPECT_EQ(WorksPipeline::ObjectKey("a/b/", "m"), "a/b/m.aac");
    EXPECT_EQ(WorksPipeline::ObjectKey("", "m"), "m.aac");
}

TEST_F(WorksPipelineTest, ARecordedSoloIsUploadedAndRenderedWhateverTheNextSongRecords) {
    const std::string first(300'000, 'a');
    WriteFile(RtcManager::TempRecordPath(), first);
    pipeline.GenerateVideoPrompts(1001, 0, "");
    ASSERT_EQ(prompter->asked.size(), 1U);
    EXPECT_EQ(prompter->asked[0]->text, "是否生成演唱视频");

    // The next song records while the prompt is open.
    WriteFile(RtcManager::TempRecordPath(), "second");
    // The file at the temp path now belongs to the next song, so the pipeline must have set the
    // first one aside when it asked. The host's copy is checked right after the tap, before any
    // clock time passes.
    prompter->Tap(true);
    EXPECT_EQ(ReadFile(FileManager::GetPath("kg_record.aac")), first) << "the host's copy is the finished song's";
    ASSERT_TRUE(RunUntil([&] { return !prompter->toasts.empty(); }));
    EXPECT_EQ(prompter->toasts, (std::vector<std::string>{"上传完成,作品生成中..."}));

    // The object is named by the MD5 of its bytes, so the key shows that the first recording was
    // uploaded and not "second".
    const auto key = "works/u1/" + HashUtils::MD5String(first) + ".aac";
    const auto commits = Bodies("karaoke/proxy/ulvane/mv/render/karaoke/denoise/commit");
    ASSERT_EQ(commits.size(), 1U);
    EXPECT_EQ(commits[0]["path"], key);
    const auto creations = Bodies("karaoke/proxy/ulvane/karaoke/solo/create");
    ASSERT_EQ(creations.size(), 1U);
    EXPECT_EQ(creations[0]["path"], key);
    EXPECT_EQ(creations[0]["song_id"], 1001);
    EXPECT_NE(creations[0]["noise_path"].get<std::string>().find(key), std::string::npos);
    EXPECT_EQ(creations[0]["noiseVolumeRatio"], 0.8);
    EXPECT_EQ(Bodies("karaoke/proxy/ulvane/mv/render/karaoke/denoise/query").size(), 3U) << "two answers pending";
    EXPECT_EQ(Bodies("karaoke/proxy/ulvane/mv/render/commit").size(), 1U);
    EXPECT_EQ(TmpFiles(), (std::vector<std::string>{"kg_record.aac"})) << "the moved recording is gone";
    EXPECT_EQ(ReadFile(RtcManager::TempRecordPath()), "second");
    EXPECT_EQ(closed, 0);
}

TEST_F(WorksPipelineTest, CancellingRemovesOnlyTheFinishedSongsRecording) {
    // The order matters: closed is 0 after type 0 and becomes 1 only with type 6, which comes
    // last. The second round overwrites the file that the first one left at the temp path.
    for (const int roomType : {0, 6}) {
        WriteFile(RtcManager::TempRecordPath(), "first");
        pipeline.GenerateVideoPrompts(1001, roomType, "");
        WriteFile(RtcManager::TempRecordPath(), "second");
        prompter->Tap(false);
        EXPECT_EQ(TmpFiles(), (std::vector<std::string>{"kg_record.aac"}));
        EXPECT_EQ(ReadFile(RtcManager::TempRecordPath()), "second");
        EXPECT_EQ(closed, roomType == 6 ? 1 : 0);
    }
    EXPECT_FALSE(fs::exists(FileManager::GetPath("kg_record.aac")));
}

TEST_F(WorksPipelineTest, TheSoloRecordingRoomKeepsTheRecordingForTheHostAndUploadsNothing) {
    WriteFile(RtcManager::TempRecordPath(), "solo");
    pipeline.GenerateVideoPrompts(1001, 6, "records/mine.aac");
    prompter->Tap(true);
    EXPECT_EQ(ReadFile(FileManager::GetPath("records/mine.aac")), "solo");
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(TmpFiles().empty());
    // An upload would need clock time and real I/O to show, so both are given before the empty
    // result is believed.
    Drain(20);
    EXPECT_TRUE(Bodies("karaoke/proxy/ulvane/mv/render/karaoke/denoise/commit").empty());
}

TEST_F(WorksPipelineTest, AFailedStepToastsAndEndsThePipeline) {
    struct Case {
        const char* path;
        const char* method;
        const char* toast;
        nlohmann::json answer;  // none: the request is refused
    };
    // A result without the loudness-normalised voice cannot make a work.
    const auto withoutLoudnorm = nlohmann::json{
        {"state", 1},
        {"info", {{"accompaniment_volume", 1}, {"voice_volume", 1}, {"voice_align", 0}, {"reverberation", false}}}};
    // The paths are the tails of the full request paths. The denoising query appears twice, once
    // refused and once answered without what the work needs; both end in the same toast.
    const Case cases[] = {
        {"denoise/commit", "POST", "作品降噪失败", {}},
        {"denoise/query", "POST", "作品降噪查询失败", {}},
        {"denoise/query", "POST", "作品降噪查询失败", withoutLoudnorm},
        {"karaoke/solo/create", "POST", "创建作品失败", {}},
        {"solo/create/query", "GET", "创建作品查询失败", {}},
        {"render/commit", "POST", "生成作品失败", {}},
    };
    for (const auto& test : cases) {
        // The cases share one prompter, so the last one's toast must go first, or RunUntil() would
        // return at once.
        prompter->toasts.clear();
        Fault(test.path, test.method, test.answer);
        WriteFile(RtcManager::TempRecordPath(), std::string("take ") + test.path);
        pipeline.GenerateVideoPrompts(1001, 0, "");
        prompter->Tap(true);
        ASSERT_TRUE(RunUntil([&] { return !prompter->toasts.empty(); })) << test.path;
        // Time runs on after the toast, so a pipeline that went on and raised another toast would
        // fail the comparison.
        Drain(20);
        EXPECT_EQ(prompter->toasts, (std::vector<std::string>{test.toast})) << test.path;
    }
}

TEST_F(WorksPipelineTest, NoRecordingAsksNothing) {
    pipeline.GenerateVideoPrompts(1001, 0, "");
    EXPECT_TRUE(prompter->asked.empty());
}

}  // namespace
}  // namespace Ulvane::Testing
