/*
 * Runs one avatar: dresses it from an outfit record, switches its props and drives its animator
 * through one manager per kind of state. SetModel indexes the skeleton, records the outfit and
 * asks for suit and face, which arrive later in PlacePart and are tied to the indexed bones. Hair,
 * accessories and props are children already present, switched on and off by name. Animation
 * requests go to the managers made in OnCreate, so they must not come earlier; messages and end
 * callbacks lead back into this class.
 */
#include "stage3d/avatar/Character3D.h"

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/TemplateFields.h"
#include "room/core/Action3DInfo.h"
#include "stage3d/avatar/AvatarAssets.h"
#include "stage3d/avatar/AvatarLayers.h"
#include "stage3d/avatar/AvatarNames.h"
#include "stage3d/avatar/Character3DRoom.h"

#include <utility>

namespace Ulvane {

using Platform::Log;
using Platform::SceneObject;

namespace {

// Searches depth first in child order, so of two objects with the same name the one in the earlier
// branch wins. The root itself is never returned, and an object being destroyed is skipped with
// everything below it.
SceneObject* FindDescendant(SceneObject& root, std::string_view name) {
    for (std::size_t index = 0; index < root.ChildCount(); ++index) {
        auto& child = root.Child(index);
        if (child.IsDestroying()) {
            continue;
        }
        if (child.Name() == name) {
            return &child;
        }
        if (auto* found = FindDescendant(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// A path below `root`, ignoring objects on their way out; nullptr for an empty path.
SceneObject* FindPath(SceneObject* root, std::string_view path) {
    if (root == nullptr || path.empty()) {
        return nullptr;
    }
    auto* found = root->FindChild(path);
    return found != nullptr && !found->IsDestroying() ? found : nullptr;
}

void CollectSkins(SceneObject& object, std::vector<Platform::SkinnedMeshRenderer*>& skins) {
    for (auto* skin : object.GetBehaviours<Platform::SkinnedMeshRenderer>()) {
        skins.push_back(skin);
    }
    for (std::size_t index = 0; index < object.ChildCount(); ++index) {
        CollectSkins(object.Child(index), skins);
    }
}

// Destroys `object` and takes it out of sight and of name lookups at once.
void DestroyNow(SceneObject& object) {
    object.SetActive(false);
    object.Destroy();
}

// Any sex text other than "male" leads to "Bip002", the same split AvatarNames makes when it
// completes suit names.
std::string RootBoneName(const std::string& sex) {
    return sex == "male" ? "Bip001" : "Bip002";
}

}  // namespace

Character3D::Character3D() = default;
Character3D::~Character3D() = default;

// A holder name passes its present value along as the fallback, while the two controller lists are
// assigned from the template without one.
void Character3D::ReadFields(const Platform::TemplateFields& fields) {
    _hair = fields.String("hair", _hair);
    _accessories = fields.String("accessories", _accessories);
    _headProps = fields.String("headProps", _headProps);
    _neckProps = fields.String("neckProps", _neckProps);
    _leftHandProps = fields.String("leftHandProps", _leftHandProps);
    _rightHandProps = fields.String("rightHandProps", _rightHandProps);
    _maleController = fields.Strings("maleController");
    _femaleController = fields.Strings("femaleController");
}

// Makes the managers and hooks up the animation messages. The callbacks capture this, which holds
// because the avatar owns the managers and they end with it. A manager without a start callback
// gets nullptr in its place.
void Character3D::OnCreate() {
    _rotation = GetTransform().Rotation();
    using ActionManager = Character3DAnimationManagerOf<ActionAnimationData>;
    using SingManager = Character3DAnimationManagerOf<SingAnimationData>;
    _actionManager = std::make_unique<ActionManager>(
        *this, "action_state",
        [this](Character3DAnimationManager&, const std::shared_ptr<ActionAnimationData>& data) {
            OnActionAnimStart(data);
        },
        [this](Character3DAnimationManager&, const std::shared_ptr<ActionAnimationData>& data) {
            OnActionAnimEnd(data);
        });
    _singManager = std::make_unique<SingManager>(
        *this, "singing_state", nullptr,
        [this](Character3DAnimationManager&, const std::shared_ptr<SingAnimationData>& data) { OnSingAnimEnd(data); });
    _actionEmptyManager = std::make_unique<IdleAnimationManager>(*this, 1, 3);
    _sendGiftManager = std::make_unique<SendGiftAnimationManager>(
        *this, "state", nullptr,
        [](Character3DAnimationManager& manager, const std::shared_ptr<SendGiftAnimationData>& data) {
            // The parameter goes back to 0 before the completion runs, so a completion that starts
            // the next gift does not have its state overwritten by this reset.
            manager.SetState(0);
            // A copy is called, so the function stays alive even if the completion leads to the
            // request being released.
            if (const auto completed = data->Completed) {
                completed();
            }
        });
    _recvGiftManager = std::make_unique<RecvGiftAnimationManager>(
        *this, "gift_state", nullptr,
        [](Character3DAnimationManager& manager, const std::shared_ptr<RecvGiftAnimationData>&) {
            manager.SetState(0);
        });
    _privateRoomAniMgr = std::make_unique<IdleAnimationManager>(*this, 0, 2);
    _dogAniMgr = std::make_unique<IdleAnimationManager>(*this, 0, 2);

    // The text a message carries is dropped; the handlers need nothing but the fact that the
    // moment was reached.
    AddMessageHandler("OnGiftSendStart", [this](const std::string&) { OnGiftSendStart(); });
    AddMessageHandler("OnGiftSend", [this](const std::string&) { OnGiftSend(); });
    AddMessageHandler("OnGiftReceive", [this](const std::string&) { OnGiftReceive(); });
    AddMessageHandler("OnGiftPick", [this](const std::string&) { OnGiftPick(); });
    AddMessageHandler("OnGiftPlace", [this](const std::string&) { OnGiftPlace(); });
    AddMessageHandler("EnterAnimEnd", [this](const std::string&) { EnterAnimEnd(); });
}

void Character3D::OnDestroy() {
    m_allBones.clear();
}

// Looked up on each call and null on an object without an animator, so the result has to be
// tested, as SetGiftModelBlend does.
Platform::Animator* Character3D::Animator() const {
    return Object().GetBehaviour<Platform::Animator>();
}

// Walks the whole tree on each call instead of caching the holder. It gives null when the template
// has no such object; ChangeSlotObject, ShowProp and FindPath accept that and do nothing.
SceneObject* Character3D::Holder(const std::string& name) const {
    return FindDescendant(Object(), name);
}

// ---- dressing

void Character3D::SetModel(std::optional<Character3DData> value) {
    // No outfit means the avatar leaves: its hands are emptied, the gift being sent is told to
    // finish, and then the object is destroyed. The manager is tested because it does not exist
    // before OnCreate.
    if (!value) {
        HideProps();
        if (_sendGiftManager) {
            _sendGiftManager->finishSendAnimation();
        }
        Object().Destroy();
        return;
    }
    // Once dressed, the avatar takes a new outfit as a record only and is made active; no part is
    // loaded on this path. UpdateModel is what changes single parts.
    if (_model) {
        _model = std::move(value);
        Object().SetActive(true);
        return;
    }
    // Placed in its slot by now: actions turn it back to this.
    _rotation = GetTransform().Rotation();
    // The skeleton is found and indexed before the first part is requested, because SetMeshBones
    // looks bones up by name when a part arrives.
    m_rootBone = Object().FindChild(RootBoneName(value->sex));
    RebuildBoneIndex();
    const auto faceName = AvatarNames::GetModelFaceName(value->sex, value->face, value->suit);
    const auto suitName = AvatarNames::GetModelSuitName(value->sex, value->suit);
    // A copy with completed names: a female "suit54" is recorded as "suit54_1_0_3", and her hair
    // as "hair10" whatever the outfit asked for.
    auto worn = *value;
    worn.face = faceName;
    worn.suit = suitName;
    worn.hair = AvatarNames::GetHairBySuit(suitName, worn.hair, worn.sex);
    // Recorded before any part can arrive: arrivals copy it and binding reads its sex.
    _model = worn;
    LoadSuit(suitName);
    // A face name that was full already may belong to another suit's variant, so it is fitted once
    // more: male "face1_1_1" with "suit3_1_1_2" loads "face1_1_2". PlacePart then puts that name
    // into the record.
    LoadFace(AvatarNames::GetFaceBySuit(worn.sex, faceName, suitName));
    ChangeSlotObject(Holder(_accessories), worn.accessories);
    ChangeSlotObject(Holder(_hair), worn.hair);
    Object().SetActive(true);
}

// Lists the root bone and the bones below it by name. An inactive or dying bone is left out with
// its whole branch, the last one visited wins when names repeat, and without a root the index
// stays empty.
void Character3D::RebuildBoneIndex() {
    m_allBones.clear();
    auto* root = m_rootBone.Get();
    if (root == nullptr) {
        return;
    }
    // A lambda cannot name itself, so it receives itself as the first argument in order to
    // recurse.
    const auto add = [this](auto& self, SceneObject& bone) -> void {
        if (!bone.ActiveSelf() || bone.IsDestroying()) {
            return;
        }
        m_allBones[bone.Name()] = Platform::Ref<SceneObject>(bone);
        for (std::size_t index = 0; index < bone.ChildCount(); ++index) {
            self(self, bone.Child(index));
        }
    };
    add(add, *root);
}

// Null when the index has no such bone. The error is logged only when there is no root bone
// either, which is the case before SetModel has found the skeleton.
SceneObject* Character3D::GetBoneObject(const std::string& name) const {
    if (const auto found = m_allBones.find(name); found != m_allBones.end()) {
        return found->second.Get();
    }
    if (!m_rootBone) {
        Log::Error("还未设置根节点");
    }
    return nullptr;
}

// Changes one category of the outfit. Face and suit are loaded and appear later, hair and
// accessories switch at once, and beard and eyebrow replace materials on the face already worn.
// Face and suit names reach the record in PlacePart, when the part is there.
void Character3D::UpdateModel(ModelType modelType, const Character3DData& clothesdata) {
    switch (modelType) {
        case ModelType::Face:
            LoadFace(AvatarNames::GetModelFaceName(clothesdata.sex, clothesdata.face, clothesdata.suit));
            break;
        case ModelType::Hair:
            ChangeSlotObject(Holder(_hair), clothesdata.hair);
            break;
        case ModelType::Eyebrow:
            // The empty argument marks the half that stays as it is.
            UpdateBeardOrEyebrow("", clothesdata.eyebrow);
            break;
        case ModelType::Beard:
            UpdateBeardOrEyebrow(clothesdata.beard, "");
            break;
        case ModelType::Accessories:
            ChangeSlotObject(Holder(_accessories), clothesdata.accessories);
            break;
        case ModelType::Suit: {
            // The suit name is used as it stands, for the asset address and for the face, so it
            // has to be the full form with four fields, such as "suit3_1_1_2".
            LoadSuit(clothesdata.suit);
            const auto face = AvatarNames::GetFaceBySuit(clothesdata.sex, clothesdata.face, clothesdata.suit);
            // PlacePart names a part after its asset, so the object's name tells which face is
            // worn and the same face is not loaded again.
            if (_face.Get() == nullptr || _face->Name() != face) {
                LoadFace(face);
            }
            const auto hair = AvatarNames::GetHairBySuit(clothesdata.suit, clothesdata.hair, clothesdata.sex);
            ChangeSlotObject(Holder(_hair), hair);
            // The suit may bring its own hair, so the record takes the hair chosen here and not
            // the one in the request.
            if (_model) {
                _model->hair = hair;
            }
            break;
        }
    }
}

void Character3D::LoadSuit(const std::string& suitName) {
    LoadPart(PartKind::Suit, suitName);
}

void Character3D::LoadFace(const std::string& faceName) {
    LoadPart(PartKind::Face, faceName);
}

// Asks for a part and returns at once; the task places it when it arrives. If the load fails, a
// warning is logged and a part placed earlier stays on, since PlacePart is what removes it.
void Character3D::LoadPart(PartKind kind, std::string name) {
    const bool suit = kind == PartKind::Suit;
    // True for the first request of a kind: nothing is worn and nothing has been asked for. Direct
    // children alone are searched, and the first live one whose name contains the word is removed.
    if ((suit ? _suit : _face).Get() == nullptr && !(suit ? _suitRequested : _faceRequested)) {
        // The template's stand-in part goes before the first real one is asked for.
        const std::string_view placeholder = suit ? "suit" : "face";
        for (std::size_t index = 0; index < Object().ChildCount(); ++index) {
            auto& child = Object().Child(index);
            if (!child.IsDestroying() && child.Name().find(placeholder) != std::string::npos) {
                DestroyNow(child);
                break;
            }
        }
    }
    (suit ? _suitRequested : _faceRequested) = true;
    // The latest request of a kind wins, whichever arrives last.
    const auto generation = ++(suit ? _suitGeneration : _faceGeneration);
    // Suits have a source of their own. "suit3_1_1_2" is requested as "Suit_suit3_1_1_2" from it,
    // and "face1_1_2" as "Prefabs_face1_1_2" from the default one.
    const auto source = suit ? AvatarAssets::Source::Suit : AvatarAssets::Source::Default;
    const auto address = (suit ? "Suit_" : "Prefabs_") + name;
    // Name, address and generation are captured by value because LoadPart has returned by the time
    // the template arrives.
    GetLifetime().Start([this, kind, name, generation, source, address]() -> Platform::Task<> {
        Platform::Ref<SceneObject> loaded;
        try {
            loaded = co_await AvatarAssets::Current().Instantiate(source, address);
        } catch (const std::exception& error) {
            Log::Warning("avatar part \"{}\" did not load: {}", address, error.what());
            co_return;
        }
        auto* part = loaded.Get();
        if (part == nullptr) {
            co_return;
        }
        // The template arrives as a root of the scene and not as a child, so it would not go away
        // with the avatar and has to be destroyed by itself.
        if (Object().IsDestroying()) {
            Log::Warning("对象加载异常");
            part->Destroy();
            co_return;
        }
        // Two suits requested in turn get generations 1 and 2. If the first arrives after the
        // second request, 1 no longer equals 2 and it is destroyed, whether or not the second is
        // there yet. Suits and faces count separately, so a new face does not cancel a suit on its
        // way.
        if (generation != (kind == PartKind::Suit ? _suitGeneration : _faceGeneration)) {
            DestroyNow(*part);
            co_return;
        }
        PlacePart(kind, name, *part);
    });
}

// Hangs an arrived part on the avatar and makes it the one worn. Position and rotation are reset
// relative to the avatar, while the template's own scale is not touched.
void Character3D::PlacePart(PartKind kind, const std::string& name, SceneObject& part) {
    part.SetParent(&Object(), false);
    part.GetTransform().SetLocalPosition(glm::vec3(0));
    part.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    ChangeLayer(part, AvatarLayers::Player);
    SetMeshBones(part);
    part.SetName(name);
    auto& slot = kind == PartKind::Suit ? _suit : _face;
    // The old part goes only after the new one is bound, so the avatar is not left without one
    // while a load is running. The second test keeps a part from destroying itself.
    if (auto* previous = slot.Get(); previous != nullptr && previous != &part) {
        DestroyNow(*previous);
    }
    slot = Platform::Ref<SceneObject>(part);
    if (_model) {
        (kind == PartKind::Suit ? _model->suit : _model->face) = name;
    }
}

// Moves the skins of a part from the skeleton it was built with to the avatar's bones of the same
// names, so that the part follows the avatar's animation. The index must be filled before,
// otherwise the lookups find no bones.
void Character3D::SetMeshBones(SceneObject& target) {
    std::vector<Platform::SkinnedMeshRenderer*> skins;
    CollectSkins(target, skins);
    for (auto* skin : skins) {
        const auto bones = skin->Bones();
        if (!bones.empty() && bones.front().Get() != nullptr) {
            auto* root = GetBoneObject(bones.front()->Name());
            if (root != nullptr && bones.front().Get() == root) {
                return;  // bound already
            }
        }
        // Bones are replaced position by position, because the vertices of a skinned mesh refer to
        // their bones by index. An empty entry is logged and keeps its place.
        for (std::size_t index = 0; index < bones.size(); ++index) {
            auto* bone = bones[index].Get();
            if (bone == nullptr) {
                Log::Warning("{}  {}", skin->Object().Name(), index);
                continue;
            }
            skin->SetBone(index, GetBoneObject(bone->Name()));
        }
    }
    if (_model) {
        // Comes after the rebinding, which reads the bone names from this copy of the skeleton.
        // With the skins on the avatar's bones, the copy is no longer needed.
        if (auto* copy = target.FindChild(RootBoneName(_model->sex)); copy != nullptr) {
            DestroyNow(*copy);
        }
    }
}

// Works on the worn face by position: its first child is the head, and the head's first child
// carries the eyebrow. Nothing happens until a face with children has arrived. An empty name, or a
// material that does not load, leaves that half unchanged.
void Character3D::UpdateBeardOrEyebrow(const std::string& newbeard, const std::string& neweyebrow) {
    auto* face = _face.Get();
    if (face == nullptr || face->ChildCount() == 0) {
        return;
    }
    auto& head = face->Child(0);
    if (!newbeard.empty()) {
        auto* renderer = head.GetBehaviour<Platform::MeshRenderer>();
        const auto material = AvatarAssets::Current().LoadMaterial("Materials_" + newbeard);
        if (renderer != nullptr && material) {
            // The beard is the second material of the head. The first is carried over, so a list
            // of head and old beard becomes head and new beard; without any material a null fills
            // the first place and the beard still lands second.
            const auto& current = renderer->Materials();
            renderer->SetMaterials({current.empty() ? nullptr : current.front(), material});
        }
    }
    if (!neweyebrow.empty() && head.ChildCount() > 0) {
        auto* renderer = head.Child(0).GetBehaviour<Platform::MeshRenderer>();
        const auto material = AvatarAssets::Current().LoadMaterial("Materials_" + neweyebrow);
        if (renderer != nullptr && material) {
            renderer->SetMaterials({material});
        }
    }
}

// Switches on the children called `name` and switches off the others. An empty name, or one that
// no child has, therefore clears the slot.
void Character3D::ChangeSlotObject(SceneObject* slot, const std::string& name) {
    if (slot == nullptr) {
        return;
    }
    for (std::size_t index = 0; index < slot->ChildCount(); ++index) {
        auto& child = slot->Child(index);
        child.SetActive(!name.empty() && child.Name() == name);
    }
}

// Covers the whole tree below the object, because a camera picks by the layer of the object drawn
// and not by that of its parent.
void Character3D::ChangeLayer(SceneObject& current, int layer) {
    for (std::size_t index = 0; index < current.ChildCount(); ++index) {
        ChangeLayer(current.Child(index), layer);
    }
    current.SetLayer(layer);
}

// ---- props

void Character3D::ShowProp(SceneObject* hand, const std::optional<Prop3DData>& prop) {
    // Three requests have to be told apart: no prop leaves the hand as it is, a prop with an empty
    // name hides the whole hand, and a named prop shows the matching child and hides its siblings.
    if (!prop || hand == nullptr) {
        return;
    }
    if (prop->name.empty()) {
        hand->SetActive(false);
        return;
    }
    for (std::size_t index = 0; index < hand->ChildCount(); ++index) {
        auto& child = hand->Child(index);
        const bool match = child.Name() == prop->name;
        child.SetActive(match);
        // Materials go to the matching child alone, and a prop without a list keeps the ones it
        // has.
        if (!match || !prop->materials || prop->materials->empty()) {
            continue;
        }
        std::vector<std::shared_ptr<const Platform::Material>> materials;
        // All or nothing: if one material does not load, the list is emptied and the renderer
        // keeps its own. Leaving one out would move those after it to the wrong places.
        for (const auto& name : *prop->materials) {
            auto material = AvatarAssets::Current().LoadMaterial(name);
            if (!material) {
                materials.clear();
                break;
            }
            materials.push_back(std::move(material));
        }
        if (auto* renderer = child.GetBehaviour<Platform::MeshRenderer>(); renderer != nullptr && !materials.empty()) {
            renderer->SetMaterials(std::move(materials));
        }
    }
    // An earlier request with an empty name may have hidden the hand itself, so showing the child
    // would not be enough.
    hand->SetActive(true);
}

// Sends some left props elsewhere: "huangguan_02" to the head holder, "xianglian_01" and
// "lingdaijia_01" to the neck holder. Other names go to the left hand.
void Character3D::ShowLeftProp(const std::optional<Prop3DData>& prop) {
    if (!prop) {
        return;
    }
    if (prop->name == "huangguan_02") {
        if (auto* head = Holder(_headProps)) {
            for (std::size_t index = 0; index < head->ChildCount(); ++index) {
                auto& child = head->Child(index);
                // Both "huangguan_02" and "hair5" are switched on here, and the holder's other
                // children go off.
                child.SetActive(child.Name() == prop->name || child.Name() == "hair5");
            }
        }
    } else if (prop->name == "xianglian_01") {
        ShowNeckProp(prop);
    } else if (prop->name == "lingdaijia_01") {
        // This child sits below "lingdai_01" and shows only while that one is active too;
        // ReceiveGift switches the parent on for state 14.
        if (auto* clip = FindPath(Holder(_neckProps), "lingdai_01/lingdaijia_01")) {
            clip->SetActive(true);
        }
    } else {
        ShowProp(Holder(_leftHandProps), prop);
    }
}

void Character3D::ShowRightProp(const std::optional<Prop3DData>& prop) {
    // Returning here leaves the right hand as it is, whereas ShowProp would hide the children that
    // do not match.
    if (!prop || prop->name == "lingdaijia_01") {
        return;
    }
    ShowProp(Holder(_rightHandProps), prop);
}

// Goes straight to the two hands, without the special names that ShowLeftProp and ShowRightProp
// look for.
void Character3D::ShowProps(const std::optional<Prop3DData>& left, const std::optional<Prop3DData>& right) {
    ShowProp(Holder(_leftHandProps), left);
    ShowProp(Holder(_rightHandProps), right);
}

// Switches the named path on and nothing off, so neck props add up, unlike the props in a hand.
void Character3D::ShowNeckProp(const std::optional<Prop3DData>& prop) {
    if (!prop) {
        return;
    }
    if (auto* found = FindPath(Holder(_neckProps), prop->name)) {
        found->SetActive(true);
    }
}

void Character3D::ShowMicrophone() {
    ShowProp(Holder(_rightHandProps), Prop3DData{.name = "huatong_01"});
}

void Character3D::HideProps() {
    // A default prop has an empty name, which ShowProp takes as hiding the hand; std::nullopt
    // would change nothing. Head and neck holders are not touched.
    ShowProps(Prop3DData{}, Prop3DData{});
}

// Makes an object pass from the left hand to the right: the `pick` path appears on the right while
// "lingdaijia_01" inside "shoushihe_01" disappears on the left. A prop without `pick` gives an
// empty path, which finds nothing.
void Character3D::ShowPickProp(const Prop3DData& prop) {
    if (auto* picked = FindPath(Holder(_rightHandProps), prop.pick.value_or(""))) {
        picked->SetActive(true);
    }
    if (auto* clip = FindPath(Holder(_leftHandProps), "shoushihe_01/lingdaijia_01")) {
        clip->SetActive(false);
    }
}

// Hands an object over to the room: it disappears from the left hand and the room shows furniture
// of the same name. The room is told even when the hand has no such child, but not when the left
// holder itself is missing.
void Character3D::ShowPlaceProp(const Prop3DData& prop) {
    auto* left = Holder(_leftHandProps);
    if (left == nullptr) {
        return;
    }
    const auto place = prop.place.value_or("");
    if (auto* placed = FindPath(left, place)) {
        placed->SetActive(false);
    }
    if (auto* room = Character3DRoom::Current()) {
        room->ShowFurniture(place);
    }
}

// ---- animations

void Character3D::Sing() {
    // One call keeps the avatar singing: when this state ends, OnSingAnimEnd starts another
    // singing state, and so on until a different request comes.
    _singManager->StartAnimation(std::make_shared<SingAnimationData>(AnimatorSingingStateStart));
}

void Character3D::Greeting() {
    _singManager->StartAnimation(std::make_shared<SingAnimationData>(AnimatorSingingStateGreeting));
}

// Ends with the avatar's removal, since OnSingAnimEnd answers the end of this state with
// SetModel(std::nullopt).
void Character3D::Farewell() {
    _singManager->StartAnimation(std::make_shared<SingAnimationData>(AnimatorSingingStateFarewell));
}

void Character3D::SingIdle() {
    _singManager->StartAnimation(std::make_shared<SingAnimationData>(AnimatorSingingStateIdle));
}

// A catalogue not loaded, an unknown group or an unknown action changes nothing. The group's
// `like` flag travels with the request because OnActionAnimEnd needs it when the action is over.
void Character3D::SetAction(int groupId, int actionId) {
    const auto catalogue = Action3DInfo::Instance();
    if (!catalogue) {
        return;
    }
    const auto group = catalogue->GetActionGroup(groupId);
    if (!group) {
        return;
    }
    if (auto action = group->GetAction3DData(actionId)) {
        _actionManager->StartAnimation(std::make_shared<ActionAnimationData>(std::move(*action), group->like));
    }
}

// Writes through the manager of the "action_empty" states and not through _privateRoomAniMgr,
// which PrivateRoomIdleType sets.
void Character3D::SetPrivateRoomAction(int state) {
    _actionEmptyManager->SetState(state);
}

// The completion is stored with the request and run by the end callback from OnCreate, after the
// state has gone back to 0.
void Character3D::SendGift(const Prop3DData& prop, int state, std::function<void()> completed) {
    _sendGiftManager->StartAnimation(std::make_shared<SendGiftAnimationData>(prop, state, std::move(completed)));
    // State 16 gets its left-hand prop at once, without waiting for the animator to enter the
    // state; ShowPickProp reaches into this same prop.
    if (state == 16) {
        ShowProp(Holder(_leftHandProps), Prop3DData{.name = "shoushihe_01"});
    }
}

void Character3D::ReceiveGift(const Prop3DData& prop, int state) {
    _recvGiftManager->StartAnimation(std::make_shared<RecvGiftAnimationData>(prop, state));
    // As in SendGift, these props appear with the request itself and not when the state is
    // entered.
    if (state == 17) {
        ShowMicrophone();
    } else if (state == 14) {
        ShowNeckProp(Prop3DData{.name = "lingdai_01"});
    }
}

void Character3D::PrivateRoomIdleType(int type) {
    _privateRoomAniMgr->InitType(type);
}

void Character3D::SetGiftModelBlend(double giftModelBlend) {
    if (auto* animator = Animator()) {
        animator->SetFloat("gift_model_blend", giftModelBlend);
    }
}

// Tells by its tag which manager a state belongs to. A state with none of these tags gives null,
// so the caller has to test the result. A new kind of state needs both a manager in OnCreate and a
// tag here.
Character3DAnimationManager* Character3D::GetAnimationManager(const Platform::AnimatorStateInfo& stateInfo) const {
    if (stateInfo.IsTag("action")) {
        return _actionManager.get();
    }
    if (stateInfo.IsTag("action_empty")) {
        return _actionEmptyManager.get();
    }
    if (stateInfo.IsTag("singing")) {
        return _singManager.get();
    }
    if (stateInfo.IsTag("send_gift")) {
        return _sendGiftManager.get();
    }
    if (stateInfo.IsTag("recv_gift")) {
        return _recvGiftManager.get();
    }
    if (stateInfo.IsTag("private_idle")) {
        return _privateRoomAniMgr.get();
    }
    if (stateInfo.IsTag("dog")) {
        return _dogAniMgr.get();
    }
    return nullptr;
}

// Turns the avatar back to the rotation SetModel noted in its slot, so an action starts from there
// even if the avatar has been turned since.
void Character3D::OnActionAnimStart(const std::shared_ptr<ActionAnimationData>& /*data*/) {
    GetTransform().SetRotation(_rotation);
}

void Character3D::OnActionAnimEnd(const std::shared_ptr<ActionAnimationData>& data) {
    // Without the flag, the action's parameter and the props stay as they are after the end.
    if (!data->Like) {
        return;
    }
    _actionEmptyManager->SetState(0);
    _actionManager->SetState(0);
    HideProps();
}

// Decides what follows a finished singing state: a greeting leads to idle, a farewell to the
// avatar's removal, and a singing state to another one. An ended value outside these cases starts
// nothing.
void Character3D::OnSingAnimEnd(const std::shared_ptr<SingAnimationData>& data) {
    const int ended = data->StateValue();
    if (ended == AnimatorSingingStateGreeting) {
        _singManager->SetState(AnimatorSingingStateIdle);
    } else if (ended == AnimatorSingingStateFarewell) {
        // Written first, while the avatar is still whole; the next call destroys its object.
        _singManager->SetState(AnimatorSingingStateIdle);
        SetModel(std::nullopt);
    } else if (ended >= AnimatorSingingStateStart && ended < AnimatorSingingStateStart + AnimatorSingingStateCount) {
        // Draws until the result differs, so the same state does not play twice in a row; with
        // three states the choice is between the other two. The loop needs a count of at least 2
        // to come to an end.
        int next = ended;
        while (next == ended) {
            next = Platform::Random::Range(AnimatorSingingStateStart,
                                           AnimatorSingingStateStart + AnimatorSingingStateCount);
        }
        _singManager->StartAnimation(std::make_shared<SingAnimationData>(next));
    }
}

// The gift messages are only passed on: send start, send, pick and place go to the sending
// manager, receive goes to the receiving one.
void Character3D::OnGiftSendStart() {
    _sendGiftManager->OnGiftSendStart();
}

void Character3D::OnGiftSend() {
    _sendGiftManager->OnGiftSend();
}

void Character3D::OnGiftReceive() {
    _recvGiftManager->OnGiftReceive();
}

void Character3D::OnGiftPick() {
    _sendGiftManager->OnPickGift();
}

void Character3D::OnGiftPlace() {
    _sendGiftManager->OnPlaceGift();
}

// The end of the entrance concerns the room and not the avatar. The room is looked up at that
// moment, and without a current one the message has no effect.
void Character3D::EnterAnimEnd() {
    if (auto* room = Character3DRoom::Current()) {
        room->EnterAnimEnd();
    }
}

}  // namespace Ulvane
