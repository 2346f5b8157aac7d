#pragma once
// Shows one prepared page at a time from a page store, at a zoom, in a
// scrolling area with a status line. It keeps no pages of its own: when the
// store receives other pages it shows those.

#include <memory>

#include <QWidget>

class QLabel;
class QScrollArea;

namespace report {

class PageStore;
class PageView;

class PreviewWidget : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWidget(QWidget* parent = nullptr);
    ~PreviewWidget() override;

    void setStore(std::shared_ptr<PageStore> store);
    std::shared_ptr<PageStore> store() const { return store_; }

    int pageCount() const;
    int pageNumber() const { return page_; }
    // Shows page n; a number outside 1..pageCount() is ignored.
    void setPageNumber(int n);

    double zoom() const { return zoom_; }  // percent
    void setZoom(double percent);

signals:
    void pageAvailable(int count);
    void pageChanged(int page);

private:
    void storeChanged();
    void refresh();

    std::shared_ptr<PageStore> store_;
    QScrollArea* area_;
    PageView* view_;
    QLabel* status_;
    int page_ = 0;
    double zoom_ = 100;
};

}  // namespace report
