// The deleted-key journal of the history database.
#include "foundation/dm_main_fixture.h"
#include "foundation/types/estabelecimento.h"
#include "foundation/types/profissional.h"
#include "history/dm_historico.h"

using dmtest::Instalacao;

namespace {

// The journal as "TABLE|k1|...|k7" lines, in insertion order.
QStringList diario(const Instalacao& inst)
{
    return Instalacao::consulta(inst.bancos().history,
                                "select no_tabela || '|' || comp_chv1 || '|' || comp_chv2 || '|' || comp_chv3 || '|'"
                                " || comp_chv4 || '|' || comp_chv5 || '|' || comp_chv6 || '|' || comp_chv7"
                                " from lmorv042 order by rdb$db_key");
}

QString linha(const QString& tabela, QStringList chaves)
{
    while (chaves.size() < 7)
        chaves << QString();
    return tabela + "|" + chaves.join("|");
}

}  // namespace

TEST(Journal, RegistersAndWithdrawsOneEntryPerDistinctKey)
{
    struct Passo {
        int tipo;
        QStringList chaves;
        bool resposta;
    };
    struct Caso {
        const char* nome;
        QList<Passo> passos;
        QStringList esperado;
    };
    const QStringList ab{"A", "B"}, abc{"A", "B", "C"};
    const Caso casos[] = {
        {"twice the same key", {{3, ab, true}, {3, ab, true}}, {linha("LMORV002", ab)}},
        {"withdrawing an absent key", {{1, ab, true}}, {}},
        {"two and three keys are two entries", {{3, ab, true}, {3, abc, true}},
         {linha("LMORV002", ab), linha("LMORV002", abc)}},
        {"withdrawing two keys leaves the three", {{3, ab, true}, {3, abc, true}, {1, ab, true}},
         {linha("LMORV002", abc)}},
        {"another kind writes nothing", {{2, ab, true}}, {}},
    };
    for (const Caso& c : casos) {
        Instalacao inst;
        auto dm = dmtest::conectado();
        TdmHistorico historico(*dm);
        for (const Passo& p : c.passos)
            EXPECT_EQ(historico.RegistraChaveExclusao(p.tipo, "LMORV002", p.chaves), p.resposta) << c.nome;
        EXPECT_EQ(diario(inst), c.esperado) << c.nome;
        EXPECT_FALSE(dm->ModoHistorico()) << c.nome;
    }
}

TEST(Journal, EntryStaysWhenTheCallersTransactionRollsBack)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    TdmHistorico historico(*dm);
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    db::Query::exec(dm->ibtUpdates(), "update cmorv000 set versao_ant = 'X'");
    EXPECT_TRUE(historico.RegistraChaveExclusao(3, "LMORV018", {"0000012345678901"}));
    // The caller's transaction is still its own after the journal call.
    EXPECT_TRUE(dm->ibtUpdates().active());
    dm->FinalizaTransacao(false);
    EXPECT_EQ(diario(inst), QStringList{linha("LMORV018", {"0000012345678901"})});
    EXPECT_NE(Instalacao::consulta(inst.bancos().main, "select versao_ant from cmorv000"), QStringList{"X"});
}

TEST(Journal, FailedEntryLogsAndLeavesHistoryModeOff)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    TdmHistorico historico(*dm);
    // A key longer than the journal's column cannot be written.
    EXPECT_FALSE(historico.RegistraChaveExclusao(3, "LMORV002", {QString(300, 'x')}));
    EXPECT_FALSE(dm->ModoHistorico());
    EXPECT_TRUE(inst.log().contains("uDmHistorico 673 "));
    EXPECT_EQ(diario(inst), QStringList{});
    // The core module's begin and commit act on the main database again.
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    EXPECT_TRUE(dm->ibtUpdates().active());
    dm->FinalizaTransacao(false);
}

TEST(Journal, ProfessionalEntriesAndTheLastAnswer)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    TdmHistorico historico(*dm);
    TProfissional p;
    p.prof_id = "0000012345678901";
    EXPECT_TRUE(historico.RegistraExclusaoProfissional(p));
    TVinculoProf v;
    v.unidade_id = "E1";
    v.prof_id = p.prof_id;
    v.cod_cbo = "225125";
    v.ind_vinc = "010101";
    v.tp_puv_nao_puv = "S";
    p.vinculos = {v};
    EXPECT_TRUE(historico.RegistraExclusaoProfissional(p));
    EXPECT_EQ(diario(inst), (QStringList{linha("LMORV018", {p.prof_id}),
                                          linha("LMORV021", {"E1", p.prof_id, "225125", "S", "010101"})}));
    // A bond whose key cannot be written makes the answer false.
    p.vinculos[0].cod_cbo = QString(300, 'x');
    EXPECT_FALSE(historico.RegistraExclusaoProfissional(p));
}

TEST(Journal, EstablishmentEntriesInKeyOrder)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    TdmHistorico historico(*dm);
    TEstabelecimento e;
    e.unidade_id = "3550300000001";
    e.contas_correntes.resize(2);  // keyed by the id alone: one entry
    TLeito leito;
    leito.cod_leito = "01";
    leito.codtpleito = "2";
    e.leitos = {leito};
    TEquipe equipe;
    equipe.cod_mun = "355030";
    equipe.cod_area = "0001";
    equipe.seq_equipe = "00000001";
    TProfEquipe membro;
    membro.cod_mun = "355030";
    membro.cod_area = "0001";
    membro.seq_equipe = "00000001";
    membro.prof_id = "0000012345678901";
    TKuveCHDiferenciada horas;
    horas.cod_mun = "355030";
    horas.cod_area = "0001";
    horas.seq_equipe = "00000001";
    horas.prof_id = membro.prof_id;
    horas.tp_chdifer = "1";
    horas.seq_chdifer = "1";
    membro.ch_diferenciada = {horas};
    equipe.profissionais = {membro};
    e.equipes = {equipe};
    TDolk dolk;
    dolk.unidade_id = "3550309999999";
    dolk.data_ativ = "01/02/2014";
    e.unidades_dolk = {dolk};
    // Rows the record does not carry come from the main database.
    Instalacao::executa(inst.bancos().main,
                        {"insert into lmorv004 (unidade_id, kuve, codmungest) values (?, ?, ?)",
                         "insert into lmorv012 (unidade_id) values (?)"},
                        {{e.unidade_id, "0000001", "355030"}, {e.unidade_id}});

    EXPECT_TRUE(historico.RegistraExclusaoEstabelecimento(e));
    const QString id = e.unidade_id;
    EXPECT_EQ(diario(inst), (QStringList{
                                linha("LMORV004", {id}),
                                linha("LMORV002", {id, "01", "2"}),
                                linha("LMORV037", {id, "355030", "0001", "00000001"}),
                                // A member's entries carry no establishment id.
                                linha("LMORV038", {"355030", "0001", "00000001", membro.prof_id}),
                                linha("LMORV043", {"355030", "0001", "00000001", membro.prof_id, "1", "1"}),
                                linha("LMORV058", {id}),
                                // A mobile unit's entry starts with its own id.
                                linha("LMORV081", {"3550309999999", "01/02/2014"}),
                                linha("LMORV012", {id}),
                            }));
}
