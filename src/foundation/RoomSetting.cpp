/*
 * Builds one line of text by walking the record's described members in turn, with a comma before
 * each but the first, and masking the entry code on the way.
 */
#include "foundation/RoomSetting.h"

namespace Ulvane {

std::string ToString(const RoomSetting& setting) {
    std::string text = "RoomSetting { ";
    bool first = true;
    boost::mp11::mp_for_each<Detail::Members<RoomSetting>>([&](auto member) {
        if (!first) {
            text += ", ";
        }
        first = false;
        text += member.name;
        text += " = ";
        // An absent code prints as nothing, so the log still tells a room with a code from one
        // without.
        if (std::string_view(member.name) == "code") {
            text += setting.code ? "***" : "";
        } else {
            Detail::AppendText(text, setting.*member.pointer);
        }
    });
    return text + " }";
}

}  // namespace Ulvane
