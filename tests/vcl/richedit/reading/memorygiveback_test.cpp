// The memory of documents let go of, given back to the system on threads of their own: the
// pages read as nothing once given back, the owner ends after, and the end of the giving back
// waits for it; text that something else still holds is left alone.
#include "core/plaintext.h"
#include "vcl/richedit/plain/plainview.h"
#include "vcl/richedit/reading/memorygiveback.h"

#include <QTest>
#include <atomic>
#include <memory>
#include <string>

using vcl::DocumentContent;
using vcl::MemoryGiveBack;

namespace {

// A block of memory that notes, as it ends, whether its pages had been given back.
class Block {
public:
    Block(std::size_t size, std::atomic<int>& ended, std::atomic<bool>& givenBack)
        : bytes_(new char[size]), size_(size), ended_(ended), givenBack_(givenBack) {
        std::fill_n(bytes_.get(), size_, 'x');
    }
    ~Block() {
        // A page given back reads as zeros; the edges of the block may share pages with others.
        givenBack_ = bytes_[size_ / 2] == 0 && bytes_[size_ / 4] == 0;
        ++ended_;
    }
    std::span<const char> span() const { return {bytes_.get(), size_}; }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_;
    std::atomic<int>& ended_;
    std::atomic<bool>& givenBack_;
};

constexpr std::size_t kLarge = std::size_t{600} << 20;

} // namespace

class MemoryGiveBackTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aDocumentsPagesAreGivenBackBeforeTheEnd() {
        std::atomic<int> ended = 0;
        std::atomic<bool> givenBack = false;
        {
            MemoryGiveBack giveBack;
            auto block = std::make_shared<Block>(kLarge, ended, givenBack);
            const std::span<const char> blocks = block->span();
            MemoryGiveBack::giveBack({std::move(block), {blocks}});
        }
        QCOMPARE(ended.load(), 1);
        QVERIFY(givenBack);
    }

    void withoutOneTheMemoryIsFreedAtOnce() {
        std::atomic<int> ended = 0;
        std::atomic<bool> givenBack = true;
        auto block = std::make_shared<Block>(std::size_t{1} << 20, ended, givenBack);
        const std::span<const char> blocks = block->span();
        MemoryGiveBack::giveBack({std::move(block), {blocks}});
        QCOMPARE(ended.load(), 1);
        QVERIFY(!givenBack);
    }

    void textHeldElsewhereIsLeftAlone() {
        MemoryGiveBack giveBack;
        std::string bytes;
        for (int i = 0; bytes.size() < kLarge / 2; ++i)
            bytes += std::to_string(i) + " \xDB\xDB\xB1 line\r\n";
        auto text = std::make_shared<const ostrevel::PlainText>(bytes);
        auto view = std::make_unique<vcl::PlainView>(text);
        view.reset();
        // The reader of a document still holds its text: it reads as it did.
        QCOMPARE(text->bytes(), std::string_view(bytes));
    }
};

QTEST_GUILESS_MAIN(MemoryGiveBackTest)
#include "memorygiveback_test.moc"
