/*
 * Drives the garden's main screen between the 3D scene and the server. Loading the view subscribes
 * to the scene's events, wires the taps and requests either the own or the visited garden; the
 * answer fills the labels and is then told to the scene. Later events from the scene open sheets
 * and dialogs, change a balance or request a refresh. The scene manager is shared state that can
 * change while a request is under way, so it is read again after each answer. `Destroy` takes the
 * subscriptions back.
 */
#include "garden/screens/GardenViewController.h"

#include "foundation/Async.h"
#include "foundation/NetworkManager.h"
#include "garden/GardenCamera.h"
#include "garden/GardenSceneManager.h"
#include "garden/api/GardenDataRequest.h"
#include "garden/api/VisitGardenDataRequest.h"
#include "garden/screens/GardenBlockTipsBottomPopupView.h"
#include "garden/screens/GardenBuyBottomPopupView.h"
#include "garden/screens/GardenBuyDogBottomPopupView.h"
#include "garden/screens/GardenChoiceDogViewController.h"
#include "garden/screens/GardenChoiceFlowerViewController.h"
#include "garden/screens/GardenErrorText.h"
#include "garden/screens/GardenLogViewController.h"
#include "garden/screens/GardenMyfriendsViewController.h"
#include "garden/screens/GardenOpenVipViewController.h"
#include "garden/screens/GardenTipsViewController.h"
#include "garden/screens/GardenWithDrawalViewController.h"
#include "host/NativeUtils.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Element.h"
#include "room/panels/diamonds/BuyFlowerBottomPopupView.h"
#include "room/panels/song/SheetViews.h"
#include "ui/FullScreenPopupView.h"
#include "ui/StringExtension.h"
#include "ui/Toast.h"
#include "ui/Window.h"

#include <fmt/format.h>

namespace Ulvane {

namespace {

// May be null, so callers test it. A pointer read before a `co_await` must not be used after it.
GardenSceneManager* Scene() {
    return GardenSceneManager::Instane;
}

}  // namespace

GardenViewController::GardenViewController() : BaseNoneArgumentsViewController(std::make_shared<GardenPresenter>()) {
    SetContentView(LayoutName, "Garden");
}

void GardenViewController::Bind() {
    auto* scene = Scene();
    if (scene == nullptr) {
        return;
    }
    // The events outlive this screen: each handler reaches it weakly and is removed at `Destroy`.
    const auto weak = [this] { return std::weak_ptr<ViewController>(weak_from_this()); };
    // Gives null once the screen is gone. The unchecked downcast holds because the weak pointer is
    // taken from this very object.
    const auto self = [](const std::weak_ptr<ViewController>& screen) {
        return std::static_pointer_cast<GardenViewController>(screen.lock());
    };
    {
        const auto screen = weak();
        auto operation = scene->GardenOperationAction.Add([screen, self](int data, int operation) {
            if (const auto shown = self(screen)) {
                shown->OnGardenOperation(data, operation);
            }
        });
        auto diamond = scene->DiamondUpdateAction.Add([screen, self](int value) {
            if (const auto shown = self(screen)) {
                shown->OnUpdateDiamond(value);
            }
        });
        auto flower = scene->FlowerUpdateAction.Add([screen, self](int value) {
            if (const auto shown = self(screen)) {
                shown->OnUpdateFlower(value);
            }
        });
        auto tips = scene->TipsAction.Add([screen, self](const std::string& content) {
            if (const auto shown = self(screen)) {
                shown->OnBlockTips(content);
            }
        });
        // The VIP, steal and withdrawal handlers use nothing of the screen, so they are bound to
        // its lifetime instead of reaching it through a weak pointer.
        auto vip = scene->OpenVipAction.Add(
            GetLifetime().Bind([] { FullScreenPopupView::Create<GardenOpenVipViewController>()->Show(); }));
        auto steal = scene->StealResultAction.Add(
            GetLifetime().Bind([](bool injured, const std::string& title, const std::string& message) {
                FullScreenPopupView::Create<GardenTipsViewController>(injured, title, message)->Show();
            }));
        auto withdrawal = scene->WithdrawalAction.Add(
            GetLifetime().Bind([] { FullScreenPopupView::Create<GardenWithDrawalViewController>()->Show(); }));
        // The handles are kept together with the scene that issued them. That scene is a raw
        // pointer, so it is first compared with `Instane` and only used if it is still the current
        // one; the events of a replaced scene are left alone.
        _unbind.push_back([scene, operation, diamond, flower, tips, vip, steal, withdrawal] {
            if (GardenSceneManager::Instane != scene) {
                return;
            }
            scene->GardenOperationAction.Remove(operation);
            scene->DiamondUpdateAction.Remove(diamond);
            scene->FlowerUpdateAction.Remove(flower);
            scene->TipsAction.Remove(tips);
            scene->OpenVipAction.Remove(vip);
            scene->StealResultAction.Remove(steal);
            scene->WithdrawalAction.Remove(withdrawal);
        });
    }
}

void GardenViewController::Destroy() {
    BaseNoneArgumentsViewController::Destroy();
    // The list is emptied before its entries run, so a second `Destroy` finds nothing to remove
    // again.
    for (const auto& unbind : std::exchange(_unbind, {})) {
        unbind();
    }
}

// The flower purchase sheet is the one sheet kept in a field, so that its screen can be resumed
// along with this one. A sheet already on its way out is skipped.
void GardenViewController::Resume() {
    BaseNoneArgumentsViewController::Resume();
    if (_buyFlowerBottomPopupView && !_buyFlowerBottomPopupView->IsDismissing()) {
        _buyFlowerBottomPopupView->Controller().Resume();
    }
}

void GardenViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    // The events are bound once the screen is shared, as its handlers reach it weakly.
    if (_unbind.empty()) {
        // A filled `_unbind` means the handlers are in place, so loading the view again does not
        // add them twice. Without a scene `Bind` adds nothing, the list stays empty and the next
        // load tries again.
        Bind();
    }
    GetView().SetAbsolutePosition();
    _diamondLabel = GetView().FindViewByName<Label>("diamond_count");
    _flowerLabel = GetView().FindViewByName<Label>("flower_count");
    _growflowerLabel = GetView().FindViewByName<Label>("growflowerdesc");
    _visitImage = GetView().FindViewByName<ImageView>("otherimage");
    _visitNameLabel = GetView().FindViewByName<Label>("othername");
    _myGardenName = GetView().FindViewByName<Label>("user_name_label");
    _withdrawalView = GetView().FindViewByName<View>("withdrawal");
    _stealFlowersBtn = GetView().FindViewByName<Button>("stealflowers");
    const std::weak_ptr<ViewController> weak = weak_from_this();
    // Wraps a tap action so that the view storing it does not own the screen. The locked pointer
    // keeps the screen alive until the action returns, and a tap after its end does nothing.
    const auto with = [weak](auto action) {
        return [weak, action] {
            if (const auto screen = std::static_pointer_cast<GardenViewController>(weak.lock())) {
                action(*screen);
            }
        };
    };
    if (const auto flower = GetView().FindViewByName<View>("flower")) {
        SheetViews::OnTap(*flower, with([](GardenViewController& screen) {
            screen.ShowBottomPopupView(GardenLogViewController::Create());
        }));
    }
    if (const auto back = GetView().FindViewByName<View>("backgarden")) {
        SheetViews::OnTap(*back, with([](GardenViewController& screen) { screen.GoBack(); }));
    }
    if (_stealFlowersBtn) {
        SheetViews::OnTap(*_stealFlowersBtn, with([](GardenViewController& screen) {
            screen.ShowBottomPopupView(GardenMyfriendsViewController::Create());
        }));
    }
    auto* scene = Scene();
    // Without a scene the taps above stay wired, but no garden is requested.
    if (scene == nullptr) {
        return;
    }
    // An open sheet (a further child of the screen's root) or popup (of the window's) covers the world.
    scene->SetPointerTest([weak, window = Window::Current()] {
        // The test stays with the scene and may outlive this screen, so a gone or unloaded screen
        // reports that nothing is covered.
        const auto screen = std::static_pointer_cast<GardenViewController>(weak.lock());
        if (!screen || !screen->IsViewLoaded()) {
            return false;
        }
        // The captured window is dereferenced only while it is still the current one; otherwise
        // only the screen's own children count.
        const auto* root = window != nullptr && Window::Current() == window ? window->RootElement() : nullptr;
        // One child is the normal content. With a sheet open the screen's root has 2, and 2 > 1
        // reports the world as covered.
        return screen->GetView().Root().Children().size() > 1 || (root != nullptr && root->Children().size() > 1);
    });
    // The two requests differ in what they ask for and in which header views they reveal, so
    // exactly one of them runs per load.
    if (scene->IsOwnGarden()) {
        InitGardenDataRequest();
    } else {
        InitVisitGardenDataRequest(scene->GardenInfo().owner_user_id);
    }
    if (auto* camera = scene->Object().FindChild("Main Camera")) {
        if (auto* flight = camera->GetBehaviour<GardenCamera>()) {
            flight->Play(GardenCamera::FlightName);
        }
    }
}

// Leaves one level: from a visited garden back to the own one, and from the own garden out to the
// host. `user_id` is the signed-in user here, while `owner_user_id` names the garden on show.
void GardenViewController::GoBack() {
    auto* scene = Scene();
    if (scene == nullptr) {
        return;
    }
    if (scene->IsOwnGarden()) {
        try {
            NativeUtils::Close();
        } catch (const std::exception& error) {
            // A host that fails to close must not break the tap; the garden simply stays open.
            Platform::Log::Error("the host did not close the garden: {}", error.what());
        }
    } else {
        scene->SwitchGarden(scene->GardenInfo().user_id);
    }
}

// The toast is shown in either case; `log` only adds the warning. The text goes in as an argument,
// so braces inside an error message are not read as placeholders.
void GardenViewController::ShowFailure(const std::exception_ptr& error, bool log) {
    const auto text = GardenErrorText::Of(error);
    if (log) {
        Platform::Log::Warning("{}", text);
    }
    Toast::GardenShow(text);
}

void GardenViewController::InitGardenDataRequest() {
    MainScope([this]() -> Task<> {
        try {
            auto answer = co_await GardenPresenter::Send<GardenDataResponse>(GardenDataRequest());
            const auto data = std::move(answer).Value().Data;
            Platform::Log::Info("花园信息:{}", ToJsonString(data));
            // The labels are filled first, so they show the answer even if the scene has gone by
            // now and nobody can be told about the fields.
            InitGardenUI(data);
            if (auto* scene = Scene()) {
                scene->FlowerFieldsAction.Tell(data);
            }
        } catch (...) {
            ShowFailure(std::current_exception(), true);
        }
    });
}

// The counterpart of `InitGardenDataRequest` for a visit to `userid`; here a failure is only
// shown, not logged.
void GardenViewController::InitVisitGardenDataRequest(int userid) {
    MainScope([this, userid]() -> Task<> {
        try {
            Platform::Log::Info("请求好友花园 userId:{}", userid);
            auto answer = co_await GardenPresenter::Send<GardenDataResponse>(VisitGardenDataRequest(userid));
            const auto data = std::move(answer).Value().Data;
            Platform::Log::Info("访问的花园信息:{}", ToJsonString(data));
            InitVisitGardenUI(data);
            if (auto* scene = Scene()) {
                scene->FlowerFieldsAction.Tell(data);
            }
        } catch (...) {
            ShowFailure(std::current_exception(), false);
        }
    });
}

// An amount missing from the answer is shown as 0. Each label is optional in the layout.
void GardenViewController::ShowBalances(const GardenDataResponse& data) {
    if (_diamondLabel) {
        _diamondLabel->SetText(std::to_string(data.diamond_amount.value_or(0)));
    }
    if (_flowerLabel) {
        _flowerLabel->SetText(std::to_string(data.flower_amount.value_or(0)));
    }
}

// Only reveals: nothing here hides a view again, so the own and visited headers rely on a screen
// that has shown just one of them.
void GardenViewController::Display(const char* name) {
    if (const auto view = GetView().FindViewByName<View>(name)) {
        SheetViews::SetDisplayed(*view, true);
    }
}

void GardenViewController::InitGardenUI(const GardenDataResponse& data) {
    ShowBalances(data);
    Display("mygraden");
    Display("owner");
    if (_stealFlowersBtn) {
        SheetViews::SetDisplayed(*_stealFlowersBtn, true);
    }
}

// Fills the visited header. An answer without `user_info` is accepted and leaves the picture's
// name and the owner's name empty.
void GardenViewController::InitVisitGardenUI(const GardenDataResponse& data) {
    const auto image = data.user_info ? data.user_info->user_image : std::string();
    Platform::Log::Info("花园icon:{}", image);
    // The answer carries the visitor's own balances; the labels would otherwise read 0.
    ShowBalances(data);
    if (_myGardenName) {
        _myGardenName->SetText("");
    }
    Display("mygraden");
    Display("other");
    if (_visitImage) {
        _visitImage->SetImage(image);
    }
    if (_visitNameLabel) {
        _visitNameLabel->SetText(data.user_info ? StringExtension::EmojiString(data.user_info->user_name, 8) : "");
    }
    if (_stealFlowersBtn) {
        SheetViews::SetDisplayed(*_stealFlowersBtn, true);
    }
}

// Requests the own garden, even during a visit, and refreshes the labels and the scene from it.
// `type` matters only at the end, where 2 also refreshes the pet.
void GardenViewController::UpdateGardenData(int type) {
    MainScope([this, type]() -> Task<> {
        try {
            auto answer = co_await GardenPresenter::Send<GardenDataResponse>(GardenDataRequest());
            auto data = std::move(answer).Value().Data;
            Platform::Log::Info("刷新花园信息:{}", ToJsonString(data));
            auto* scene = Scene();
            // The answer belongs to the scene as it was when asked; with the scene gone or
            // changing gardens it is dropped before a label is touched.
            if (scene == nullptr || scene->IsSwitching()) {
                co_return;
            }
            ShowBalances(data);
            if (_growflowerLabel) {
                _growflowerLabel->SetText(ActiveDaysText(data.active_days));
            }
            if (!scene->IsOwnGarden()) {
                // A payment confirmed during a visit: only the balances are the own garden's.
                if (scene->State()) {
                    // Works on a copy of the visited state and hands it back whole, so fields and
                    // owner stay as they were. If the visited state says 5 diamonds and the answer
                    // 105, only that amount becomes 105.
                    auto visited = *scene->State();
                    visited.diamond_amount = data.diamond_amount;
                    visited.flower_amount = data.flower_amount;
                    scene->UpdateGardenData(std::move(visited));
                }
                co_return;
            }
            // Moves `data` away, so the labels must be filled before this line. The pet refresh
            // comes after it, once the scene has the new data.
            scene->UpdateActionDays(std::move(data));
            if (type == 2) {
                scene->UpdatePetStatus();
            }
        } catch (...) {
            ShowFailure(std::current_exception(), false);
        }
    });
}

// 3 gives "连续种花(3/7)"; a missing count leaves its place empty, as in "连续种花(/7)", which keeps it
// distinct from 0.
std::string GardenViewController::ActiveDaysText(std::optional<int> days) {
    return fmt::format("连续种花({}/7)", days ? std::to_string(*days) : std::string());
}

// Refreshes the visited garden in the scene only; the balance labels are not touched. The owner is
// read before the request is sent.
void GardenViewController::UpdateVisitGardenData() {
    MainScope([]() -> Task<> {
        try {
            auto* scene = Scene();
            if (scene == nullptr) {
                co_return;
            }
            auto answer = co_await GardenPresenter::Send<GardenDataResponse>(
                VisitGardenDataRequest(scene->GardenInfo().owner_user_id));
            scene = Scene();
            // An answer that arrives during a switch, or with no state to replace, is dropped, so
            // it cannot overwrite the next garden.
            if (scene == nullptr || scene->IsSwitching() || !scene->State()) {
                co_return;
            }
            scene->UpdateGardenData(std::move(answer).Value().Data);
            scene->UpdatePetStatus();
        } catch (...) {
            ShowFailure(std::current_exception(), false);
        }
    });
}

void GardenViewController::PaySuccess() {
    Platform::Log::Info("充值成功返回");
    // 0 refreshes balances and garden without the pet. As the request is for the own garden, this
    // also works when the payment ends during a visit.
    UpdateGardenData(0);
}

void GardenViewController::OnUpdateDiamond(int val) {
    if (_diamondLabel) {
        _diamondLabel->SetText(std::to_string(val));
    }
}

void GardenViewController::OnUpdateFlower(int val) {
    if (_flowerLabel) {
        _flowerLabel->SetText(std::to_string(val));
    }
}

void GardenViewController::OnBlockTips(const std::string& content) {
    ShowBottomPopupView(GardenBlockTipsBottomPopupView::Create(content));
}

// Maps the scene's operation codes to sheets and refreshes. The meaning of `data` depends on the
// code: 5 takes it as the field to plant, 3 as the refresh type, and 2, 4 and 6 ignore it. Unknown
// codes do nothing.
void GardenViewController::OnGardenOperation(int data, int operation) {
    auto* scene = Scene();
    switch (operation) {
        case 1:
            ShowBottomPopupView(GardenBuyBottomPopupView::Create(data));
            break;
        case 2:
            ShowBottomPopupView(GardenChoiceDogViewController::Create());
            break;
        case 3:
            // With no scene this takes the other branch, where `UpdateVisitGardenData` returns
            // before sending anything.
            if (scene != nullptr && scene->IsOwnGarden()) {
                UpdateGardenData(data);
            } else {
                UpdateVisitGardenData();
            }
            break;
        case 4: {
            const auto self = std::static_pointer_cast<GardenViewController>(shared_from_this());
            // Kept in the field so that `Resume` can reach it. The sheet gets this screen weakly
            // as its payment callback, since a strong pointer would make the two own each other.
            _buyFlowerBottomPopupView = BuyFlowerBottomPopupView::Create(true, std::weak_ptr<PaySuccessCallback>(self));
            ShowBottomPopupView(_buyFlowerBottomPopupView);
            break;
        }
        case 5:
            ShowBottomPopupView(GardenChoiceFlowerViewController::Create(data));
            break;
        case 6:
            ShowBottomPopupView(GardenBuyDogBottomPopupView::Create());
            break;
        default:
            break;
    }
}

}  // namespace Ulvane
