#include "foundation/BaseComponent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Ulvane {
namespace {

using ::testing::ElementsAre;

// A service that writes what it does into a shared journal and can be told to fail its set-up.
class Service final : public BaseComponent {
public:
    Service(std::string name, std::vector<std::string>& journal, std::vector<BaseComponent*> dependencies = {})
        : _name(std::move(name)), _journal(journal), _dependencies(std::move(dependencies)) {}

    bool failing = false;

protected:
    std::vector<BaseComponent*> Dependencies() override { return _dependencies; }
    void DoSetup() override {
        _journal.push_back("setup " + _name);
        if (failing) {
            throw std::runtime_error(_name + " cannot start");
        }
    }
    void DoUnload() override { _journal.push_back("unload " + _name); }

private:
    std::string _name;
    std::vector<std::string>& _journal;
    std::vector<BaseComponent*> _dependencies;
};

class BaseComponentTest : public ::testing::Test {
protected:
    void SetUp() override { saved = BaseComponent::Components(); }
    void TearDown() override { BaseComponent::SetComponents(saved); }

    std::vector<BaseComponent*> saved;
    std::vector<std::string> journal;
    // Shaped like the module's first three services: the account needs the bridge and the
    // configuration, the configuration needs the bridge.
    Service bridge{"bridge", journal};
    Service config{"config", journal, {&bridge}};
    Service account{"account", journal, {&bridge, &config}};
    Service files{"files", journal};
};

TEST_F(BaseComponentTest, OneServiceSetsUpItsDependenciesFirstAndOnlyOnce) {
    account.Setup();
    EXPECT_THAT(journal, ElementsAre("setup bridge", "setup config", "setup account"));
    account.Setup();
    config.Setup();
    EXPECT_EQ(journal.size(), 3U);
    EXPECT_TRUE(bridge.HasSetup());
}

TEST_F(BaseComponentTest, AFailingSetupStopsTheListAndIsTriedAgainLater) {
    BaseComponent::SetComponents({&bridge, &config, &account, &files});
    config.failing = true;
    EXPECT_THROW(BaseComponent::SetupComponents(), std::runtime_error);
    EXPECT_THAT(journal, ElementsAre("setup bridge", "setup config"));
    EXPECT_TRUE(bridge.HasSetup());
    EXPECT_FALSE(config.HasSetup());
    EXPECT_FALSE(files.HasSetup());

    journal.clear();
    config.failing = false;
    BaseComponent::SetupComponents();
    EXPECT_THAT(journal, ElementsAre("setup config", "setup account", "setup files"));
}

TEST_F(BaseComponentTest, UnloadingGoesInSetupOrderSkipsWhatIsNotSetUpAndAllowsASecondStart) {
    BaseComponent::SetComponents({&bridge, &config, &account, &files});
    bridge.Setup();
    files.Setup();
    journal.clear();
    BaseComponent::UnloadComponents();
    EXPECT_THAT(journal, ElementsAre("unload bridge", "unload files"));
    account.Unload();  // never set up: nothing
    EXPECT_THAT(journal, ElementsAre("unload bridge", "unload files"));

    journal.clear();
    BaseComponent::SetupComponents();
    EXPECT_THAT(journal, ElementsAre("setup bridge", "setup config", "setup account", "setup files"));
    journal.clear();
    BaseComponent::UnloadComponents();
    EXPECT_THAT(journal, ElementsAre("unload bridge", "unload config", "unload account", "unload files"));
    BaseComponent::UnloadComponents();
    EXPECT_THAT(journal, ElementsAre("unload bridge", "unload config", "unload account", "unload files"));
}

}  // namespace
}  // namespace Ulvane
