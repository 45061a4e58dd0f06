#pragma once

// A font name as CSS reads a font-family value: one family, or a list of
// families and generic keywords, and the font name that stands for a list.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velliton {

// One entry of a family list: a family's name, or one of CSS's generic
// keywords, spelt as it was written.
struct FontFamily {
    std::string name;
    bool generic = false;

    bool operator==(const FontFamily &) const = default;
};

// Whether text is a generic family keyword of CSS (serif, sans-serif,
// monospace, cursive, fantasy, system-ui, ui-serif, ui-sans-serif,
// ui-monospace, ui-rounded, math), ignoring the case of ASCII letters as CSS
// does.
bool IsGenericFamily(std::string_view text);

// A CSS string's text with its escapes read, as a browser reads them.
std::string CssStringText(std::string_view text);

// text read as a CSS font-family value: entries between commas, each a
// quoted name (its escapes read; a comma inside belongs to the name), a
// generic keyword, or other words, which are a name with the blanks between
// them made one space. Nothing where text is no such list: an empty entry, a
// quote not closed or text after it.
std::vector<FontFamily> ReadFamilyList(std::string_view text);

// The families a page writes one by one for a font name: a list of two or
// more, a generic keyword, or a quoted name that would be read otherwise
// without its quotes ("serif", "Foo, Bar"). Nothing where the font name is
// one family to be written whole, quotes and blanks and all, as it stands.
std::optional<std::vector<FontFamily>> WebFamilies(std::string_view fontName);

// The font name that WebFamilies reads as families (a single name where that
// name stands for itself): entries joined by ", ", names quoted where they
// would not read back as they are.
std::string FontNameOf(const std::vector<FontFamily> &families);

}  // namespace velliton
