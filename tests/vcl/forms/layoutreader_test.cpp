// The layout reader: settings by the property system, events bound through the form's table,
// fields, references made later, tab order, and every way layout data can be wrong.
#include "testapplication.h"
#include "vcl/controls/tbutton.h"
#include "vcl/controls/tcoolband.h"
#include "vcl/controls/tcoolbar.h"
#include "vcl/controls/tmenuitem.h"
#include "vcl/controls/tpopupmenu.h"
#include "vcl/controls/tspeedbutton.h"
#include "vcl/controls/tstatusbar.h"
#include "vcl/controls/ttoolbar.h"
#include "vcl/forms/layoutreader.h"
#include "vcl/forms/tform.h"
#include "vcl/registration/controlclasses.h"
#include "vcl/richedit/trichedit.h"

#include <QTest>

using namespace Qt::StringLiterals;
using testshell::TestApplication;

namespace {

// Offers the layouts two handler names with visible effects: one records the call, the other
// throws. What a layout bound can thus be checked from outside by clicking or by looking at the
// recorded boxes.
class ProbeForm : public vcl::TForm {
    Q_OBJECT

public:
    // PROBE is the name that failure messages use until the layout's own Name has been read, as in
    // "Error reading PROBE.Name"; after that they say Probe. The handlers are registered here
    // because readLayout looks them up by name, and a name missing from the table is an error, as
    // Nope is in the failure rows.
    explicit ProbeForm(vcl::TApplication& application) : TForm(application, u"PROBE"_s) {
        RegisterHandler(u"Clicked"_s, &ProbeForm::Clicked);
        RegisterHandler(u"Fails"_s, &ProbeForm::Fails);
    }

    void Clicked(QObject* sender) {
        ++clicks;
        lastSender = sender;
    }
    // The text has no full stop, while the box expected in handlersGoThroughTheDispatch has one,
    // so it is added on the way from the exception to the box.
    void Fails(QObject*) { throw vcl::Exception(u"Failed to Load Stream"_s); }

    // Counts calls from any source: in settings the button's click makes it 1 and the form's
    // OnActivate, bound to the same handler, makes it 2.
    int clicks = 0;
    QObject* lastSender = nullptr;
};

// A form with fields, as the program's windows have them.
class FieldForm : public vcl::TForm {
    Q_OBJECT

public:
    // The member initialisers run before this body, so both pointers are null when they are
    // registered. readLayout fills them by component name, and it fails if a registered field gets
    // no component or one of another class.
    explicit FieldForm(vcl::TApplication& application) : TForm(application, u"FIELDS"_s) {
        RegisterField(u"Status"_s, Status);
        RegisterField(u"Viewer"_s, Viewer);
    }

    // Null until a layout has been read. The components are found among the form's children, so
    // they go with the form and these pointers must not be used after it.
    vcl::TStatusBar* Status = nullptr;
    vcl::TRichEdit* Viewer = nullptr;
};

// Wraps the inside of a JSON array, without its brackets, in a valid ProbeForm header; several
// components are separated by commas in the argument. Nothing is checked here, so a failure in a
// row comes from the component text alone.
QByteArray withComponents(const char* components) {
    return QByteArray(R"({"Class": "ProbeForm", "Name": "Probe", "Components": [)") + components +
           "]}";
}

} // namespace

// Each test reads its layout into a form of its own, because component names must be unique within
// a form. Successful layouts are checked through the controls they made, failing ones through the
// kind and text of the exception.
class LayoutReaderTest : public QObject {
    Q_OBJECT

private:
    // Run makes the application before it makes the test object, so the instance exists when this
    // member is initialised.
    TestApplication& app = TestApplication::Instance();

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row. The application is shared
    // by them all, so without clearing, the count of boxes would include those of earlier tests.
    void init() { app.boxes.clear(); }

    // Reads one layout with each sort of value: text, numbers, booleans, colours, a nested font,
    // enumerations, sets, a list of lines, bands and handler names.
    void settings() {
        ProbeForm form(app);
        // The band names Tools before the entry that creates it, and Tools in turn names Bar as
        // its parent. So Bar has to exist when Tools is made, while the band's control can only be
        // looked up afterwards.
        vcl::readLayout(form, R"({
            "Class": "ProbeForm", "Name": "Probe", "Caption": "Ostrevel",
            "ClientWidth": 400, "ClientHeight": 300, "Color": "clBlack", "ShowHint": true,
            "Font": {"Name": "MS Sans Serif", "Size": 8, "Color": "clBlue",
                     "Style": ["fsBold", "fsUnderline"], "Charset": "DEFAULT_CHARSET"},
            "PixelsPerInch": 96, "TextHeight": 13, "OnActivate": "Clicked",
            "Components": [
                {"Class": "TCoolBar", "Name": "Bar", "Left": 0, "Top": 0, "Width": 400,
                 "Height": 39, "EdgeBorders": "ebLeft|ebBottom", "EdgeInner": "esNone",
                 "Bands": [{"Control": "Tools", "MinHeight": 35, "Break": true}]},
                {"Class": "TToolBar", "Name": "Tools", "Parent": "Bar", "Flat": true,
                 "EdgeBorders": ""},
                {"Class": "TSpeedButton", "Name": "Zoom", "Parent": "Tools", "Left": 0,
                 "Top": 0, "Width": 35, "Height": 35, "Hint": "Zoom In", "ShowHint": true,
                 "ParentShowHint": false, "Enabled": false, "OnClick": "Clicked"},
                {"Class": "TRichEdit", "Name": "Viewer", "Lines": ["Memo"],
                 "ScrollBars": "ssVertical", "Color": "clWhite", "TabStop": true,
                 "Visible": false}
            ]})",
                        vcl::controlClasses());
        QCOMPARE(form.objectName(), u"Probe"_s);
        QCOMPARE(form.Caption(), u"Ostrevel"_s);
        QCOMPARE(form.size(), QSize(400, 300));
        QCOMPARE(form.Color(), QColor(Qt::black));
        QVERIFY(form.ShowHint());
        QCOMPARE(form.Font().Color, QColor(Qt::blue));
        // Bold and Underline are the two styles listed; Italic is checked as well to show that a
        // style left out stays off.
        QVERIFY(form.Font().Bold && form.Font().Underline && !form.Font().Italic);
        QCOMPARE(form.TextHeight(), 13);

        auto* bar = form.findChild<vcl::TCoolBar*>(u"Bar"_s);
        QVERIFY(bar != nullptr);
        // A set is written as names joined by a bar, and the result must equal the two flags
        // together, with no others.
        QCOMPARE(bar->EdgeBorders(), vcl::TEdgeBorder::ebLeft | vcl::TEdgeBorder::ebBottom);
        QCOMPARE(bar->EdgeInner(), vcl::TEdgeStyle::esNone);
        QCOMPARE(bar->BandList().size(), 1);
        QCOMPARE(bar->BandList().first()->MinHeight(), 35);
        auto* tools = form.findChild<vcl::TToolBar*>(u"Tools"_s);
        QCOMPARE(tools->parent(), bar);
        QCOMPARE(tools->EdgeBorders(), vcl::TEdgeBorders());

        auto* zoom = form.findChild<vcl::TSpeedButton*>(u"Zoom"_s);
        QCOMPARE(zoom->Hint(), u"Zoom In"_s);
        QVERIFY(zoom->ShowHint());
        QVERIFY(!zoom->Enabled());
        QCOMPARE(zoom->geometry(), QRect(0, 0, 35, 35));
        // Bound to the form's handler; the button passes itself.
        zoom->SetEnabled(true);
        // The layout left the button disabled, so Enabled is set to true before the click. The
        // handler name was resolved while the layout was read; here only the bound function runs.
        zoom->Click();
        QCOMPARE(form.clicks, 1);
        QCOMPARE(form.lastSender, zoom);
        // Calls the stored handler directly, since the form is never shown here and so gets no
        // activation from the window system.
        form.OnActivate()(&form);
        QCOMPARE(form.clicks, 2);

        auto* viewer = form.findChild<vcl::TRichEdit*>(u"Viewer"_s);
        QCOMPARE(viewer->Lines(), QStringList{u"Memo"_s});
        QCOMPARE(viewer->ScrollBars(), vcl::TScrollStyle::ssVertical);
        QCOMPARE(viewer->Color(), QColor(Qt::white));
        // TabStop becomes one bit of Qt's focus policy. Only that bit is tested, as the control
        // may also accept focus by click or wheel.
        QVERIFY(viewer->focusPolicy() & Qt::TabFocus);
        // The form is not on screen, so isVisible would be false for every child. isHidden tells a
        // control hidden on its own account from one whose window is merely not shown.
        QVERIFY(viewer->isHidden());
    }

    // A handler bound by the layout is called through the application's error handling: the
    // exception from Fails does not leave Click but ends as one recorded box.
    void handlersGoThroughTheDispatch() {
        ProbeForm form(app);
        vcl::readLayout(form, withComponents(R"(
            {"Class": "TPopupMenu", "Name": "Menu"},
            {"Class": "TMenuItem", "Name": "Item", "Parent": "Menu", "Caption": "&Copy",
             "OnClick": "Fails"})"),
                        vcl::controlClasses());
        auto* item = form.findChild<vcl::TMenuItem*>(u"Item"_s);
        QCOMPARE(item->parent(), form.findChild<vcl::TPopupMenu*>(u"Menu"_s));
        item->Click();
        QCOMPARE(app.boxes.size(), 1);
        QCOMPARE(app.boxes.first().caption, app.Title());
        QCOMPARE(app.boxes.first().text, u"Failed to Load Stream."_s);
    }

    // The button named Other has no field, which is allowed; the reverse, a field without a
    // component, is an error and is tested in fieldFailures.
    void fieldsAreBound() {
        FieldForm form(app);
        vcl::readLayout(form, R"({"Class": "FieldForm", "Name": "Fields", "Components": [
            {"Class": "TStatusBar", "Name": "Status"},
            {"Class": "TRichEdit", "Name": "Viewer"},
            {"Class": "TButton", "Name": "Other"}]})",
                        vcl::controlClasses());
        QCOMPARE(form.Status, form.findChild<vcl::TStatusBar*>(u"Status"_s));
        QCOMPARE(form.Viewer, form.findChild<vcl::TRichEdit*>(u"Viewer"_s));
    }

    // PopupMenu names a component that comes later in the list, so the reader has to keep the
    // reference until all components are made. A real right click shows that the menu was attached
    // in the end.
    void popupMenuMadeLaterIsAttached() {
        ProbeForm form(app);
        vcl::readLayout(form, withComponents(R"(
            {"Class": "TRichEdit", "Name": "Viewer", "PopupMenu": "Menu"},
            {"Class": "TPopupMenu", "Name": "Menu"})"),
                        vcl::controlClasses());
        auto* viewer = form.findChild<vcl::TRichEdit*>(u"Viewer"_s);
        form.resize(200, 200);
        // The viewer fills the form, so the point 20, 20 clicked below lies inside it.
        viewer->setGeometry(0, 0, 200, 200);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The click goes to the viewport because in a Qt scroll area that is the widget which
        // receives mouse events.
        QTest::mouseClick(viewer->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        // Polls instead of checking once, as the menu may open only after further events. It is
        // closed afterwards, since an open popup would hold the mouse and keyboard in the tests
        // that follow.
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QApplication::activePopupWidget()->close();
    }

    // TabOrder counts among the controls of one parent, so Bar and Inner can both have 0. Bar
    // comes first on the form and brings Inner with it, then Second with 1 and Third with 2: the
    // chain runs Inner, Second, Third, although the layout lists Second first.
    void tabOrder() {
        ProbeForm form(app);
        vcl::readLayout(form, withComponents(R"(
            {"Class": "TButton", "Name": "Second", "TabOrder": 1},
            {"Class": "TStatusBar", "Name": "Bar", "TabOrder": 0},
            {"Class": "TButton", "Name": "Inner", "Parent": "Bar", "TabOrder": 0},
            {"Class": "TButton", "Name": "Third", "TabOrder": 2})"),
                        vcl::controlClasses());
        auto* inner = form.findChild<QWidget*>(u"Inner"_s);
        auto* second = form.findChild<QWidget*>(u"Second"_s);
        auto* third = form.findChild<QWidget*>(u"Third"_s);
        QCOMPARE(inner->nextInFocusChain(), second);
        QCOMPARE(second->nextInFocusChain(), third);
    }

    // Each row gives layout data, the kind name of the expected exception and the start of its
    // message. A message names the place as component and setting, such as S.Flat, with a longer
    // path for nested values, such as Probe.Font.Style.
    void failures_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("malformed JSON")
            << QByteArray(R"({"Class": "ProbeForm",)") << u"EReadError"_s
            << u"Layout data PROBE is not valid JSON"_s;
        QTest::newRow("not an object")
            << QByteArray("[]") << u"EReadError"_s << u"Layout data PROBE is not a JSON object"_s;
        QTest::newRow("another class")
            << QByteArray(R"({"Class": "TForm9", "Name": "Probe"})") << u"EReadError"_s
            << u"Layout data PROBE is for class TForm9, not ProbeForm"_s;
        QTest::newRow("no name") << QByteArray(R"({"Class": "ProbeForm"})") << u"EReadError"_s
                                 << u"Error reading PROBE.Name: invalid property value"_s;
        // The one row with a kind other than EReadError: a class missing from the given class
        // table has its own kind.
        QTest::newRow("unknown class") << withComponents(R"({"Class": "TBogus", "Name": "X"})")
                                       << u"EClassNotFound"_s << u"Class TBogus not found"_s;
        QTest::newRow("unknown form setting")
            << QByteArray(R"({"Class": "ProbeForm", "Name": "Probe", "Bogus": 1})")
            << u"EReadError"_s << u"Error reading Probe.Bogus: property Bogus does not exist"_s;
        QTest::newRow("unknown control setting")
            << withComponents(R"({"Class": "TStatusBar", "Name": "S", "Flat": true})")
            << u"EReadError"_s << u"Error reading S.Flat: property Flat does not exist"_s;
        // QWidget has a property called enabled, so Qt's property system alone would accept this
        // name. The reader must refuse what is not declared as a setting.
        QTest::newRow("Qt's own property is no setting")
            << withComponents(R"({"Class": "TStatusBar", "Name": "S", "enabled": false})")
            << u"EReadError"_s << u"Error reading S.enabled: property enabled does not exist"_s;
        QTest::newRow("wrong kind of value")
            << QByteArray(R"({"Class": "ProbeForm", "Name": "Probe", "Caption": 5})")
            << u"EReadError"_s << u"Error reading Probe.Caption: invalid property value"_s;
        // JSON has a single number type, so 3.5 parses well and must be refused when it is
        // converted for a whole-number setting, not rounded.
        QTest::newRow("not a whole number")
            << QByteArray(R"({"Class": "ProbeForm", "Name": "Probe", "ClientWidth": 3.5})")
            << u"EReadError"_s << u"Error reading Probe.ClientWidth: invalid property value"_s;
        QTest::newRow("unknown enumeration name")
            << withComponents(R"({"Class": "TRichEdit", "Name": "M", "Align": "alMiddle"})")
            << u"EReadError"_s << u"Error reading M.Align: invalid property value"_s;
        QTest::newRow("unknown set member")
            << withComponents(R"({"Class": "TToolBar", "Name": "T", "EdgeBorders": "ebUp"})")
            << u"EReadError"_s << u"Error reading T.EdgeBorders: invalid property value"_s;
        QTest::newRow("unknown colour")
            << QByteArray(R"({"Class": "ProbeForm", "Name": "Probe", "Color": "clPink"})")
            << u"EReadError"_s << u"Error reading Probe.Color: invalid property value"_s;
        QTest::newRow("unknown font style")
            << QByteArray(R"({"Class": "ProbeForm", "Name": "Probe",
                              "Font": {"Style": ["fsStrikeOut"]}})")
            << u"EReadError"_s << u"Error reading Probe.Font.Style: invalid property value"_s;
        QTest::newRow("unknown handler")
            << QByteArray(R"({"Class": "ProbeForm", "Name": "Probe", "OnActivate": "Nope"})")
            << u"EReadError"_s
            << u"Error reading Probe.OnActivate: handler Nope does not exist in ProbeForm"_s;
        QTest::newRow("unknown parent")
            << withComponents(R"({"Class": "TButton", "Name": "B", "Parent": "Nowhere"})")
            << u"EReadError"_s << u"Error reading B.Parent: no component named Nowhere"_s;
        // Parent, PopupMenu and a band's Control refer to components by name, so two with the same
        // name would make such references ambiguous.
        QTest::newRow("name twice") << withComponents(R"({"Class": "TButton", "Name": "B"},
                                                         {"Class": "TButton", "Name": "B"})")
                                    << u"EReadError"_s << u"A component named B already exists"_s;
        // Unlike an unknown Parent, this can be reported only after the whole list is read, since
        // the menu might still follow.
        QTest::newRow("no such popup menu")
            << withComponents(R"({"Class": "TRichEdit", "Name": "M", "PopupMenu": "P"})")
            << u"EReadError"_s << u"Error reading M.PopupMenu: no popup menu named P"_s;
        QTest::newRow("menu item on a control")
            << withComponents(R"({"Class": "TStatusBar", "Name": "S"},
                                 {"Class": "TMenuItem", "Name": "I", "Parent": "S"})")
            << u"EReadError"_s << u"A menu item belongs to a menu, not to S"_s;
        QTest::newRow("control on a menu")
            << withComponents(R"({"Class": "TPopupMenu", "Name": "P"},
                                 {"Class": "TButton", "Name": "B", "Parent": "P"})")
            << u"EReadError"_s << u"A control cannot be placed on P"_s;
        QTest::newRow("aligned inside a control")
            << withComponents(R"({"Class": "TToolBar", "Name": "T"},
                                 {"Class": "TButton", "Name": "B", "Parent": "T",
                                  "Align": "alTop"})")
            << u"EReadError"_s
            << u"Error reading B.Align: only controls placed on the form are aligned"_s;
        // The expected text stops after the colon because the rest comes from the control's own
        // exception.
        QTest::newRow("a control's own failure")
            << withComponents(R"({"Class": "TSpeedButton", "Name": "B", "Glyph": ":/no/such.xpm"})")
            << u"EReadError"_s << u"Error reading B.Glyph: "_s;
        QTest::newRow("another density")
            << QByteArray(R"({"Class": "ProbeForm", "Name": "Probe", "PixelsPerInch": 120})")
            << u"EReadError"_s
            << u"Error reading Probe.PixelsPerInch: Layout figures must be for 96 pixels per inch"_s;
    }
    // Runs once per row with a fresh form, so nothing half-read by one failing layout reaches the
    // next.
    void failures() {
        QFETCH(QByteArray, data);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        ProbeForm form(app);
        try {
            vcl::readLayout(form, data, vcl::controlClasses());
            // Reached only if readLayout returns; without it, a layout wrongly accepted would pass
            // the test.
            QFAIL("the layout was read");
        } catch (const vcl::ELayoutError& failure) {
            QCOMPARE(failure.KindName(), kind);
            // Compares only the start, so wording that follows from the JSON parser or from a
            // control does not matter. An exception of a type other than ELayoutError is not
            // caught here and fails the test.
            QVERIFY2(failure.Message().startsWith(message), qPrintable(failure.Message()));
        }
    }

    // Both layouts are valid apart from the fields. In the first, Viewer is present and right, so
    // only the class of Status can fail; in the second, Status is right and Viewer is absent.
    void fieldFailures_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong class") << QByteArray(R"({"Class": "FieldForm", "Name": "F",
            "Components": [{"Class": "TButton", "Name": "Status"},
                           {"Class": "TRichEdit", "Name": "Viewer"}]})")
                                     << u"Field Status of FieldForm cannot hold a TButton"_s;
        QTest::newRow("no component") << QByteArray(R"({"Class": "FieldForm", "Name": "F",
            "Components": [{"Class": "TStatusBar", "Name": "Status"}]})")
                                      << u"Field Viewer of FieldForm has no component"_s;
    }
    void fieldFailures() {
        QFETCH(QByteArray, data);
        QFETCH(QString, message);
        FieldForm form(app);
        try {
            vcl::readLayout(form, data, vcl::controlClasses());
            QFAIL("the layout was read");
        } catch (const vcl::ELayoutError& failure) {
            QCOMPARE(failure.KindName(), u"EReadError"_s);
            // Here the whole message is known, so it is compared in full, unlike in failures.
            QCOMPARE(failure.Message(), message);
        }
    }
};

// Expands to main. The classes with Q_OBJECT are defined in this source file, so the moc output
// has to be included after them.
OSTREVEL_SHELL_TEST_MAIN(LayoutReaderTest)
#include "layoutreader_test.moc"
