#pragma once
#include "platform/storage/UploadClient.h"
#include "room/api/OnDenoiseQueryRequest.h"
#include "room/api/OnMakeKaraokeVideoQueryRequest.h"
#include "room/music/works/WorksSettings.h"

#include "foundation/Async.h"

#include <functional>
#include <memory>
#include <string>

namespace Ulvane {

class IPrompter;

// Turns a recorded solo into a work: asks the singer, uploads the recording to object storage
// and drives the server's denoise, draft and render jobs one after the other. Each song's
// pipeline runs on its own in the application's lifetime, outliving its player, song and room.
// Failures of a step toast and end that pipeline; nothing is retried. Main thread only.
//
// At the song's end the recording moves to a file of its own, so that the next song's
// recording cannot replace what the prompt and the upload use; that file is removed once the
// prompt is cancelled, or once it was copied and is no longer being uploaded.
class WorksPipeline {
public:
    static constexpr double PollSeconds = 3;
    // Polls of one job before the pipeline gives up (about 10 minutes).
    static constexpr int MaxPolls = 200;
    static constexpr std::int64_t TokenSeconds = 3600;

    struct Services {
        std::shared_ptr<IPrompter> prompter;
        // The host's upload folder; a failure is thrown.
        std::function<std::string()> uploadDir;
        // Asks the host to close the module.
        std::function<void()> closeModule;
        std::function<WorksSettings()> settings;
    };

    // Alerts and toasts and the host's actions, without storage settings.
    static Services HostServices();

    // `HostServices()` until set.
    WorksPipeline();
    WorksPipeline(const WorksPipeline&) = delete;
    WorksPipeline& operator=(const WorksPipeline&) = delete;

    // The module's pipeline.
    static WorksPipeline& Instance();
    void SetServices(Services services);

    // At the end of a recorded solo, right after the recording stopped: moves it aside and asks
    // "是否生成演唱视频". `roomType` 6 keeps the recording for the host and closes;
    // `recordFilePath` is the room's copy target ("" for "kg_record.aac"), relative to the data
    // folder unless absolute.
    void GenerateVideoPrompts(int songId, int roomType, std::string recordFilePath);
    // The same prompt for a recording already moved aside (`TakeRecording`), which the
    // pipeline then owns; an empty path asks nothing.
    void Offer(int songId, int roomType, std::string recordFilePath, std::string recording);

    // Moves "kg_record.aac" of "tmp" to a new file beside it; the new path, "" without one.
    static std::string TakeRecording();
    // The object key of a recording whose MD5 is `md5`, in the upload folder `dir`.
    static std::string ObjectKey(const std::string& dir, const std::string& md5);

private:
    void Generate(int songId, int roomType, std::string recording, std::string recordFilePath);
    Task<> Run(int songId, std::string recording, std::string dir);
    Task<> Upload(std::string path, std::string key);
    Task<> Denoise(int songId, std::string key);
    Task<> Create(int songId, std::string key, DenoiseData loudnorm);
    Task<> Render(MakeKaraokeVideoQueryResponse draft);
    void Fail(const char* toast, const char* log, const std::exception_ptr& error);

    Services _services;
    Platform::UploadClient _uploads;
};

}  // namespace Ulvane
