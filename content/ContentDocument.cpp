// The content editor's document: images are never loaded from their address.

#include "content/ContentDocument.h"

namespace velliton {

QVariant ContentDocument::loadResource(int, const QUrl &)
{
    return {};
}

}  // namespace velliton
