// Turning a solo recording into a work: a denoise job, a video job that makes a draft, and the
// render of that draft. Jobs belong to their user and stay pending for the first two queries,
// then answer their result. Storage paths are names below the uploads folder.
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/Refusal.h"
#include "sandbox/RouteTable.h"
#include "sandbox/SafePath.h"
#include "sandbox/World.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace Ulvane::Sandbox {
namespace {

constexpr int pendingQueries = 2;
constexpr int pending = 1;
constexpr int done = 2;

}  // namespace

// Both kinds of job advance only by being queried: there is no timer and no worker, just the
// counter in each job.
class Works : public Feature {
public:
    explicit Works(World& world) : _world(world) {}

    void AddRoutes(RouteTable& routes) override {
        routes.Post(Base::Karaoke, "karaoke/proxy/ulvane/mv/render/karaoke/denoise/commit", Access::Account,
                    [this](ApiCall& call) {
                        // Denoise and video jobs draw on one counter, so the ids may run
                        // denoise-1, video-2, denoise-3. The number is taken before the fields are
                        // checked, and a refused request leaves a gap.
                        const auto id = fmt::format("denoise-{}", ++_lastJob);
                        // The right side of an assignment is evaluated first, so a refused path
                        // throws before the map gains an entry.
                        _denoise[id] = {.user_id = call.User().id,
                                        .path = PathOf(call, "path"),
                                        .offset = call.Int("offset"),
                                        .loudnorm = call.Bool("loudnorm")};
                        call.Bool("has_earphone");
                        return nlohmann::json{{"id", id}, {"offset", _denoise[id].offset}};
                    });
        routes.Post(Base::Karaoke, "karaoke/proxy/ulvane/mv/render/karaoke/denoise/query", Access::Account,
                    [this](ApiCall& call) {
                        auto& job = JobOf(_denoise, call, call.Text("id"));
                        // The job is a reference into the map, so the count lasts between
                        // requests. Queries 1 and 2 answer pending; the third raises the count to
                        // 3 and gets the result, as does each later one.
                        if (++job.queries <= pendingQueries) {
                            return nlohmann::json{{"state", pending}, {"info", nullptr}};
                        }
                        // Derives the result's name from the committed path: "a/b" with the kind
                        // "denoise" becomes "a/b.denoise.aac", and the URL puts the same name
                        // below /files/.
                        const auto part = [&](const char* kind) {
                            const auto path = fmt::format("{}.{}.aac", job.path, kind);
                            return nlohmann::json{
                                {"path", path}, {"url", _world.origin + "/files/" + path}, {"volume_ratio", 0.8}};
                        };
                        // The alignment is the offset sent with the commit. The loudnorm part is
                        // null unless the commit asked for it, while the denoise part is always
                        // there.
                        return nlohmann::json{{"state", done},
                                              {"info",
                                               {{"accompaniment_volume", 80},
                                                {"voice_volume", 100},
                                                {"voice_align", job.offset},
                                                {"reverberation", true},
                                                {"loudnorm", job.loudnorm ? part("loudnorm") : nlohmann::json()},
                                                {"denoise", part("denoise")}}}};
                    });
        routes.Post(Base::Karaoke, "karaoke/proxy/ulvane/karaoke/solo/create", Access::Account, [this](ApiCall& call) {
            if (call.Int("song_id") <= 0) {
                throw Refusal(400, "参数错误：song_id");
            }
            // Called for the check alone: a bad path refuses the request before a job number is
            // used up, and the paths themselves are not kept in the job.
            PathOf(call, "path");
            PathOf(call, "noise_path");
            call.Number("noiseVolumeRatio");
            const auto id = fmt::format("video-{}", ++_lastJob);
            // Only the owner is set; the draft stays 0 until the job is done.
            _videos[id] = {.user_id = call.User().id};
            return nlohmann::json{{"task_id", id}};
        });
        routes.Get(Base::Karaoke, "karaoke/proxy/ulvane/karaoke/solo/create/query", Access::Account,
                   [this](ApiCall& call) {
                       auto& job = JobOf(_videos, call, call.QueryText("task_id"));
                       if (++job.queries <= pendingQueries) {
                           return nlohmann::json{{"state", pending}, {"info", nullptr}};
                       }
                       // The first finished query makes the draft, and later ones find it set and
                       // answer the same id. Without this test each repeated query would make
                       // another draft.
                       if (job.draft == 0) {
                           job.draft = ++_lastDraft;
                           _drafts[job.draft] = job.user_id;
                       }
                       return nlohmann::json{{"state", done},
                                             {"info",
                                              {{"draft_id", job.draft},
                                               {"render_version", renderVersion},
                                               {"definition_type", 1},
                                               {"sing", true}}}};
                   });
        routes.Post(Base::Karaoke, "karaoke/proxy/ulvane/mv/render/commit", Access::Account, [this](ApiCall& call) {
            const auto draft = call.Int("draft_id");
            const auto found = _drafts.find(draft);
            // A draft of another user gets the same 404 as an unknown one, so the answer does not
            // tell whether the id exists.
            if (found == _drafts.end() || found->second != call.User().id) {
                throw Refusal(404, "草稿不存在");
            }
            // The client has to send back the version that the finished video query handed out.
            if (call.Text("render_version") != renderVersion) {
                throw Refusal(409, "渲染版本不匹配");
            }
            call.Bool("sing");
            call.Int("definition_type");
            call.Bool("auto_publish");
            _rendered[draft] = true;
            return nlohmann::json{{"draft_id", draft}};
        });
    }

private:
    static constexpr const char* renderVersion = "v2";

    // Shared by both job maps. Path, offset and loudnorm are filled for denoise jobs only, the
    // draft for video jobs only; queries counts for both.
    struct Job {
        int user_id = 0;
        std::string path;
        int offset = 0;
        bool loudnorm = false;
        int queries = 0;
        int draft = 0;
    };

    // Reads a path field and refuses with 400, naming the field, unless it is a plain relative
    // path.
    static std::string PathOf(ApiCall& call, const char* name) {
        auto path = call.Text(name);
        if (!IsSafeRelativePath(path)) {
            throw Refusal(400, fmt::format("参数错误：{}", name));
        }
        return path;
    }

    // Returns the stored job itself, so that callers can advance its counter. References to map
    // elements stay valid when other jobs are added. Somebody else's job is reported as not found.
    static Job& JobOf(std::map<std::string, Job>& jobs, ApiCall& call, const std::string& id) {
        const auto found = jobs.find(id);
        if (found == jobs.end() || found->second.user_id != call.User().id) {
            throw Refusal(404, "任务不存在");
        }
        return found->second;
    }

    World& _world;
    std::map<std::string, Job> _denoise;  // job id → job
    std::map<std::string, Job> _videos;
    std::map<int, int> _drafts;  // draft id → account id
    std::map<int, bool> _rendered;
    int _lastJob = 0;
    // Incremented before use, so the first draft is 1 and 0 can mean that there is none yet.
    int _lastDraft = 0;
};

ULVANE_SANDBOX_FEATURE(Works)

}  // namespace Ulvane::Sandbox
