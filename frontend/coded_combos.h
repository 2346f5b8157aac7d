#pragma once
// The list combos of a register form. Each shows the texts of a domain list
// and keeps beside it the codes of the same list, one per item in item
// order: the code of a combo is the code of the item its text names.
//
// A stored code that is not among a combo's items (a list that lacks a code
// the database holds) is never dropped: showing it adds one extra item of
// its own, whose text is the code (or a text the caller gives), so that the
// user sees it and a save writes it back as it was. The extra item goes
// when the combo is emptied, another item is chosen, another code is shown
// or the list is filled again.
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class QComboBox;

class CodedCombos : public QObject {
public:
    explicit CodedCombos(QObject* parent = nullptr) : QObject(parent) {}

    // Replaces the items of `combo` with `texts` and keeps `codes` beside
    // them; nothing is chosen afterwards. The combo's own signals stay quiet.
    void fill(QComboBox* combo, const QStringList& codes, const QStringList& texts);
    // Keeps `codes` beside the items the combo already has.
    void setCodes(QComboBox* combo, const QStringList& codes);
    // Forgets the codes of a combo whose items were dropped.
    void forget(QComboBox* combo);

    QStringList codes(const QComboBox* combo) const;
    // The code of the item the combo's text names; empty when the text is
    // not one of its items.
    QString code(const QComboBox* combo) const;
    // Whether the combo's text is one of its items (a kept code counts).
    bool isItem(const QComboBox* combo) const;
    // Chooses the item of a stored code; nothing for an empty code; a code
    // missing from the list is kept as an extra item shown as `keptText`
    // (the code itself when that is empty).
    void show(QComboBox* combo, const QString& code, const QString& keptText = QString());
    // Whether the combo shows a stored code its list lacks.
    bool showsKeptCode(const QComboBox* combo) const;

private:
    void dropKept(QComboBox* combo);
    void watch(QComboBox* combo);

    QHash<const QComboBox*, QStringList> m_codes;
    // The index of the extra item of a kept code, per combo.
    QHash<const QComboBox*, int> m_kept;
    QSet<const QComboBox*> m_watched;
    bool m_busy = false;  // the helper itself is changing a combo
};
