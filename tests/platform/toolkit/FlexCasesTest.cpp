#include "platform/toolkit/Element.h"
#include "platform/toolkit/FlexLayout.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace Ulvane::Platform {
namespace {

// Cases checked in a browser: border-box sizes, browser defaults, the root sized to its
// content, each rectangle [x, y, w, h] relative to the parent, within one unit.
std::shared_ptr<Element> Build(const nlohmann::json& node) {
    auto element = Element::Create();
    const auto style = node.value("style", nlohmann::json::object());
    for (const auto& [property, value] : style.items()) {
        EXPECT_TRUE(element->SetStyleProperty(property, value.get<std::string>())) << property;
    }
    const auto children = node.value("children", nlohmann::json::array());
    for (const auto& child : children) {
        element->Add(Build(child));
    }
    return element;
}

void Compare(const nlohmann::json& node, const Element& element, const std::string& path,
             std::vector<std::string>& mismatches) {
    const auto expected = node.at("rect").get<std::vector<float>>();
    const Rect& r = element.LayoutRect();
    const float actual[4] = {r.x, r.y, r.width, r.height};
    for (int i = 0; i < 4; ++i) {
        if (std::abs(actual[i] - expected[static_cast<std::size_t>(i)]) > 1.0F) {
            mismatches.push_back(fmt::format("{}: [{}, {}, {}, {}] instead of [{}]", path, actual[0], actual[1],
                                             actual[2], actual[3], fmt::join(expected, ", ")));
            break;
        }
    }
    const auto children = node.value("children", nlohmann::json::array());
    for (std::size_t i = 0; i < children.size(); ++i) {
        Compare(children[i], *element.Children()[i], fmt::format("{}/{}", path, i), mismatches);
    }
}

TEST(FlexCasesTest, BrowserCheckedLayoutsMatchWithinOneUnit) {
    const char* path = std::getenv("ULVANE_FLEX_CASES");
    if (path == nullptr || *path == '\0') {
        GTEST_SKIP() << "ULVANE_FLEX_CASES names no case file";
    }
    std::ifstream file(path);
    ASSERT_TRUE(file) << "cannot read " << path;
    int total = 0;
    int passed = 0;
    std::string text;
    while (std::getline(file, text)) {
        if (text.empty()) {
            continue;
        }
        const auto line = nlohmann::json::parse(text);
        const auto root = Build(line.at("root"));
        FlexLayout layout;
        layout.Run(*root, std::nullopt, std::nullopt);
        std::vector<std::string> mismatches;
        Compare(line.at("root"), *root, "root", mismatches);
        ++total;
        if (mismatches.empty()) {
            ++passed;
        } else {
            ADD_FAILURE() << line.at("name").get<std::string>() << ": "
                          << fmt::format("{}", fmt::join(mismatches, "; "));
        }
    }
    std::printf("%d of %d flex cases match\n", passed, total);
    EXPECT_GT(total, 0);
}

}  // namespace
}  // namespace Ulvane::Platform
