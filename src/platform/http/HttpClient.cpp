/*
 * Runs HTTP requests and file downloads on one I/O thread around a curl multi handle. Send and
 * Download put the request in a shared Transfer, queue it under a mutex and wake the thread, which
 * starts it, drives it and completes its future. The curl handles, the open file and the set of
 * partial files belong to that thread; callers reach a queued transfer through its cancel flag,
 * and progress travels back as posted reports. Stop has to join the thread before the Core is
 * destroyed, because the thread uses the multi handle until it ends.
 */
#include "platform/http/HttpClient.h"

#include "platform/base/LiveCounter.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <stdlib.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <thread>

namespace Ulvane::Platform {
namespace {

constexpr const char* kRefusedScheme = "refused: only http and https addresses are fetched";
// A download that cannot resume writes to "<target>.tmp-XXXXXX" and renames it when whole.
constexpr const char* kTemporarySuffix = ".tmp-";

// Ignores case and wants at least one character after the prefix, so a bare scheme is refused. The
// length is checked first because a string_view need not end in a zero.
bool IsWebAddress(std::string_view url) {
    const auto starts = [&](std::string_view prefix) {
        return url.size() > prefix.size() && strncasecmp(url.data(), prefix.data(), prefix.size()) == 0;
    };
    return starts("http://") || starts("https://");
}

std::string SystemError(std::string_view what, int error) {
    return fmt::format("{}: {}", what, std::strerror(error));
}

void EnsureCurlInitialised() {
    // A function-local static runs its initialiser once even when several clients are built at the
    // same time on different threads.
    static const bool initialised = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)initialised;
}

// What a progress report posted to the main thread reads; shared so that a report still
// queued after the transfer ended is harmless.
struct ProgressState {
    std::function<void(std::uint64_t, std::uint64_t)> callback;
    // The transfer's own flag, so a report queued before a cancel is dropped when it runs after
    // it.
    std::shared_ptr<std::atomic<bool>> cancelled;
    std::atomic<std::uint64_t> done{0};
    std::atomic<std::uint64_t> total{0};
    // True while a report waits on the main thread, which limits each transfer to one queued
    // report.
    std::atomic<bool> posted{false};
};

struct Transfer {
    // Allocated apart from the transfer so that a cancel function can hold the flag without
    // keeping the request, the response and the file alive.
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
    bool isDownload = false;
    HttpRequest request;
    DownloadRequest download;
    Completion<HttpResponse> responseDone;
    Completion<DownloadResult> downloadDone;

    // Owned by the I/O thread from here on.
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const HttpClientOptions* options = nullptr;
    HttpResponse response;

    std::filesystem::path temp;
    bool partial = false;      // `temp` is the resumable partial file
    bool dropPartial = false;  // its content cannot be continued
    int fd = -1;
    std::uint64_t offset = 0;   // bytes kept from an earlier attempt and asked to be skipped
    std::uint64_t base = 0;     // bytes of the file before this response's body
    std::uint64_t written = 0;  // bytes of the file now
    bool bodyStarted = false;
    bool discardBody = false;
    // Set when the file callback stops the transfer. Describe prefers it to curl's general
    // message, and FinishDownload does not keep a partial file once it is set.
    std::string writeError;
    std::shared_ptr<ProgressState> progress;
    BackgroundWork busy;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // The easy handle goes first because it still refers to the form and the header list. Both of
    // those free functions accept null, so a transfer that never started is destroyed the same
    // way.
    ~Transfer() {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        curl_mime_free(mime);
        curl_slist_free_all(headerList);
        if (fd >= 0) {
            close(fd);
        }
    }

    long Status() const {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        return status;
    }
};

// Curl passes one whole header line per call, without a terminating zero. Returning anything but
// the full byte count would abort the transfer, so lines without a colon, such as the blank last
// one, are skipped and still counted.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    if (line.starts_with("HTTP/")) {
        transfer.response.headers.clear();  // a new response: redirects and 100 Continue start over
        return bytes;
    }
    // Splits at the first colon, so a value that holds colons itself, such as 10:20:30, stays
    // whole.
    const auto colon = line.find(':');
    if (colon != std::string_view::npos) {
        auto value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
            value.remove_prefix(1);
        }
        transfer.response.headers.push_back({std::string(line.substr(0, colon)), std::string(value)});
    }
    return bytes;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    transfer.response.body.append(data, bytes);
    return bytes;
}

// Decides, at the first bytes of the final response, where they go in the file.
bool StartFileBody(Transfer& transfer) {
    transfer.bodyStarted = true;
    const long status = transfer.Status();
    if (status < 200 || status >= 300) {
        transfer.discardBody = true;  // an error page is not the file
        return true;
    }
    // A 206 must continue exactly where the kept bytes end: with 1000 bytes kept, Content-Range
    // has to begin "bytes 1000-". The dash stops 10000 from matching, and a missing header counts
    // as a mismatch. Answering false makes OnFileBody return 0, which curl turns into a failed
    // transfer.
    if (transfer.offset > 0 && status == 206) {
        const auto range = transfer.response.Header("Content-Range").value_or("");
        if (!range.starts_with(fmt::format("bytes {}-", transfer.offset))) {
            transfer.writeError = "the server resumed the file at another offset";
            transfer.dropPartial = true;
            return false;
        }
        transfer.base = transfer.offset;
        return true;
    }
    if (transfer.offset > 0) {  // the whole file came back: start it over
        // StartDownload left the write position at the end of the old bytes, and truncating does
        // not move it. Without the seek the new content would begin after a gap of zeros.
        if (ftruncate(transfer.fd, 0) != 0 || lseek(transfer.fd, 0, SEEK_SET) != 0) {
            transfer.writeError = SystemError("writing the file failed", errno);
            return false;
        }
        transfer.written = 0;
    }
    return true;
}

size_t OnFileBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (!transfer.bodyStarted && !StartFileBody(transfer)) {
        return 0;
    }
    if (transfer.discardBody) {
        // Claims the bytes without storing them, so the transfer ends normally and FinishDownload
        // can report the HTTP status instead of a write failure.
        return bytes;
    }
    // A non-zero errno from this hook is treated like a failed write, before any byte of this
    // block reaches the file.
    if (transfer.options->writeFault) {
        if (const int error = transfer.options->writeFault(transfer.written); error != 0) {
            transfer.writeError = SystemError("writing the file failed", error);
            return 0;
        }
    }
    size_t done = 0;
    // One write may take fewer bytes than asked, so the loop goes on from `done`. An interrupted
    // write is repeated, and a result of 0 becomes EIO so that the loop cannot spin.
    while (done < bytes) {
        const auto result = write(transfer.fd, data + done, bytes - done);
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            transfer.writeError = SystemError("writing the file failed", result < 0 ? errno : EIO);
            return 0;
        }
        done += static_cast<size_t>(result);
    }
    // Counted only once the whole block is stored. After a failure part of the block may be in the
    // file uncounted, so its length can no longer be relied on for resuming.
    transfer.written += bytes;
    return bytes;
}

// Keeps the latest figures and posts one report to the main thread unless one is queued.
void Report(const std::shared_ptr<ProgressState>& state, std::uint64_t done, std::uint64_t total) {
    state->done = done;
    state->total = total;
    if (!state->posted.exchange(true)) {
        MainScheduler::Instance().Post([state] {
            // Cleared before the figures are read, so an update that arrives during the callback
            // queues another report instead of being lost. Updates of 10, 20 and 30 bytes made
            // before this runs give one call with 30.
            state->posted = false;
            if (!state->cancelled->load()) {
                const auto callback = state->callback;
                callback(state->done.load(), state->total.load());
            }
        });
    }
}

int OnProgress(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow) {
    auto& transfer = *static_cast<Transfer*>(user);
    // A non-zero return makes curl abort the transfer; Describe then finds the flag set and
    // answers "cancelled".
    if (transfer.cancelled->load()) {
        return 1;
    }
    if (!transfer.progress) {
        return 0;
    }
    if (!transfer.isDownload) {
        if (upNow > 0) {
            Report(transfer.progress, static_cast<std::uint64_t>(upNow), static_cast<std::uint64_t>(upTotal));
        }
        return 0;
    }
    // Before the body starts, `base` is not settled yet, and the bytes of an error page are not
    // progress of the file.
    if (!transfer.bodyStarted || transfer.discardBody || downNow <= 0) {
        return 0;
    }
    // Curl counts this response alone, so the kept bytes are added to the total. With 1000 bytes
    // kept and 200 of 500 received, the report is 1200 of 1500.
    Report(transfer.progress, transfer.written,
           downTotal > 0 ? transfer.base + static_cast<std::uint64_t>(downTotal) : 0);
    return 0;
}

// A rename survives a power loss only once the folder entry itself is flushed. A target without a
// folder part has an empty parent path, which stands for the current folder.
bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return false;
    }
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

}  // namespace

struct HttpClient::Core {
    HttpClientOptions options;
    CURLM* multi = nullptr;
    std::thread thread;

    // Guards `incoming` and `stopping`, which both the callers and the I/O thread use.
    std::mutex mutex;
    std::vector<std::shared_ptr<Transfer>> incoming;
    bool stopping = false;

    // I/O thread only.
    std::unordered_map<CURL*, std::shared_ptr<Transfer>> running;
    // Paths claimed by downloads in progress, so that two transfers of this client never append to
    // the same partial file.
    std::set<std::filesystem::path> partialsInUse;

    explicit Core(HttpClientOptions clientOptions) : options(std::move(clientOptions)) {
        EnsureCurlInitialised();
        multi = curl_multi_init();
        // Started last, because Run uses the multi handle and the other members at once.
        thread = std::thread([this] { Run(); });
    }
    ~Core() { curl_multi_cleanup(multi); }

    // The check and the push share one lock. A transfer is therefore either queued before the
    // stop, where Run's last step fails it, or refused here; in both cases its future completes.
    void Add(std::shared_ptr<Transfer> transfer) {
        bool accepted = false;
        {
            std::lock_guard lock(mutex);
            if (!stopping) {
                incoming.push_back(transfer);
                accepted = true;
            }
        }
        if (!accepted) {
            Fail(*transfer, "the client was closed");
            return;
        }
        curl_multi_wakeup(multi);
    }

    // The wakeup may be called from any thread and ends the poll in Run early. Without it a cancel
    // on an idle connection could wait for the poll's timeout.
    void Wake() { curl_multi_wakeup(multi); }

    // Blocks until Run has ended every transfer, including a `verify` callback in progress. It
    // must not be called on the I/O thread, which would then join itself.
    void Stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
    }

    // Each pass starts the queued transfers, lets curl work, ends the finished ones, then the
    // cancelled ones, and sleeps. Starting happens outside the lock, so callers do not wait for
    // file work. Finished transfers come first, so a late cancel does not replace a result curl
    // has already delivered.
    void Run() {
        for (;;) {
            std::vector<std::shared_ptr<Transfer>> adding;
            {
                std::lock_guard lock(mutex);
                if (stopping) {
                    break;
                }
                adding.swap(incoming);
            }
            for (auto& transfer : adding) {
                if (auto error = Start(*transfer); !error.empty()) {
                    // The handle was never added to the multi handle, so EndRunning does not
                    // apply. Finish is still needed to close the file and release a claimed
                    // partial path; the error text makes the code irrelevant.
                    Finish(*transfer, CURLE_OK, std::move(error));
                    continue;
                }
                curl_multi_add_handle(multi, transfer->easy);
                running.emplace(transfer->easy, transfer);
            }
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    // Handle and result are copied out as arguments, because the message does not
                    // outlive removing its handle from the multi handle.
                    EndRunning(message->easy_handle, message->data.result, {});
                }
            }
            // Collected first, since EndRunning erases from `running` and would invalidate the
            // loop's iterator.
            std::vector<CURL*> cancelled;
            for (const auto& [easy, transfer] : running) {
                if (transfer->cancelled->load()) {
                    cancelled.push_back(easy);
                }
            }
            for (CURL* easy : cancelled) {
                EndRunning(easy, CURLE_ABORTED_BY_CALLBACK, "cancelled");
            }
            // Returns on socket activity, on one of curl's own timers, on a wakeup, or after 1000
            // ms at the latest.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        std::vector<CURL*> all;
        for (const auto& entry : running) {
            all.push_back(entry.first);
        }
        for (CURL* easy : all) {
            EndRunning(easy, CURLE_ABORTED_BY_CALLBACK, "the client was closed");
        }
        // With `stopping` set nothing more can be queued. What is left here was never started, so
        // it has no handle or file to end and Fail is enough.
        std::lock_guard lock(mutex);
        for (auto& transfer : incoming) {
            Fail(*transfer, "the client was closed");
        }
        incoming.clear();
    }

    void EndRunning(CURL* easy, CURLcode code, std::string error) {
        const auto found = running.find(easy);
        if (found == running.end()) {
            return;
        }
        // This copy keeps the transfer alive after the erase. Its destructor frees the easy
        // handle, which must have left the multi handle by then.
        const auto transfer = found->second;
        running.erase(found);
        curl_multi_remove_handle(multi, easy);
        Finish(*transfer, code, std::move(error));
    }

    static void Fail(Transfer& transfer, std::string error) {
        if (transfer.isDownload) {
            transfer.downloadDone.SetValue(DownloadResult{.error = std::move(error)});
        } else {
            transfer.responseDone.SetValue(HttpResponse{.error = std::move(error)});
        }
    }

    // Sets up the easy handle, and for a download its file; answers an error text on failure.
    std::string Start(Transfer& transfer) {
        transfer.options = &options;
        transfer.easy = curl_easy_init();
        if (transfer.easy == nullptr) {
            return "the transfer could not be set up";
        }
        CURL* easy = transfer.easy;
        const auto& url = transfer.isDownload ? transfer.download.url : transfer.request.url;
        const double timeout = transfer.isDownload ? transfer.download.timeoutSeconds : transfer.request.timeoutSeconds;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        // Send and Download check the first address only; these two settings hold curl, redirects
        // included, to the same schemes. A refusal arrives as CURLE_UNSUPPORTED_PROTOCOL, which
        // Describe words like the early check.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        // Credentials go to the first host only; curl then drops Authorization on redirects
        // to another host, port or scheme.
        curl_easy_setopt(easy, CURLOPT_UNRESTRICTED_AUTH, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps curl from using signals for timeouts, which is needed when it runs on a thread of
        // a larger process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // A timeout of 1.5 becomes 1500 ms; zero or less leaves curl's default, which is no limit.
        if (timeout > 0) {
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000));
        }
        // Curl keeps this pointer and the `&transfer` ones below, so a Transfer must not move
        // while its handle lives. That is why it is held by shared_ptr and cannot be copied.
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
        // Switches OnProgress on. It is needed even when nobody asked for progress, because it
        // also carries the cancel check.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

        const auto& headers = transfer.isDownload ? transfer.download.headers : transfer.request.headers;
        for (const auto& header : headers) {
            // "Name;" is how an empty value is sent; "Name:" would remove the header.
            const auto line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
            transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
        }
        return transfer.isDownload ? StartDownload(transfer) : StartRequest(transfer);
    }

    std::string StartRequest(Transfer& transfer) {
        CURL* easy = transfer.easy;
        const auto& request = transfer.request;
        if (!request.form.empty()) {
            if (request.method != "POST") {
                return "a form is sent with POST";
            }
            if (auto error = SetForm(transfer); !error.empty()) {
                return error;
            }
        } else if (!request.contentType.empty()) {
            const auto line = "Content-Type: " + request.contentType;
            transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
        } else if (request.method != "GET" && request.method != "HEAD") {
            // A name with nothing after the colon removes curl's default form type, so the body is
            // sent without a type the caller did not give.
            transfer.headerList = curl_slist_append(transfer.headerList, "Content-Type:");
        }
        // Removes the Expect header, so curl does not hold back a larger body while waiting for a
        // 100 Continue.
        transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
        // Curl stores the pointer and does not copy the list, so it is handed over complete and
        // freed with the transfer.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
        if (transfer.mime != nullptr) {
            curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer.mime);
        } else if (request.method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (request.method == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else {
            // The explicit size lets the body contain zero bytes or be empty. Curl does not copy
            // the data, so the request has to stay unchanged in the transfer until the exchange
            // ends.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            if (request.method != "POST") {
                // Replaces just the method word; the body is still sent the way a POST sends it.
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
            }
        }
        if (options.decompress) {
            // Also makes curl decode the answer, so OnBody receives plain bytes. Downloads do not
            // set it, and their offsets count bytes as the server sends them.
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
        }
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        if (request.sendProgress) {
            transfer.progress = std::make_shared<ProgressState>();
            transfer.progress->callback = request.sendProgress;
            transfer.progress->cancelled = transfer.cancelled;
        }
        return {};
    }

    // Builds the multipart body; files are opened here so that a missing one fails at once.
    static std::string SetForm(Transfer& transfer) {
        transfer.mime = curl_mime_init(transfer.easy);
        for (const auto& field : transfer.request.form) {
            curl_mimepart* part = curl_mime_addpart(transfer.mime);
            curl_mime_name(part, field.name.c_str());
            if (!field.file.empty()) {
                if (curl_mime_filedata(part, field.file.c_str()) != CURLE_OK) {
                    return fmt::format("the file {} cannot be read", field.file.string());
                }
            } else {
                curl_mime_data(part, field.data.data(), field.data.size());
            }
            // Must follow curl_mime_filedata, which sets the name to the file's own and would
            // overwrite this one.
            if (!field.fileName.empty()) {
                curl_mime_filename(part, field.fileName.c_str());
            }
            if (!field.contentType.empty()) {
                curl_mime_type(part, field.contentType.c_str());
            } else if (!field.file.empty() || !field.fileName.empty()) {
                // Applies to parts that have a file or a file name; plain fields are sent without
                // a type.
                curl_mime_type(part, "application/octet-stream");
            }
        }
        return {};
    }

    std::string StartDownload(Transfer& transfer) {
        CURL* easy = transfer.easy;
        const auto& target = transfer.download.target;
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnFileBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        if (transfer.download.progress) {
            transfer.progress = std::make_shared<ProgressState>();
            transfer.progress->callback = transfer.download.progress;
            transfer.progress->cancelled = transfer.cancelled;
        }
        const auto partialPath = PartialPath(target);
        // A second download of the same target while one runs gets a file of its own.
        if (transfer.download.resume && partialsInUse.insert(partialPath).second) {
            // Set before the file is opened, so that FinishDownload releases the claimed path even
            // when opening fails.
            transfer.partial = true;
            transfer.temp = partialPath;
            transfer.fd = open(partialPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (transfer.fd < 0) {
                return SystemError("creating the file failed", errno);
            }
            // Gives the kept size and also places the next write after it. A file of 1000 bytes
            // yields the range "1000-", everything from byte 1000 on; an empty one sends no range.
            const auto end = lseek(transfer.fd, 0, SEEK_END);
            transfer.offset = end > 0 ? static_cast<std::uint64_t>(end) : 0;
            transfer.written = transfer.offset;
            if (transfer.offset > 0) {
                const auto range = fmt::format("{}-", transfer.offset);
                curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());
            }
            return {};
        }
        auto pattern = target.string() + kTemporarySuffix + "XXXXXX";
        // Fills in the X characters in place, so `pattern` holds the real name afterwards. Being
        // next to the target, the file can later be renamed without crossing file systems.
        transfer.fd = mkostemp(pattern.data(), O_CLOEXEC);
        if (transfer.fd < 0) {
            return SystemError("creating the file failed", errno);
        }
        transfer.temp = pattern;
        // Temporary files are created readable by their owner alone, and the rename would carry
        // that over to the target.
        fchmod(transfer.fd, 0644);
        return {};
    }

    // Cancels and write failures reach this point as general curl codes, so their own causes are
    // looked at first. An empty error buffer falls back to curl's text for the code.
    std::string Describe(const Transfer& transfer, CURLcode code) const {
        if (transfer.cancelled->load()) {
            return "cancelled";
        }
        if (!transfer.writeError.empty()) {
            return transfer.writeError;
        }
        const std::string detail = transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(code);
        switch (code) {
            case CURLE_UNSUPPORTED_PROTOCOL:
                return fmt::format("{} ({})", kRefusedScheme, detail);
            case CURLE_OPERATION_TIMEDOUT:
                return fmt::format("timed out ({})", detail);
            default:
                return detail;
        }
    }

    // A request that got an answer succeeds whatever its status, so a 404 arrives with its headers
    // and body. FinishDownload turns the same status into an error. On failure the parts already
    // received are dropped.
    void Finish(Transfer& transfer, CURLcode code, std::string error) {
        if (error.empty() && code != CURLE_OK) {
            error = Describe(transfer, code);
        }
        if (!transfer.isDownload) {
            auto response = std::move(transfer.response);
            if (error.empty()) {
                response.status = static_cast<int>(transfer.Status());
                ReportWholeBody(transfer);
            } else {
                response = HttpResponse{.error = std::move(error)};
            }
            transfer.responseDone.SetValue(std::move(response));
            return;
        }
        FinishDownload(transfer, std::move(error));
    }

    // The progress callback may miss the body's last bytes; the result must not come first.
    static void ReportWholeBody(const Transfer& transfer) {
        if (!transfer.progress) {
            return;
        }
        curl_off_t sent = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_SIZE_UPLOAD_T, &sent);
        const auto& state = *transfer.progress;
        // If the last report said 900 of 1000 and 1000 bytes went out, one more report of 1000 of
        // 1000 is posted. Nothing is posted when the last one already matched or nothing was sent.
        if (sent > 0 &&
            (state.done.load() != static_cast<std::uint64_t>(sent) || state.total.load() != state.done.load())) {
            Report(transfer.progress, static_cast<std::uint64_t>(sent), static_cast<std::uint64_t>(sent));
        }
    }

    // Flushes, closes, verifies, renames and then flushes the folder, each step depending on the
    // ones before it. `keep` matters only on failure, so a successful empty download is still
    // moved into place. A 503 during a resume leaves the earlier bytes for the next attempt.
    void FinishDownload(Transfer& transfer, std::string error) {
        DownloadResult result;
        result.status = transfer.easy != nullptr ? static_cast<int>(transfer.Status()) : 0;
        bool keep = transfer.partial;  // worth continuing later unless shown otherwise below
        if (error.empty() && (result.status < 200 || result.status >= 300)) {
            error = fmt::format("the server answered {}", result.status);
            if (result.status == 416) {
                keep = false;  // the kept part no longer fits the file on the server
            }
        }
        if (!transfer.writeError.empty() || transfer.dropPartial || transfer.written == 0) {
            keep = false;  // a failed write leaves the file's end unknown; an empty one holds nothing
        }
        // Done before the rename, so that the target's name does not reach the disk ahead of its
        // content.
        if (error.empty() && fsync(transfer.fd) != 0) {
            error = SystemError("flushing the file failed", errno);
            keep = false;
        }
        if (transfer.fd >= 0) {
            close(transfer.fd);
            transfer.fd = -1;
        }
        // Runs on a closed, flushed file. A rejected file is complete but wrong, so continuing it
        // later would not help and it is not kept.
        if (error.empty() && transfer.download.verify) {
            error = transfer.download.verify(transfer.temp);
            keep = false;
        }
        const auto& target = transfer.download.target;
        if (error.empty()) {
            // Replaces an existing target in one step, so a reader finds either the old file or
            // the new one.
            if (std::rename(transfer.temp.c_str(), target.c_str()) != 0) {
                error = SystemError("moving the file into place failed", errno);
                keep = false;
            } else {
                SyncFolder(target.parent_path());
                result.size = transfer.written;
            }
        }
        // `keep` can be true for a partial file only, so the temporary file of a failed download
        // without resume is removed. An empty path means that no file was created.
        if (!error.empty() && !transfer.temp.empty() && !keep) {
            std::error_code ignored;
            std::filesystem::remove(transfer.temp, ignored);
        }
        // Failed starts pass here as well, so the path is free again for the next resumable
        // download.
        if (transfer.partial) {
            partialsInUse.erase(transfer.temp);
        }
        result.error = std::move(error);
        transfer.downloadDone.SetValue(std::move(result));
    }
};

HttpClient::HttpClient(HttpClientOptions options) : _core(std::make_shared<Core>(std::move(options))) {}

HttpClient::~HttpClient() {
    // The thread is joined here and not in ~Core, because a cancel function running elsewhere may
    // briefly hold the last reference to the Core.
    _core->Stop();
}

std::filesystem::path HttpClient::PartialPath(const std::filesystem::path& target) {
    auto path = target;
    path += ".partial";
    return path;
}

bool HttpClient::IsUnfinishedDownload(const std::filesystem::path& file) {
    // Matches names such as "map.bin.tmp-a1B2c3" but not "map.bin.partial", which a later resume
    // can still use.
    return file.filename().string().find(kTemporarySuffix) != std::string::npos;
}

namespace {

// Marks the transfer cancelled and wakes the I/O thread, which then ends it; harmless once
// the transfer or the client is gone.
std::function<void()> CancelOf(const std::shared_ptr<HttpClient::Core>& core,
                               const std::shared_ptr<Transfer>& transfer) {
    return [weakCore = std::weak_ptr(core), cancelled = transfer->cancelled] {
        // Stored before the wakeup, so the woken thread finds the flag set. The weak reference
        // means that a call kept after its client does not hold the Core.
        cancelled->store(true);
        if (const auto live = weakCore.lock()) {
            live->Wake();
        }
    };
}

}  // namespace

HttpCall<HttpResponse> HttpClient::Send(HttpRequest request) {
    auto transfer = std::make_shared<Transfer>();
    transfer->request = std::move(request);
    // Taken before the transfer is queued, since the I/O thread may complete it at any moment
    // after that.
    auto future = transfer->responseDone.GetFuture();
    if (!IsWebAddress(transfer->request.url)) {
        transfer->responseDone.SetValue(HttpResponse{.error = kRefusedScheme});
        // The future is already complete, and the empty cancel function leaves nothing to do when
        // the call is destroyed.
        return {future, {}};
    }
    auto cancel = CancelOf(_core, transfer);
    _core->Add(transfer);
    return {future, std::move(cancel)};
}

HttpCall<DownloadResult> HttpClient::Download(DownloadRequest request) {
    auto transfer = std::make_shared<Transfer>();
    // Set before queueing, because the I/O thread chooses the file handling and the promise to
    // complete by this flag.
    transfer->isDownload = true;
    transfer->download = std::move(request);
    auto future = transfer->downloadDone.GetFuture();
    if (!IsWebAddress(transfer->download.url)) {
        transfer->downloadDone.SetValue(DownloadResult{.error = kRefusedScheme});
        return {future, {}};
    }
    auto cancel = CancelOf(_core, transfer);
    _core->Add(transfer);
    return {future, std::move(cancel)};
}

}  // namespace Ulvane::Platform
