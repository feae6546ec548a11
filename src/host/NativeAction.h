#pragma once
#include <string_view>

namespace Ulvane {

// The paths of the actions that the module sends to the host. Asynchronous ones are marked;
// every other action is synchronous.
struct NativeAction {
    static constexpr std::string_view Close = "/karaoke/unity/close";
    static constexpr std::string_view GetVersion = "/karaoke/unity/get_version";
    static constexpr std::string_view GetAccount = "/karaoke/unity/get_account";
    static constexpr std::string_view GetEnvironment = "/karaoke/unity/get_environment";
    static constexpr std::string_view GetCommonHeaders = "/karaoke/unity/get_common_headers";
    static constexpr std::string_view GetSceneInfo = "/karaoke/unity/get_scene_info";
    static constexpr std::string_view GetRoomInfo = "/karaoke/unity/get_room_info";
    static constexpr std::string_view GetHeadsetStatus = "/karaoke/unity/get_headset_status";
    static constexpr std::string_view IsInstallWX = "/karaoke/unity/is_install_wx";
    static constexpr std::string_view IOSWXPay = "/karaoke/unity/ios_wx_pay";                  // async
    static constexpr std::string_view WXMiniProgramPay = "/karaoke/unity/wx_miniprogram_pay";  // async
    static constexpr std::string_view AndroidWXPay = "/karaoke/unity/android_wx_pay";          // async
    static constexpr std::string_view AndroidAlipay = "/karaoke/unity/android_alipay";
    static constexpr std::string_view GetShareData = "/karaoke/unity/get_share_data";      // async
    static constexpr std::string_view ShareImagePath = "/karaoke/unity/share_image_path";  // async
    static constexpr std::string_view GetDpi = "/karaoke/unity/get_dpi";
    static constexpr std::string_view GetCpuCapability = "/karaoke/unity/get_cpu_capability";
    static constexpr std::string_view EventPoint = "/karaoke/unity/event_point";  // async
    static constexpr std::string_view ReportException = "/karaoke/unity/report_exception";
    static constexpr std::string_view OpenLuckyBagRule = "/karaoke/unity/open_lucky_bag_rule";
    static constexpr std::string_view SharePrivateRoom = "/karaoke/unity/share_wechat";
    static constexpr std::string_view BuyVip = "/karaoke/unity/buy_vip";
    static constexpr std::string_view GetGardenInfo = "/karaoke/unity/get_garden_info";
    static constexpr std::string_view GetKaraokeRecordUploadDir = "/karaoke/unity/get_karaoke_record_upload_dir";
};

}  // namespace Ulvane
