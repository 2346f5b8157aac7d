#pragma once
// The reference-file imports' tests: the register fixture with the data
// modules the imports call, an input folder of the test's own, and helpers
// that write input files (single-byte or UTF-8) and read the tables back.
#include "foundation/cipher.h"
#include "movement/importacao.h"
#include "platform/sys/codepage.h"
#include "records/save_environment.h"

#include <QDir>
#include <QFile>
#include <initializer_list>
#include <utility>

namespace importacao_teste {

// A fixed-width line: each text placed at its 1-based column.
inline QString linha(std::initializer_list<std::pair<int, QString>> campos)
{
    QString l;
    for (const auto& [inicio, texto] : campos) {
        if (l.size() < inicio - 1)
            l += QString(inicio - 1 - l.size(), QLatin1Char(' '));
        l = l.left(inicio - 1) + texto + l.mid(inicio - 1 + texto.size());
    }
    return l;
}

class Ambiente : public gravacao::Ambiente {
protected:
    void SetUp() override
    {
        gravacao::Ambiente::SetUp();
        pasta = inst.pasta() + "entrada/";
        ASSERT_TRUE(QDir().mkpath(pasta));
        imp = std::make_unique<TImportacaoReferencias>(*dm, *consultas, cadastros.get());
        imp->SetaPastaTemporaria(pasta);
    }

    // Writes `linhas` as Windows-1252 text, CR LF (or LF) after each.
    void escreve(const QString& nome, const QStringList& linhas, bool crlf = true) const
    {
        QFile f(pasta + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QString fim = crlf ? "\r\n" : "\n";
        QString texto;
        for (const QString& l : linhas)
            texto += l + fim;
        f.write(sys::toCp1252(texto));
    }

    // Writes `linhas` as UTF-8 text with CR LF, after a byte-order mark when asked.
    void escreveUtf8(const QString& nome, const QStringList& linhas, bool bom = false) const
    {
        QFile f(pasta + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + (linhas.join("\r\n") + "\r\n").toUtf8());
    }

    void executa(const QStringList& comandos) const { dmtest::Instalacao::executa(inst.bancos().main, comandos); }

    // "a|b|c" rows of the columns of a table, NULL as "<null>", sorted.
    QStringList linhasDe(const QString& tabela, const QStringList& colunas) const
    {
        QStringList partes;
        for (const QString& c : colunas)
            partes << "coalesce(cast(" + c + " as varchar(200)), '<null>')";
        QStringList l = linhas("select " + partes.join(" || '|' || ") + " from " + tabela);
        l.sort();
        return l;
    }

    // The deciphered date and competence of a package row.
    QStringList pacote(const QString& codigo) const
    {
        return {Decripta(valor("select dt_ultima_atualizacao from cmorv001 where codigo_arquivo = ?", {codigo})),
                Decripta(valor("select cmpt_ultima_atualizacao from cmorv001 where codigo_arquivo = ?", {codigo}))};
    }

    QString pasta;
    std::unique_ptr<TImportacaoReferencias> imp;
};

}  // namespace importacao_teste
