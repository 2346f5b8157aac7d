#pragma once
// The readers' tests: an installation with the register fixture loaded, the
// core, query and movement modules connected to it, and golden descriptions.
#include "fixtures/fixture_register.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main_fixture.h"
#include "movement/dm_mov.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace registros {

class Registros : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixtures::loadRegister(inst.bancos());
        dm = dmtest::conectado();
        dm->SetaUsuarioAtual("MORV");
        consultas = std::make_unique<TdmConsultas>(*dm);
        mov = std::make_unique<TdmMov>(*dm);
    }

    // The value of one column of the main database, as text.
    QString coluna(const QString& sql, const QList<db::Value>& params = {}) const
    {
        const QStringList linhas = dmtest::Instalacao::consulta(inst.bancos().main, sql, params);
        return linhas.isEmpty() ? QString() : linhas.first();
    }

    dmtest::Instalacao inst;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> consultas;
    std::unique_ptr<TdmMov> mov;
};

// Compares a description with its golden file under tests/records/golden/.
// On a difference, writes the actual text beside the build's test binaries
// (golden-out/) for review, and names the first line that differs.
inline void comparaComDourado(const QStringList& descricao, const QString& nome)
{
    const QString fonte = testsupport::sourceDir() + "/tests/records/golden/" + nome;
    QFile f(fonte);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << fonte.toStdString();
    const QStringList esperado = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    if (esperado == descricao)
        return;
    const QString saida = testsupport::binaryDir() + "/golden-out/" + nome;
    QDir().mkpath(QFileInfo(saida).path());
    QFile o(saida);
    if (o.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        o.write(descricao.join('\n').toUtf8() + '\n');
    for (qsizetype i = 0; i < std::max(esperado.size(), descricao.size()); ++i) {
        const QString a = i < esperado.size() ? esperado.at(i) : "<fim>";
        const QString b = i < descricao.size() ? descricao.at(i) : "<fim>";
        if (a != b) {
            ADD_FAILURE() << nome.toStdString() << " linha " << i + 1 << "\n  esperado: " << a.toStdString()
                          << "\n  obtido:   " << b.toStdString() << "\n  (texto completo em " << saida.toStdString()
                          << ")";
            return;
        }
    }
}

}  // namespace registros
