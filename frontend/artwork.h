#pragma once
// The program's pictures, drawn in code: the logo, the edition picture and
// the main window's background.

#include <QPixmap>
#include <QSize>

namespace arte {

// The register's logo: the letters "GKUVE" on a round badge.
QPixmap Logotipo(int lado);
// The edition picture: "Simplificado" on a ribbon.
QPixmap ImagemEdicao(const QSize& tamanho);
// The main window's background for a client area of that size.
QPixmap Fundo(const QSize& tamanho);

}  // namespace arte
