#pragma once

namespace Ulvane {

// How a paged garden list's rows reach their screen.
class GarednAdapterCallback {
public:
    virtual ~GarednAdapterCallback() = default;
    virtual void CloseUI() = 0;
    // The next page; `isinit` shows the loading overlay.
    virtual void LoadMore(bool isinit) = 0;
};

}  // namespace Ulvane
