/*
 * Carries a finished solo recording from the prompt to the server's render job.
 * GenerateVideoPrompts moves the recording aside and Offer asks the singer; on consent Generate
 * makes the host's copy and, unless the room type ends it there, starts Run as a task. Run hashes
 * and uploads the file, then Denoise, Create and Render each await the next, handing on an object
 * key, the denoise result and a draft. Each step catches its own failures, so an error ends the
 * chain where it happens. The steps share only the services and the upload client; all else
 * travels as by-value parameters.
 */
#include "room/music/works/WorksPipeline.h"

#include "foundation/BaseException.h"
#include "foundation/FileManager.h"
#include "foundation/HashUtils.h"
#include "foundation/NetworkManager.h"
#include "host/Bridge.h"
#include "host/NativeAction.h"
#include "host/NativeRecords.h"
#include "host/NativeUtils.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/storage/UploadToken.h"
#include "room/api/OnDenoiseCommitRequest.h"
#include "room/api/OnMakeKaraokeVideoRequest.h"
#include "room/api/OnRenderCommitRequest.h"
#include "room/core/RtcManager.h"
#include "room/music/IPrompter.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Ulvane {
namespace {

namespace fs = std::filesystem;

// The error code overload keeps a missing or locked file from throwing, so this can be called on
// any exit path, handlers included.
void Remove(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// Copies the recording where the host looks for it, the folder made first.
void CopyForHost(const std::string& recording, const std::string& recordFilePath) {
    const fs::path target =
        FileManager::GetPath(recordFilePath.empty() ? std::string(RtcManager::TempRecordName) : recordFilePath);
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    // Overwrites the error left by the folder step, so only the copy's result counts: a folder
    // that could not be made shows up as a failed copy. Nothing is thrown, and Generate carries on
    // after the warning.
    fs::copy_file(recording, target, fs::copy_options::overwrite_existing, error);
    if (error) {
        Platform::Log::Warning("works: the recording was not copied: {}", error.message());
    }
}

// The storage service checks a token's deadline against its calendar, while the clock counts
// from an arbitrary origin: anchored to the wall clock once, then advanced by the clock.
std::int64_t UnixSeconds() {
    // Example: wall clock 1700000000 and clock 100 at the first call give an offset of 1699999900;
    // when the clock reads 160, the result is 1700000060. Later changes to the system time do not
    // reach it.
    static const double offset =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() -
        Platform::Clock::Current().Now();
    return std::llround(offset + Platform::Clock::Current().Now());
}

}  // namespace

// The upload folder is asked of the host at each call rather than stored here, so a failure
// surfaces in Generate, which catches it.
WorksPipeline::Services WorksPipeline::HostServices() {
    return {
        .prompter = std::make_shared<AlertPrompter>(),
        .uploadDir =
            [] {
                return Bridge::Instance()
                    .Command<GetKaraokeRecordUploadDirResult>(NativeAction::GetKaraokeRecordUploadDir)
                    .dir;
            },
        .closeModule = [] { NativeUtils::Close(); },
        .settings = {},
    };
}

WorksPipeline::WorksPipeline() : _services(HostServices()) {}

WorksPipeline& WorksPipeline::Instance() {
    static WorksPipeline pipeline;
    return pipeline;
}

// Steps read the services when they need them, so a replacement also reaches pipelines already
// under way.
void WorksPipeline::SetServices(Services services) {
    _services = std::move(services);
}

std::string WorksPipeline::TakeRecording() {
    static std::atomic<int> counter{0};
    const auto source = RtcManager::TempRecordPath();
    std::error_code error;
    // A missing file and a failed check both read as false here, and both mean there is no
    // recording.
    if (!fs::is_regular_file(source, error)) {
        return "";
    }
    const auto stamp = std::llround(Platform::Clock::Current().Now() * 1000);
    // The counter keeps two names apart even within one millisecond: at clock 12.345 the first
    // take is "kg_record_12345_0.aac", and a second one in that instant ends in "_1.aac".
    const auto path = FileManager::GetPath(
        Dir::Tmp, "kg_record_" + std::to_string(stamp) + "_" + std::to_string(counter.fetch_add(1)) + ".aac");
    fs::rename(source, path, error);
    // On failure the source stays where it was, and the empty path makes Offer skip the prompt.
    if (error) {
        Platform::Log::Warning("works: the recording could not be moved: {}", error.message());
        return "";
    }
    return path;
}

// Exactly one slash joins folder and name: "a" and "a/" both give "a/<md5>.aac". An empty folder
// gives the bare name, without a leading slash.
std::string WorksPipeline::ObjectKey(const std::string& dir, const std::string& md5) {
    if (dir.empty()) {
        return md5 + ".aac";
    }
    return dir.back() == '/' ? dir + md5 + ".aac" : dir + "/" + md5 + ".aac";
}

void WorksPipeline::GenerateVideoPrompts(int songId, int roomType, std::string recordFilePath) {
    Offer(songId, roomType, std::move(recordFilePath), TakeRecording());
}

void WorksPipeline::Offer(int songId, int roomType, std::string recordFilePath, std::string recording) {
    if (recording.empty()) {
        Platform::Log::Info("works: no recording for song {}", songId);
        return;
    }
    // The local copy keeps the prompter alive through Ask, even if the services are replaced
    // meanwhile.
    auto prompter = _services.prompter;
    if (!prompter) {
        // The pipeline owns the recording by now, so with nobody to ask it has to be removed here.
        Remove(recording);
        return;
    }
    // Both answers capture this pipeline as a raw pointer, so it must outlive the prompt. The
    // strings are captured by value because the parameters are gone by the time the singer
    // answers.
    prompter->Ask(
        "提示", "是否生成演唱视频", "取消",
        [this, recording, roomType] {
            Remove(recording);
            if (roomType == 6 && _services.closeModule) {
                _services.closeModule();
            }
        },
        "生成",
        [this, songId, roomType, recording, recordFilePath] { Generate(songId, roomType, recording, recordFilePath); });
}

void WorksPipeline::Generate(int songId, int roomType, std::string recording, std::string recordFilePath) {
    // Has to come first: the branches below delete the recording, and the copy is all that the
    // host keeps.
    CopyForHost(recording, recordFilePath);
    if (roomType == 6) {
        Remove(recording);
        if (_services.closeModule) {
            _services.closeModule();
        }
        return;
    }
    // Checked after room type 6, which needs no song id. An id of -1 still gets the host's copy
    // but no server work.
    if (songId == -1) {
        Platform::Log::Info("songid为空");
        Remove(recording);
        return;
    }
    std::string dir;
    try {
        dir = _services.uploadDir ? _services.uploadDir() : std::string();
    } catch (...) {
        Platform::Log::Info("works: no upload folder: {}", MessageOf(std::current_exception()));
        Remove(recording);
        return;
    }
    // The task takes its strings by value, since it goes on after this call has returned.
    Platform::ApplicationLifetime().Start(Run(songId, std::move(recording), std::move(dir)));
}

Task<> WorksPipeline::Run(int songId, std::string recording, std::string dir) {
    std::string key;
    try {
        // The object's name comes from the file's hash, so the key is known only after this wait.
        const auto md5 = co_await HashUtils::FileTruncateMD5StringAsync(recording);
        key = ObjectKey(dir, md5);
        co_await Upload(recording, key);
    } catch (...) {
        Platform::Log::Info("works: upload ended: {}", MessageOf(std::current_exception()));
        Remove(recording);
        co_return;
    }
    // From here on the server works from the object key, so the local file goes before the long
    // polling starts.
    Remove(recording);
    co_await Denoise(songId, key);
}

Task<> WorksPipeline::Upload(std::string path, std::string key) {
    const auto settings = _services.settings ? _services.settings() : WorksSettings{};
    // The token expires 3600 s after this point, and it is made for the same key that the form
    // sends.
    const auto deadline = UnixSeconds() + TokenSeconds;
    auto token = Platform::UploadToken::Make(settings.accessKey, settings.secretKey, settings.bucket, key, deadline);
    const auto answer = co_await _uploads.Upload({
        .url = settings.uploadUrl,
        .token = std::move(token),
        .key = key,
        .file = path,
        .progress =
            [key](std::uint64_t sent, std::uint64_t total) {
                // Whole percent, rounded down: 50 of 200 bytes gives 25. A total of 0 is caught
                // first to avoid dividing by zero.
                const auto percent = total == 0 ? 0 : sent * 100 / total;
                Platform::Log::Info("Uploading {}: {}({}/{})", key, percent, sent, total);
            },
    });
    // Two kinds of failure: no usable answer, which carries an error text, and an answer with a
    // status other than 200, whose body is logged. The throw lands in Run, which removes the
    // recording and stops.
    if (answer.Failed() || answer.status != 200) {
        Platform::Log::Info("{}", answer.Failed() ? answer.error : answer.body);
        throw std::runtime_error("Upload Failed:" + key);
    }
    Platform::Log::Info("Uploaded: {}", key);
}

// Called from inside the handlers with the current exception. The log line is written even when
// there is no prompter to toast.
void WorksPipeline::Fail(const char* toast, const char* log, const std::exception_ptr& error) {
    Platform::Log::Info("{}{}", log, MessageOf(error));
    if (_services.prompter) {
        _services.prompter->Toast(toast);
    }
}

Task<> WorksPipeline::Denoise(int songId, std::string key) {
    std::string id;
    try {
        const auto answer = co_await NetworkManager::Instance().SendAsync<OnDenoiseCommitResponse>(
            OnDenoiseCommitRequest(key, 0, true, true));
        id = answer.Value().Data.id;
        Platform::Log::Info("降噪提交 {}", id);
    } catch (...) {
        Fail("作品降噪失败", "生成作品报错 + ", std::current_exception());
        co_return;
    }
    std::optional<DenoiseData> loudnorm;
    try {
        // Waits before each query, so 200 polls take at least 200 × 3 = 600 s before giving up.
        // The try block surrounds the loop, so a single failed query ends the polling.
        for (int poll = 0;; ++poll) {
            if (poll == MaxPolls) {
                throw std::runtime_error("no denoise result");
            }
            co_await Delay(PollSeconds);
            const auto answer =
                co_await NetworkManager::Instance().SendAsync<OnDenoiseQueryResponse>(OnDenoiseQueryRequest(id));
            const auto& info = answer.Value().Data.info;
            // No info means that the job is still running, so it is polled again; info without
            // loudnorm counts as a failed job.
            if (!info) {
                continue;
            }
            Platform::Log::Info("查询作品降噪返回: {}", ToJsonString(*info));
            if (!info->loudnorm) {
                throw std::runtime_error("loudnorm is null");
            }
            loudnorm = info->loudnorm;
            break;
        }
    } catch (...) {
        Fail("作品降噪查询失败", "降噪报错 + ", std::current_exception());
        co_return;
    }
    // The loop is left only by the break after a result was stored or by a throw that returns, so
    // the optional holds a value here.
    co_await Create(songId, key, *loudnorm);
}

Task<> WorksPipeline::Create(int songId, std::string key, DenoiseData loudnorm) {
    std::string taskId;
    try {
        const auto answer = co_await NetworkManager::Instance().SendAsync<MakeKaraokeVideoResponse>(
            OnMakeKaraokeVideoRequest(songId, key, loudnorm.path, loudnorm.volume_ratio));
        taskId = answer.Value().Data.task_id;
        Platform::Log::Info("创建作品返回任务id: {}", taskId);
    } catch (...) {
        Fail("创建作品失败", "创建作品报错 + ", std::current_exception());
        co_return;
    }
    std::optional<MakeKaraokeVideoQueryResponse> draft;
    try {
        // Same pacing and limit as in Denoise, counted afresh for this job; the draft's presence
        // is the sign that it is done.
        for (int poll = 0;; ++poll) {
            if (poll == MaxPolls) {
                throw std::runtime_error("no draft");
            }
            co_await Delay(PollSeconds);
            const auto answer = co_await NetworkManager::Instance().SendAsync<MakeKaraokeQueryResponse>(
                OnMakeKaraokeVideoQueryRequest(taskId));
            const auto& data = answer.Value().Data;
            Platform::Log::Info("查询视频进度: {}", ToJsonString(data));
            if (data.info) {
                draft = data.info;
                break;
            }
        }
    } catch (...) {
        Fail("创建作品查询失败", "创建作品查询报错 + ", std::current_exception());
        co_return;
    }
    co_await Render(*draft);
}

Task<> WorksPipeline::Render(MakeKaraokeVideoQueryResponse draft) {
    Platform::Log::Info("开始生成作品");
    try {
        const auto answer = co_await NetworkManager::Instance().SendAsync<EmptyModel>(
            OnRenderCommitRequest(draft.draft_id, draft.render_version, draft.sing, draft.definition_type));
        // The value is unused; the call makes a failed answer throw, so that the success toast
        // below is skipped.
        answer.Value();
    } catch (...) {
        Fail("生成作品失败", "生成作品报错 + ", std::current_exception());
        co_return;
    }
    // The pipeline ends once the render job is accepted; its completion is not polled.
    if (_services.prompter) {
        _services.prompter->Toast("上传完成,作品生成中...");
    }
}

}  // namespace Ulvane
