#pragma once

#include "vcl/controls/glyphpicture.h"
#include "vcl/controls/notifyevent.h"

#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;

namespace vcl {

// A picture button of a tool bar. It never takes the keyboard focus and has no keyboard
// access; only the left mouse button works it. Its Enabled flag is its own, not QWidget's:
// a disabled button still sees the pointer come and go (the application's tooltips need
// that) but ignores clicks and draws its disabled picture without a frame.
//
// Layout settings: Caption, Hint, ShowHint, ParentShowHint, Flat, Glyph (a picture path),
// NumGlyphs, Enabled; the event OnClick (see notifyevent.h).
class TSpeedButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(QString Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(vcl::TNotifyEvent OnClick READ OnClick WRITE SetOnClick)

public:
    // What the button shows at a moment.
    enum class DrawState { Rest, Hover, Pressed, Disabled };
    Q_ENUM(DrawState)

    explicit TSpeedButton(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    // With ParentShowHint the flag is the nearest ancestor's ShowHint (false when none has
    // one). Setting it clears ParentShowHint. Nothing on the screen changes.
    bool ShowHint() const;
    void SetShowHint(bool showHint);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool parentShowHint);
    // A flat button paints no background: what lies behind it shows around its picture.
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    QString Glyph() const { return glyphPath_; }
    // Throws Exception when the path names no readable picture.
    void SetGlyph(const QString& path);
    // The picture for code and tests, without a path.
    void SetGlyphImage(const QImage& image);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int count);
    bool Enabled() const { return enabled_; }
    // Redraws at once with the picture of the new state.
    void SetEnabled(bool enabled);
    TNotifyEvent OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

    DrawState State() const;
    // Raises OnClick when the button is enabled.
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetLook(bool hovered, bool pressed, bool overWhilePressed);
    // The button's face and frame, the picture of a state, and the picture and caption drawn.
    void DrawFace(QPainter& painter, DrawState state) const;
    QImage PictureFor(DrawState state) const;
    void DrawContent(QPainter& painter, DrawState state, const QImage& picture) const;
    void UpdatePicture();

    QString caption_;
    QString hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    bool flat_ = false;
    QString glyphPath_;
    QImage glyphImage_;
    int numGlyphs_ = 1;
    GlyphPicture picture_;
    bool enabled_ = true;
    TNotifyEvent onClick_;
    // The pointer is over the button.
    bool hovered_ = false;
    // The left button went down on it and is still held.
    bool pressed_ = false;
    // While pressed: the pointer is over it.
    bool overWhilePressed_ = false;
};

} // namespace vcl
