#pragma once
#include <any>

namespace Ulvane {

// The marker that a one-item list appends to its snapshot, so that the list element gets two
// entries; the second shows as an invisible slot. One instance for the process.
class DummyItem {
public:
    static const DummyItem& Instance();
    // The entry that names the instance, and whether an entry is it.
    static std::any Entry() { return &Instance(); }
    static bool Is(const std::any& entry) {
        const auto* marker = std::any_cast<const DummyItem*>(&entry);
        return marker != nullptr && *marker == &Instance();
    }

private:
    DummyItem() = default;
};

}  // namespace Ulvane
