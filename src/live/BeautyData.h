#pragma once
#include "foundation/List.h"
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

class Package;

// One item of the beauty catalogue: its kind (`BeautyType` number), the extension's item number,
// the filter name the extension receives, its icon stem and label, and the slider's range.
struct TypeData {
    int bigtype = 0;
    int type = 0;
    std::optional<std::string> name;
    std::string icon;
    std::string title;
    std::optional<int> defaut;
    std::optional<int> min;
    std::optional<int> max;
};
ULVANE_RECORD(TypeData, bigtype, type, name, icon, title, defaut, min, max)

struct SettingData {
    List<TypeData> face;
    List<TypeData> reshape;
    List<TypeData> filter;
};
ULVANE_RECORD(SettingData, face, reshape, filter)

// The beauty catalogue "Config_beauty_info" of the common package.
struct BeautyData {
    SettingData livesetting;

    // The catalogue last loaded; none before.
    static std::optional<BeautyData>& Instance();
    // Reads the catalogue from `package` (the common package when null) into `Instance`. A
    // missing asset or a document that does not fit throws the record layer's error. Main thread.
    static void Load(Package* package = nullptr);
};
ULVANE_RECORD(BeautyData, livesetting)

}  // namespace Ulvane
