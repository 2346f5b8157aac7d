#include "platform/report/preview_widget.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/report/page_store.h"
#include "platform/report/renderer.h"

namespace report {

class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) { setAutoFillBackground(false); }

    void display(std::shared_ptr<const PreparedReport> pages, int index, double zoom)
    {
        pages_ = std::move(pages);
        index_ = index;
        zoom_ = zoom;
        QSize size(200, 200);
        if (const Page* p = current())
            size = QSize(int(pixels(p->size.width())) + 2 * kMargin, int(pixels(p->size.height())) + 2 * kMargin);
        setFixedSize(size);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        if (const Page* p = current())
            renderPage(painter, *p,
                       QRectF(kMargin, kMargin, pixels(p->size.width()), pixels(p->size.height())));
    }

private:
    static constexpr int kMargin = 8;

    double pixels(double mm) const { return mm * logicalDpiX() / 25.4 * zoom_ / 100.0; }
    const Page* current() const
    {
        return pages_ && index_ >= 0 && index_ < pages_->pages.size() ? &pages_->pages[index_] : nullptr;
    }

    std::shared_ptr<const PreparedReport> pages_;
    int index_ = -1;
    double zoom_ = 100;
};

PreviewWidget::PreviewWidget(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    area_ = new QScrollArea(this);
    area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(area_);
    area_->setWidget(view_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("statusBar"));
    layout->addWidget(area_, 1);
    layout->addWidget(status_);
}

PreviewWidget::~PreviewWidget() = default;

void PreviewWidget::setStore(std::shared_ptr<PageStore> store)
{
    if (store_)
        disconnect(store_.get(), nullptr, this, nullptr);
    store_ = std::move(store);
    if (store_)
        connect(store_.get(), &PageStore::changed, this, &PreviewWidget::storeChanged);
    page_ = pageCount() > 0 ? 1 : 0;
    refresh();
    emit pageAvailable(pageCount());
}

int PreviewWidget::pageCount() const { return store_ ? store_->pageCount() : 0; }

void PreviewWidget::setPageNumber(int n)
{
    if (n < 1 || n > pageCount() || n == page_)
        return;
    page_ = n;
    refresh();
    area_->verticalScrollBar()->setValue(0);
    emit pageChanged(page_);
}

void PreviewWidget::setZoom(double percent)
{
    zoom_ = std::clamp(percent, 10.0, 400.0);
    refresh();
}

void PreviewWidget::storeChanged()
{
    if (page_ < 1 || page_ > pageCount())
        page_ = pageCount() > 0 ? 1 : 0;
    refresh();
    emit pageAvailable(pageCount());
    emit pageChanged(page_);
}

void PreviewWidget::refresh()
{
    view_->display(store_ ? store_->pages() : nullptr, page_ - 1, zoom_);
    status_->setText(pageCount() > 0 ? tr("Página %1 de %2").arg(page_).arg(pageCount()) : QString());
}

}  // namespace report
