// The simplified-edition data module: first-run rows, value sets, grid rows,
// single statements and the last-use date.
#include "dm_main_fixture.h"
#include "foundation/cipher.h"
#include "foundation/dm_simplificado.h"

#include <QDate>

using dmtest::Instalacao;

namespace {

// A grid as the form keeps it: code cell, check mark and the row's values.
template <class T>
class Grade : public GridRows<T> {
public:
    struct Linha {
        QString codigo;
        bool marcada = false;
        T dados;
    };
    QList<Linha> linhas;
    bool pronta = true;
    int atualizacoes = 0;

    bool ready() const override { return pronta; }
    int rowCount() const override { return int(linhas.size()); }
    void appendRow() override { linhas.append(Linha{}); }
    bool codeEmpty(int row) const override { return linhas.at(row).codigo.isEmpty(); }
    bool checked(int row) const override { return linhas.at(row).marcada; }
    void uncheck(int row) override { linhas[row].marcada = false; }
    void fill(int row, const T& values) override
    {
        linhas[row].dados = values;
        linhas[row].codigo = fields::value(values, fields::tableOf<T>().at(1).name);
    }
    void beginUpdate() override { ++atualizacoes; }
    void endUpdate() override { --atualizacoes; }
};

}  // namespace

TEST(DmSimplificado, FirstRunRowsOnceAndNotForTheRegisterProgram)
{
    struct Caso {
        const char* programa;
        QStringList gestores;
        QStringList versao;
    };
    const Caso casos[] = {
        {"gkuve_consulta", {"999999|SIMPLIFICADO|2"}, {"3.0.40|3.0.30|22/08/2014"}},
        {"gkuve", {}, {"X|X|X"}},
    };
    for (const Caso& c : casos) {
        Instalacao inst;
        Instalacao::executa(inst.bancos().main,
                            {"delete from morvgest", "update cmorv000 set versao = 'X', versao_ant = 'X', dt_versao = 'X'"});
        auto dm = dmtest::conectado();
        TDmSimplificado simp(*dm);
        simp.DataModuleCreate(c.programa);
        simp.DataModuleCreate(c.programa);  // a second start adds nothing
        EXPECT_EQ(Instalacao::consulta(inst.bancos().main,
                                       "select cod_mun || '|' || nomegestor || '|' || indgestor from morvgest"),
                  c.gestores)
            << c.programa;
        EXPECT_EQ(Instalacao::consulta(inst.bancos().main,
                                       "select versao || '|' || versao_ant || '|' || dt_versao from cmorv000"),
                  c.versao)
            << c.programa;
        EXPECT_TRUE(inst.mensagens.entries.isEmpty());
    }
}

TEST(DmSimplificado, ValueSetsAndTheirFilters)
{
    Instalacao inst;
    Instalacao::executa(inst.bancos().main,
                        {"insert into nmorv018 (codclaserv, codservico, descricao) values ('001', '115', 'um')",
                         "insert into nmorv018 (codclaserv, codservico, descricao) values ('002', '115', 'dois')",
                         "insert into nmorv018 (codclaserv, codservico, descricao) values ('002', '999', 'outro')",
                         "insert into nmorv057 (cd_vinculacao, tp_vinculo, ds_vinculo) values ('01', '02', ' autônomo ')"});
    auto dm = dmtest::conectado();
    TDmSimplificado simp(*dm);
    struct Caso {
        int tipo;
        QStringList filtros;
        bool resposta;
        QStringList codigos;
        QStringList textos;
    };
    const Caso casos[] = {
        {10213155, {"115"}, true, {"002"}, {"002-DOIS"}},
        {10213155, {"999"}, true, {}, {}},
        {1001104, {"01"}, true, {"02"}, {QString::fromUtf8("02- AUTÔNOMO")}},
        {1001104, {"01", "02"}, false, {"01", "02"}, {"antes"}},  // the lists stay as they were
        {1001105, {"01"}, false, {"01"}, {"antes"}},
        {4242, {}, false, {}, {"antes"}},
    };
    for (const Caso& c : casos) {
        QStringList codigos = c.filtros;
        QStringList textos{"antes"};
        EXPECT_EQ(simp.CarregaLista(c.tipo, codigos, textos), c.resposta) << c.tipo;
        EXPECT_EQ(codigos, c.codigos) << c.tipo;
        EXPECT_EQ(textos, c.textos) << c.tipo;
        // Called outside a save, it leaves no read transaction open behind it.
        EXPECT_FALSE(dm->ibtConsultas().active()) << c.tipo;
    }
}

TEST(DmSimplificado, GridRowsFilledAppendedOrReplaced)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    TDmSimplificado simp(*dm);
    TRejeito r;
    r.codrejeito = "01";
    r.dsRejeito = "01-A";
    r.usuario = "MORV";
    r.statusmov = "2";  // not a grid value

    Grade<TRejeito> grade;
    EXPECT_TRUE(simp.InsereRejeito(r, grade, false));
    ASSERT_EQ(grade.linhas.size(), 1);
    EXPECT_EQ(grade.linhas.at(0).dados.codrejeito, "01");
    EXPECT_EQ(grade.linhas.at(0).dados.statusmov, "");

    // An update with no checked row changes nothing and leaves the grid usable.
    r.codrejeito = "02";
    EXPECT_TRUE(simp.InsereRejeito(r, grade, true));
    EXPECT_EQ(grade.linhas.at(0).dados.codrejeito, "01");
    EXPECT_EQ(grade.atualizacoes, 0);
    grade.linhas[0].marcada = true;
    EXPECT_TRUE(simp.InsereRejeito(r, grade, true));
    EXPECT_EQ(grade.linhas.at(0).dados.codrejeito, "02");
    EXPECT_FALSE(grade.linhas.at(0).marcada);

    grade.pronta = false;
    EXPECT_FALSE(simp.InsereRejeito(r, grade, false));

    // Specialised services fill every checked row.
    Grade<TSrvEspecializado> servicos;
    servicos.linhas = {{"114", true, {}}, {"115", false, {}}, {"119", true, {}}};
    TSrvEspecializado s;
    s.codservico = "121";
    s.dsServico = "  121-X  ";
    EXPECT_TRUE(simp.InsereServicoEspecializado(s, servicos, true));
    EXPECT_EQ(servicos.linhas.at(0).dados.codservico, "121");
    EXPECT_EQ(servicos.linhas.at(0).dados.dsServico, "121-X");
    EXPECT_EQ(servicos.linhas.at(1).dados.codservico, "");
    EXPECT_EQ(servicos.linhas.at(2).dados.codservico, "121");
}

TEST(DmSimplificado, NewEstablishmentDefaults)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    TDmSimplificado simp(*dm);
    TEstabelecimento& e = simp.Estabelecimento();
    e.num_alvara = "123";
    e.nu_latitude = "-23.5";
    e.rejeitos.resize(2);
    e.leitos.resize(1);
    simp.NovoEstabelecimento();
    EXPECT_EQ(e.num_alvara, "");
    EXPECT_TRUE(e.rejeitos.isEmpty());
    EXPECT_EQ(e.leitos.size(), 1);  // not a grid list
    EXPECT_EQ(e.nu_latitude, "-23.5");
    EXPECT_EQ(QStringList({e.tp_unid_id, e.cod_esfadm, e.cod_ativ, e.cod_natorg}),
              QStringList({"22", "04", "04", "07"}));
}

TEST(DmSimplificado, StatementsAndTheLastUseDate)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    TDmSimplificado simp(*dm);
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    EXPECT_TRUE(simp.ExecutaSQL("update cmorv000 set dt_ultima_atu_sist = ?", {Encripta(hoje)}));
    EXPECT_EQ(simp.DataUltimaAtualizacao(), hoje);
    EXPECT_TRUE(simp.ExecutaSQL("update cmorv000 set dt_ultima_atu_sist = ?", {"não é cifra"}));
    EXPECT_EQ(simp.DataUltimaAtualizacao(), "");
    EXPECT_FALSE(simp.ExecutaSQL("update tabela_que_nao_existe set x = 1"));
    EXPECT_TRUE(inst.log().contains("ExecutaSQL"));
}
