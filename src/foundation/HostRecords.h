/*
 * Plain data passed between the host and the foundation, each struct followed by an
 * `ULVANE_RECORD` line that repeats its fields, so a field added to a struct has to be added there
 * too.
 */
#pragma once
#include "foundation/Model.h"

#include <string>

// Records of the host actions that the foundation itself needs; the host bridge defines the rest.
namespace Ulvane {

// `HostSettings` fills these fields with designated initialisers, which C++ requires in
// declaration order, so a reordering here must be made there too.
struct UlvaneHost {
    std::string api_host;
    std::string karaoke_host;
    std::string main_host;
};
ULVANE_RECORD(UlvaneHost, api_host, karaoke_host, main_host)

struct GetEnviormentResult {
    std::string environment;
    UlvaneHost host;
    std::string assets_mode;
    std::string build_type;
};
ULVANE_RECORD(GetEnviormentResult, environment, host, assets_mode, build_type)

struct GetAccountResult {
    int id = 0;
    std::string token;
    std::string user_name;
    std::string user_image;
};
ULVANE_RECORD(GetAccountResult, id, token, user_name, user_image)

struct CommonHeaderItem {
    std::string name;
    std::string value;
};
ULVANE_RECORD(CommonHeaderItem, name, value)

struct CommonHeaders {
    List<CommonHeaderItem> headers;
};
ULVANE_RECORD(CommonHeaders, headers)

struct GetDpiResult {
    float dpi = 0;
};
ULVANE_RECORD(GetDpiResult, dpi)

struct ReportExecptionData {
    std::string name;
    std::string reason;
    std::string stackTrace;
    bool terminate = false;
};
ULVANE_RECORD(ReportExecptionData, name, reason, stackTrace, terminate)

}  // namespace Ulvane
