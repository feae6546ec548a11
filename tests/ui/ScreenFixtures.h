/*
 * Supplies a screen that appends its life-cycle events to a journal owned by the test, and a fake
 * overlay that counts how often it is shown and hidden. Several screens can share one journal,
 * which lets a test assert the order of events between them. The journal is held by reference, so
 * it must outlive each screen that writes to it.
 */
#pragma once
#include "LayoutTexts.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/BottomPopup.h"
#include "ui/LoadingOverlay.h"
#include "ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Testing {

// A screen that writes its life cycle into a shared journal as "<name>.<event>".
class JournalPresenter : public BaseNoneArgumentsPresenter {};

class JournalScreen : public BaseNoneArgumentsViewController<JournalPresenter> {
public:
    JournalScreen(std::vector<std::string>& journal, std::string name, std::string layout = "layout_screen")
        : _journal(journal), _name(std::move(name)) {
        SetContentView(std::move(layout));
    }

    // The base runs first, so children destroyed by it are journalled before this screen's own
    // entry.
    void Destroy() override {
        BaseNoneArgumentsViewController::Destroy();
        Write("destroyed");
    }
    void Pause() override { Write("pause"); }
    void Resume() override { Write("resume"); }
    // Here the entry is written before the base runs, the reverse of Destroy.
    void UnloadView() override {
        Write("unload");
        BaseNoneArgumentsViewController::UnloadView();
    }
    JournalPresenter& Presenter() { return *_presenter; }

protected:
    void ViewDidLoad() override {
        BaseNoneArgumentsViewController::ViewDidLoad();
        Write("load");
    }

private:
    void Write(const char* event) { _journal.push_back(_name + "." + event); }
    std::vector<std::string>& _journal;
    std::string _name;
};

// Overlays and sheets that record what the screen did with them.
class FakeOverlay : public LoadingOverlay, public BottomPopup {
public:
    std::shared_ptr<View> view = std::make_shared<View>();
    int shows = 0;
    int hides = 0;
    View& OverlayView() override { return *view; }
    View& PopupView() override { return *view; }
    void Show() override { ++shows; }
    // Destroys the view within the call, with no fade to wait for, so a test can check the result
    // at once.
    void Hide() override {
        ++hides;
        view->Destroy();
    }
};

constexpr const char* ScreenLayout = R"(<Layout><Box name="content"/></Layout>)";

}  // namespace Ulvane::Testing
