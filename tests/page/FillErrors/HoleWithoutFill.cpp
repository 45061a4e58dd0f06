// "address" has no fill: the build stops.
#include <string>

#include "page/TextTemplate.h"

namespace velliton::detail {

constexpr TextTemplate kLink{R"(<A HREF="${address}">${label}</A>)", holes<"address", "label">};

std::string link()
{
    std::string text;
    VerbatimSink sink(text);
    kLink.write(sink, fill<"label">(UserValue{"Home"}));
    return text;
}

}  // namespace velliton::detail
