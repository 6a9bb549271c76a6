/*
 * Stands in for the application in tests: error boxes are recorded instead of shown, and layout
 * data comes from a table before the base class is asked. Tests fill the table, run the program's
 * code and then read the list of boxes.
 */
#include "testapplication.h"

#include "vcl/forms/tform.h"
#include "vcl/registration/controlclasses.h"

namespace testshell {

TestApplication::TestApplication(int& argc, char** argv)
    : TApplication(argc, argv, {}, vcl::controlClasses()) {}

TestApplication& TestApplication::Instance() {
    // The cast is unchecked, so it holds only when the running application was created as a
    // TestApplication, as Run does.
    return *static_cast<TestApplication*>(qApp);
}

void TestApplication::showErrorBox(const QString& caption, const QString& text) {
    ErrorBox box{caption, text, {}};
    const QWidgetList windows = topLevelWidgets();
    for (QWidget* window : windows)
        if (auto* form = qobject_cast<vcl::TForm*>(window))
            box.formsEnabled.insert(form->objectName(), form->Enabled());
    boxes.append(box);
    // The box is already in the list, so the callback can examine it; the form states were taken
    // before the callback could change them.
    if (whileBoxShown)
        whileBoxShown();
}

QByteArray TestApplication::layoutData(const QString& resource) const {
    const auto found = layouts.constFind(resource);
    return found != layouts.cend() ? *found : TApplication::layoutData(resource);
}

} // namespace testshell
