#pragma once

#include "core/richtext.h"
#include "vcl/richedit/documentview.h"
#include "vcl/richedit/rich/pictureimages.h"
#include "vcl/richedit/rich/richlayout.h"
#include "vcl/richedit/rich/richparagraphs.h"
#include "vcl/richedit/rich/runformats.h"

#include <QTextCharFormat>
#include <vector>

namespace vcl {

// A rich document. Each row of a paragraph (the text between line breaks) is laid out in pieces
// of a bounded number of runs and characters, each piece a Qt text layout of its own, made when
// it first comes into view or is measured, so no layout ever holds more than a few formats and
// a long paragraph costs what is shown of it. Formats a run leaves unset take the viewer's
// default format, so a change of the default format changes exactly that text.
class RichView final : public DocumentView {
public:
    // An empty document; its paragraphs arrive through append().
    RichView();
    ~RichView() override;
    // Takes paragraphs over at the document's end, freeing each as it is converted; a
    // paragraph handed out before its end goes on in the first of the next ones.
    void append(std::vector<ostrevel::Paragraph>&& paragraphs);
    bool hasText() const { return paragraphs_.hasText(); }
    // The last paragraph goes on in what is appended next.
    bool lastContinues() const { return paragraphs_.lastContinues(); }

    bool isRich() const override { return true; }
    void setFormat(const ViewFormat& format) override;
    void setAlignWidth(int width) override { layout_.setAlignWidth(width); }

    qint64 lineCount() const override { return paragraphs_.count(); }
    qint64 lineLength(qint64 line) const override { return paragraphs_.length(line); }
    int lineHeight(qint64 line) const override;
    int rowCount(qint64 line) const override;
    int rowOf(TextPosition position) const override;
    int rowTop(qint64 line, int row) const override;
    int rowHeight(qint64 line, int row) const override;
    qint64 contentWidth() const override { return layout_.widest(); }
    QSize cellSize() const override { return cell_; }
    int fontPixelHeight() const override { return format_.font.pixelSize(); }

    void paint(QImage& frame, const PaintRequest& request) const override;
    void paintInFormat(QImage& frame, const PaintRequest& request, const ViewFormat& format,
                       int alignWidth) const override;
    void layOutLines(qint64 top, qint64 left, QSize size) override;
    // Pictures are decoded when first drawn, on a thread of their own: once one is, what shows
    // it is drawn again.
    template <typename Receiver>
    void onPictureDecoded(Receiver* receiver, void (Receiver::*slot)()) {
        QObject::connect(&pictures_, &PictureImages::decoded, receiver, slot);
    }

    qint64 xOf(TextPosition position) const override;
    TextPosition positionAt(qint64 line, int row, qint64 x) const override;
    qint64 nextIndex(qint64 line, qint64 index) const override;
    qint64 previousIndex(qint64 line, qint64 index) const override;
    std::pair<qint64, qint64> wordAt(TextPosition position) const override {
        return paragraphs_.wordAt(position);
    }
    bool isBlank(TextPosition position) const override { return paragraphs_.isBlank(position); }

    QFont fontAt(TextPosition position) const override;
    QColor colorAt(TextPosition position) const override;

    QString text(TextPosition from, TextPosition to) const override {
        return paragraphs_.text(from, to);
    }
    QByteArray utf8Text(TextPosition from, TextPosition to) const override {
        return paragraphs_.utf8Text(from, to);
    }
    QByteArray rtf(TextPosition from, TextPosition to, std::stop_token stop) const override;
    bool offersNativeBytes() const override { return false; }
    QByteArray nativeBytes(TextPosition, TextPosition) const override { return {}; }
    TextPosition nearestPosition(TextPosition position) const override;

    qint64 offsetOf(TextPosition position) const override {
        return paragraphs_.lineOffset(position.line) + position.index;
    }
    TextPosition positionOfOffset(qint64 offset) const override;
    qint64 characterCount() const override { return paragraphs_.characterCount(); }
    QString offsetText(qint64 start, qint64 end) const override {
        return paragraphs_.offsetText(start, end);
    }

private:
    QTextCharFormat formatAt(TextPosition position) const;
    void layOutWith(RichLayout& layout, qint64 top, qint64 left, QSize size) const;
    void paintWith(RichLayout& layout, const ViewFormat& format, QSize cell, QImage& frame,
                   const PaintRequest& request) const;

    RichParagraphs paragraphs_;
    // Fonts are resolved and pieces laid out as the view is asked about them.
    mutable RunFormats formats_;
    mutable RichLayout layout_{paragraphs_, formats_};
    ViewFormat format_;
    QSize cell_{1, 1};
    mutable PictureImages pictures_;
};

} // namespace vcl
