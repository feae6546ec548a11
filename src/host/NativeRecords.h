#pragma once
#include "foundation/HostRecords.h"
#include "foundation/Model.h"

#include <map>
#include <optional>
#include <string>

// Arguments and results of the host actions, beside those the foundation defines itself.
namespace Ulvane {

struct GetVersionResult {
    int version = 0;
};
ULVANE_RECORD(GetVersionResult, version)

// `scene`: "Face", "Karaoke", "ChatRoom", "Default", "Garden", "Live" or "Livebroadcast".
struct GetSceneInfoResult {
    std::string scene;
};
ULVANE_RECORD(GetSceneInfoResult, scene)

struct GetHeadsetStatusData {
    bool status = false;  // a headset is plugged in
};
ULVANE_RECORD(GetHeadsetStatusData, status)

struct IsInstallWXResult {
    bool install = false;
};
ULVANE_RECORD(IsInstallWXResult, install)

struct GetCpuCapabilityResult {
    int type = 0;  // 1 is the higher performance class, anything else the lower
};
ULVANE_RECORD(GetCpuCapabilityResult, type)

// The garden is the user's own when the two ids are equal.
struct GetGardenInfoResult {
    int user_id = 0;
    int owner_user_id = 0;
};
ULVANE_RECORD(GetGardenInfoResult, user_id, owner_user_id)

struct GetKaraokeRecordUploadDirResult {
    std::string dir;
};
ULVANE_RECORD(GetKaraokeRecordUploadDirResult, dir)

// The file path of a share picture: the host's answer to a share, or the picture to share.
struct ShareResult {
    std::string path;
};
ULVANE_RECORD(ShareResult, path)

struct ShareData {
    std::string path;  // the room's share link
    std::string user_name;
    std::string user_icon;
    std::string desc;
    std::string background;  // file path of a local picture
};
ULVANE_RECORD(ShareData, path, user_name, user_icon, desc, background)

// The mini program that takes a payment.
struct IWXPayData {
    std::string path;
    std::string user_name;
};
ULVANE_RECORD(IWXPayData, path, user_name)

// A payment order as the back end made it; never logged, since it holds a signature.
struct PaymentParam {
    std::string appid;
    std::string partnerid;
    std::string prepayid;
    std::string package;
    std::string noncestr;
    std::string timestamp;
    std::string sign;
};
ULVANE_RECORD(PaymentParam, appid, partnerid, prepayid, package, noncestr, timestamp, sign)

// An order text from the back end; never logged.
struct AAlipayData {
    std::string param;
};
ULVANE_RECORD(AAlipayData, param)

struct EventPointData {
    std::string name;
    std::optional<std::map<std::string, std::string>> attributes;
};
ULVANE_RECORD(EventPointData, name, attributes)

struct OpenLuckBagRuleData {
    int id = 0;
};
ULVANE_RECORD(OpenLuckBagRuleData, id)

struct SharePrivateRoomData {
    std::string text;
};
ULVANE_RECORD(SharePrivateRoomData, text)

}  // namespace Ulvane
