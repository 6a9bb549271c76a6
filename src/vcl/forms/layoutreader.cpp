/*
 * Builds a form in one pass over its JSON, then finishes what needs every component. Read checks
 * the root object, applies the form's settings and makes the components in order; each setting
 * passes through Apply, which writes a declared property or falls back to ApplyCommon. Popup menus
 * and tab orders are only recorded on the way, because they may concern components made later.
 * Conversion helpers take the setting's dotted path so that a failure can say where it arose.
 * Every failure leaves as an exception, and nothing already made is undone here.
 */
#include "vcl/forms/layoutreader.h"

#include "vcl/controls/colours.h"
#include "vcl/controls/tfont.h"
#include "vcl/controls/tpopupmenu.h"
#include "vcl/controls/vcltypes.h"
#include "vcl/forms/tform.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace vcl {

namespace {

// The keys of a layout object that are not settings.
const auto kClassKey = u"Class"_s;
const auto kNameKey = u"Name"_s;
const auto kParentKey = u"Parent"_s;
const auto kComponentsKey = u"Components"_s;

[[noreturn]] void fail(const QString& message) {
    throw ELayoutError(LayoutFailure::ReadError, message);
}

[[noreturn]] void failValue(const QString& where) {
    fail(u"Error reading %1: invalid property value"_s.arg(where));
}

// Qt's own classes (QObject, QWidget, QAbstractScrollArea, ...) declare properties too; only
// those of our classes, with the VCL's names, are settings.
bool isQtClass(const QMetaObject* meta) {
    // The class name includes its namespace, so a class in vcl starts with "v" and is not taken
    // for Qt's. The second character is tested for a capital so that a name merely starting with Q
    // does not match.
    const char* name = meta->className();
    return name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z';
}

// Property indexes count inherited properties first, so the total of the nearest Qt ancestor is
// the index of the first property of ours. If that ancestor has 60, indexes 0 to 59 are Qt's and
// 60 is ours. The result is never negative, so a failed lookup (-1) always lies below it.
int firstOwnProperty(const QMetaObject* meta) {
    for (; meta != nullptr; meta = meta->superClass())
        if (isQtClass(meta))
            return meta->propertyCount();
    return 0;
}

QString unqualifiedClassName(const QObject& object) {
    const QString name = QString::fromLatin1(object.metaObject()->className());
    // For "vcl::TForm1" the last colon is at 4 and the name starts at 5; without a colon, -1 + 1
    // keeps the whole name.
    return name.mid(name.lastIndexOf(u':') + 1);
}

int toInt(const QJsonValue& value, const QString& where) {
    const double number = value.toDouble(std::nan(""));
    // 3.0 passes and 3.5 fails. The range is tested before the cast, since converting a double
    // that does not fit an int is undefined.
    if (!value.isDouble() || std::trunc(number) != number || number < INT_MIN || number > INT_MAX)
        failValue(where);
    return static_cast<int>(number);
}

bool toBool(const QJsonValue& value, const QString& where) {
    if (!value.isBool())
        failValue(where);
    return value.toBool();
}

QString toName(const QJsonValue& value, const QString& where) {
    if (!value.isString() || value.toString().isEmpty())
        failValue(where);
    return value.toString();
}

// A plain enumeration takes exactly one key. A set takes keys joined by "|", with spaces around
// them allowed; a string with no keys gives 0, the empty set. One unknown key fails the whole
// value.
int toEnum(const QMetaEnum& meta, const QJsonValue& value, const QString& where) {
    if (!value.isString())
        failValue(where);
    const QString text = value.toString();
    if (!meta.isFlag()) {
        bool ok = false;
        const int number = meta.keyToValue(text.toLatin1().constData(), &ok);
        if (!ok)
            failValue(where);
        return number;
    }
    int flags = 0;
    const QStringList keys = text.split(u'|', Qt::SkipEmptyParts);
    for (const QString& key : keys) {
        bool ok = false;
        flags |= meta.keyToValue(key.trimmed().toLatin1().constData(), &ok);
        if (!ok)
            failValue(where);
    }
    return flags;
}

QColor toColor(const QJsonValue& value, const QString& where) {
    const std::optional<QColor> color = colorFromName(value.toString());
    // The type is tested as well as the lookup, so a value that is not a string fails whatever the
    // lookup returned for it.
    if (!value.isString() || !color)
        failValue(where);
    return *color;
}

QStringList toStringList(const QJsonValue& value, const QString& where) {
    if (!value.isArray())
        failValue(where);
    QStringList lines;
    const QJsonArray array = value.toArray();
    for (const QJsonValue& line : array) {
        if (!line.isString())
            failValue(where);
        lines.append(line.toString());
    }
    return lines;
}

TFont toFont(const QJsonValue& value, const QString& where) {
    if (!value.isObject())
        failValue(where);
    // Keys that the data leaves out keep the defaults of TFont; an unknown key is an error.
    TFont font;
    const QJsonObject object = value.toObject();
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        const QString key = entry.key();
        const QString at = where + u'.' + key;
        if (key == u"Name") {
            font.Name = toName(entry.value(), at);
        } else if (key == u"Size") {
            font.Size = toInt(entry.value(), at);
        } else if (key == u"Color") {
            font.Color = toColor(entry.value(), at);
        } else if (key == u"Style") {
            if (!entry.value().isArray())
                failValue(at);
            const QJsonArray styles = entry.value().toArray();
            for (const QJsonValue& style : styles) {
                // A style that is not a string reads as an empty name, matches none of the three
                // and fails below.
                const QString name = style.toString();
                if (name == u"fsBold")
                    font.Bold = true;
                else if (name == u"fsItalic")
                    font.Italic = true;
                else if (name == u"fsUnderline")
                    font.Underline = true;
                else
                    failValue(at);
            }
        } else if (key == u"Charset") {
            // Fonts are Unicode here; the default character set is the only one that means
            // the same.
            if (entry.value().toString() != u"DEFAULT_CHARSET")
                failValue(at);
        } else {
            fail(u"Error reading %1: property %2 does not exist"_s.arg(at, key));
        }
    }
    return font;
}

// Holds the state of a single read: the name table, the components in the order made, and the
// settings put off to the end. It is made afresh for each layout.
class Reader {
public:
    Reader(TForm& form, ComponentClasses classes) : form_(form), classes_(classes) {}

    void Read(const QByteArray& data) {
        const QString resource = form_.LayoutResource();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(data, &error);
        if (error.error != QJsonParseError::NoError) {
            fail(u"Layout data %1 is not valid JSON: %2 at offset %3"_s.arg(
                resource, error.errorString(), QString::number(error.offset)));
        }
        if (!document.isObject())
            fail(u"Layout data %1 is not a JSON object"_s.arg(resource));
        const QJsonObject root = document.object();
        const QString className = toName(root.value(kClassKey), resource + u'.' + kClassKey);
        // Checked before the form is touched, so data for another class changes nothing on it.
        if (className != unqualifiedClassName(form_)) {
            fail(u"Layout data %1 is for class %2, not %3"_s.arg(resource, className,
                                                                 unqualifiedClassName(form_)));
        }
        const QString name = toName(root.value(kNameKey), resource + u'.' + kNameKey);
        form_.setObjectName(name);
        // With the form in the table, a component may give the form's name as its Parent, and no
        // component can take that name for itself.
        components_.insert(name, &form_);

        ApplySettings(form_, root, {kClassKey, kNameKey, kComponentsKey});
        if (root.contains(kComponentsKey)) {
            const QJsonValue components = root.value(kComponentsKey);
            if (!components.isArray())
                failValue(name + u'.' + kComponentsKey);
            const QJsonArray entries = components.toArray();
            for (const QJsonValue& entry : entries)
                MakeComponent(entry);
        }
        // Both steps need the full set of components: a menu may follow the control that names it,
        // and tab order compares siblings.
        AttachPopupMenus();
        ChainTabOrder();
        // Fields are bound while components are made, so only now does an unbound one mean that
        // the data lacks its component.
        const QStringList unbound = form_.UnboundFields();
        if (!unbound.isEmpty()) {
            fail(u"Field %1 of %2 has no component"_s.arg(unbound.first(),
                                                          unqualifiedClassName(form_)));
        }
        // Comes last, when sizes and alignments have been read and nothing further can reject the
        // data.
        form_.Arrange();
    }

private:
    // A PopupMenu setting waiting for its menu. The path is kept so that a late failure still
    // names the setting that caused it.
    struct PopupReference {
        QPointer<QWidget> control;
        QString menu;
        QString where;
    };

    // Name, parent and class are all checked before the creator runs, so an entry that fails one
    // of these checks makes no component.
    void MakeComponent(const QJsonValue& entry) {
        const QString where = form_.objectName() + u'.' + kComponentsKey;
        if (!entry.isObject())
            failValue(where);
        const QJsonObject object = entry.toObject();
        const QString name = toName(object.value(kNameKey), where + u'.' + kNameKey);
        if (components_.contains(name))
            fail(u"A component named %1 already exists"_s.arg(name));
        const QString className = toName(object.value(kClassKey), name + u'.' + kClassKey);
        QObject* parent = &form_;
        if (object.contains(kParentKey)) {
            const QString parentName = toName(object.value(kParentKey), name + u'.' + kParentKey);
            // The table holds only what has been made so far, so a Parent that comes later in the
            // data is reported as missing.
            parent = components_.value(parentName);
            if (parent == nullptr) {
                fail(u"Error reading %1.%2: no component named %3"_s.arg(name, kParentKey,
                                                                         parentName));
            }
        }
        const ComponentCreator create = findComponentClass(classes_, className);
        if (create == nullptr) {
            throw ELayoutError(LayoutFailure::ClassNotFound,
                               u"Class %1 not found"_s.arg(className));
        }
        QObject* component = create(parent);
        // Named before its settings are applied, because Apply builds its error paths from the
        // object name.
        component->setObjectName(name);
        components_.insert(name, component);
        made_.push_back(component);
        // Only a field of the wrong class stops the read; any other binding result is accepted.
        if (form_.BindField(name, component) == TForm::FieldBinding::WrongClass) {
            fail(u"Field %1 of %2 cannot hold a %3"_s.arg(name, unqualifiedClassName(form_),
                                                          className));
        }
        ApplySettings(*component, object, {kClassKey, kNameKey, kParentKey});
    }

    void ApplySettings(QObject& object, const QJsonObject& settings, const QStringList& reserved) {
        // QJsonObject iterates in key order, not in the order of the text: Height, Left, Top and
        // Width are applied in that sequence however the data lists them.
        for (auto setting = settings.begin(); setting != settings.end(); ++setting)
            if (!reserved.contains(setting.key()))
                Apply(object, setting.key(), setting.value());
    }

    void Apply(QObject& object, const QString& name, const QJsonValue& value) {
        const QString where = object.objectName() + u'.' + name;
        const QMetaObject* meta = object.metaObject();
        const int index = meta->indexOfProperty(name.toLatin1().constData());
        // A property declared by our classes wins over the common setting of the same name. Qt's
        // own, such as objectName, have lower indexes and go on to the common settings, as do
        // unknown names.
        if (index >= firstOwnProperty(meta)) {
            const QMetaProperty property = meta->property(index);
            QVariant converted = Convert(property, value, where);
            try {
                if (!property.write(&object, std::move(converted)))
                    failValue(where);
            } catch (const ELayoutError&) {
                // ELayoutError is itself an Exception, so it must be caught first; the next
                // handler would otherwise wrap its message a second time. That handler adds the
                // setting's path to a plain failure from a setter.
                throw;
            } catch (const Exception& failure) {
                fail(u"Error reading %1: %2"_s.arg(where, failure.Message()));
            }
            return;
        }
        auto* widget = qobject_cast<QWidget*>(&object);
        // The form itself is excluded: it takes Left, Width and the like only if its class
        // declares them.
        if (widget != nullptr && widget != &form_ && ApplyCommon(*widget, name, value, where))
            return;
        fail(u"Error reading %1: property %2 does not exist"_s.arg(where, name));
    }

    QVariant Convert(const QMetaProperty& property, const QJsonValue& value, const QString& where) {
        const QMetaType type = property.metaType();
        if (property.isEnumType()) {
            int number = toEnum(property.enumerator(), value, where);
            // The variant copies as many bytes as the enumeration's type has, starting at an int,
            // so a type of another size is refused.
            if (type.sizeOf() != sizeof number)
                failValue(where);
            return QVariant(type, &number);
        }
        switch (type.id()) {
        case QMetaType::Bool:
            return toBool(value, where);
        case QMetaType::Int:
            return toInt(value, where);
        case QMetaType::QString:
            if (!value.isString())
                failValue(where);
            return value.toString();
        case QMetaType::QStringList:
            return toStringList(value, where);
        case QMetaType::QColor:
            return toColor(value, where);
        case QMetaType::QVariantList:
            if (!value.isArray())
                failValue(where);
            return value.toArray().toVariantList();
        default:
            break;
        }
        // Ids of our own types are assigned at run time and cannot be case labels, hence the
        // comparisons after the switch.
        if (type == QMetaType::fromType<TFont>())
            return QVariant::fromValue(toFont(value, where));
        if (type == QMetaType::fromType<TNotifyEvent>())
            return QVariant::fromValue(ToHandler(value, where));
        failValue(where);
    }

    TNotifyEvent ToHandler(const QJsonValue& value, const QString& where) {
        const QString handlerName = toName(value, where);
        TNotifyEvent handler = form_.Handler(handlerName);
        // An empty handler means that the form has none of that name; failing here reports it
        // while the form loads, not when the event fires.
        if (!handler) {
            fail(u"Error reading %1: handler %2 does not exist in %3"_s.arg(
                where, handlerName, unqualifiedClassName(form_)));
        }
        return handler;
    }

    // The settings every control takes, whether its class declares them or not.
    bool ApplyCommon(QWidget& control, const QString& name, const QJsonValue& value,
                     const QString& where) {
        // Each of these four changes one number and keeps its partner: from (0, 0), Left 10 gives
        // (10, 0) and then Top 20 gives (10, 20).
        if (name == u"Left") {
            control.move(toInt(value, where), control.y());
        } else if (name == u"Top") {
            control.move(control.x(), toInt(value, where));
        } else if (name == u"Width") {
            control.resize(toInt(value, where), control.height());
        } else if (name == u"Height") {
            control.resize(control.width(), toInt(value, where));
        } else if (name == u"Align") {
            const auto align =
                static_cast<TAlign>(toEnum(QMetaEnum::fromType<TAlign>(), value, where));
            // The form does the aligning, so a control inside another control is refused.
            if (control.parent() != &form_) {
                fail(
                    u"Error reading %1: only controls placed on the form are aligned"_s.arg(where));
            }
            form_.SetControlAlign(&control, align);
        } else if (name == u"TabOrder") {
            // Only noted here; siblings may not exist yet, so ChainTabOrder uses the number at the
            // end.
            tabOrders_.insert(&control, toInt(value, where));
        } else if (name == u"TabStop") {
            const Qt::FocusPolicy policy = control.focusPolicy();
            // Only the Tab bit changes, so a control that also takes focus by click keeps doing
            // so. CollectTabOrder reads this bit later to decide who joins the chain.
            control.setFocusPolicy(toBool(value, where) ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                        : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        } else if (name == u"Visible") {
            control.setVisible(toBool(value, where));
        } else if (name == u"PopupMenu") {
            popupReferences_.push_back({&control, toName(value, where), where});
        } else {
            // Tells Apply that the name is unknown, which it reports as a property that does not
            // exist.
            return false;
        }
        return true;
    }

    // A control may name a menu that comes later in the data.
    void AttachPopupMenus() {
        for (const PopupReference& reference : popupReferences_) {
            // The cast gives null both for a name not in the table and for a component that is not
            // a popup menu, so one check covers both.
            auto* menu = qobject_cast<TPopupMenu*>(components_.value(reference.menu));
            if (menu == nullptr) {
                fail(u"Error reading %1: no popup menu named %2"_s.arg(reference.where,
                                                                       reference.menu));
            }
            menu->AttachTo(reference.control);
        }
    }

    // The tab order of the VCL: within each parent by TabOrder (controls without one after, in
    // the order they were made), a control's own controls right after it.
    void ChainTabOrder() {
        std::vector<QWidget*> chain;
        CollectTabOrder(&form_, chain);
        // Links neighbours in pairs: a chain of A, B, C sets A to B, then B to C. With fewer than
        // two controls the loop does nothing.
        for (std::size_t i = 1; i < chain.size(); ++i)
            QWidget::setTabOrder(chain[i - 1], chain[i]);
    }

    void CollectTabOrder(QObject* parent, std::vector<QWidget*>& chain) {
        std::vector<QWidget*> children;
        // made_ is in creation order, which the stable sort keeps among equals. For A with 1, B
        // with none, C with 0 and D with none, the result is C, A, B, D.
        for (QObject* component : made_)
            if (component->parent() == parent && component->isWidgetType())
                children.push_back(static_cast<QWidget*>(component));
        std::stable_sort(children.begin(), children.end(), [this](QWidget* a, QWidget* b) {
            return tabOrders_.value(a, INT_MAX) < tabOrders_.value(b, INT_MAX);
        });
        for (QWidget* child : children) {
            if (child->focusPolicy() & Qt::TabFocus)
                chain.push_back(child);
            // Runs even for a child that Tab skips, so the controls on a panel without a tab stop
            // still join the chain at the panel's place.
            CollectTabOrder(child, chain);
        }
    }

    TForm& form_;
    // A view, not a copy: the table behind it must stay alive until Read returns.
    ComponentClasses classes_;
    // Includes the form under its own name, whereas made_ holds only the components.
    QHash<QString, QObject*> components_;
    std::vector<QObject*> made_;
    std::vector<PopupReference> popupReferences_;
    // Holds only controls that state a TabOrder; the others read as INT_MAX and sort last.
    QHash<const QWidget*, int> tabOrders_;
};

} // namespace

void readLayout(TForm& form, const QByteArray& data, ComponentClasses classes) {
    Reader(form, classes).Read(data);
}

} // namespace vcl
