/*
 * Keeps a list of codes in step with the items of each combo, and adds a temporary last item for a
 * code the list lacks. Both sides must change together: fill and setCodes set the base list, show
 * may append the extra pair, and dropKept removes it from both. m_busy marks changes made here, so
 * that the index handler reacts only to others.
 */
#include "frontend/coded_combos.h"

#include <QComboBox>
#include <QSignalBlocker>

void CodedCombos::fill(QComboBox* c, const QStringList& codes, const QStringList& texts)
{
    const QSignalBlocker quiet(c);
    m_kept.remove(c);
    c->clear();
    c->addItems(texts);
    c->setCurrentIndex(-1);
    if (c->isEditable())
        c->setEditText(QString());
    m_codes.insert(c, codes);
}

void CodedCombos::setCodes(QComboBox* c, const QStringList& codes)
{
    dropKept(c);
    m_codes.insert(c, codes);
}

void CodedCombos::forget(QComboBox* c)
{
    m_kept.remove(c);
    m_codes.remove(c);
}

QStringList CodedCombos::codes(const QComboBox* c) const
{
    return m_codes.value(c);
}

QString CodedCombos::code(const QComboBox* c) const
{
    // Goes by the text, not the current index, because an editable combo can hold text that
    // matches no item.
    const int i = c->findText(c->currentText(), Qt::MatchExactly);
    return i < 0 ? QString() : m_codes.value(c).value(i);
}

bool CodedCombos::isItem(const QComboBox* c) const
{
    return c->findText(c->currentText(), Qt::MatchExactly) >= 0;
}

bool CodedCombos::showsKeptCode(const QComboBox* c) const
{
    const auto k = m_kept.constFind(c);
    return k != m_kept.cend() && c->currentIndex() == *k && c->currentText() == c->itemText(*k);
}

void CodedCombos::show(QComboBox* c, const QString& codigo, const QString& keptText)
{
    dropKept(c);
    m_busy = true;
    c->setCurrentIndex(-1);
    if (c->isEditable())
        c->setEditText(QString());
    m_busy = false;
    if (codigo.isEmpty())
        return;
    QStringList& codes = m_codes[c];
    int i = codes.indexOf(codigo);
    // A code beyond the last item has no text to show, so it is treated as missing.
    if (i < 0 || i >= c->count()) {
        // Kept as an item of its own, after the list's items.
        watch(c);
        m_busy = true;
        i = c->count();
        c->addItem(keptText.isEmpty() ? codigo : keptText);
        // Pads short code lists so the new code lands beside its item: with 3 items and 2 codes,
        // one blank is added and the code goes in at index 3.
        while (codes.size() < i)
            codes << QString();
        codes.insert(i, codigo);
        m_kept.insert(c, i);
        m_busy = false;
    }
    c->setCurrentIndex(i);
}

void CodedCombos::dropKept(QComboBox* c)
{
    const auto k = m_kept.find(c);
    if (k == m_kept.end())
        return;
    const int i = *k;
    m_kept.erase(k);
    // The earlier value is restored, not false, so a caller that is already busy stays so.
    const bool busy = m_busy;
    m_busy = true;
    if (i < c->count())
        c->removeItem(i);
    QStringList& codes = m_codes[c];
    if (i < codes.size())
        codes.removeAt(i);
    m_busy = busy;
}

void CodedCombos::watch(QComboBox* c)
{
    if (m_watched.contains(c))
        return;
    m_watched.insert(c);
    // Emptying the combo or choosing another item lets the kept code go.
    connect(c, &QComboBox::currentIndexChanged, this, [this, c](int i) {
        if (m_busy)
            return;
        const auto k = m_kept.constFind(c);
        if (k != m_kept.cend() && i != *k)
            dropKept(c);
    });
    connect(c, &QObject::destroyed, this, [this, c]() {
        m_codes.remove(c);
        m_kept.remove(c);
        m_watched.remove(c);
    });
}
