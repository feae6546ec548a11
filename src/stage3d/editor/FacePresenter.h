#pragma once
#include "foundation/Character3DData.h"
#include "platform/base/Lifetime.h"
#include "platform/engine/Ref.h"
#include "platform/storage/UploadClient.h"
#include "stage3d/ModelData.h"
#include "stage3d/ModelItem.h"
#include "stage3d/avatar/PlayerController.h"
#include "stage3d/editor/FaceScreenShot.h"
#include "stage3d/editor/ModelCategory.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/Event.h"
#include "ui/LiveData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane {

// The avatar editor's state and work: the catalogue, the outfit being edited, the shown sex and
// category, part choices on the avatar slot, and saving with a picture of the face. Holds the
// slot and the camera's picture taker weakly. Main thread only.
class FacePresenter : public BaseNoneArgumentsPresenter {
public:
    static constexpr double ClickGuardSeconds = 0.5;
    static constexpr double CloseDelaySeconds = 1.0;

    FacePresenter(Platform::Ref<PlayerController> model3D, Platform::Ref<FaceScreenShot> faceScreenShot);

    std::shared_ptr<const ModelData> Catalogue;
    LiveData<ModelSexType> Sex{ModelSexType::Male};
    LiveData<ModelCategory> Category;
    Event ReloadModelList;

    // The outfit being edited; none until loaded.
    const std::optional<Character3DData>& GetCharacter3DData() const { return _character3DData; }
    // Stores `data` and puts it on the avatar; the avatar shows its microphone and idles once there.
    void SetCharacter3DData(Character3DData data);

    // The catalogue and the user's outfit, behind the loading overlay.
    void LoadData();
    // Shows `sex`, wearing `model` or else that sex's default outfit.
    void SetSex(ModelSexType sex, std::optional<Character3DData> model);
    void SetCategoryType(ModelCategoryType categoryType);
    void SetModelType(ModelType modelType);
    List<ModelItem> GetModelItems() const;
    bool IsSelected(const ModelItem& modelItem) const;
    // Puts the part on the avatar; clicks within half a second of the last accepted one are dropped.
    void SelectedItem(const ModelItem& modelItem);
    // Takes the face's picture at the next rendering, uploads it, stores the outfit, shows
    // "保存成功" without the loading overlay and closes the module a second later; parts and
    // saves are refused in that second.
    void SaveCharacter();
    void UpdateCharacter(std::vector<std::uint8_t> data);

    // The object key of a new icon: "unity/face/icon_<uuid>.png".
    static std::string NewIconKey();
    // The storage service's form-upload address; by default "upload" beside the content network.
    static std::string UploadUrl();
    static void SetUploadUrl(std::string url);

private:
    Platform::Ref<PlayerController> _model3D;
    Platform::Ref<FaceScreenShot> _faceScreenShot;
    std::optional<Character3DData> _character3DData;
    bool _isItemSelect = false;
    bool _closing = false;  // saved; the module closes
    Platform::UploadClient _upload;
    Platform::Lifetime _lifetime;  // last: its tasks use the members above
};

}  // namespace Ulvane
