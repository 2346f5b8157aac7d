#pragma once
// Rows that a report walks by itself (the bound row style): the report asks
// the data set for its first row, reads fields by name, and moves on until
// the end. The data modules hand their query results over as a RowSet.

#include <QList>
#include <QString>
#include <QStringList>

namespace report {

class DataSet {
public:
    virtual ~DataSet() = default;
    virtual void first() = 0;
    virtual bool eof() const = 0;
    virtual void next() = 0;
    // The current row's value of a field (names compare without regard to
    // case); empty past the end or for an unknown field.
    virtual QString value(const QString& field) const = 0;
};

// Rows of texts in memory, with named columns.
class RowSet : public DataSet {
public:
    RowSet() = default;
    explicit RowSet(QStringList columns, QList<QStringList> rows = {});

    void setColumns(QStringList columns);
    void setRows(QList<QStringList> rows);
    void append(QStringList row);
    void clear();
    int size() const { return int(rows_.size()); }

    void first() override { pos_ = 0; }
    bool eof() const override { return pos_ >= rows_.size(); }
    void next() override { if (pos_ < rows_.size()) ++pos_; }
    QString value(const QString& field) const override;

private:
    QStringList columns_;
    QList<QStringList> rows_;
    qsizetype pos_ = 0;
};

}  // namespace report
