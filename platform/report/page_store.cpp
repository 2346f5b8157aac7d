#include "platform/report/page_store.h"

#include "platform/report/saved_report.h"

namespace report {

PageStore::PageStore() : pages_(std::make_shared<const PreparedReport>()) {}

void PageStore::setPages(PreparedReport pages)
{
    pages_ = std::make_shared<const PreparedReport>(std::move(pages));
    emit changed();
}

bool PageStore::load(const QString& path, QString* error)
{
    std::optional<PreparedReport> loaded = readSavedReport(path, error);
    if (!loaded)
        return false;
    setPages(std::move(*loaded));
    return true;
}

}  // namespace report
