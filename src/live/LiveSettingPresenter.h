#pragma once
#include "live/BeautyData.h"
#include "live/BeautyType.h"

#include "foundation/List.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/Event.h"

#include <optional>

namespace Ulvane {

class Package;

// The beauty settings screen's presenter: the catalogue and the strip's reload signal. Main thread.
class LiveSettingPresenter : public BaseNoneArgumentsPresenter {
public:
    // `package` null: the common package.
    explicit LiveSettingPresenter(Package* package = nullptr) : _package(package) {}

    Event BeautyModelList;  // the strip reloads on a later main-thread turn

    // Loads the catalogue; its failure (the record layer's error) leaves the presenter.
    void LoadData();
    // The catalogue's list of `type`; empty for any other value or before a load.
    List<TypeData> GetBeautyItems(BeautyType type) const;
    void SwitchBeautyType() { BeautyModelList.NotifyAsync(); }
    const std::optional<BeautyData>& Data() const { return _beautyData; }

private:
    Package* _package;
    std::optional<BeautyData> _beautyData;
};

}  // namespace Ulvane
