#pragma once

// A panel's text as read: the author's content, or none where the panel still
// holds its placeholder, so that the page is written again with the
// placeholder of the tab's new number.

#include <optional>
#include <string>
#include <string_view>

#include "page/PanelContents.h"

namespace velliton::detail {

inline std::optional<PanelContent> userContent(std::string_view text, std::string_view placeholder)
{
    if (text == placeholder)
        return std::nullopt;
    return PanelContent{std::string(text)};
}

}  // namespace velliton::detail
