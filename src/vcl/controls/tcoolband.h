#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>

namespace vcl {

// A band of a TCoolBar: a strip that carries one control after a header (its grip, then its
// text). Bands are children of their cool bar (see TCoolBar::Bands).
//
// Settings: Control (the name of a control placed on the cool bar), MinHeight, Width (used
// when another band follows on the same row; the last band of a row takes the rest), Break
// (starts a new row), Text, ImageIndex (the cool bar has no image list, so no image shows),
// FixedSize (no grip), FixedBackground (the picture is tiled from the cool bar's inner top left
// corner instead of the band's), ParentBitmap and Bitmap, ParentColor and Color, Visible.
class TCoolBand : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Control READ Control WRITE SetControl)
    Q_PROPERTY(int MinHeight READ MinHeight WRITE SetMinHeight)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(bool Break READ Break WRITE SetBreak)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(bool FixedSize READ FixedSize WRITE SetFixedSize)
    Q_PROPERTY(bool FixedBackground READ FixedBackground WRITE SetFixedBackground)
    Q_PROPERTY(bool ParentBitmap READ ParentBitmap WRITE SetParentBitmap)
    Q_PROPERTY(QString Bitmap READ Bitmap WRITE SetBitmap)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
    explicit TCoolBand(QObject* parent = nullptr);

    QString Control() const { return control_; }
    void SetControl(const QString& name);
    int MinHeight() const { return minHeight_; }
    void SetMinHeight(int height);
    int Width() const { return width_; }
    void SetWidth(int width);
    bool Break() const { return break_; }
    void SetBreak(bool startsRow);
    QString Text() const { return text_; }
    void SetText(const QString& text);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index) { imageIndex_ = index; }
    bool FixedSize() const { return fixedSize_; }
    void SetFixedSize(bool fixedSize);
    bool FixedBackground() const { return fixedBackground_; }
    void SetFixedBackground(bool fixed);
    bool ParentBitmap() const { return parentBitmap_; }
    void SetParentBitmap(bool parentBitmap);
    QString Bitmap() const { return bitmapPath_; }
    // Setting a picture clears ParentBitmap. Throws Exception when the path names no readable
    // picture.
    void SetBitmap(const QString& path);
    const QImage& BitmapImage() const { return bitmap_; }
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);
    QColor Color() const { return color_; }
    // Setting a colour clears ParentColor.
    void SetColor(const QColor& color);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // Anything that changes the band's place or look.
    Q_SIGNAL void Changed();
    Q_SIGNAL void VisibleChanged(bool visible);

private:
    // A band's height until the layout gives one: room for a row of default tool buttons.
    static constexpr int kDefaultMinHeight = 25;

    QString control_;
    int minHeight_ = kDefaultMinHeight;
    int width_ = 0;
    bool break_ = true;
    QString text_;
    int imageIndex_ = -1;
    bool fixedSize_ = false;
    bool fixedBackground_ = true;
    bool parentBitmap_ = true;
    QString bitmapPath_;
    QImage bitmap_;
    bool parentColor_ = true;
    QColor color_;
    bool visible_ = true;
};

} // namespace vcl
