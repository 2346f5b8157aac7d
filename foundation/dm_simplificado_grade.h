#pragma once
// A grid of the establishment form as the simplified-edition module fills
// it: rows with a code cell, a check mark and the row's data (a sub-record
// holding only the values the grid shows). The form implements it over its
// widget; the data module never sees the widget.
template <class T>
class GridRows {
public:
    virtual ~GridRows() = default;
    // False when the grid cannot be used (not created, not ready).
    virtual bool ready() const = 0;
    virtual int rowCount() const = 0;
    // Appends an empty root row.
    virtual void appendRow() = 0;
    virtual bool codeEmpty(int row) const = 0;
    virtual bool checked(int row) const = 0;
    virtual void uncheck(int row) = 0;
    virtual void fill(int row, const T& values) = 0;
    // Bracket a change of several rows (repainting is held back meanwhile).
    virtual void beginUpdate() {}
    virtual void endUpdate() {}
};
