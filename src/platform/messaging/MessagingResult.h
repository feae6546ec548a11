#pragma once
#include <string>

namespace Ulvane::Platform {

// What became of a messaging operation. The numbers are stable, so callers may show them.
enum class MessagingStatus {
    Ok = 0,
    InvalidArgument = 1,  // an id with '/', '+', '#' or nothing in it; a malformed broker address
    NotInitialised = 2,
    NotLoggedIn = 3,
    Refused = 4,        // the broker turned the user id or signature down
    NotAuthorised = 5,  // the broker's access list forbids the topic
    Timeout = 6,
    ConnectionFailed = 7,
    TooLarge = 8,   // the payload is over the configured limit
    Cancelled = 9,  // logged out, kicked offline or destroyed before the broker answered
    Failed = 10,
};

struct MessagingResult {
    MessagingStatus status = MessagingStatus::Ok;
    std::string description;  // for logs and toasts; never holds a password

    bool Ok() const { return status == MessagingStatus::Ok; }
    int Code() const { return static_cast<int>(status); }
};

}  // namespace Ulvane::Platform
