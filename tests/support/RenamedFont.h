#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace velliton::testing {

// A font file the machine has; its copies stand in for fonts it has not.
inline const char kFixtureFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A copy of the font file at path whose family is family, padded or cut to
// the length of the family it had, so that no offset in the file moves. A
// vendor of four characters replaces the foundry the font names (its OS/2
// vendor id), so that copies can stand for one family from two foundries.
inline QByteArray renamedFont(const QString &path, const QByteArray &family, const QByteArray &vendor = {})
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray font = file.readAll();
    const auto u16 = [&font](qsizetype at) { return qsizetype(uchar(font[at]) << 8 | uchar(font[at + 1])); };
    const auto u32 = [&u16](qsizetype at) { return u16(at) << 16 | u16(at + 2); };
    for (qsizetype table = 0; table < u16(4); ++table) {
        const qsizetype record = 12 + 16 * table;
        if (font.mid(record, 4) == "OS/2" && vendor.size() == 4)
            font.replace(u32(record + 8) + 58, 4, vendor);
        if (font.mid(record, 4) != "name")
            continue;
        const qsizetype names = u32(record + 8);
        const qsizetype strings = names + u16(names + 4);
        for (qsizetype entry = names + 6; entry < names + 6 + 12 * u16(names + 2); entry += 12) {
            const qsizetype nameId = u16(entry + 6);
            if (nameId != 1 && nameId != 16)  // family, typographic family
                continue;
            // Macintosh names are 8-bit, all others UTF-16BE.
            const qsizetype width = u16(entry) == 1 ? 1 : 2;
            const qsizetype at = strings + u16(entry + 10);
            for (qsizetype c = 0; c < u16(entry + 8) / width; ++c) {
                font[at + width * c] = 0;
                font[at + width * c + width - 1] = c < family.size() ? family[c] : ' ';
            }
        }
    }
    return font;
}

}  // namespace velliton::testing
