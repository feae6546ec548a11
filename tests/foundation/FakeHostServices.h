/*
 * Stands in for the host application in tests: a test fills in the answers, runs the code, then
 * reads the recorded calls and reports.
 */
#pragma once
#include "foundation/HostServices.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ulvane::Testing {

// A host that answers from its members, records what it was asked, and installs itself for
// the test's duration. An empty answer makes that call fail as a host failure would.
class FakeHostServices : public HostServices {
public:
    // The destructor installs null instead of restoring an earlier host, so the lifetimes of two
    // fakes must not overlap.
    FakeHostServices() { HostServices::Install(this); }
    ~FakeHostServices() override { HostServices::Install(nullptr); }

    std::optional<GetEnviormentResult> environment;
    std::optional<GetAccountResult> account;
    std::vector<std::pair<std::string, std::string>> headers;
    // Holds names in call order. GetCommonHeaders and GetDpi leave no entry, so a test cannot
    // count those two here.
    std::vector<std::string> calls;
    std::vector<ReportExecptionData> reports;
    bool failReports = false;

    GetEnviormentResult GetEnv() override {
        // Recorded before the check, so a call that fails still counts as made.
        calls.emplace_back("GetEnv");
        if (!environment) {
            throw std::runtime_error("host: no environment");
        }
        return *environment;
    }
    GetAccountResult GetAccount() override {
        calls.emplace_back("GetAccount");
        if (!account) {
            throw std::runtime_error("host: nobody signed in");
        }
        return *account;
    }
    std::vector<std::pair<std::string, std::string>> GetCommonHeaders() override { return headers; }
    GetDpiResult GetDpi() override { return {}; }
    void ReportException(std::string name, std::string reason, std::string stackTrace, bool terminate) override {
        calls.emplace_back("ReportException");
        // A refused report leaves its name in calls but nothing in reports, which lets a test tell
        // an attempt from a delivery.
        if (failReports) {
            throw std::runtime_error("host: report refused");
        }
        reports.push_back({std::move(name), std::move(reason), std::move(stackTrace), terminate});
    }

protected:
    std::vector<BaseComponent*> Dependencies() override { return {}; }
    void DoSetup() override { calls.emplace_back("HostSetup"); }
    void DoUnload() override {}
};

}  // namespace Ulvane::Testing
