/*
 * Keeps a map of seat cells in step with the room's seat, song, owner, diamond and speaking
 * events. ViewDidLoad builds the cells first and subscribes afterwards; from then on callbacks,
 * server commands and notifications look up a cell in that map and change it. A guest's cell key
 * is the seat index plus one, and the methods differ in which of the two they take, so check
 * before passing a number on. PlayCellFrame remembers what plays on a cell, and other code that
 * changes a frame must keep that record right. Pickers are opened through the weak callback to the
 * main screen.
 */
#include "room/screens/chatmode/ChatModeUserViewController.h"

#include "room/api/ChoosenSongListRequestResonse.h"
#include "room/api/OnlinePlayerCountRequest.h"
#include "room/core/ChatManager.h"
#include "room/core/IMServerCommand.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/IMUserChatAllSeatDiamondData.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/music/ISongSheetFactory.h"
#include "room/screens/seats/FrameData.h"
#include "room/screens/seats/GuestClickView.h"
#include "room/screens/seats/RoomUserViewController.h"
#include "room/screens/seats/SeatBarSupport.h"
#include "room/screens/seats/SeatFramePackages.h"

#include "foundation/Notification.h"
#include "foundation/NotificationCenter.h"
#include "platform/base/Log.h"
#include "platform/toolkit/PointerEvent.h"
#include "ui/AlertView.h"
#include "ui/BottomPopupView.h"
#include "ui/Image.h"
#include "ui/StringExtension.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Ulvane {
namespace {

using Platform::Log;

// Types 3 and 4 leave the song cells and the volume pulses untouched. Type 3 also reads a
// microphone index as the cell key itself, and type 4 does so for the index of a seat change.
constexpr int PrivateRoom = 3;
constexpr int LiveRoom = 4;
// Longest part of a user name a seat shows, applied to guests and to the owner.
constexpr int NameLength = 6;
// Horizontal places of the four seats in a row, 90 px apart around the centre. Guest cells 1 to 4
// use them in order and cells 5 to 8 use them again.
constexpr float ColumnOffsets[] = {-135, -45, 45, 135};

// Builds the badge's asset name from the grade: grade 3 gives "Cp_cp_v3".
std::string CpBadgePicture(int grade) {
    return fmt::format("Cp_cp_v{}", grade);
}

}  // namespace

// The base is constructed before the members, so the presenter is made from the managers while the
// parameter is still intact, and only then are they moved into _managers. Moving earlier would
// hand the presenter an emptied object.
ChatModeUserViewController::ChatModeUserViewController(SeatManagers karaokeManagers,
                                                       std::weak_ptr<OnChatUserChangeCallback> callback)
    : BaseNoneArgumentsViewController(std::make_shared<RoomUserPresenter>(karaokeManagers)),
      _managers(std::move(karaokeManagers)),
      _callback(std::move(callback)) {
    SetContentView(std::string(LayoutName));
}

// Destroy removes the observer as well; doing it here too covers a screen that is released without
// Destroy, since the notification center was given a raw pointer.
ChatModeUserViewController::~ChatModeUserViewController() {
    NotificationCenter::Default().RemoveObserver(this);
}

bool ChatModeUserViewController::IsRoomType(int type) const {
    return _managers.roomInfo.RoomType() == type;
}

// Shows or hides a layout element by name. A name the layout lacks is ignored, so callers can
// build names such as "CpBg_3" without checking them first.
void ChatModeUserViewController::Display(std::string_view name, bool shown) {
    if (auto* element = GetView().Root().FindByName(name)) {
        element->SetStyle({.display = shown ? Platform::Display::Flex : Platform::Display::None});
    }
}

// The order matters: the views are looked up first, the cells are built into them next, and the
// event sources are connected last, because their handlers index the cell map without checking for
// a missing cell.
void ChatModeUserViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    auto& view = GetView();
    _seatScrollView = view.FindViewByName<View>("chat_seat_scroll_view");
    allUsersBtn = view.FindViewByName<Button>("alluser_button");
    chooseSongView = view.FindViewByName<View>("choosesong_btn");
    _audioEffectButton = view.FindViewByName<Button>("audio_effect_button");
    firstView = view.FindViewByName<View>("VipSeat");
    firstIconView = view.FindViewByName<ImageView>("vip_icon_image_view");
    firstNameLabel = view.FindViewByName<Label>("vip_name_label");
    _waitPlayListLabel = view.FindViewByName<Label>("wait_play_list_label");
    vipSvgaImageView = view.FindViewByName<View>("vip_svgaview");
    // Hidden until a song change shows that this user is the singer or the chorus partner.
    SetShown(_audioEffectButton.get(), false);

    if (allUsersBtn) {
        allUsersBtn->SetOnClickListener([this](Button&) {
            // The main screen is held weakly, so a tap after it has gone does nothing. The -1
            // stands for no particular seat.
            if (const auto main = _callback.lock()) {
                main->ShowUserPicker(SeatUserPicker::AllUser, -1, std::nullopt);
            }
        });
    }
    if (chooseSongView) {
        chooseSongView->Root().AddListener(Platform::PointerEventType::Click,
                                           [this](Platform::PointerEvent&) { ShowSheet(false, 1); });
    }
    // The frame data is loaded before the cells are built, because building the host cell may
    // already start the owner's avatar frame.
    FrameData::Load(SeatFramePackages::Common());
    InitDefaultRoomShow();

    // Microphone orders from the server take the same path as local changes: UpdateGuestMicophone
    // changes the cell's icon and the seat's stored state together.
    SeatBarSupport::RegisterMicophoneOperate(_managers.im, GetLifetime(),
                                             [this](int index, int operate) { UpdateGuestMicophone(index, operate); });
    // One message carries both the top gifter and the seats' diamonds, so the two are refreshed
    // together. The handler is tied to this screen's lifetime because it captures this.
    _managers.im.CommandManager().RegisterServerCommand(
        IMServerCommand::ChatDiamondUpdate, std::make_shared<IMServerCommandActionOf<IMUserChatAllSeatDiamondData>>(
                                                GetLifetime(), [this](const IMUserChatAllSeatDiamondData& data) {
                                                    Log::Info("刷新钻石座位  {}", ToJsonString(data));
                                                    UpdateFirstInfo(data.first.id, data.first.icon);
                                                    UpdateSeatDiamond(data.list);
                                                }));
    if (_audioEffectButton) {
        _audioEffectButton->SetOnClickListener([this](Button&) { ShowSheet(true, 0); });
    }
    auto& center = NotificationCenter::Default();
    for (const auto name : {SongManager::ChoosenSongListChangeNotification, SongManager::CurrentSongChangeNotification,
                            RoomInfoManager::OwnerChangeNotification, RoomUserViewController::ChorusInviteNotification,
                            RoomInfoManager::UpdateRoomUserCount}) {
        center.AddObserver(this, name);
    }
    // The managers get weak pointers and so do not keep the screen alive. Making them needs
    // shared_from_this, which works only when a shared_ptr already owns the screen.
    const auto self = std::static_pointer_cast<ChatModeUserViewController>(shared_from_this());
    _managers.chat.SetCallback(std::weak_ptr<ChatManagerCallback>(self));
    // The voice manager may be absent; the seats then work without speaking pulses.
    if (_managers.rtc != nullptr) {
        _managers.rtc->SetAudioVolumeCallback(std::weak_ptr<RtcManager::AudioVolumeCallback>(self));
    }
    // Asked for after the callback is set, so that the seats it reports have a receiver.
    _managers.chat.GetUserChatList(false);
    if (_waitPlayListLabel) {
        _waitPlayListLabel->SetText("已点(0)");
    }
    // Later changes come as messages and notifications, so the top gifter and the song that are
    // already there when the screen opens have to be drawn once by hand.
    const auto room = _managers.roomInfo.GetRoomInfo();
    UpdateFirstInfo(room->first_id, room->first_icon);
    ShowSong(_managers.songs.CurrentSong());
}

// Stops the incoming events first, then the animation, then the cells, and releases the pictures
// last. The cell map is empty afterwards, so methods that index it directly must not be called
// after this.
void ChatModeUserViewController::Destroy() {
    if (const auto popup = _guestPopup.lock()) {
        popup->Destroy();
    }
    NotificationCenter::Default().RemoveObserver(this);
    _managers.chat.SetCallback({});
    if (vipSvgaImageView) {
        // The top gifter element refers to its picture by name, so the background is emptied
        // before the list that holds the pictures is cleared.
        vipSvgaImageView->Root().SetStyle({.backgroundImage = std::string()});
    }
    ClearImageFrameAni();
    ClearImageFrameList();
    for (auto& [key, cell] : chatSeatViewDic) {
        cell->ClearImageFrame();
        cell->Destroy();
    }
    chatSeatViewDic.clear();
    _cellPictures.clear();
    _addUserPicture = {};
    BaseNoneArgumentsViewController::Destroy();
}

// ---- cells

std::shared_ptr<ChatSeatView> ChatModeUserViewController::GetChatSeatView(int index) {
    if (const auto found = chatSeatViewDic.find(index); found != chatSeatViewDic.end()) {
        return found->second;
    }
    // The fallback cell is not stored in the map, so a later call with the same key makes another
    // one, and changes to it do not show on the screen.
    return std::make_shared<ChatSeatView>(index == 0);
}

// Builds the cells in their resting state: song cells hidden, guest cells empty and open for
// invitations, the host cell filled from the room info. Everything that later indexes the map with
// keys 0 to 10 relies on this having run.
void ChatModeUserViewController::InitDefaultRoomShow() {
    Log::Info("load seatview count： {}", _seatScrollView ? _seatScrollView->Root().Children().size() : 0);
    // The cells draw named pictures of the default package only while they are loaded.
    bool pictures = true;
    try {
        // Loading this one picture also serves as the test whether the seat pictures can be had.
        // If it throws, the cells are still built, but no LayoutPictures are made for them.
        _addUserPicture = Image::LoadFromAsset("GUI_karaoke_add_user");
    } catch (const std::exception& error) {
        Log::Warning("The seat pictures are not available: {}", error.what());
        pictures = false;
    }
    for (int key = 0; key < CellCount; ++key) {
        auto cell = std::make_shared<ChatSeatView>(key == 0);
        // The singer and chorus cells stay hidden until ShowSong has a song for them. They get no
        // tap handler.
        if (key == SingerCell || key == ChorusCell) {
            SetShown(cell->BottomView.get(), false);
            SetShown(cell->DiamondView.get(), false);
            SetShown(cell.get(), false);
        } else if (key > 0) {
            cell->ShowNameBar("贵宾", false);
            cell->ShowAddUser();
            SetShown(cell->DiamondView.get(), false);
            if (cell->IconImageView) {
                // The handler passes the seat index, not the cell key: a tap on cell 3 invites to
                // seat 2.
                cell->IconImageView->Root().AddListener(Platform::PointerEventType::Click,
                                                        [this, key](Platform::PointerEvent&) { InviteUser(key - 1); });
            }
            // The eight guest cells fill two rows of four. Cell 5 gives (5 - 1) % 4 = 0 and stands
            // at -135 like cell 1; cell 8 gives 3 and stands at 135.
            cell->Root().SetStyle({.left = Platform::Length::Px(ColumnOffsets[(key - 1) % 4])});
        } else {
            // The host's empty picture and icon get the same 64 px box. A radius of 32, half the
            // side, makes both round, so they cover each other exactly when one replaces the
            // other.
            for (const auto& part : {cell->EmptyView, std::shared_ptr<View>(cell->IconImageView)}) {
                if (part) {
                    part->Root().SetStyle({.left = Platform::Length::Px(0),
                                           .top = Platform::Length::Px(0),
                                           .width = Platform::Length::Px(64),
                                           .height = Platform::Length::Px(64),
                                           .borderTopLeftRadius = 32,
                                           .borderTopRightRadius = 32,
                                           .borderBottomRightRadius = 32,
                                           .borderBottomLeftRadius = 32});
                }
            }
            cell->Root().AddListener(Platform::PointerEventType::Click,
                                     [this](Platform::PointerEvent&) { OnClickDirect(); });
        }
        // A cell whose container "Seat_n" is missing in the layout is still kept in the map, so
        // updates for it have a target although it is not drawn.
        if (_seatScrollView) {
            if (auto* container = _seatScrollView->Root().FindByName(fmt::format("Seat_{}", key))) {
                container->Add(cell->RootPointer());
            }
        }
        if (pictures) {
            _cellPictures.push_back(std::make_unique<LayoutPictures>(*cell));
        }
        chatSeatViewDic[key] = cell;
    }
    // Called after the loop because both lines read cell 0 from the map.
    ShowOwnerCell();
    chatSeatViewDic[0]->UpdateDiamondCount(_managers.roomInfo.GetRoomInfo()->owner_receive_diamond_amount);
}

void ChatModeUserViewController::ShowOwnerCell() {
    auto& owner = chatSeatViewDic[0];
    const auto room = _managers.roomInfo.GetRoomInfo();
    if (room->owner_online) {
        owner->ShowNameBar(StringExtension::SubString(room->owner_name, NameLength), false);
        owner->ShowIcon(room->owner_icon);
        PlayCellFrame(0, room->avatar_frame_name.value_or(""), 0, 0);
    } else {
        owner->ShowNameBar("主持", false);
        owner->ShowIcon(room->proxy_owner_icon);
        PlayCellFrame(0, "", 0, 0);
        owner->ChangeMicophoneState(0);
    }
}

// Plays the pair frame when grade is above 0, otherwise the named frame, and records what plays.
// The record is one string for both kinds: grade 2 with sex 1 becomes "cp 2 1", so a change of
// grade, sex or name counts as a new frame.
void ChatModeUserViewController::PlayCellFrame(int key, const std::string& frame, int grade, int sex) {
    auto& cell = chatSeatViewDic[key];
    const std::string wanted = grade > 0 ? fmt::format("cp {} {}", grade, sex) : frame;
    // A cell without a record yet gets an empty one here, which means that nothing plays.
    auto& playing = _cellFrames[key];
    // A split pair, a new occupant or a new owner must not keep the frame that plays now.
    if (wanted != playing) {
        cell->ClearImageFrame();
        playing.clear();
    }
    // Nothing wanted: whatever played was already cleared above, since its record differed from
    // "".
    if (wanted.empty()) {
        return;
    }
    if (grade > 0) {
        cell->PlayImageFrame(grade, sex);
    } else {
        cell->PlayImageFrame(frame);
    }
    // A frame that did not start is recorded as "", so the next call sees a difference and clears
    // the cell before it tries again.
    playing = cell->IsFramePlaying() ? wanted : "";
}

// ---- the top gifter

void ChatModeUserViewController::UpdateFirstInfo(int userId, const std::string& userIcon) {
    // An id of 0 means there is no top gifter. The remembered id is reset too, so that the same
    // user coming back counts as a change and shows the view again.
    if (userId == 0) {
        ClearImageFrameAni();
        SetShown(firstView.get(), false);
        currentFirstId = 0;
        return;
    }
    // The name and icon are touched only when the id changes, which spares reloading the picture
    // on repeated diamond messages.
    if (userId != currentFirstId) {
        SetShown(firstView.get(), true);
        if (firstNameLabel) {
            firstNameLabel->SetText("");
        }
        if (firstIconView) {
            firstIconView->SetImage(userIcon);
        }
        currentFirstId = userId;
    }
    // Reached for a repeated id as well: it does nothing while the animation runs and otherwise
    // tries again to load the frames.
    PlayImageFrame();
}

// Starts the top gifter's loop, but only with the full set of 29 pictures. An incomplete set from
// an earlier try is dropped and loaded anew, so a failed load can be made good by a later call.
void ChatModeUserViewController::PlayImageFrame() {
    if (imageslist.size() < TopGifterFrames) {
        ClearImageFrameList();
    }
    if (imageslist.empty()) {
        for (int number = 1; number <= TopGifterFrames; ++number) {
            try {
                auto picture =
                    Image::LoadFromAsset(fmt::format("Svga_bangyidage_{}", number), &SeatFramePackages::Svga());
                // A picture the package lacks comes back without pixels: it is no frame.
                if (picture && picture->Pixels()) {
                    imageslist.push_back(std::move(picture));
                }
            } catch (const std::exception& error) {
                // One picture that fails does not stop the others from loading; the count check
                // below then decides whether the loop may start.
                Log::Warning("play imageframe error: {}", error.what());
            }
        }
    }
    // A second animator would write the same background at the same time, so a running one is left
    // alone.
    if (imageslist.size() < TopGifterFrames || imageAnimator || !vipSvgaImageView) {
        return;
    }
    // The steps need only the names, so these are copied into the animator's function. The
    // pictures themselves must stay in imageslist as long as the loop shows them.
    std::vector<std::string> names;
    for (const auto& picture : imageslist) {
        names.push_back(picture->Name());
    }
    const auto element = vipSvgaImageView->RootPointer();
    // The steps run from 0 to 28, one per picture, and the clamp keeps the index inside the list.
    // The 29 pictures share 29/15 seconds, about 15 pictures a second, evenly because of the
    // linear ease.
    imageAnimator = Animator::OfInt(0, TopGifterFrames - 1, [element, names = std::move(names)](int step) {
        element->SetStyle(
            {.backgroundImage = names[static_cast<std::size_t>(std::clamp(step, 0, TopGifterFrames - 1))]});
    });
    imageAnimator->SetDuration(TopGifterLoopSeconds)
        .SetLoops(-1)
        .SetEase(Animator::EaseType::Linear)
        .Start(GetLifetime());
}

// The pointer is reset as well as cancelled, because a non-null animator is what PlayImageFrame
// and IsTopGifterPlaying take for a running loop.
void ChatModeUserViewController::ClearImageFrameAni() {
    if (imageAnimator) {
        imageAnimator->Cancel();
        imageAnimator.reset();
    }
}

void ChatModeUserViewController::ClearImageFrameList() {
    imageslist.clear();
}

// ---- diamonds, seats and microphones

void ChatModeUserViewController::UpdateSeatDiamond(const List<UserDiamondData>& datalist) {
    const int owner = _managers.roomInfo.OwnerId();
    int position = 0;
    for (const auto& entry : datalist) {
        const int key = ++position;
        if (entry.user_id == owner) {
            chatSeatViewDic[0]->UpdateDiamondCount(entry.receive_diamond_amount);
            continue;
        }
        // Only cells 1 to 8 are guest seats; a ninth entry would otherwise write into the singer's
        // cell.
        if (key >= SingerCell) {
            continue;
        }
        auto& cell = chatSeatViewDic[key];
        // An entry with user 0 is an empty seat and leaves the diamond count alone.
        if (entry.user_id != 0) {
            cell->UpdateDiamondCount(entry.receive_diamond_amount);
        }
        const bool replayed = cell->UpdateCpGrade(entry.cp_grade);
        if (replayed) {
            // The cell changed its frame by itself here, past PlayCellFrame, so the record is
            // written in the same "cp grade sex" form. Otherwise the next PlayCellFrame would
            // compare with a frame that no longer plays.
            _cellFrames[key] = cell->IsFramePlaying() ? fmt::format("cp {} {}", entry.cp_grade, cell->userSex) : "";
        }
        auto* badge = GetView().Root().FindByName(fmt::format("CpBg_{}", key));
        // The badge is redrawn only where it is already shown; which seat of a pair shows it is
        // decided in UpdateChangeChatState.
        if (replayed && badge != nullptr && badge->IsDisplayed()) {
            if (auto* grade = badge->FindByName(fmt::format("CpGrade_{}", key))) {
                grade->SetStyle({.backgroundImage = CpBadgePicture(entry.cp_grade)});
            }
        }
    }
}

// Tells the main screen first, before the index is checked, so it hears of seat changes that draw
// nothing here as well.
void ChatModeUserViewController::OnChatStateChanged(ChatManager& /*manager*/, const ChatSeat& seat, int index) {
    if (const auto main = _callback.lock()) {
        main->ChatUserChange();
    }
    if (IsRoomType(LiveRoom)) {
        // In this room type indexes 0 to 2 are cell keys without the shift by one, and others draw
        // nothing. The icon and microphone are the only parts updated.
        if (index < 0 || index > 2) {
            return;
        }
        auto& cell = chatSeatViewDic[index];
        if (seat.ChattingUser) {
            cell->ShowIcon(seat.ChattingUser->Icon);
            cell->ChangeMicophoneState(seat.ChattingUser->microphone_state.value_or(0));
        } else {
            cell->ShowAddUser();
            cell->ResetMicophoneState();
        }
        return;
    }
    UpdateChangeChatState(index, seat);
}

// The number is a cell key despite the parameter's name: UpdateChangeChatState passes index + 1.
void ChatModeUserViewController::ClearSeatSvga(int index) {
    Display(fmt::format("CpBg_{}", index), false);
}

// Redraws one guest cell from its seat. Seats 0 to 7 map to cells 1 to 8; other indexes are
// dropped so that the host and song cells stay untouched.
void ChatModeUserViewController::UpdateChangeChatState(int index, const ChatSeat& seat) {
    const int key = index + 1;
    if (index < 0 || key >= SingerCell) {
        return;
    }
    auto& cell = chatSeatViewDic[key];
    // Hidden at the start and shown again only for the seat that carries the badge, so a pair that
    // has split leaves none behind.
    Display(fmt::format("CpBg_{}", key), false);
    if (!seat.ChattingUser) {
        // An empty seat goes back to the look of InitDefaultRoomShow, and the frame of the last
        // occupant is cleared.
        ClearSeatSvga(key);
        cell->userId = 0;
        cell->ShowAddUser();
        cell->ResetMicophoneState();
        cell->ShowNameBar("贵宾", false);
        PlayCellFrame(key, "", 0, 0);
        SetShown(cell->DiamondView.get(), false);
        return;
    }
    const auto& user = *seat.ChattingUser;
    const int microphone = user.microphone_state.value_or(0);
    cell->userId = user.Id;
    cell->ShowIcon(user.Icon);
    cell->ChangeMicophoneState(microphone);
    // Passes the seat's microphone state on to the scene. The main screen listens there and hands
    // it to its microphone control, so the drawn icon and the recording state follow the same
    // report.
    if (const auto scene = _managers.scene.lock()) {
        scene->MicphoneStateAct.Call(user.Id, microphone);
    }
    // A non-zero offset marks a seat drawn as part of a pair, which gets the pair frame in place
    // of the user's own avatar frame. A missing offset counts as 0.
    const int offset = user.offset_position.value_or(0);
    if (offset != 0) {
        // A missing grade counts as 1, and a sex that is missing or not "male" gives 0.
        const int grade = user.cp_grade.value_or(1);
        const bool male = user.cp_info && user.cp_info->character && user.cp_info->character->sex == "male";
        PlayCellFrame(key, "", grade, male ? 1 : 0);
        // A negative offset carries the badge; with a positive one only the frame plays, so two
        // seats with opposite offsets show a single badge.
        if (offset < 0) {
            Display(fmt::format("CpBg_{}", key), true);
            if (auto* badge = GetView().Root().FindByName(fmt::format("CpGrade_{}", key))) {
                badge->SetStyle({.backgroundImage = CpBadgePicture(grade)});
            }
        }
    } else {
        PlayCellFrame(key, user.avatar_frame_name.value_or(""), 0, 0);
    }
    cell->ShowNameBar(StringExtension::SubString(user.Name, NameLength), false);
    cell->UpdateDiamondCount(user.receive_diamond_amount.value_or(0));
}

// Draws the new state and stores it in the seat manager, so that the icon and the stored seat do
// not drift apart. Use SetMiconphoneState when the icon alone should change.
void ChatModeUserViewController::UpdateGuestMicophone(int index, int operate) {
    SetMiconphoneState(index, operate);
    _managers.chat.SetSeatMiconphone(index, static_cast<MiconphoneState>(operate));
}

void ChatModeUserViewController::SetMiconphoneState(int index, int state) {
    // Index -1, the host, becomes cell 0 through the shift by one. In type 3 there is no shift, so
    // -1 finds no cell and is ignored.
    const int key = IsRoomType(PrivateRoom) ? index : index + 1;
    // The second test keeps the singer and chorus cells out; ShowSong sets the partner's
    // microphone icon.
    if (const auto found = chatSeatViewDic.find(key); found != chatSeatViewDic.end() && key < SingerCell) {
        found->second->ChangeMicophoneState(state);
    }
}

void ChatModeUserViewController::OnAudioVolume(const std::vector<Platform::AudioVolumeInfo>& speakers,
                                               int totalVolume) {
    if (IsRoomType(PrivateRoom) || IsRoomType(LiveRoom)) {
        return;
    }
    // Reduces the speakers to those with a seat; the host's marker becomes cell 0 and guest seats
    // are shifted by one.
    for (const auto& speaker : SeatBarSupport::SpeakerSeats(speakers, _managers.roomInfo, _managers.chat)) {
        const int key = speaker.index == SeatBarSupport::HostIndex ? 0 : speaker.index + 1;
        // The lookup uses find because indexing the map with an absent key would insert a null
        // cell. A report can meet an empty map once Destroy has run.
        if (const auto found = chatSeatViewDic.find(key); found != chatSeatViewDic.end()) {
            found->second->UpdateVolumeEffect(speaker.volume, totalVolume);
        }
    }
}

// ---- the song cells and notifications

void ChatModeUserViewController::ShowSong(const std::optional<ChoosenSongItem>& song) {
    if (IsRoomType(PrivateRoom) || IsRoomType(LiveRoom)) {
        return;
    }
    auto& singer = chatSeatViewDic[SingerCell];
    auto& chorus = chatSeatViewDic[ChorusCell];
    if (!song) {
        if (singer->IconImageView) {
            singer->IconImageView->SetAlpha(0);
        }
        SetShown(singer.get(), false);
        SetShown(chorus.get(), false);
        return;
    }
    if (singer->IconImageView) {
        singer->IconImageView->SetAlpha(1);
    }
    singer->ShowIcon(song->user.icon);
    SetShown(singer.get(), true);
    if (song->chrous_user) {
        SetShown(chorus.get(), true);
        chorus->ShowIcon(song->chrous_user->icon);
        // The partner is shown with an open microphone, state 1.
        chorus->ChangeMicophoneState(1);
    } else {
        SetShown(chorus.get(), false);
    }
}

void ChatModeUserViewController::OnNotification(const Notification& notification) {
    const auto& name = notification.Name;
    if (name == SongManager::CurrentSongChangeNotification) {
        // A notification without a song means that nothing is being sung; ShowSong then hides the
        // cells.
        const auto* song = notification.Data<ChoosenSongItem>();
        ShowSong(song != nullptr ? std::optional(*song) : std::nullopt);
        // The sound effects are for the people singing now, so the button is decided anew with
        // every change of song.
        SetShown(_audioEffectButton.get(), _managers.songs.IsBoradCaster() || _managers.songs.IsChorus());
    } else if (name == SongManager::ChoosenSongListChangeNotification) {
        if (const auto* list = notification.Data<ChoosenSongListRequestResonse>()) {
            // An emptied queue also clears the song cells here, without waiting for a song change.
            if (list->total == 0) {
                ShowSong(std::nullopt);
            }
            if (_waitPlayListLabel) {
                _waitPlayListLabel->SetText(fmt::format("已点({})", list->total));
            }
        }
    } else if (name == RoomInfoManager::OwnerChangeNotification) {
        // A new owner affects the guest seats as well as the host cell, so the seat list is asked
        // for again before the host cell is redrawn.
        if (!IsRoomType(PrivateRoom)) {
            _managers.chat.GetUserChatList(false);
            ShowOwnerCell();
        }
    } else if (name == RoomUserViewController::ChorusInviteNotification) {
        if (const auto* item = notification.Data<ChoosenSongItem>()) {
            if (const auto main = _callback.lock()) {
                main->ShowUserPicker(SeatUserPicker::ChorusInvite, -1, *item);
            }
        }
    } else if (name == RoomInfoManager::UpdateRoomUserCount) {
        // The button carries the count in its text: 12 people online give "全部(12)".
        if (const auto* count = notification.Data<OnlinePlayerResponse>(); count != nullptr && allUsersBtn) {
            allUsersBtn->SetText(fmt::format("全部({})", count->online));
        }
    }
}

// The tab matters only for the song list; the effects sheet ignores it. The parent shows the
// popup, so nothing opens while this screen is not attached to one.
void ChatModeUserViewController::ShowSheet(bool audioEffect, int tab) {
    Log::Info("点击已点 {}", tab);
    const auto parent = Parent();
    if (!parent) {
        return;
    }
    const auto factory = ISongSheetFactory::Make(_managers.roomInfo, _managers.songs, _managers.scene);
    if (!factory) {
        return;
    }
    if (auto sheet = audioEffect ? factory->AudioEffect() : factory->SongList(static_cast<SongSheetTab>(tab))) {
        parent->ShowBottomPopupView(std::move(sheet));
    }
}

// ---- taps

void ChatModeUserViewController::ShowGuestPopup(int index, GuestClickState state,
                                                std::shared_ptr<const ChatSeat> seat) {
    // The popup is remembered weakly: it may close by itself, and Destroy closes it if it is still
    // open. Microphone changes made in it come back through SetMiconphoneState and redraw the
    // cell.
    _guestPopup = GuestClickView::Open(
        index, std::move(seat), state, _managers, _presenter,
        GuestClickView::KeepMicrophone(_managers.chat, GetLifetime(),
                                       [this](int at, int value) { SetMiconphoneState(at, value); }));
}

// A tap on the host cell. The support code picks the popup's state from the room info, and the
// popup is opened for the host's marker index rather than a guest seat.
void ChatModeUserViewController::OnClickDirect() {
    SeatBarSupport::TapHostSeat(_managers.roomInfo,
                                [this](GuestClickState state, std::shared_ptr<const ChatSeat> seat) {
                                    ShowGuestPopup(SeatBarSupport::HostIndex, state, std::move(seat));
                                });
}

// Takes a seat index. The support code looks at the seat and calls one of two functions: the
// popup, or the main screen's user picker, which receives the index so that the invited user gets
// this seat.
void ChatModeUserViewController::InviteUser(int index) {
    SeatBarSupport::TapInvitingSeat(
        _managers.roomInfo, _managers.chat.GetSeat(index),
        [this, index](GuestClickState state, std::shared_ptr<const ChatSeat> seat) {
            ShowGuestPopup(index, state, std::move(seat));
        },
        [this, index] {
            if (const auto main = _callback.lock()) {
                main->ShowUserPicker(SeatUserPicker::VIPSeatInvite, index, std::nullopt);
            }
        });
}

void ChatModeUserViewController::OnReceiveInviteAsk(ChatManager& /*manager*/, int /*seatIndex*/, InviteAnswer answer) {
    // The dialog is kept in a weak member that is passed in with each question, so the support
    // code can reach one that is still open.
    SeatBarSupport::AskInvitation(inviteAlertView, std::move(answer), _managers.OwnCharacter());
}

}  // namespace Ulvane
