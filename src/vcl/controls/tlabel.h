#pragma once

#include "vcl/controls/tcontrol.h"
#include "vcl/controls/vcltypes.h"

#include <QString>
#include <QWidget>

namespace vcl {

// A line of plain text. Unless Transparent, it paints its whole rectangle in its colour (by
// default its parent's) before the text; the text starts at its top, aligned by Alignment, and
// is cut at its edges. With AutoSize it takes the size of its text; with WordWrap it breaks
// lines at its width. Clicking it does nothing.
//
// Layout settings: Caption, Alignment, AutoSize, WordWrap, Transparent, Color, ParentColor,
// Font, ParentFont.
class TLabel : public TControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(vcl::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)

public:
    explicit TLabel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int TextFlags() const;
    void Changed();

    QString caption_;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    bool transparent_ = false;
};

} // namespace vcl
