#pragma once

namespace Ulvane {

class Package;

// Where seat cells take their frame and CP pictures from: the activity, SVGA and common
// packages of `AssetsManager`, unless a test installs packages of its own. Main thread.
class SeatFramePackages {
public:
    static Package& Activity();
    static Package& Svga();
    static Package& Common();
    // Not owned; they must outlive the installation. Nulls restore the asset manager's.
    static void Install(Package* activity, Package* svga, Package* common);
};

}  // namespace Ulvane
