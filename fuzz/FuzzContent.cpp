// The content reader and serializer on any bytes: what the serializer writes
// is within the subset (read again, nothing is dropped) and reads back to the
// same bytes.

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/ContentReader.h"
#include "content/ContentWriter.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using velliton::fuzz::require;
    const std::string_view html(reinterpret_cast<const char *>(data), size);
    QTextDocument document;
    const velliton::ContentRead read = velliton::ReadContent(html, document);
    if (!read.error.empty())
        return 0;
    const std::string first = velliton::WriteContent(document);
    const velliton::ContentRead again = velliton::ReadContent(first, document);
    require(again.error.empty(), "what the serializer wrote reads back");
    require(again.losses.empty(), "what the serializer wrote is within the subset");
    require(velliton::WriteContent(document) == first, "a second pass writes the same bytes");
    return 0;
}
