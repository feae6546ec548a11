/*
 * Holds the outfit being edited and keeps the avatar slot, the part lists and the saved data in
 * line with it. LoadData fetches the catalogue, then an outfit, which SetSex hands to the slot;
 * later picks change the held outfit and the avatar's clothes together. Saving chains the picture,
 * an upload token, the upload and the storing of the outfit, then closes the screen. List reloads
 * are notified after the state is set, because GetModelItems and IsSelected read it when called.
 */
#include "stage3d/editor/FacePresenter.h"

#include "foundation/AssetsPackageInfo.h"
#include "host/NativeUtils.h"
#include "platform/base/Future.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "room/api/GetDefaultCharacterDataRequest.h"
#include "room/api/GetTokenRequest.h"
#include "room/api/UpdateCharacterDataRequest.h"
#include "ui/Toast.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>
#include <utility>

namespace Ulvane {

using Platform::Log;

namespace {

// Created on first use and shared by all presenters, so an address once set also holds for editors
// opened later.
std::string& UploadAddress() {
    static std::string url;
    return url;
}

// The result points into `outfit` itself, so a caller can overwrite the part, but only while that
// outfit lives. A value outside the enum gives null.
std::string* Member(Character3DData& outfit, ModelType type) {
    switch (type) {
        case ModelType::Face:
            return &outfit.face;
        case ModelType::Hair:
            return &outfit.hair;
        case ModelType::Eyebrow:
            return &outfit.eyebrow;
        case ModelType::Beard:
            return &outfit.beard;
        case ModelType::Accessories:
            return &outfit.accessories;
        case ModelType::Suit:
            return &outfit.suit;
    }
    return nullptr;
}

// Face (0) to Suit (5) pass; a value such as −1 or 6 does not.
bool IsPart(ModelType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value <= static_cast<int>(ModelType::Suit);
}

}  // namespace

FacePresenter::FacePresenter(Platform::Ref<PlayerController> model3D, Platform::Ref<FaceScreenShot> faceScreenShot)
    : _model3D(std::move(model3D)), _faceScreenShot(std::move(faceScreenShot)) {}

std::string FacePresenter::UploadUrl() {
    // "upload" is appended without a separator, so the CDN address has to bring its own trailing
    // slash.
    return UploadAddress().empty() ? AssetsPackageInfo::CDNUrl() + "upload" : UploadAddress();
}

void FacePresenter::SetUploadUrl(std::string url) {
    UploadAddress() = std::move(url);
}

std::string FacePresenter::NewIconKey() {
    std::array<std::uint8_t, 16> bytes{};
    for (auto& byte : bytes) {
        // The upper bound is excluded, so the draw is 0 to 255 and fits the byte.
        byte = static_cast<std::uint8_t>(Platform::Random::Range(0, 256));
    }
    // Only the marker bits are overwritten, the other random bits stay: 0xAB in byte 6 becomes
    // 0x4B, and 0xFF in byte 8 becomes 0xBF.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0FU) | 0x40U);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3FU) | 0x80U);  // variant 1
    std::string text;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        // Dashes before these bytes split the 32 hex digits into groups of 8, 4, 4, 4 and 12.
        if (index == 4 || index == 6 || index == 8 || index == 10) {
            text += '-';
        }
        text += fmt::format("{:02x}", bytes[index]);
    }
    return "unity/face/icon_" + text + ".png";
}

void FacePresenter::SetCharacter3DData(Character3DData data) {
    // Copied, because `data` is moved into the load below. The outfit is kept even when the slot
    // is gone.
    _character3DData = data;
    auto* slot = _model3D.Get();
    if (slot == nullptr) {
        return;
    }
    const auto weak = std::weak_ptr<BasePresenter>(shared_from_this());
    // A load that fails or is overtaken by a newer outfit reports null, and the microphone and the
    // singing idle are then left out.
    slot->LoadModel(
        std::move(data),
        [this, weak](Platform::SceneObject* loaded) {
            const auto alive = weak.lock();
            auto* target = _model3D.Get();
            if (!alive || loaded == nullptr || target == nullptr || !_character3DData) {
                return;
            }
            target->ShowMicrophone();
            target->SingIdle();
        },
        std::nullopt, 0);
}

void FacePresenter::LoadData() {
    MainScope([this]() -> Platform::Task<> {
        const auto loading = ScopedLoadingView();
        // Both are announced although nothing has changed yet, so that observers get their
        // starting values before the catalogue and the outfit arrive.
        Sex.ForceNotify();
        Category.ForceNotify();
        try {
            if (!ModelData::Load()) {
                throw std::runtime_error("the outfit catalogue did not load");
            }
            Catalogue = ModelData::Instance();
            ReloadModelList.Notify();
            const auto answer = co_await Send<AvatarEditor::CharacterData>(GetDefaultCharacterDataRequest());
            const auto outfit = answer.Value().Data.model;
            SetSex(outfit.sex == "female" ? ModelSexType::Female : ModelSexType::Male, outfit);
        } catch (const std::exception& error) {
            Log::Warning("the avatar editor could not load: {}", error.what());
            ShowToast(std::current_exception());
        }
    });
}

void FacePresenter::SetSex(ModelSexType sex, std::optional<Character3DData> model) {
    Sex.Set(sex);
    // The category is adjusted to the new sex before anything reads the current part type from it.
    Category.Set(Category.Value().FixSex(sex));
    // Without a given outfit the catalogue's default for the sex is worn. If there is no
    // catalogue, or the sex is neither of the two, the present outfit stays and only the list
    // reloads.
    if (!model) {
        if ((sex != ModelSexType::Male && sex != ModelSexType::Female) || !Catalogue) {
            ReloadModelList.Notify();
            return;
        }
        model = (sex == ModelSexType::Male ? Catalogue->male : Catalogue->female).default_model;
    }
    SetCharacter3DData(std::move(*model));
    ReloadModelList.Notify();
}

void FacePresenter::SetCategoryType(ModelCategoryType categoryType) {
    auto category = Category.Value();
    category.CategoryType = categoryType;
    Category.Set(category);
    ReloadModelList.Notify();
}

void FacePresenter::SetModelType(ModelType modelType) {
    auto category = Category.Value();
    category.SetCurrentModelType(modelType);
    Category.Set(category);
    ReloadModelList.Notify();
}

List<ModelItem> FacePresenter::GetModelItems() const {
    const auto type = Category.Value().CurrentModelType();
    if (!Catalogue || !IsPart(type)) {
        return {};
    }
    // Any sex other than Male reads the female lists.
    const auto& model = Sex.Value() == ModelSexType::Male ? Catalogue->male : Catalogue->female;
    switch (type) {
        case ModelType::Face:
            return model.face;
        case ModelType::Hair:
            return model.hair;
        case ModelType::Eyebrow:
            return model.eyebrow;
        case ModelType::Beard:
            return model.beard;
        case ModelType::Accessories:
            return model.accessories;
        case ModelType::Suit:
            return model.suit;
    }
    return {};
}

bool FacePresenter::IsSelected(const ModelItem& modelItem) const {
    if (!_character3DData) {
        return false;
    }
    // Member() needs an outfit it may change, so this const method compares on a copy.
    auto outfit = *_character3DData;
    const auto* member = Member(outfit, Category.Value().CurrentModelType());
    return member != nullptr && *member == modelItem.model;
}

void FacePresenter::SelectedItem(const ModelItem& modelItem) {
    // Picks are dropped, not queued, for ClickGuardSeconds after an accepted one, and likewise
    // before an outfit is set or once the screen is closing.
    if (_isItemSelect || !_character3DData || _closing) {
        return;
    }
    _isItemSelect = true;
    _lifetime.Start([this]() -> Platform::Task<> {
        co_await Platform::Delay(ClickGuardSeconds);
        _isItemSelect = false;
    });
    const auto type = Category.Value().CurrentModelType();
    // The edited copy goes both into `_character3DData` and to the slot, so that what is saved
    // later matches what the avatar wears.
    auto outfit = *_character3DData;
    if (auto* member = Member(outfit, type)) {
        *member = modelItem.model;
        _character3DData = outfit;
    }
    if (auto* slot = _model3D.Get()) {
        slot->ChangeClothes(type, outfit);
    }
    ReloadModelList.Notify();
}

void FacePresenter::SaveCharacter() {
    if (_closing) {
        return;
    }
    auto* camera = _faceScreenShot.Get();
    if (camera == nullptr) {
        Log::Warning("the avatar editor has no camera to take the picture");
        return;
    }
    // Stays up across the picture, the upload and the storing; UpdateCharacter takes it down
    // whether they succeed or fail.
    ShowLoadingView();
    const auto weak = std::weak_ptr<BasePresenter>(shared_from_this());
    camera->GetScreenShot([this, weak](std::vector<std::uint8_t> png) {
        // The picture may arrive after the presenter is gone; `this` is used only if the weak
        // pointer still locks.
        if (weak.lock()) {
            UpdateCharacter(std::move(png));
        }
    });
}

void FacePresenter::UpdateCharacter(std::vector<std::uint8_t> data) {
    MainScope([this, data = std::move(data)]() -> Platform::Task<> {
        try {
            // One key serves the whole save: the token is requested for it, the picture is
            // uploaded under it, and it is stored as the outfit's icon.
            const auto key = NewIconKey();
            const auto token = co_await Send<GetTokenResponse>(GetTokenRequest(key));
            if (data.empty()) {
                throw std::runtime_error("上传失败:no picture");
            }
            const auto uploaded = co_await _upload.Upload({.url = UploadUrl(),
                                                           .token = token.Value().Data.token,
                                                           .key = key,
                                                           .data = std::string(data.begin(), data.end()),
                                                           .contentType = "image/png"});
            // A failed request is reported with its error text, any other answer than 200 with its
            // body.
            if (uploaded.status != 200) {
                throw std::runtime_error("上传失败:" + (uploaded.Failed() ? uploaded.error : uploaded.body));
            }
            if (!_character3DData) {
                throw std::runtime_error("");
            }
            const auto stored = co_await Send<EmptyModel>(
                UpdateCharacterDataRequest(AvatarEditor::CharacterData{.model = *_character3DData, .icon = key}));
            // Called for its check alone: a failed answer throws here and skips the success path
            // below.
            stored.Value();
            // The work is done: the overlay goes before the toast, which would show on its card.
            _closing = true;
            HideLoadingView();
            Toast::Show("保存成功", Toast::Duration::Short);
            // Gives the toast time on screen before the editor closes; `_closing` turns away picks
            // and further saves in the meantime.
            co_await Platform::Delay(CloseDelaySeconds);
            NativeUtils::Close();
        } catch (const std::exception&) {
            Toast::Show(std::current_exception(), Toast::Duration::Short);
        }
        // Takes the overlay down after a failure; on success it has already gone.
        HideLoadingView();
    });
}

}  // namespace Ulvane
