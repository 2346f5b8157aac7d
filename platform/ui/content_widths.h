#pragma once
// Widths that follow what a control holds, so that nothing a clerk types,
// chooses or reads is cut: short edits as wide as their longest text, list
// combos as wide as their widest item (within the screen), buttons whose
// caption changes as wide as their widest caption.
#include <QStringList>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

namespace ui {

// Edits whose maximum length is at most this are short: they take the width
// of their text instead of the width of their cell.
inline constexpr int kEditCurto = 20;

// Gives the edit the width of `caracteres` capitals (its maximum length when
// 0; digits for an edit with an input mask) and keeps it at the left of its
// cell.
void LarguraDoConteudo(QLineEdit* edit, int caracteres = 0);

// Combos wider than this many characters may be narrowed by their row down
// to it: the window stays within the screen whatever their items.
inline constexpr int kItensLargos = 40;

// The combo's drop-down list is never narrower than its widest item (nor
// wider than the screen's available area, inside which it opens), and
// the combo itself neither where its row has room (down to `piso`
// characters where it has not), now and whenever its items are replaced.
// Called again, it takes the new floor: a combo that shares a crowded row
// with other controls gets a lower one.
void LarguraDosItens(QComboBox* combo, int piso = kItensLargos);

// The combo is as wide as the widest of `itens` too (down to its floor
// where its row is short of room), whichever part of them it holds: a list
// filled again as another combo is chosen moves nothing in its row.
void LarguraDosItensPossiveis(QComboBox* combo, const QStringList& itens);

// The button keeps the width of the widest of `legendas` whichever of them
// it shows, so that a changing caption never moves its neighbours.
void LarguraDasLegendas(QAbstractButton* botao, const QStringList& legendas);

// Over every control under `raiz`: short edits (a maximum length of at most
// kEditCurto) at the width of their text, list combos at the width of their
// items. Run once the controls sit in their layouts.
void AjustaLarguras(QWidget* raiz);

}  // namespace ui
