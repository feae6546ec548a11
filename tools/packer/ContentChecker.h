#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Packer {

// Checks layouts and style sheets before they ship: the XML parses and is a <Layout>, every
// <Style src> names a sheet, every declaration parses with the toolkit's own parser, and every
// background picture is an entry of the package. A problem is one text naming the file.
class ContentChecker {
public:
    enum class Kind { Picture, Layout, Sheet, Data, Other };
    // A package's addresses and what each holds.
    using Addresses = std::map<std::string, Kind, std::less<>>;
    using Sheets = std::map<std::string, std::string, std::less<>>;

    // What a file of that extension holds: .svg, .png, .jpg pictures; .xml layouts; .css sheets; .json data.
    static Kind KindOf(const std::filesystem::path& file);

    // `shared` are the sheets every layout may name (the module's theme), by name; their
    // variables are seen by every layout. A broken shared sheet throws `PackError`.
    explicit ContentChecker(Sheets shared);

    // `addresses` are the entries of the layout's package and `sheets` the texts of its sheet
    // entries, by address.
    std::vector<std::string> CheckLayout(std::string_view xml, std::string_view source, const Addresses& addresses,
                                         const Sheets& sheets) const;
    std::vector<std::string> CheckSheet(std::string_view css, std::string_view source,
                                        const Addresses& addresses) const;

    const Sheets& Shared() const { return _shared; }

private:
    using Variables = std::map<std::string, std::string, std::less<>>;
    void CheckCss(std::string_view css, std::string_view source, const Variables& variables, const Addresses& addresses,
                  std::vector<std::string>& problems) const;

    Sheets _shared;
    Variables _sharedVariables;
};

}  // namespace Ulvane::Packer
