#pragma once
#include "platform/engine/WorldImage.h"
#include "platform/render/TextLayout.h"

#include <string>

namespace Ulvane::Platform {

class TemplateFields;

// Text set on a quad in the world (a name over a head, a sign), drawn into a picture whenever
// the text or style changes. `pixelsPerUnit` sets the picture's sharpness: the text's layout
// units times `pixelScale` become pixels, and that many pixels make one world unit.
class WorldText : public WorldImage {
public:
    void SetText(std::string text, TextStyle style);
    const std::string& Text() const { return _text; }
    const TextStyle& Style() const { return _style; }
    float pixelScale = 2;
    float pixelsPerUnit = 100;

    // Template fields: "text", "size" (layout units), "color" ([r, g, b]), "pixelsPerUnit".
    void ReadFields(const TemplateFields& fields);

private:
    std::string _text;
    TextStyle _style;
};

}  // namespace Ulvane::Platform
