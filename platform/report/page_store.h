#pragma once
// The prepared pages a report holds. Previews are bound to a report's store
// rather than to a copy of its pages: when the store receives other pages
// (a new preparation, a saved report loaded in their place), every preview
// bound to it shows them. The store is shared, so the pages stay alive for
// as long as any preview shows them.

#include <functional>
#include <memory>

#include <QObject>

#include "platform/report/page_model.h"

namespace report {

class PageStore : public QObject {
    Q_OBJECT
public:
    PageStore();

    std::shared_ptr<const PreparedReport> pages() const { return pages_; }
    int pageCount() const { return int(pages_->pages.size()); }
    bool isComplete() const { return pages_->complete; }
    void setPages(PreparedReport pages);

    // Replaces the pages with a saved report's; on failure keeps the pages
    // it holds and sets `error` to a Portuguese explanation.
    bool load(const QString& path, QString* error);

    // The report's preview hook: opens a preview window on this store.
    // Answers false when nobody is there to open one.
    std::function<bool()> previewHook;

signals:
    void changed();

private:
    std::shared_ptr<const PreparedReport> pages_;
};

}  // namespace report
