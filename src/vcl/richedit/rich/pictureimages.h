#pragma once

#include "core/picture.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QThreadPool>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace vcl {

// The pictures of a rich document as they are drawn: each decoded from its data only when it
// is first shown, on a thread of its own, at the size it is drawn at, and kept while the
// pictures kept hold no more than so many pixels. What cannot be decoded (metafiles, corrupt
// data, an image larger than any screen) has no image: it is drawn as a framed box.
class PictureImages : public QObject {
    Q_OBJECT

public:
    explicit PictureImages(QObject* parent = nullptr);
    ~PictureImages() override;

    // The image of picture `id` at `size` device pixels: nothing while it is being decoded, a
    // null image where it cannot be. Asks for it to be decoded the first time.
    std::optional<QImage> image(int id, const std::shared_ptr<const ostrevel::Picture>& picture,
                                QSize size);
    // Whether the picture's kind is one decoded at all.
    static bool decodable(const ostrevel::Picture& picture);
    // Decodes a picture at a size, on the thread that calls it: null where it cannot.
    static QImage decode(const ostrevel::Picture& picture, QSize size);

Q_SIGNALS:
    // A picture asked for is decoded: what shows it may be drawn again.
    void decoded();

private:
    using Key = std::pair<int, std::pair<int, int>>;
    void keep(const Key& key, QImage image);

    std::map<Key, QImage> images_;
    std::list<Key> order_; // least recently kept first
    std::set<Key> pending_;
    qint64 keptPixels_ = 0;
    // Last, so that it is the first to go: it waits for its decodes, which post to this.
    QThreadPool pool_;
};

} // namespace vcl
