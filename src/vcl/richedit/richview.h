#pragma once

#include "core/richtext.h"
#include "documentview.h"

#include <QTextLayout>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vcl {

// A rich document, one Qt text layout per paragraph, made when the paragraph first comes into
// view or is measured. Formats a run leaves unset take the viewer's default format, so a change
// of the default format changes exactly that text.
class RichView final : public DocumentView {
public:
    // An empty document; its paragraphs arrive through append().
    RichView();
    // Takes paragraphs over at the document's end, freeing each as it is converted.
    void append(std::vector<ostrevel::Paragraph>&& paragraphs);
    bool hasText() const { return hasText_; }

    bool isRich() const override { return true; }
    void setFormat(const ViewFormat& format) override;
    void setAlignWidth(int width) override;

    qint64 lineCount() const override { return static_cast<qint64>(paragraphs_.size()); }
    qint64 lineLength(qint64 line) const override;
    int lineHeight(qint64 line) const override;
    int rowCount(qint64 line) const override;
    int rowOf(TextPosition position) const override;
    int rowTop(qint64 line, int row) const override;
    int rowHeight(qint64 line, int row) const override;
    qint64 contentWidth() const override { return widest_; }
    QSize cellSize() const override { return cell_; }
    int fontPixelHeight() const override { return format_.font.pixelSize(); }

    void paint(QImage& frame, const PaintRequest& request) const override;

    qint64 xOf(TextPosition position) const override;
    TextPosition positionAt(qint64 line, int row, qint64 x) const override;
    qint64 nextIndex(qint64 line, qint64 index) const override;
    qint64 previousIndex(qint64 line, qint64 index) const override;
    std::pair<qint64, qint64> wordAt(TextPosition position) const override;
    bool isBlank(TextPosition position) const override;

    QFont fontAt(TextPosition position) const override;
    QColor colorAt(TextPosition position) const override;

    QString text(TextPosition from, TextPosition to) const override;
    QByteArray nativeBytes(TextPosition, TextPosition) const override { return {}; }

    qint64 lineOffset(qint64 line) const override;
    qint64 lineOfOffset(qint64 offset) const override;
    qint64 characterCount() const override;
    QString offsetText(qint64 start, qint64 end) const override;

private:
    // The layout of a paragraph, made now if need be; valid until the next call.
    const QTextLayout& layout(qint64 line) const;
    struct Run {
        int start = 0;
        int length = 0;
        int format = 0; // into formats_
    };
    struct FormatHash {
        std::size_t operator()(const ostrevel::CharFormat& format) const;
    };
    struct Paragraph {
        QString text;
        std::vector<Run> runs;
        ostrevel::Alignment alignment = ostrevel::Alignment::left;
        int leftIndentTwips = 0;
        int rightIndentTwips = 0;
        int firstLineIndentTwips = 0;
    };

    int intern(ostrevel::CharFormat&& format);
    QTextCharFormat charFormat(const ostrevel::CharFormat& format) const;
    QTextCharFormat formatAt(TextPosition position) const;
    double twipsToPixels(int twips) const;
    void placeLines(const Paragraph& paragraph, QTextLayout& layout) const;

    std::vector<Paragraph> paragraphs_;
    // Each format the document uses, once; and as Qt's formats in the current default format.
    std::vector<ostrevel::CharFormat> formats_;
    std::vector<QTextCharFormat> charFormats_;
    // Documents repeat a few formats over many runs: each run keeps the index of its format.
    std::unordered_map<ostrevel::CharFormat, int, FormatHash> formatIndex_;
    bool formatSet_ = false;
    bool hasText_ = false;
    // Flat offset of each paragraph's start; each paragraph end counts one.
    std::vector<qint64> offsets_;
    ViewFormat format_;
    QSize cell_{1, 1};
    int alignWidth_ = 0;
    mutable std::unordered_map<qint64, std::unique_ptr<QTextLayout>> layouts_;
    mutable qint64 widest_ = 0;
};

} // namespace vcl
