#pragma once

// The document the content editor edits: a QTextDocument that never loads
// what an image's address names. A QTextDocument reads an image's src from
// disk when it lays the image out, relative to the current folder or as an
// absolute path, so a panel's <img src="/dev/zero"> would read without end
// and a FIFO would block it; an address in a panel is the page's to resolve
// in the browser, never ours. The editor gives each image its picture (a box
// with the alt text) with addResource() instead.

#include <QTextDocument>

namespace velliton {

class ContentDocument : public QTextDocument {
public:
    explicit ContentDocument(QObject *parent = nullptr) : QTextDocument(parent) {}

protected:
    // Nothing: no file, no network, no resource of Qt's.
    QVariant loadResource(int type, const QUrl &name) override;
};

}  // namespace velliton
