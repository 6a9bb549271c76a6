#pragma once

// What the program's tests do alike: write the document the program reads, and show its main
// window until it has the focus.
#include "Unit1.h"
#include "vcl/richedit/trichedit.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace programtesting {

inline void writeDocument(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

inline void showMainForm() {
    Form1->Show();
    QTRY_VERIFY(Form1->isActiveWindow());
    QTRY_VERIFY(Form1->Memo->hasFocus());
}

} // namespace programtesting
