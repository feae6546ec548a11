#pragma once
#include "foundation/Character3DData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "room/api/Prop3DData.h"
#include "stage3d/avatar/ActionAnimationData.h"
#include "stage3d/avatar/Character3DAnimationManagerOf.h"
#include "stage3d/avatar/IdleAnimationManager.h"
#include "stage3d/avatar/ModelType.h"
#include "stage3d/avatar/RecvGiftAnimationManager.h"
#include "stage3d/avatar/SendGiftAnimationManager.h"
#include "stage3d/avatar/SingAnimationData.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane {

namespace Platform {
class Animator;
class SceneObject;
class TemplateFields;
}  // namespace Platform

// The component of every 3D avatar, on the root of "Prefabs_male" / "Prefabs_female": dresses
// the body from an outfit (suit and face load as parts and are bound to the body's skeleton by
// bone name), picks hair and accessory variants, shows props and plays animation states through
// its animator. Owned by its object; the slot that made it destroys it. Main thread only.
//
// Template fields (all optional): "hair", "accessories", "headProps", "neckProps",
// "leftHandProps", "rightHandProps": names of the holder objects below the avatar (defaults
// "Hair", "Accessories", "HeadProps", "NeckProps", "LeftHandProps", "RightHandProps");
// "maleController", "femaleController": lists of animator controller addresses, by index.
class Character3D : public Platform::Behaviour {
public:
    static constexpr int AnimatorSingingStateIdle = 0;
    static constexpr int AnimatorSingingStateGreeting = 1;
    static constexpr int AnimatorSingingStateFarewell = 2;
    static constexpr int AnimatorSingingStateStart = 3;
    static constexpr int AnimatorSingingStateCount = 4;

    Character3D();
    ~Character3D() override;

    void ReadFields(const Platform::TemplateFields& fields);

    // The outfit as worn, names completed; none before the first dressing.
    const std::optional<Character3DData>& Model() const { return _model; }
    // The first outfit dresses the avatar; later ones are only recorded. None removes the
    // avatar: props go, a pending gift send completes, and the object is destroyed.
    void SetModel(std::optional<Character3DData> value);
    // Changes one part to the value `clothesdata` holds for it.
    void UpdateModel(ModelType modelType, const Character3DData& clothesdata);

    // The animator on the avatar's object; null when the template has none.
    Platform::Animator* Animator() const;
    const std::vector<std::string>& MaleControllers() const { return _maleController; }
    const std::vector<std::string>& FemaleControllers() const { return _femaleController; }
    // The controller lists of an avatar built in code rather than from a template.
    void SetControllers(std::vector<std::string> male, std::vector<std::string> female) {
        _maleController = std::move(male);
        _femaleController = std::move(female);
    }

    // The loaded parts; null until they arrive.
    Platform::SceneObject* Face() const { return _face.Get(); }
    Platform::SceneObject* Suit() const { return _suit.Get(); }
    // The skeleton's root bone ("Bip001" male, "Bip002" otherwise); null before dressing.
    Platform::SceneObject* RootBone() const { return m_rootBone.Get(); }
    // The avatar's bone of that name; null (logged before dressing) when it has none.
    Platform::SceneObject* GetBoneObject(const std::string& name) const;

    // Props. An absent prop changes nothing; a prop with the empty name empties that place.
    void ShowLeftProp(const std::optional<Prop3DData>& prop);
    void ShowRightProp(const std::optional<Prop3DData>& prop);
    void ShowProps(const std::optional<Prop3DData>& left, const std::optional<Prop3DData>& right);
    void ShowNeckProp(const std::optional<Prop3DData>& prop);
    void ShowMicrophone();
    void HideProps();
    void SetGiftModel(const std::optional<Prop3DData>& prop) { ShowLeftProp(prop); }
    void ShowPickProp(const Prop3DData& prop);
    void ShowPlaceProp(const Prop3DData& prop);

    // Animations: the managers write their parameters; the controller's transitions react.
    void Sing();
    void Greeting();
    void Farewell();
    void SingIdle();
    void SetAction(int groupId, int actionId);
    void SetPrivateRoomAction(int state);
    // `completed` runs when the send's state ends or the avatar is removed; a later send that
    // replaces this one before its state ended drops it.
    void SendGift(const Prop3DData& prop, int state, std::function<void()> completed);
    void ReceiveGift(const Prop3DData& prop, int state);
    void PrivateRoomIdleType(int type);
    void SetGiftModelBlend(double giftModelBlend);
    void SetAnimatorGiftModelBlend(double giftModelBlend) { SetGiftModelBlend(giftModelBlend); }
    // The manager of the state's tag, or null.
    Character3DAnimationManager* GetAnimationManager(const Platform::AnimatorStateInfo& stateInfo) const;

    // Clip events, called by name from the animator.
    void OnGiftSendStart();
    void OnGiftSend();
    void OnGiftReceive();
    void OnGiftPick();
    void OnGiftPlace();
    void EnterAnimEnd();

    // Puts `current` and everything below it on `layer`.
    static void ChangeLayer(Platform::SceneObject& current, int layer);
    // Shows the child of `slot` named `name` and hides the others; "" or an unknown name hides all.
    static void ChangeSlotObject(Platform::SceneObject* slot, const std::string& name);

    // The managers, for the state behaviour and tests.
    Character3DAnimationManagerOf<SingAnimationData>& SingManager() { return *_singManager; }
    Character3DAnimationManagerOf<ActionAnimationData>& ActionManager() { return *_actionManager; }
    SendGiftAnimationManager& SendGiftManager() { return *_sendGiftManager; }
    RecvGiftAnimationManager& RecvGiftManager() { return *_recvGiftManager; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    enum class PartKind { Suit, Face };

    void LoadSuit(const std::string& suitName);
    void LoadFace(const std::string& faceName);
    void LoadPart(PartKind kind, std::string name);
    void PlacePart(PartKind kind, const std::string& name, Platform::SceneObject& part);
    void SetMeshBones(Platform::SceneObject& target);
    void UpdateBeardOrEyebrow(const std::string& newbeard, const std::string& neweyebrow);
    void ShowProp(Platform::SceneObject* hand, const std::optional<Prop3DData>& prop);
    void RebuildBoneIndex();
    Platform::SceneObject* Holder(const std::string& name) const;

    void OnActionAnimStart(const std::shared_ptr<ActionAnimationData>& data);
    void OnActionAnimEnd(const std::shared_ptr<ActionAnimationData>& data);
    void OnSingAnimEnd(const std::shared_ptr<SingAnimationData>& data);

    Platform::Ref<Platform::SceneObject> _face;
    Platform::Ref<Platform::SceneObject> _suit;
    std::string _hair = "Hair";
    std::string _accessories = "Accessories";
    std::string _headProps = "HeadProps";
    std::string _neckProps = "NeckProps";
    std::string _leftHandProps = "LeftHandProps";
    std::string _rightHandProps = "RightHandProps";
    std::vector<std::string> _maleController;
    std::vector<std::string> _femaleController;

    std::unique_ptr<Character3DAnimationManagerOf<ActionAnimationData>> _actionManager;
    std::unique_ptr<Character3DAnimationManagerOf<SingAnimationData>> _singManager;
    std::unique_ptr<IdleAnimationManager> _actionEmptyManager;
    std::unique_ptr<SendGiftAnimationManager> _sendGiftManager;
    std::unique_ptr<RecvGiftAnimationManager> _recvGiftManager;
    std::unique_ptr<IdleAnimationManager> _privateRoomAniMgr;
    std::unique_ptr<IdleAnimationManager> _dogAniMgr;

    glm::quat _rotation{1, 0, 0, 0};
    std::optional<Character3DData> _model;
    Platform::Ref<Platform::SceneObject> m_rootBone;
    std::map<std::string, Platform::Ref<Platform::SceneObject>, std::less<>> m_allBones;
    bool _suitRequested = false;
    bool _faceRequested = false;
    std::uint64_t _suitGeneration = 0;
    std::uint64_t _faceGeneration = 0;
};

}  // namespace Ulvane
