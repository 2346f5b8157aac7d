#pragma once
// The workstation inventory (TComputador): what the manager wizard stores
// with the workstation row and what every export of the movement archive
// sends. No probe can fail the whole: a fact that cannot be read leaves its
// field empty (or "NÃO", "NÃO CONECTADA", "I").
#include "foundation/types/gestor.h"

#include <QDate>
#include <QString>
#include <functional>

// Where the inventory takes its facts. The defaults read this machine; tests
// point them at a folder laid out like /proc, /sys and /etc.
struct FontesInventario {
    QString raiz = QStringLiteral("/");   // the folder that stands for "/"
    QString enderecoTesteInternet;        // empty: the address of the settings
    std::function<bool()> impressora;     // empty: the print system's printers
    QDate hoje;                           // null: today
};

// Fills every field of `computador` from this machine (nu_arq_atua_viaweb
// and texto_17 are left empty). The reachability test may take up to one
// second.
void ObtemDadosComputador(TComputador& computador);
void ObtemDadosComputador(TComputador& computador, const FontesInventario& fontes);

// Answers whether the internet answers at all: a TCP connection from any
// local address to `host` (dotted) and `porta`, at most `timeoutMs` long.
// Modes 1 to 4 aim at a random host that shares the first modo - 1 octets
// with `host` (CompletaEnderecoIP). A connection, a refusal or a silent
// time-out all count as reachable; no route, a network that is down or a
// local error do not. `erro`, when given, receives the failing step and its
// error number ("Connect - Error no.111"), at most 255 characters.
bool TestaConexaoTCP(const QString& host, int porta, int timeoutMs, QString* erro = nullptr, int modo = 0);

// "F" when a Firebird server runs on this computer, else "I".
QString IdentificaServidorBanco(const QString& raiz = QStringLiteral("/"));

// Puts "." every three digits from the right ("1234567" gives "1.234.567");
// an empty or blank text comes back as it is.
QString FormataMilhar(const QString& texto);

// Keeps the first modo - 1 octets of a dotted address and replaces each other
// octet by a random number from 1 to 254. Another mode, or a text that is not
// four dotted parts, comes back as it is.
QString CompletaEnderecoIP(const QString& endereco, int modo);
