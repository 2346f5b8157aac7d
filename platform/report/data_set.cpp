#include "platform/report/data_set.h"

namespace report {

RowSet::RowSet(QStringList columns, QList<QStringList> rows)
    : columns_(std::move(columns)), rows_(std::move(rows))
{
}

void RowSet::setColumns(QStringList columns) { columns_ = std::move(columns); }

void RowSet::setRows(QList<QStringList> rows)
{
    rows_ = std::move(rows);
    pos_ = 0;
}

void RowSet::append(QStringList row) { rows_.append(std::move(row)); }

void RowSet::clear()
{
    rows_.clear();
    pos_ = 0;
}

QString RowSet::value(const QString& field) const
{
    if (eof())
        return {};
    const QStringList& row = rows_[pos_];
    for (qsizetype col = 0; col < columns_.size() && col < row.size(); ++col)
        if (columns_[col].compare(field, Qt::CaseInsensitive) == 0)
            return row[col];
    return {};
}

}  // namespace report
