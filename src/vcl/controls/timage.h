#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace vcl {

// A picture drawn at its own size from the control's top left corner. It paints nothing else,
// so the picture's transparent parts show what lies below. With AutoSize the control takes the
// picture's size.
//
// Layout settings: Picture (a picture path), AutoSize.
class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)

public:
    explicit TImage(QWidget* parent = nullptr);

    QString Picture() const { return picturePath_; }
    // Throws Exception when the path names no readable picture.
    void SetPicture(const QString& path);
    // The picture for code and tests, without a path.
    void SetPictureImage(const QImage& image);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Changed();

    QString picturePath_;
    QImage picture_;
    bool autoSize_ = false;
};

} // namespace vcl
