// Rows an old register kept that the new database's foreign keys refuse
// (its oldest versions had no foreign keys): those the orphan clean-up
// covers are removed just before the keys, each written whole to the log,
// and the upgrade concludes saying how many; a row it does not cover fails
// the upgrade with the key and the table named, and the old files come back.
#include "instalacao_antiga.h"

#include "foundation/dm_consultas.h"

#include <QFileInfo>

using dmtest::Instalacao;

namespace {

constexpr int kIndice = 1;  // "2.1.11"
const char* const kClinica = "0000000000000000011222333000181";

// The sample's register of "2.1.11" with a service of a kind the national
// list lacks and a service class it lacks; `semCobertura` adds a team of a
// type its list lacks; `mais` runs after.
struct Registro {
    explicit Registro(bool semCobertura, const QStringList& mais = {}) : inst(testsupport::DatabaseSet::Sample)
    {
        testsupport::copyTemplateArchive(inst.pasta());
        QStringList sql{
            QString("insert into lmorv019 (unidade_id, codservcom, indservcom, cnpj, r_social, data_atu) "
                    "values ('%1', '01', '9', '11222333000181', 'SERVIÇO' || ascii_char(13) || ascii_char(10) || "
                    "'TERCEIRO', '2014-01-02')")
                .arg(kClinica),
            QString("insert into lmorv032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, d_amb) "
                    "values ('%1', '121', '1', '009', 'NAO INFORMADO', 'S')")
                .arg(kClinica)};
        if (semCobertura)
            sql << QString("insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia, "
                           "usuario) values ('355030', '0001', '01', '%1', '99', 'EQUIPE', 'MORV')")
                       .arg(kClinica);
        sql << mais;
        antiga::envelhece(inst.bancos().main, kIndice);
        antiga::envelhece(inst.bancos().history, kIndice, schema::DatabaseId::History);
        Instalacao::executa(inst.bancos().main, sql);
        for (const QString& t : schema::upgradeExportTables(schema::DatabaseId::Main))
            antes[t] = antiga::linhas(inst.bancos().main, t, kIndice);
    }
    bool atualiza(QString& aviso, QString& causa)
    {
        antiga::Modulos m;
        EXPECT_TRUE(m.atualizacao->IdentificaVersao("2.1.11"));
        const bool ok = m.atualizacao->AtualizaBase(nullptr, false);
        aviso = m.atualizacao->AvisoConclusao();
        causa = m.atualizacao->CausaFalha();
        m.dm->DesconectaBd();
        return ok;
    }
    Instalacao inst;
    QMap<QString, QStringList> antes;
};

// After a concluded upgrade: the two orphans of every register here and
// every row of the tables `semLinhas` are gone; every other row of every
// table is there.
void confereTabelas(const Registro& r, const QStringList& semLinhas = {})
{
    for (const QString& t : schema::upgradeExportTables(schema::DatabaseId::Main)) {
        QStringList esperado = r.antes[t];
        if (esperado == QStringList{"<sem tabela>"} || t == "INFOGESTAO" || t == "INFOEXPORT" || t == "LMORV019" ||
            semLinhas.contains(t))
            esperado.clear();
        if (t == "LMORV032")
            esperado.removeIf([](const QString& l) { return l.contains("|009|"); });
        EXPECT_EQ(antiga::linhas(r.inst.bancos().main, t), esperado) << t.toStdString();
    }
}

TEST(OrfaosAtualizacao, rowsTheKeysRefuseAreLoggedAndRemovedAndTheUpgradeConcludes)
{
    Registro r(false);
    QString aviso, causa;
    ASSERT_TRUE(r.atualiza(aviso, causa)) << r.inst.log().toStdString();
    EXPECT_EQ(aviso, "Na atualização, 2 registros sem correspondência foram excluídos (listados em gkuve_erro.log).");
    EXPECT_EQ(causa, "");

    confereTabelas(r);
    ASSERT_EQ(r.antes["LMORV032"].size(), 2);
    // Each whole, on a line of its own, with its line break escaped.
    const QString log = r.inst.log();
    EXPECT_TRUE(log.contains("uDmMain - LimpaOrfaos - LMORV019.CODSERVCOM+INDSERVCOM sem correspondência em NMORV022: "
                             "1 registro(s) excluído(s):\r\nUNIDADE_ID='" +
                             QString(kClinica) +
                             "'; CODSERVCOM='01'; INDSERVCOM='9'; CNPJ='11222333000181'; R_SOCIAL='SERVIÇO\\r\\nTERCEIRO'; "
                             "COD_MUN=NULL; STATUS=NULL; STATUSMOV=NULL; USUARIO=NULL; DATA_ATU=2014-01-02\r\n"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("LMORV032.COD_CLASS+CODSERVICO sem correspondência em NMORV018: 1 registro(s) excluído(s):"
                             "\r\nUNIDADE_ID='" + QString(kClinica) + "'; CODSERVICO='121'; COD_CARACT='1'; "
                             "COD_CLASS='009'; CNPJCPF='NAO INFORMADO'; D_AMB='S';"));
    EXPECT_FALSE(QFileInfo::exists(r.inst.pasta() + "anterior.gdb"));
}

// A team of an establishment the register no longer holds: the upgrade's
// copy leaves the team and its member behind (their owner is missing), and
// the member's own row goes with them, as a delete would take it once the
// keys cascade; left, it would refuse the key and stop the upgrade.
TEST(OrfaosAtualizacao, aRowWhoseCascadingParentIsGoneGoesWithIt)
{
    const QString outra = "0000000000000000099888777000166";
    Registro r(false, {QString("insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, "
                               "nm_referencia, usuario) values ('355030', '0009', '01', '%1', '01', 'EQUIPE', 'MORV')")
                           .arg(outra),
                       QString("insert into lmorv038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo) "
                               "values ('355030', '0009', '01', '0000000000000001', '%1', '225125')")
                           .arg(outra),
                       "insert into lmorv043 (cod_mun, cod_area, seq_equipe, prof_id, tp_chdifer, seq_chdifer) "
                       "values ('355030', '0009', '01', '0000000000000001', '1', '1')"});
    ASSERT_EQ(r.antes["LMORV043"].size(), 1);
    QString aviso, causa;
    ASSERT_TRUE(r.atualiza(aviso, causa)) << causa.toStdString() << r.inst.log().toStdString();
    EXPECT_EQ(aviso, "Na atualização, 3 registros sem correspondência foram excluídos (listados em gkuve_erro.log).");
    confereTabelas(r, {"LMORV037", "LMORV038", "LMORV043"});
    EXPECT_TRUE(r.inst.log().contains("LMORV043.COD_MUN+COD_AREA+SEQ_EQUIPE+PROF_ID sem correspondência em LMORV038: "
                                      "1 registro(s) excluído(s):"))
        << r.inst.log().toStdString();
}

TEST(OrfaosAtualizacao, aRowNoCleanUpCoversFailsTheUpgradeNamingItsKey)
{
    Registro r(true);
    QString aviso, causa;
    EXPECT_FALSE(r.atualiza(aviso, causa));
    EXPECT_EQ(causa, "Não foi possível criar a chave FKLMORV037_1 da tabela LMORV037: há registros sem "
                     "correspondência (detalhes em gkuve_erro.log).");
    EXPECT_EQ(aviso, "");
    EXPECT_TRUE(r.inst.log().contains("uDmMain 106 - ALTER TABLE LMORV037 ADD CONSTRAINT FKLMORV037_1"));
    // The old files are back, every row with them.
    EXPECT_FALSE(QFileInfo::exists(r.inst.pasta() + "anterior.gdb"));
    EXPECT_FALSE(QFileInfo::exists(r.inst.pasta() + "anteriorh.gdb"));
    const QString banco = r.inst.bancos().main;
    EXPECT_EQ(Instalacao::consulta(banco, "select versao from cmorv000"), QStringList{"2.1.11"});
    for (const QString& t : schema::upgradeExportTables(schema::DatabaseId::Main))
        EXPECT_EQ(antiga::linhas(banco, t, kIndice), r.antes[t]) << t.toStdString();
}

}  // namespace
