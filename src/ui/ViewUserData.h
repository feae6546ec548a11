#pragma once

namespace Ulvane {

class View;

// What a view leaves in its element's user data, so that code holding only an element (a
// virtualised list) finds the view that wraps it. The view clears it when it is destroyed, so
// `Container` never dangles. Two are equal when they name the same view.
struct ViewUserData {
    View* Container = nullptr;
    bool operator==(const ViewUserData&) const = default;
};

}  // namespace Ulvane
