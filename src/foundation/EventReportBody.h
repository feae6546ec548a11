#pragma once
#include "foundation/Model.h"

#include <cstdint>
#include <string>

namespace Ulvane {

// One user operation reported to the back end: what, whether it worked, and when (milliseconds
// since the Unix epoch). `err_msg` is the failure's message; it must hold no secret.
struct EventReportBody {
    std::string event_name;
    bool succeed = false;
    std::int64_t start_time = 0;
    std::int64_t end_time = 0;
    std::string expend_info;  // context chosen by the caller, such as room and gift ids
    std::string err_msg;
};
ULVANE_RECORD(EventReportBody, event_name, succeed, start_time, end_time, expend_info, err_msg)

}  // namespace Ulvane
