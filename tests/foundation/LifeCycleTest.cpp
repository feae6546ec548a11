/*
 * Checks how engine start-up hooks create the one application object and how scene loads create
 * scene behaviours. The application class is named in a settings resource and looked up among
 * registered factories when the first hook runs; later hooks reuse that object. The scene test
 * binds behaviours to scene names and counts what each load creates. Both LifeCycle and SceneUtils
 * keep static state, so the fixture resets them around every test.
 */
#include "foundation/BaseApplication.h"
#include "foundation/BaseException.h"
#include "foundation/LifeCycle.h"
#include "foundation/ModelConvertExecption.h"
#include "foundation/SceneUtils.h"

#include "platform/engine/EngineFixture.h"
#include "platform/engine/Resources.h"

namespace Ulvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Global because LifeCycle builds the application through a factory, which leaves the test no
// object of its own to record into.
std::vector<std::string> journal;
int created = 0;

class RecordingApplication final : public BaseApplication {
public:
    RecordingApplication() { ++created; }
    void OnCreate() override {
        // The base runs first, so the entry is written once its part has finished without
        // throwing.
        BaseApplication::OnCreate();
        journal.emplace_back("OnCreate");
    }
    void SubsystemRegistration() override { journal.emplace_back("SubsystemRegistration"); }
    void AfterAssembliesLoaded() override { journal.emplace_back("AfterAssembliesLoaded"); }
    void BeforeSplashScreen() override { journal.emplace_back("BeforeSplashScreen"); }
    void BeforeSceneLoad() override { journal.emplace_back("BeforeSceneLoad"); }
    void AfterSceneLoad() override { journal.emplace_back("AfterSceneLoad"); }
    void OnUnloading() override { journal.emplace_back("OnUnloading"); }
};

class LifeCycleTest : public Platform::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
        created = 0;
        // Without this reset an application left by an earlier test would be reused and no
        // creation would be counted.
        LifeCycle::Reset();
        SceneUtils::Reset();
        LifeCycle::RegisterApplicationClass("Recording", [] { return std::make_unique<RecordingApplication>(); });
    }
    void TearDown() override {
        // The static state is cleared while the engine still exists; the engine goes last, in the
        // reverse order of SetUp.
        LifeCycle::Reset();
        SceneUtils::Reset();
        EngineTest::TearDown();
    }
    void Name(const std::string& settings) { engine->GetResources().Register("ApplicationSettings", settings); }
};

TEST_F(LifeCycleTest, TheHooksCreateTheApplicationOnceAndForwardEachOnce) {
    Name(R"({"AppClassName": "Recording"})");
    LifeCycle::SubsystemRegistration();
    LifeCycle::AfterAssembliesLoaded();
    // The repeated hook is forwarded a second time, yet it must neither create another application
    // nor register unloading again.
    LifeCycle::AfterAssembliesLoaded();
    LifeCycle::BeforeSplashScreen();
    LifeCycle::BeforeSceneLoad();
    LifeCycle::AfterSceneLoad();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(BaseApplication::Instance(), LifeCycle::Application());
    engine->Unload();
    EXPECT_THAT(journal, ElementsAre("OnCreate", "SubsystemRegistration", "AfterAssembliesLoaded",
                                     "AfterAssembliesLoaded", "BeforeSplashScreen", "BeforeSceneLoad", "AfterSceneLoad",
                                     "OnUnloading"));  // unloading registered once
}

TEST_F(LifeCycleTest, AClassThatCannotBeMadeFailsEveryHookAndStoresNothing) {
    struct Case {
        const char* what;
        std::optional<std::string> settings;
        bool malformed;
    };
    // A missing resource, an unknown name and an absent name parse well but lead to no class, so
    // they raise BaseException. A number as the name or broken JSON fails in conversion and raises
    // ModelConvertExecption.
    const Case cases[] = {
        {"no resource: the default names no class", std::nullopt, false},
        {"an unknown name", R"({"AppClassName": "Nope"})", false},
        {"a settings object without the name", R"({})", false},
        {"a name of the wrong type", R"({"AppClassName": 3})", true},
        {"malformed text", R"({"AppClassName": )", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Destroys the old engine before the new one is built; assigning directly would let both
        // exist for a moment.
        engine = nullptr;
        engine = std::make_unique<Platform::Engine>();
        if (c.settings) {
            Name(*c.settings);
        }
        if (c.malformed) {
            EXPECT_THROW(LifeCycle::SubsystemRegistration(), ModelConvertExecption);
        } else {
            EXPECT_THROW(LifeCycle::SubsystemRegistration(), BaseException);
        }
        // The next hook tries again and fails again, which shows that the first failure left no
        // half-made application behind.
        EXPECT_THROW(LifeCycle::AfterAssembliesLoaded(), BaseException);
        EXPECT_EQ(LifeCycle::Application(), nullptr);
        EXPECT_EQ(created, 0);
    }
    // Replaces the broken settings of the last case. The next hook then succeeds, and the hooks
    // that failed earlier are not replayed into the journal.
    Name(R"({"AppClassName": "Recording"})");
    LifeCycle::BeforeSplashScreen();
    EXPECT_THAT(journal, ElementsAre("OnCreate", "BeforeSplashScreen"));
}

struct Scene : BaseScene {
    // Static so that the names survive the scene objects, which the next load destroys.
    static inline std::vector<std::string> made;
    void OnCreate() override { made.push_back(Object().Name()); }
};
struct OtherScene : BaseScene {};

TEST_F(LifeCycleTest, EveryLoadOfABoundSceneGetsAFreshObjectWithItsBehaviour) {
    Scene::made.clear();
    SceneUtils::RegisterScene<OtherScene>("ktv");
    SceneUtils::RegisterScene<Scene>("ktv");  // the later binding wins
    // Starting twice must not subscribe twice, otherwise one load would create two objects and the
    // root count below would be 2.
    SceneUtils::Start();
    SceneUtils::Start();
    engine->LoadScene("ktv");
    Step();
    auto* first = engine->FindBehaviour<Scene>();
    ASSERT_NE(first, nullptr);
    // The handle turns false once its object is destroyed. The raw pointer would be left dangling
    // by the second load, so it is not used after that.
    const auto firstRef = Platform::Ref<Scene>(first);
    EXPECT_EQ(first->Object().Name(), "ktv");
    EXPECT_EQ(engine->FindBehaviour<OtherScene>(), nullptr);

    engine->LoadScene("ktv");
    Step();
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(engine->FindBehaviours<Scene>().size(), 1U);
    EXPECT_EQ(engine->ActiveScene().RootObjects().size(), 1U);
    EXPECT_THAT(Scene::made, ElementsAre("ktv", "ktv"));

    // A scene without a binding must get no object, not even one left from the scene before.
    engine->LoadScene("Unbound");
    Step();
    EXPECT_THAT(engine->ActiveScene().RootObjects(), IsEmpty());
}

}  // namespace
}  // namespace Ulvane
