#pragma once

#include <QMimeData>
#include <functional>

namespace vcl {

// Text offered to other programs that is made only when one of them asks for it, so offering a
// large selection costs nothing until it is pasted.
class LazyTextData : public QMimeData {
    Q_OBJECT

public:
    explicit LazyTextData(std::function<QString()> make) : make_(std::move(make)) {}

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    std::function<QString()> make_;
};

} // namespace vcl
