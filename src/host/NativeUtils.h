#pragma once
#include "host/Callback.h"
#include "host/GetRoomInfoResult.h"
#include "host/NativeRecords.h"

#include "foundation/HostRecords.h"
#include "foundation/RoomSetting.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Ulvane {

// Typed host actions over `Bridge::Instance()`. The synchronous ones block the calling thread
// (any thread) and throw the bridge's failures unchanged. The asynchronous ones return at
// once, are started on the main thread, and those marked "dropped" ignore the host's answer.
//
// `SharePrivateRoom`, `BuyVip` and `GetKaraokeRecordUploadDir` have no typed call here: their
// users call `Bridge::Command` with the path from `NativeAction`.
class NativeUtils {
public:
    static void Close();
    static int GetVersion();
    // The answer holds the account's token; neither it nor a failure to read it is logged,
    // and a malformed answer's error does not quote the answer.
    static GetAccountResult GetAccount();
    // (name, value) pairs in the host's order, duplicates and empty values kept.
    static std::vector<std::pair<std::string, std::string>> GetCommonHeaders();
    static GetEnviormentResult GetEnv();
    // While a room switch passes through the boot scene (`AccountManager::IsSwitchScene`),
    // these two answer from the stored room setting and send nothing; with no setting stored
    // they ask the host. That branch reads main-thread state, so a switch calls them there.
    static GetSceneInfoResult GetSceneInfo();
    static GetRoomInfoResult GetRoomInfo();
    // The stored room setting read back as the host's description; sends nothing. Optional
    // numbers and truth values come out present (0 or false when the setting has none), and
    // `system_message` and `kg_record_file_path` are "".
    static GetRoomInfoResult GetRoomInfo(const RoomSetting& roomInfo);
    static GetGardenInfoResult GetGardenInfo();
    static void Share(const ShareData& shareData, Callback<ShareResult> callback);
    static void ShareImagePath(std::string path);  // dropped
    static bool GetHeadsetStatus();
    static bool IsInstallWX();
    static void IosWXPay(std::string path, std::string user_name);          // dropped
    static void WXMiniProgramPay(std::string path, std::string user_name);  // dropped
    static void AndroidWXPay(const PaymentParam& param);                    // dropped
    static void AndroidAlipay(std::string param);
    static GetDpiResult GetDpi();
    static GetCpuCapabilityResult GetCpuCapability();
    static void EventPoint(std::string name, std::map<std::string, std::string> attributes);  // dropped
    static void ReportException(std::string name, std::string reason, std::string stackTrace, bool terminate);
    static void OpenLuckBagRule(int id);
};

}  // namespace Ulvane
