#pragma once
#include "ui/FullScreenPopupView.h"

#include <functional>
#include <string>

namespace Ulvane {

// A centred garden dialog whose look is a layout of the garden package; not cancelled by a
// tap beside it. Made with `FullScreenPopupView::Create`; the creator calls `Show`. Main thread.
class GardenDialog : public FullScreenPopupView {
public:
    explicit GardenDialog(std::string layout) : _layout(std::move(layout)) {}

    std::shared_ptr<View> CreateDialogView() override;

protected:
    // `action` runs on each click of the dialog's button `name` while the dialog is showing.
    void OnButton(const char* name, std::function<void(GardenDialog&)> action);

private:
    std::string _layout;
};

}  // namespace Ulvane
