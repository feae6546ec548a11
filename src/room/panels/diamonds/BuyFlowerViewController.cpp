/*
 * Turns the presenter's live data into cards, borders and pay marks, and turns taps back into
 * posted values. A new product list rebuilds the cards and posts the default selection; that
 * selection decides whether coins are offered, and the pay type decides the marks. `Buy` checks
 * the selection and starts the chosen payment. App payments are asked about on the next `Resume`,
 * mini-program payments right after the hand-over, and both questions lead to the presenter's
 * poll, whose result closes the sheet or asks the user to try later.
 */
#include "room/panels/diamonds/BuyFlowerViewController.h"

#include "foundation/AssetsManager.h"
#include "host/NativeException.h"
#include "platform/base/Log.h"
#include "room/panels/song/SheetViews.h"
#include "ui/AlertView.h"
#include "ui/ColorUtils.h"
#include "ui/Toast.h"

#include <fmt/format.h>

namespace Ulvane {
namespace {

constexpr auto ChosenBorder = ColorUtils::Create(0xFF9211);
constexpr auto PlainBorder = ColorUtils::Create(0xFFE9D0);
constexpr int Columns = 3;
constexpr float RowHeight = 75;
constexpr float RowGap = 13;

}  // namespace

BuyFlowerViewController::BuyFlowerViewController(bool isGarden, std::weak_ptr<BottomPopupView> parent,
                                                 std::weak_ptr<PaySuccessCallback> callback,
                                                 std::shared_ptr<DiamondPayHost> host)
    : BaseNoneArgumentsViewController(std::make_shared<BuyFlowerPresenter>(std::move(host))),
      _parent(std::move(parent)),
      _callback(std::move(callback)),
      _isGarden(isGarden) {
    SetContentView("layout_buy_flower_view_controller", "Common");
}

// Elements are looked up before the observers that write to them are registered, and the products
// are requested last, when the observers are in place to receive them.
void BuyFlowerViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    auto& view = GetView();
    _flowerAmountLabel = view.FindViewByName<Label>("flower_amount_label");
    _diamondPriceContainer = view.FindViewByName<View>("diamond_price_container");
    _wxPayContainer = view.FindViewByName<View>("wx_pay_container");
    _wxSelectImageView = view.FindViewByName<ImageView>("wx_select_image_view");
    _alipayPayContainer = view.FindViewByName<View>("alipay_pay_container");
    _aliSelectImageView = view.FindViewByName<ImageView>("ali_select_image_view");
    _coinPayContainer = view.FindViewByName<View>("coin_pay_container");
    _coinSelectImageView = view.FindViewByName<ImageView>("coin_select_image_view");
    _coinPayTipLabel = view.FindViewByName<Label>("coin_pay_tip_label");
    _okButton = view.FindViewByName<Button>("ok_button");

    _presenter->FlowerAmount.Observe(this, [](BuyFlowerViewController& screen, const int& amount) {
        screen._flowerAmountLabel->SetText(fmt::format("{}", amount));
    });
    _presenter->PriceList.Observe(this, &BuyFlowerViewController::RebuildCards);
    _presenter->selectPos.Observe(this, &BuyFlowerViewController::RefreshPriceContainer);
    _presenter->SelectPayType.Observe(this, &BuyFlowerViewController::RefreshPayMarks);
    _presenter->OrderResult.Observe(this, [](BuyFlowerViewController& screen, const bool& paid) {
        if (!paid) {
            screen.Tell("未查询到订单支付信息，请稍后重试!");
            return;
        }
        screen.Tell("购买成功");
        const auto callback = screen._callback;  // dismissing may destroy this screen
        if (const auto sheet = screen._parent.lock()) {
            sheet->Dismiss();
        }
        if (const auto opener = callback.lock()) {
            opener->PaySuccess();
        }
    });
    // Taps only post the pay type; the marks are redrawn by `RefreshPayMarks`, so a change made in
    // code and one made by a tap look the same.
    const auto choose = [this](int payType) { _presenter->SelectPayType.Post(payType); };
    SheetViews::OnTap(*_wxPayContainer, [choose] { choose(BuyFlowerPresenter::PayWeChat); });
    SheetViews::OnTap(*_alipayPayContainer, [choose] { choose(BuyFlowerPresenter::PayAlipay); });
    SheetViews::OnTap(*_coinPayContainer, [this, choose] {
        // Disabled while coins are short; the element still takes the click, so check here.
        if (_coinPayContainer->IsUserInteractionEnabled()) {
            choose(BuyFlowerPresenter::PayCoin);
        }
    });
    _okButton->SetOnClickListener([this](Button&) { Buy(); });
    _presenter->GetFlowerData();
}

// Replaces all rows. Cards are stored in product order, so an index into `_cards` below the
// product count is also the index into `items`; `RefreshPriceContainer` relies on this.
void BuyFlowerViewController::RebuildCards(const List<FlowerPriceModel>& items) {
    for (const auto& row : _rows) {
        row->Destroy();
    }
    _rows.clear();
    _cards.clear();
    const int count = static_cast<int>(items.size());
    // Rounds up: 7 products give (7 + 2) / 3 = 3 rows, so 9 cards of which the last 2 are hidden.
    // An empty list gives no rows.
    const int rows = (count + Columns - 1) / Columns;
    for (int r = 0; r < rows; ++r) {
        auto row = std::make_shared<View>();
        // Rows keep their height instead of shrinking, and the gap goes above every row but the
        // first: three rows take 3 * 75 + 2 * 13 = 251 px.
        row->Root().SetStyle({.height = Platform::Length::Px(RowHeight),
                              .flexDirection = Platform::FlexDirection::Row,
                              .flexShrink = 0.0F,
                              .marginTop = Platform::Length::Px(r == 0 ? 0 : RowGap)});
        // Runs through all three columns even past the last product, so the cards of a part-filled
        // row stay as wide as those above.
        for (int c = 0; c < Columns; ++c) {
            const int index = r * Columns + c;
            auto card = std::make_shared<DiamondPriceItemView>("Common");
            card->Root().SetStyle({.width = Platform::Length::Percent(100),
                                   .minWidth = Platform::Length::Px(0),
                                   .flexGrow = 1.0F,
                                   .flexShrink = 1.0F});
            if (index < count) {
                const auto& item = items[static_cast<std::size_t>(index)];
                card->DiamondAmountLabel->SetText(fmt::format("{}<size=18>钻</size>", item.amount));
                card->DiamondPriceLabel->SetText(item.price_desc);
                // Only cards with a product get a handler, so a tap cannot post an index beyond
                // the list.
                SheetViews::OnTap(*card, [this, index] { _presenter->selectPos.Post(index); });
            } else {
                SheetViews::SetVisible(*card, false);  // keeps its place in the row
            }
            row->AddSubView(card);
            _cards.push_back(std::move(card));
        }
        _diamondPriceContainer->AddSubView(row);
        _rows.push_back(std::move(row));
    }
    // With several defaults the last one wins; with none, -1 is posted and clears a selection that
    // belonged to the previous list.
    int chosen = -1;
    for (int index = 0; index < count; ++index) {
        if (items[static_cast<std::size_t>(index)].default_) {
            chosen = index;
        }
    }
    _presenter->selectPos.Post(chosen);
    // The pay type itself has not changed, but its marks depend on the chosen product's coin price
    // and are skipped while no product is chosen, so observers are notified again.
    _presenter->SelectPayType.ForceNotifyAsync();
}

// Null for -1 or an index past the list. The pointer leads into the value held by `PriceList`, so
// copy the product before anything can post a new list.
const FlowerPriceModel* BuyFlowerViewController::SelectedProduct() const {
    const int index = _presenter->selectPos.Value();
    const auto& items = _presenter->PriceList.Value();
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
        return nullptr;
    }
    return &items[static_cast<std::size_t>(index)];
}

// Marks the chosen card and settles whether coins can pay for it. With -1 no index matches, so
// every border turns plain and the coin option is left as it was.
void BuyFlowerViewController::RefreshPriceContainer(int selectPos) {
    for (std::size_t index = 0; index < _cards.size(); ++index) {
        _cards[index]->DiamondContainer->SetBorderColor(static_cast<int>(index) == selectPos ? ChosenBorder
                                                                                             : PlainBorder);
    }
    const auto* product = SelectedProduct();
    if (product == nullptr) {
        return;
    }
    const int payType = _presenter->SelectPayType.Value();
    // A balance equal to the price is enough: 80 coins buy a product of 80, 79 do not.
    if (_presenter->UserCoinAmount < product->coin) {
        // Coins can no longer stay chosen, so the choice falls back to WeChat, and the
        // `SelectPayType` observer redraws the marks, the disabled coin mark included. Otherwise
        // the pay type stays and only the coin mark needs changing.
        if (payType == BuyFlowerPresenter::PayCoin) {
            _presenter->SelectPayType.Post(BuyFlowerPresenter::PayWeChat);
        } else {
            SetMark(*_coinSelectImageView, PayDisabled);
        }
        _coinPayContainer->SetUserInteractionEnabled(false);
        _coinPayTipLabel->SetText("金币余额不足");
        return;
    }
    _coinPayContainer->SetUserInteractionEnabled(true);
    _coinPayTipLabel->SetText(fmt::format("需扣除{}金币", product->coin));
    SetMark(*_coinSelectImageView, payType == BuyFlowerPresenter::PayCoin ? PaySelected : PaySelect);
}

void BuyFlowerViewController::RefreshPayMarks(int payType) {
    const auto* product = SelectedProduct();
    if (product == nullptr) {
        return;
    }
    SetMark(*_wxSelectImageView, payType == BuyFlowerPresenter::PayWeChat ? PaySelected : PaySelect);
    SetMark(*_aliSelectImageView, payType == BuyFlowerPresenter::PayAlipay ? PaySelected : PaySelect);
    const bool appPay = payType == BuyFlowerPresenter::PayWeChat || payType == BuyFlowerPresenter::PayAlipay;
    // Being short of coins comes first, whatever the pay type; after that the coin mark is
    // selected only if neither app payment is.
    SetMark(*_coinSelectImageView, _presenter->UserCoinAmount < product->coin ? PayDisabled
                                   : appPay                                   ? PaySelect
                                                                              : PaySelected);
}

void BuyFlowerViewController::SetMark(ImageView& mark, const char* name) {
    mark.SetAssetImage(View::GetAssetAddress(name, View::DefaultAssetCollector), nullptr,
                       &AssetsManager::Instance().CommonPackage());
}

// The garden has its own toast, so this screen's messages go through here to appear where the
// sheet was opened.
void BuyFlowerViewController::Tell(const char* text) const {
    if (_isGarden) {
        Toast::GardenShow(text);
    } else {
        Toast::Show(text);
    }
}

// Checks run from the user's choice to the product itself; each failed one returns before any
// payment starts.
void BuyFlowerViewController::Buy() {
    if (_presenter->selectPos.Value() == -1) {
        Tell("请选择购买鲜花数量!");
        return;
    }
    if (_presenter->PriceList.Value().empty()) {
        Tell("没有可选择的鲜花!");
        return;
    }
    const auto* selected = SelectedProduct();
    if (selected == nullptr) {
        return;
    }
    // Copied, because `SelectedProduct` points into the live list while the payment tasks run on
    // after this call.
    const auto product = *selected;
    switch (_presenter->SelectPayType.Value()) {
        case BuyFlowerPresenter::PayCoin:
            _presenter->CoinPay(product);
            break;
        case BuyFlowerPresenter::PayAlipay:
            _presenter->DiamondAliPayCreateOrder(product);
            break;
        case BuyFlowerPresenter::PayWeChat: {
            bool installed = false;
            try {
                // If the host cannot tell, the purchase stops here with a log entry and no order
                // is created.
                installed = _presenter->Host().IsInstallWX();
            } catch (const NativeException& error) {
                Platform::Log::Warning("WeChat installation unknown: {}", error.what());
                return;
            }
            if (!installed) {
                Tell("请先安装微信，再发起微信支付!");
                return;
            }
            // Without a mini-program name an order is created for the WeChat app, and the question
            // waits for `Resume`.
            if (_presenter->WXMiniParamName.empty()) {
                _presenter->DiamondWxPayCreateOrder(product);
                return;
            }
            _presenter->Host().WXMiniProgramPay(product.mini_wechat_pay_url, _presenter->WXMiniParamName);
            // This path creates no order through the presenter, so the product's own transaction
            // id becomes the key the poll uses. It must be stored before `AskPaid`, whose
            // confirmation reads it.
            _presenter->TransactionId = product.transaction_id;
            AskPaid();
            break;
        }
        default:
            break;
    }
}

void BuyFlowerViewController::Resume() {
    if (!_presenter->IsPaying) {
        return;
    }
    // Cleared before asking, so coming to the foreground again does not repeat the question for
    // the same payment.
    _presenter->IsPaying = false;
    AskPaid();
}

// Only the confirm button starts the poll. The dialog holds the presenter weakly, so a
// confirmation after the presenter is gone just closes the dialog.
void BuyFlowerViewController::AskPaid() {
    auto alert = AlertView::Create(
        "提示", "您支付完成了么？", "取消", {}, std::string("确定"),
        [presenter = std::weak_ptr(_presenter)](AlertView& shown) {
            shown.Dismiss();
            if (const auto alive = presenter.lock()) {
                alive->QueryOrderResult();
            }
        },
        _isGarden);
    alert->Show();
}

}  // namespace Ulvane
