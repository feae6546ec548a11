#include "ui/ShownViews.h"

#include "ui/View.h"

#include <algorithm>
#include <vector>

namespace Ulvane {
namespace {

std::vector<std::shared_ptr<View>>& Kept() {
    static std::vector<std::shared_ptr<View>> views;
    return views;
}

}  // namespace

void ShownViews::Keep(std::shared_ptr<View> view) {
    auto& kept = Kept();
    if (std::find(kept.begin(), kept.end(), view) == kept.end()) {
        kept.push_back(std::move(view));
    }
}

void ShownViews::Release(const View& view) {
    auto& kept = Kept();
    const auto found = std::find_if(kept.begin(), kept.end(),
                                    [&](const std::shared_ptr<View>& listed) { return listed.get() == &view; });
    if (found != kept.end()) {
        // The view dies after the erase, not inside it: its destructor may come back here.
        const auto keep = *found;  // NOLINT(performance-unnecessary-copy-initialization)
        kept.erase(found);
    }
}

std::size_t ShownViews::Count() {
    return Kept().size();
}

}  // namespace Ulvane
