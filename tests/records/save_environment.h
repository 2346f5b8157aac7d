#pragma once
// The writers' tests: an installation with the register fixture loaded and
// every data module a save calls, connected to it as the program wires them.
#include "fixtures/fixture_register.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main_fixture.h"
#include "foundation/dm_simplificado.h"
#include "history/dm_historico.h"
#include "movement/dm_mov.h"
#include "records/dm_cadastros.h"
#include "schema/catalogue.h"

#include <QDate>
#include <QMap>

namespace gravacao {

// One workstation on the installation: its connection (with its own
// workstation id) and every data module a save calls, wired as the program
// wires them.
struct Estacao {
    void conecta(const QString& id)
    {
        dm = dmtest::conectado(id);
        dm->SetaUsuarioAtual("MORV");
        dm->SetaSimplificado(true);
        historico = std::make_unique<TdmHistorico>(*dm);
        consultas = std::make_unique<TdmConsultas>(*dm);
        ASSERT_TRUE(consultas->DataModuleCreate());
        mov = std::make_unique<TdmMov>(*dm, *historico);
        simplificado = std::make_unique<TDmSimplificado>(*dm);
        cadastros = std::make_unique<TDmCadastros>(*dm, *consultas, *historico, *mov, *simplificado);
    }

    TEstabelecimento estabelecimento(const QString& id = fixtures::kUnidadeId)
    {
        TEstabelecimento e;
        EXPECT_TRUE(consultas->CarregaEstabelecimento(id, 1, e)) << id.toStdString();
        return e;
    }
    TProfissional profissional(const QString& profId)
    {
        TProfissional p;
        EXPECT_TRUE(consultas->CarregaProfissional(profId, QString(), true, false, p)) << profId.toStdString();
        return p;
    }

    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmHistorico> historico;
    std::unique_ptr<TdmConsultas> consultas;
    std::unique_ptr<TdmMov> mov;
    std::unique_ptr<TDmSimplificado> simplificado;
    std::unique_ptr<TDmCadastros> cadastros;
};

// The installation outlives the modules connected to it.
struct ComInstalacao {
    explicit ComInstalacao(testsupport::DatabaseSet conjunto) : inst(conjunto) {}
    dmtest::Instalacao inst;
};

// On the register fixture, or on the sample set of the demo installation.
class Ambiente : public ::testing::Test, protected ComInstalacao, protected Estacao {
protected:
    explicit Ambiente(testsupport::DatabaseSet conjunto = testsupport::DatabaseSet::Template)
        : ComInstalacao(conjunto), m_conjunto(conjunto)
    {
    }
    void SetUp() override
    {
        if (m_conjunto == testsupport::DatabaseSet::Template)
            fixtures::loadRegister(inst.bancos());
        preparaBancos();
        conecta("0000AAAA");
    }
    // Changes to the fixture's databases before the modules start on them.
    virtual void preparaBancos() {}

    // The first column of every row of a select on the main database.
    QStringList linhas(const QString& sql, const QList<db::Value>& params = {}) const
    {
        return dmtest::Instalacao::consulta(inst.bancos().main, sql, params);
    }
    QString valor(const QString& sql, const QList<db::Value>& params = {}) const
    {
        const QStringList l = linhas(sql, params);
        return l.isEmpty() ? QString() : l.first();
    }

    // Every table of the main database as sorted rows of "|"-joined values.
    QMap<QString, QStringList> tabelas() const { return tabelasOnde({}, {}); }
    // The rows of one establishment in every table that has them.
    QMap<QString, QStringList> linhasDoEstabelecimento(const QString& id) const
    {
        return tabelasOnde("UNIDADE_ID", id);
    }

    QMap<QString, QStringList> tabelasOnde(const QString& coluna, const QString& valor) const
    {
        QMap<QString, QStringList> todas;
        for (const schema::Table& t : schema::tables(schema::DatabaseId::Main)) {
            if (!coluna.isEmpty() && !t.column(coluna))
                continue;
            QStringList colunas;
            for (const QString& c : t.columnNames())
                colunas << "coalesce(cast(" + c + " as varchar(2000)), '<null>')";
            const QString onde = coluna.isEmpty() ? QString() : " where " + coluna + " = ?";
            QStringList l = linhas("select " + colunas.join(" || '|' || ") + " from " + t.name + onde,
                                   coluna.isEmpty() ? QList<db::Value>{} : QList<db::Value>{valor});
            l.sort();
            todas.insert(t.name, l);
        }
        return todas;
    }

    // The history journal, "TABLE|k1|...|k7" in insertion order.
    QStringList diario() const
    {
        return dmtest::Instalacao::consulta(
            inst.bancos().history,
            "select no_tabela || '|' || comp_chv1 || '|' || comp_chv2 || '|' || comp_chv3 || '|' || comp_chv4"
            " || '|' || comp_chv5 || '|' || comp_chv6 || '|' || comp_chv7 from lmorv042 order by rdb$db_key");
    }

    static QString hoje() { return QDate::currentDate().toString("dd/MM/yyyy"); }

private:
    testsupport::DatabaseSet m_conjunto;
};

}  // namespace gravacao
