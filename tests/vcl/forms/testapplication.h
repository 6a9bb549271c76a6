#pragma once

#include "vcl/forms/tapplication.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

namespace testshell {

// An error box as the tests see it: what it said, and how the program's windows stood while
// it was up.
struct ErrorBox {
    QString caption;
    QString text;
    // By form name: Enabled of every form while the box was shown.
    QHash<QString, bool> formsEnabled;
};

// The application object of the tests: error boxes are recorded instead of shown, and layout
// data can be given per resource name (others come from the linked resources).
class TestApplication : public vcl::TApplication {
public:
    TestApplication(int& argc, char** argv);

    static TestApplication& Instance();

    using TApplication::SetArguments;

    QList<ErrorBox> boxes;
    // Runs while a box is up, in place of the user reading it.
    std::function<void()> whileBoxShown;
    QHash<QString, QByteArray> layouts;

protected:
    void showErrorBox(const QString& caption, const QString& text) override;
    QByteArray layoutData(const QString& resource) const override;
};

// Runs a Qt Test object under the test application object.
template <class Test> int Run(int argc, char** argv) {
    TestApplication application(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace testshell

#define OSTREVEL_SHELL_TEST_MAIN(Test)                                                             \
    int main(int argc, char** argv) {                                                              \
        return testshell::Run<Test>(argc, argv);                                                   \
    }
